/*
 * Loads a window outline and makes a region from it for each window size. Load picks a reader,
 * which leaves a region handle in the object; KeepRegionData then reads the rectangles back out of
 * that handle, so both file kinds end in the same kept form. CreateScaled starts from those kept
 * rectangles and not from the current handle, so repeated resizing adds up no rounding. It needs
 * one successful Load before.
 */
#include "skin/skin_rgn.h"

#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/text_buf.h"
#include "base/text_file.h"

namespace {

// The loaded rectangles are kept only up to this size, as the system gives them.
constexpr DWORD kMaxRegionData = 20480;
// Far beyond any outline drawn by hand; a larger file is not read.
constexpr uint64_t kMaxTextFile = 1 << 20;

} // namespace

bool CSkinRgn::Load(const wchar_t* path) {
    if (!path)
        return false;
    const bool loaded = EndsWithNoCase(path, L".tr2") ? LoadTxtRgn2File(path) : LoadRegionData(path);
    return loaded && KeepRegionData();
}

bool CSkinRgn::LoadTxtRgn2File(const wchar_t* path) {
    uint64_t size = 0;
    CTextBufA file;
    if (!path || !GetFileSize64(path, size) || size > kMaxTextFile || !ReadFileToBuffer(path, file))
        return false;
    RegionBands bands;
    RegionRects rects;
    switch (ParseTxtRgn2(file.View(), bands, rects)) {
    case TxtRgn2Result::kWrongTag:
        TS_LOG(kLogError, L"CSkinRg::LoadTxtRgn2File, file tag should be: txtrgn2");
        return false;
    case TxtRgn2Result::kNoBands: return false;
    case TxtRgn2Result::kTooFewRects:
        TS_LOG(kLogError, L"less than 2 rect in region data: %s!", path);
        return false;
    case TxtRgn2Result::kOk: break;
    }
    HRGN region = CreateRegionFromRects(rects);
    if (!region)
        return false;
    // Set only after the region was made: a file that fails leaves the former bands and handle in
    // place.
    m_bands = bands;
    Attach(region);
    return true;
}

bool CSkinRgn::KeepRegionData() {
    // Called without a buffer, GetRegionData tells the size that the second call must then fill
    // exactly.
    const DWORD size = Get() ? GetRegionData(Get(), 0, nullptr) : 0;
    if (size == 0 || size > kMaxRegionData)
        return false;
    std::vector<uint8_t> data(size);
    RegionRects rects;
    if (GetRegionData(Get(), size, reinterpret_cast<RGNDATA*>(data.data())) != size ||
        !ParseRegionDataBlock(data, rects)) {
        DeleteRegion();
        return false;
    }
    m_data = std::move(rects);
    m_loaded = true;
    return true;
}

bool CSkinRgn::CreateScaled(int32_t width, int32_t height) {
    if (!m_loaded)
        return false;
    HRGN region = CreateRegionFromRects(ScaleRegionRects(m_data, m_bands, width, height));
    Attach(region);
    return region != nullptr;
}

HRGN CSkinRgn::CopyRegion() const {
    if (!Get())
        return nullptr;
    // CombineRgn writes into an existing region, so an empty one is made for it to fill.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (copy && CombineRgn(copy, Get(), nullptr, RGN_COPY) == ERROR) {
        DeleteObject(copy);
        return nullptr;
    }
    return copy;
}
