#pragma once

// A push button with N statuses: each a set of images (normal, pressed, hover, and a disabled one that
// is loaded but never drawn) and a command. Every completed click moves to the next status, wrapping,
// so two statuses make a toggle. Commands are posted to the window, never run here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinNStatusButton : public CUIObject {
public:
    enum ImageKind : int32_t { kImageNormal, kImagePressed, kImageHover, kImageDisabled, kImageKinds };

    struct Status {
        std::wstring files[kImageKinds];
        CSFImage images[kImageKinds];
        // Posted when a click makes this status current, and on each auto-repeat tick; 0 none.
        uint32_t cmdId = 0;
    };

    static constexpr uint32_t kFadeMs = 300;
    static constexpr uint32_t kFadeStepMs = 50;
    static constexpr uint32_t kFirstRepeatMs = 500;
    static constexpr uint32_t kRepeatMs = 100;

    CSkinNStatusButton();
    ~CSkinNStatusButton() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"NStatusButton"; }

    int32_t GetStatus() const { return m_curStatus; }
    // A value in 0 .. count-1 other than the current one becomes current and repaints; others do nothing.
    void SetStatus(int32_t status);
    // Appends empty records or deletes them from the end.
    void SetStatusCount(int32_t count);
    int32_t GetStatusCount() const { return static_cast<int32_t>(m_statuses.size()); }
    // Null for a status that does not exist.
    Status* GetStatusRecord(int32_t status) const;

    bool IsPressed() const { return m_pressed; }
    bool IsHover() const { return m_hover; }
    bool IsFading() const { return m_fading; }
    uint32_t GetBlendMode() const { return m_blendMode; }

protected:
    // The loaded image of that kind, or null (also for a status out of range).
    const CSFImage* GetImage(int32_t status, ImageKind kind) const;
    // What a paint now shows: pressed, else hover, else normal; null for nothing.
    const CSFImage* ChooseImage() const;
    void StartFade(ImageKind fromKind);

    std::vector<std::unique_ptr<Status>> m_statuses;
    int32_t m_curStatus = 0;
    // The current status has a hover image; refreshed only when a click advances the status.
    bool m_hasHoverImage = false;
    bool m_hover = false;
    bool m_pressed = false;
    uint32_t m_repeatTimer = 0;
    bool m_continuous = false;
    bool m_firstRepeatPending = false;
    bool m_fadeIn = true;
    bool m_fading = false;
    uint32_t m_fadeStart = 0;
    // The image that fades out, by status and kind rather than by pointer: the status may be removed
    // before the next paint.
    int32_t m_fadeFromStatus = -1;
    ImageKind m_fadeFromKind = kImageNormal;
    uint32_t m_blendMode = 0x203;
};
