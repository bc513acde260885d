/*
 * Keeps a bitmap of the playing song's album picture ready in m_image, and Draw paints it. Reload
 * and OnTimer decode a picture and pass it to SetPicture. Without a frame mask, SetPicture keeps
 * the full-size picture in m_source and scales a copy to the control; with one, ComposeFrame
 * builds the picture and its frame into a single bitmap. When the song yields no picture that can
 * be decoded, Reload falls back to the skin's image.
 */
#include "MPShared/shell/media_album_art_ctrl.h"

#include "MPShared/display/background_picture.h"
#include "base/program_wide.h"
#include "gfx/image/image_file.h"
#include "gfx/raw_graph.h"
#include "gfx/raw_image.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>

namespace {

constexpr uint32_t kCopy = 0x103;
constexpr uint32_t kBlend = 0x203;
constexpr uint32_t kMask = 0x803;

// A new bitmap with the image's pixels (and depth), so that drawing into it leaves the original alone.
RawBitmapPtr CopyBitmap(const CRawImage& image) {
    const CRawBitmap* from = image.GetBitmap();
    auto copy = std::make_unique<CRawBitmap>();
    if (!from || !copy->Create(from->width, from->height, from->bpp))
        return nullptr;
    CRawImage target;
    target.Attach(std::move(copy));
    if (!image.DrawToImage(&target, 0, 0, kCopy, 255))
        return nullptr;
    return RawBitmapPtr(target.Detach());
}

} // namespace

// Tries the full height first and takes the full width when that comes out too wide. 400x300 into
// 200x200 gives 400 * 200 / 300 = 266, too wide, so the result is 200x150; 300x400 gives 150x200.
// A size without area yields 0x0.
void FitSize(int32_t w, int32_t h, int32_t bw, int32_t bh, int32_t& fw, int32_t& fh) {
    fw = fh = 0;
    if (w <= 0 || h <= 0)
        return;
    // The product is made in 64 bits, because width times height of large pictures can exceed 32
    // bits.
    fw = int32_t(int64_t(w) * bh / h);
    if (fw >= bw) {
        fw = bw;
        fh = int32_t(int64_t(h) * bw / w);
    } else {
        fh = bh;
    }
}

RawBitmapPtr ScaleImageToFit(const CRawBitmap& image, int32_t bw, int32_t bh) {
    int32_t w = 0, h = 0;
    FitSize(image.width, image.height, bw, bh, w, h);
    auto scaled = std::make_unique<CRawBitmap>();
    // Rounding can bring a side to 0: a 1x1000 picture in a 100x100 box gets width 0. That, like a
    // control without a size, ends in null.
    if (w <= 0 || h <= 0 || !image.HasPixels() || !scaled->Create(w, h, image.bpp))
        return nullptr;
    CRawImage source;
    // Attach takes ownership of what it is given, so the caller's bitmap goes in through a bitmap
    // object made for this call.
    auto view = std::make_unique<CRawBitmap>();
    view->CopyFrom(image);
    source.Attach(std::move(view));
    CRawImage target;
    target.Attach(std::move(scaled));
    if (!source.StretchDrawToImage(&target, 0, 0, w, h, RAWBLT_BILINEAR | kCopy, 255))
        return nullptr;
    return RawBitmapPtr(target.Detach());
}

CMediaAlbumArtCtrl::CMediaAlbumArtCtrl() {
    m_msgFlags = UO_MSG_LBUTTON;
}

CMediaAlbumArtCtrl::~CMediaAlbumArtCtrl() {
    // The timer was registered with this object's pointer, so it has to go before the object does.
    if (m_window)
        m_window->UnregisterTimers(this);
}

// The old image is dropped first: after a failed load, or with an empty name, the image is empty
// and not the previous one.
bool CMediaAlbumArtCtrl::LoadSkinImage(CSFImage& image, const std::wstring& name) {
    image.Destroy();
    return !name.empty() && image.Load(m_window ? m_window->GetFactory() : nullptr, name.c_str());
}

bool CMediaAlbumArtCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    // The base class gets the first look, so the names below are compared only when it did not
    // take the property.
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    const std::wstring text = value ? value : L"";
    if (SkinNameEqual(name, L"Image")) {
        m_imageFile = text;
        LoadSkinImage(m_image, m_imageFile);
    } else if (SkinNameEqual(name, L"FrameMask")) {
        m_maskFile = text;
        LoadSkinImage(m_mask, m_maskFile);
    } else if (SkinNameEqual(name, L"FrameMaskRectPos")) {
        int32_t left = 0, top = 0, width = 0, height = 0;
        ParseRect(text, left, top, width, height);
        // The skin gives a position and a size, while the rectangle holds edges: left 10, top 20,
        // width 100, height 80 become 10, 20, 110, 100.
        m_frame = CRect(left, top, left + width, top + height);
    } else if (SkinNameEqual(name, L"BgColor")) {
        ParseColor(text, m_bgColor.color);
    } else {
        return false;
    }
    return true;
}

