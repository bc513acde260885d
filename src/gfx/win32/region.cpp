/*
 * Makes window regions from files or polygon points and holds one at a time. A file is read whole
 * into memory, parsed into rectangles or points, and turned into a region handle by GDI; the
 * path's ending decides between the text and the binary loader. The held region is replaced only
 * once the new one exists, so a failed load leaves the earlier region in place.
 */
#include "gfx/win32/region.h"

#include <algorithm>
#include <cstring>

#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"

namespace {

enum class ReadResult { kOk, kOpenFailed, kReadFailed };

// Open and read failures are told apart so that LoadBinary can log them separately. An empty file
// is kOk with no bytes, which leaves refusing it to the parsing that follows.
ReadResult ReadWholeFile(const wchar_t* path, std::vector<uint8_t>& bytes) {
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        return ReadResult::kOpenFailed;
    LARGE_INTEGER size;
    // Region files are small; a size beyond 32 bits is no region file.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF)
        return ReadResult::kReadFailed;
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    // A read that delivers fewer bytes than the size asked for counts as failed, so the parsers
    // never see a tail of zeros left by resize.
    if (!bytes.empty() &&
        (!ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()))
        return ReadResult::kReadFailed;
    return ReadResult::kOk;
}

} // namespace

// Builds in one block what ExtCreateRegion expects: a 32-byte header directly followed by the
// rectangles of 16 bytes each. Two rectangles give nRgnSize 32 and a block of 64 bytes. The caller
// owns the handle returned.
HRGN CreateRegionFromRects(const RegionRects& region) {
    const size_t rectBytes = region.rects.size() * sizeof(RECT);
    // At 16 bytes a rectangle this bound keeps rectBytes at 0x7FFFFFF0 or less, so that it fits
    // the DWORD fields of the header, also with the header's own size added.
    if (region.rects.size() > 0x7FFFFFF)
        return nullptr;
    std::vector<uint8_t> block(sizeof(RGNDATAHEADER) + rectBytes);
    RGNDATAHEADER header{};
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(region.rects.size());
    header.nRgnSize = DWORD(rectBytes);
    header.rcBound = {region.bounds.left, region.bounds.top, region.bounds.right, region.bounds.bottom};
    std::memcpy(block.data(), &header, sizeof header);
    RECT* rects = reinterpret_cast<RECT*>(block.data() + sizeof header);
    for (size_t i = 0; i < region.rects.size(); ++i)
        rects[i] = {region.rects[i].left, region.rects[i].top, region.rects[i].right, region.rects[i].bottom};
    // The null transform takes the coordinates as they are.
    return ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
}

bool CRegion::LoadRegionData(const wchar_t* path) {
    if (EndsWithNoCase(path, L".trg"))
        return LoadFromFile(path);
    return LoadBinary(path);
}

bool CRegion::LoadBinary(const wchar_t* path) {
    std::vector<uint8_t> file;
    switch (ReadWholeFile(path, file)) {
    case ReadResult::kOpenFailed:
        TS_LOG(kLogError, L"Load Region Data, Open file: %s FAILED!", path);
        return false;
    case ReadResult::kReadFailed:
        TS_LOG(kLogError, L"Load Region Data, Read file: %s FAILED!", path);
        return false;
    case ReadResult::kOk: break;
    }
    // The data starts after the two tag bytes. A file of 0 or 1 bytes gives an empty span, because
    // subspan must not start beyond the end.
    const std::span<const uint8_t> data =
        std::span<const uint8_t>(file).subspan(std::min<size_t>(file.size(), 2));
    switch (GetRegionFileTag(file)) {
    case RegionFileTag::kRects: {
        RegionRects rects;
        // A block that does not parse and rectangles that GDI refuses both end as an empty owner,
        // so the one test below covers both.
        CRegionOwner region(ParseRegionDataBlock(data, rects) ? CreateRegionFromRects(rects) : nullptr);
        if (!region) {
            TS_LOG(kLogError, L"Load Region Data, file: %s has no valid region data!", path);
            return false;
        }
        m_region = std::move(region);
        return true;
    }
    case RegionFileTag::kPolygon: {
        std::vector<POINT> points;
        for (const RegionPoint& point : ParsePolygonPoints(data))
            points.push_back({point.x, point.y});
        // Without points the count is 0, which CreatePolygon refuses. The call is virtual, so a
        // derived class that overrides it also gets the polygons loaded from files.
        if (CreatePolygon(points.data(), int(points.size())))
            return true;
        TS_LOG(kLogError, L"Load Region Data, file: %s has no valid polygon!", path);
        return false;
    }
    case RegionFileTag::kNone: break;
    }
    TS_LOG(kLogError, L"Load Region Data, file: %s is not a region Data File!", path);
    return false;
}

bool CRegion::LoadFromFile(const wchar_t* path) {
    std::vector<uint8_t> file;
    if (ReadWholeFile(path, file) != ReadResult::kOk) {
        TS_LOG(kLogError, L"CRegion::LoadFromFile, Open file: %s FAILED!", path);
        return false;
    }
    RegionRects rects;
    // The size is given explicitly because the bytes read have no terminating zero. The view
    // points into file, which must stay unchanged while it is parsed.
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    switch (ParseTextRegion(text, rects)) {
    case TextRegionResult::kNoTag:
        TS_LOG(kLogError, L"CRegion::LoadFromFile, Can't read file tag!");
        return false;
    case TextRegionResult::kWrongTag:
        TS_LOG(kLogError, L"CRegion::LoadFromFile, file tag not equal!");
        return false;
    case TextRegionResult::kTooFewRects:
        TS_LOG(kLogError, L"CRegion::LoadFromFile, less than 2 rect in region data: %s!", path);
        return false;
    case TextRegionResult::kOk: break;
    }
    // A region the system refuses is a failure, not an empty success.
    CRegionOwner region(CreateRegionFromRects(rects));
    if (!region) {
        TS_LOG(kLogError, L"CRegion::LoadFromFile, can't make the region of: %s!", path);
        return false;
    }
    m_region = std::move(region);
    return true;
}

// ALTERNATE decides what is inside when the outline crosses itself: an area enclosed twice is
// outside, one enclosed once or three times is inside.
bool CRegion::CreatePolygon(const POINT* points, int count) {
    CRegionOwner region(count > 0 ? CreatePolygonRgn(points, count, ALTERNATE) : nullptr);
    if (!region)
        return false;
    m_region = std::move(region);
    return true;
}

// The leading :: is needed to reach the Windows function; without it the name would mean this
// method.
bool CRegion::PtInRegion(int x, int y) const {
    return m_region && ::PtInRegion(m_region.Get(), x, y);
}

// Without a region, rect is left as it was, so callers must look at the result before using it.
int CRegion::GetRgnBox(RECT* rect) const {
    return m_region ? ::GetRgnBox(m_region.Get(), rect) : ERROR;
}
