#pragma once

// Skin-drawn scroll bars, painted from one image strip: two push buttons, the track and a thumb that
// can be dragged; held buttons and track repeat on a timer. The vertical and the horizontal bar are
// the same bar along another axis, so the base does the work and the two classes only name it.

#include <cstdint>
#include <string>

#include "base/scroll_bar.h"
#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinSrollBarBase : public CUIObject, public IScrollBar {
public:
    // Results of HitTestPart.
    enum Part : int32_t {
        kPartNone = 0,
        kPartFirstButton = 1,
        kPartTrackBefore = 2,
        kPartSecondButton = 3,
        kPartTrackAfter = 4,
        kPartThumb = 5,
    };
    static constexpr uint32_t kDelayMs = 300;
    static constexpr uint32_t kRepeatMs = 100;

    explicit CSkinSrollBarBase(bool vertical);
    ~CSkinSrollBarBase() override;

    // Virtual operations added to the object's, in slot order.
    // Tells the sink, or without one the window, of a move: (code, GetScrollPos, this bar).
    virtual void NotifyScroll(int32_t code) = 0;
    virtual void CalcThumbSize();
    virtual int32_t HitTestPart(int32_t x, int32_t y);
    virtual void BeginThumbDrag(uint32_t keys, int32_t x, int32_t y);
    virtual void DragThumb(uint32_t keys, int32_t x, int32_t y);
    virtual int32_t PosToPixel(int32_t position);
    virtual int32_t PixelToPos(int32_t pixels);

    // IScrollBar.
    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) override;
    void SetScrollPos(int position, bool redraw) override;
    int GetScrollPos() override { return m_position; }
    int GetPageSize() override { return m_page; }
    int GetMin() override { return m_min; }
    int GetMaxPos() override { return m_maxPos; }
    int GetId() override { return int(m_id); }
    void SetNotify(IScrollNotify* notify) override { m_notify = notify; }
    bool IsScrollable() override { return m_maxPos != 0; }
    void Reset() override;
    bool HandleScroll(int /*code*/, int /*position*/) override { return true; }

    // Every name counts as handled: what the bar does not know is the object's.
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void OnTimer(uint32_t timerId) override;
    void OnSize(int32_t width, int32_t height) override;
    void Draw(CRawGraph* canvas) override;

    int32_t GetThumbOffset() const { return m_thumbOffset; }
    int32_t GetThumbLength() const { return m_thumbLength; }
    int32_t GetPressedPart() const { return m_pressedPart; }
    int32_t GetHoverPart() const { return m_hoverPart; }
    int32_t GetLineStep() const { return m_lineStep; }
    bool IsRepeating() const { return m_delayTimer != 0 || m_repeatTimer != 0; }

protected:
    // The ten pictures of the strip: each button and the thumb in three states, then the track.
    enum Image : int32_t {
        kImgFirstButton = 0,
        kImgSecondButton = 3,
        kImgThumb = 6,
        kImgTrack = 9,
        kImageCount = 10,
    };

    // Along the bar: the start and end edges of the rectangle, its length, a point's coordinate.
    int32_t Start() const { return m_vertical ? m_rect.top : m_rect.left; }
    int32_t End() const { return m_vertical ? m_rect.bottom : m_rect.right; }
    int32_t Length() const { return End() - Start(); }
    int32_t Along(int32_t x, int32_t y) const { return m_vertical ? y : x; }
    // Room for the thumb to travel: length - 2 buttons - thumb.
    int32_t TravelLength() const;

    // The position limited to minimum ... largest position.
    int32_t LimitPos(int64_t position) const;
    // Moves to the position; thumb offset follows. True when it changed.
    bool MoveTo(int64_t position);
    void LoadImages();
    void StartDelayTimer();
    void StopTimers();
    void ReleaseCaptureIfHeld();
    void SetHoverPart(int32_t part);
    // The state picture of a button or the thumb.
    const CSFImage& StateImage(int32_t firstImage, int32_t part) const;
    // A picture at a place along the bar, across at the rectangle's edge.
    void DrawAt(CRawGraph* canvas, const CSFImage& image, int32_t along) const;
    void TileTrack(CRawGraph* canvas, int32_t along, int32_t length) const;
    void DrawThumb(CRawGraph* canvas, int32_t along) const;

    const bool m_vertical;
    IScrollNotify* m_notify = nullptr;
    int32_t m_thumbOffset = 0;
    int32_t m_min = 0;
    int32_t m_maxPos = 10;
    int32_t m_page = 1;
    int32_t m_lineStep = 1;
    int32_t m_position = 0;
    uint32_t m_delayTimer = 0;
    uint32_t m_repeatTimer = 0;
    bool m_scalableThumb = false;
    int32_t m_thumbLength = 41;
    int32_t m_dragOffset = 0;
    int32_t m_pressedPart = kPartNone;
    int32_t m_hoverPart = kPartNone;
    std::wstring m_imageFile;
    CSFImage m_images[kImageCount];
    int32_t m_barThickness = 15;
    int32_t m_buttonLength = 17;
    int32_t m_fixedThumbLength = 41;
    int32_t m_trackLength = 56;
};

class CSkinVScrollBar : public CSkinSrollBarBase {
public:
    CSkinVScrollBar() : CSkinSrollBarBase(true) {}
    void NotifyScroll(int32_t code) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"VScrollBar"; }
};

class CSkinHScrollBar : public CSkinSrollBarBase {
public:
    CSkinHScrollBar() : CSkinSrollBarBase(false) {}
    void NotifyScroll(int32_t code) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"HScrollBar"; }
};