void CMediaAlbumArtCtrl::OnCreate() {
    m_events.Subscribe(this, {ET_SONG_CHANGED, ET_ALBUM_ART_CHANGED});
    if (m_window)
        m_window->RegisterTimer(this, kSwitchMs);
    Reload();
}

void CMediaAlbumArtCtrl::OnEvent(IEvent* event) {
    if (!event || (event->type != ET_SONG_CHANGED && event->type != ET_ALBUM_ART_CHANGED))
        return;
    // The new song's first picture gets its full time.
    if (m_window) {
        m_window->UnregisterTimers(this);
        m_window->RegisterTimer(this, kSwitchMs);
    }
    Reload();
    Invalidate();
}

void CMediaAlbumArtCtrl::Reload() {
    m_art.Reset();
    m_index = 0;
    m_image.Destroy();
    m_source.Destroy();
    // A result of 0 means that pictures were collected. If this, the loading or the decoding
    // fails, control falls through to the skin's image.
    if (m_art.Load(CurrentPlayingSong()) == 0) {
        if (std::optional<AlbumArtPicture> art = m_art.LoadPicture(0)) {
            if (RawBitmapPtr picture = LoadImageMemory(art->data.data(), uint32_t(art->data.size()))) {
                SetPicture(std::move(picture));
                return;
            }
        }
    }
    if (m_mask.IsValid()) {
        // The frame alone, as drawn.
        LoadSkinImage(m_image, m_imageFile);
    } else if (LoadSkinImage(m_source, m_imageFile)) {
        // The skin's image also stays in m_source at full size, so OnSize can scale it again like
        // an album picture.
        m_image.Attach(ScaleImageToFit(*m_source.GetBitmap(), m_rect.Width(), m_rect.Height()));
    }
}

// A null picture leaves the display as it was, so a picture that cannot be decoded during the
// rotation keeps the previous one on show.
void CMediaAlbumArtCtrl::SetPicture(RawBitmapPtr picture) {
    if (!picture)
        return;
    if (m_mask.IsValid()) {
        ComposeFrame(std::move(picture));
        return;
    }
    m_source.Attach(std::move(picture));
    // While the control has no area the scaled copy is null; OnSize can make it later from
    // m_source.
    m_image.Attach(ScaleImageToFit(*m_source.GetBitmap(), m_rect.Width(), m_rect.Height()));
}

// Cuts the frame in two at the middle of its window, puts half of the picture into each part and
// pushes the parts together until the halves meet. The output keeps the frame file's size, with
// the joined result centred on the middle. Since m_image is emptied first, a failure at a later
// step leaves nothing to draw.
void CMediaAlbumArtCtrl::ComposeFrame(RawBitmapPtr picture) {
    m_image.Destroy();
    // The frame is read from its file each time, because m_image holds the finished composite and
    // not the bare frame.
    CSFImage frameFile;
    if (!LoadSkinImage(frameFile, m_imageFile))
        return;
    RawBitmapPtr converted = ConvertRawBitmapTo32(std::move(picture));
    if (!converted)
        return;
    const int32_t rw = m_frame.Width(), rh = m_frame.Height();
    CRawImage p;
    p.Attach(ScaleImageToFit(*converted, rw, rh));
    CRawImage frame;
    frame.Attach(CopyBitmap(frameFile));
    const CRawBitmap* f = frame.GetBitmap();
    const CRawBitmap* m = m_mask.GetBitmap();
    auto out = std::make_unique<CRawBitmap>();
    if (!p.GetBitmap() || !f || !m || !out->Create(f->width, f->height, f->bpp))
        return;
    CRawImage o;
    o.Attach(std::move(out));
    const int32_t pw = p.GetBitmap()->width, ph = p.GetBitmap()->height;
    // A picture narrower than the frame's window closes the frame in from left and right; otherwise from
    // top and bottom. "Along" is that axis, "across" the other.
    const bool cols = pw != rw;
    // Takes positions as along and across, so that one sequence of calls serves both directions.
    // The source is read from 0 across.
    auto blit = [cols](const CRawImage& from, CRawImage& to, int32_t toAlong, int32_t toAcross, int32_t len,
                       int32_t across, int32_t fromAlong, uint32_t flags) {
        if (cols)
            from.DrawPartToImage(&to, toAlong, toAcross, len, across, fromAlong, 0, flags, 255);
        else
            from.DrawPartToImage(&to, toAcross, toAlong, across, len, 0, fromAlong, flags, 255);
    };
    const int32_t n = cols ? pw : ph;
    // An odd length gives its extra pixel to the second half: 61 splits into 30 and 31.
    const int32_t half = n / 2, rest = n - half;
    const int32_t span = cols ? rh : rw;
    const int32_t pAcross = cols ? ph : pw;
    const int32_t fAlong = cols ? f->width : f->height, fAcross = cols ? f->height : f->width;
    const int32_t mAlong = cols ? m->width : m->height;
    const int32_t rStart = cols ? m_frame.left : m_frame.top, rEnd = cols ? m_frame.right : m_frame.bottom;
    const int32_t rAcross = cols ? m_frame.top : m_frame.left;
    // The first half of the picture, shaped by the mask's start, into the frame and out with the frame's
    // part before it.
    blit(m_mask, p, 0, 0, half, span, 0, kMask);
    blit(p, frame, rStart, rAcross, half, pAcross, 0, kBlend);
    // The start is chosen so that this piece ends at the middle of the output. With a frame 200
    // wide, its window from 50 to 150 and a picture 60 wide, half is 30: frame columns 0 to 80
    // land at 100 - 50 - 30 = 20 and end at 100.
    blit(frame, o, fAlong / 2 - rStart - half, 0, rStart + half, fAcross, 0, kCopy);
    // The second half, shaped by the mask's end, with the frame's part after it.
    blit(m_mask, p, half, 0, rest, span, mAlong - rest, kMask);
    blit(p, frame, rEnd - rest, rAcross, rest, pAcross, half, kBlend);
    // The other piece starts at the middle. In the same example, frame columns 120 to 200 land at
    // 100 to 180, so 20 columns stay unused on each side.
    blit(frame, o, fAlong / 2, 0, fAlong - (rEnd - rest), fAcross, rEnd - rest, kCopy);
    m_image.Attach(RawBitmapPtr(o.Detach()));
}

