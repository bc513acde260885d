#pragma once

// "AlbumArt": the playing song's album pictures, changing every 20 seconds, either scaled to fit the
// control (bars of "BgColor" beside them) or set into a frame picture whose mask shapes their edges.

#include "base/color_alpha.h"
#include "MPShared/display/event_subscription.h"
#include "base/events.h"
#include "lyrics/album_art.h"
#include "skin/sf_image.h"
#include "skin/ui_object.h"

#include <string>

// A bilinear copy of the image at the largest size with its proportions that fits bw x bh; null when
// nothing can be made.
RawBitmapPtr ScaleImageToFit(const CRawBitmap& image, int32_t bw, int32_t bh);
// The size ScaleImageToFit makes.
void FitSize(int32_t w, int32_t h, int32_t bw, int32_t bh, int32_t& fw, int32_t& fh);

class CMediaAlbumArtCtrl : public CUIObject, public IEventHandler {
public:
    static constexpr uint32_t kSwitchMs = 20000;

    CMediaAlbumArtCtrl();
    ~CMediaAlbumArtCtrl() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t, int32_t, int32_t) override { return false; }
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"AlbumArt"; }

    void OnEvent(IEvent* event) override;

    // Collects the song's pictures and shows the first, or the default image.
    void Reload();
    // Shows a decoded picture: scaled to fit, or framed when there is a frame mask.
    void SetPicture(RawBitmapPtr picture);

    int GetIndex() const { return m_index; }
    const CSFImage& GetImage() const { return m_image; }
    const CRect& GetFrameRect() const { return m_frame; }

private:
    bool LoadSkinImage(CSFImage& image, const std::wstring& name);
    void ComposeFrame(RawBitmapPtr picture);

    CCurMediaAlbumArt m_art;
    int m_index = 0;
    std::wstring m_imageFile;
    std::wstring m_maskFile;
    CSFImage m_image;  // what is drawn
    CSFImage m_source; // the picture at full size, without a frame mask
    CSFImage m_mask;
    CRect m_frame;
    ColorAlpha m_bgColor{0, 255};
    CEventSubscription m_events;
};