bool CMediaAlbumArtCtrl::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    // A control without an id has no command to send and leaves the click unhandled.
    if (GetId() == 0 || !m_window)
        return false;
    m_window->OnSkinCommand(GetId());
    return true;
}

void CMediaAlbumArtCtrl::OnTimer(uint32_t /*timerId*/) {
    // With one picture or none there is nothing to rotate. Otherwise the index wraps round: three
    // pictures run 0, 1, 2, 0.
    if (m_art.GetCount() <= 1)
        return;
    if (++m_index >= m_art.GetCount())
        m_index = 0;
    if (std::optional<AlbumArtPicture> art = m_art.LoadPicture(m_index))
        SetPicture(LoadImageMemory(art->data.data(), uint32_t(art->data.size())));
    Invalidate();
}

// Scales from the full-size source and not from the last scaled copy, so repeated resizing does
// not add up losses. A framed picture keeps the size of its frame and is left alone.
void CMediaAlbumArtCtrl::OnSize(int32_t width, int32_t height) {
    if (!m_mask.IsValid() && m_source.IsValid())
        m_image.Attach(ScaleImageToFit(*m_source.GetBitmap(), width, height));
}

void CMediaAlbumArtCtrl::Draw(CRawGraph* canvas) {
    const CRawBitmap* image = m_image.GetBitmap();
    if (!canvas || !image || m_rect.IsEmpty())
        return;
    const int32_t w = m_rect.Width(), h = m_rect.Height();
    if (m_mask.IsValid()) {
        // The framed picture is not scaled: it is drawn from the top left corner and cut off where
        // the control ends.
        m_image.DrawPart(canvas, m_rect.left, m_rect.top, std::min(w, image->width),
                         std::min(h, image->height), 0, 0, kBlend);
        return;
    }
    int32_t fw = 0, fh = 0;
    FitSize(image->width, image->height, w, h, fw, fh);
    // Centres the picture. In a control 201 wide, a picture 100 wide starts 50 from the left.
    const int32_t x = m_rect.left + (w - fw) / 2, y = m_rect.top + (h - fh) / 2;
    if (!m_useSkinBg) {
        // The bars beside (or above and below) the picture.
        if (fw < w) {
            canvas->FillRectXYWH(m_rect.left, m_rect.top, x - m_rect.left, h, m_bgColor, kCopy);
            // The width is measured from the right edge, so this bar takes the odd pixel: 51
            // against 50 on the left. No gap stays unpainted.
            canvas->FillRectXYWH(x + fw, m_rect.top, m_rect.right - x - fw, h, m_bgColor, kCopy);
        } else if (fh < h) {
            canvas->FillRectXYWH(m_rect.left, m_rect.top, w, y - m_rect.top, m_bgColor, kCopy);
            canvas->FillRectXYWH(m_rect.left, y + fh, w, m_rect.bottom - y - fh, m_bgColor, kCopy);
        }
    }
    // An image already made for this size is drawn as it is, which spares a second interpolation.
    if (fw == image->width && fh == image->height)
        m_image.Draw(canvas, x, y, kBlend);
    else
        m_image.StretchDraw(canvas, x, y, fw, fh, RAWBLT_BILINEAR | kBlend);
}

bool CMediaAlbumArtCtrl::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
