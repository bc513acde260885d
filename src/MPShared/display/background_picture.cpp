/*
 * Supplies a display with its background material: picture paths from a folder, bitmaps fitted to
 * the display's size, and the song whose album pictures may be wanted. Fitting crops the source
 * around its middle, scales it at the source's own depth and converts the depth last. A failure on
 * the way yields an empty list or a null bitmap, so callers must test for both.
 */
#include "MPShared/display/background_picture.h"

#include "MPShared/host/player.h"
#include "base/files.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "gfx/raw_image.h"

#include <algorithm>
#include <cmath>
#include <memory>

bool IsBackgroundPictureName(std::wstring_view name) {
    for (const wchar_t* ext : {L".jpg", L".gif", L".bmp", L".tif", L".png"}) {
        if (EndsWithNoCase(name, ext))
            return true;
    }
    return false;
}

std::vector<std::wstring> ListBackgroundPictures(const std::wstring& folder) {
    std::vector<std::wstring> files;
    if (folder.empty())
        return files;
    // Ends in a separator, whichever kind the caller used, so that a file name can be appended
    // directly.
    std::wstring prefix = folder;
    if (prefix.back() != L'\\' && prefix.back() != L'/')
        prefix += L'\\';
    CTSFileFind find;
    if (!find.FindFirst(prefix.substr(0, prefix.size() - 1).c_str(), L"*.*"))
        return files;
    while (find.FindNext()) {
        if (!find.IsFolder() && IsBackgroundPictureName(find.Name()))
            files.push_back(prefix + find.Name());
    }
    return files;
}

RawBitmapPtr CreateCoverBitmap(const CRawBitmap& source, int32_t width, int32_t height, int32_t depth) {
    const int32_t w = source.width, h = source.height;
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0 || !source.HasPixels())
        return nullptr;
    // The larger middle part with the target's proportions.
    int32_t cropX = 0, cropY = 0, cropW = w, cropH = h;
    // A source wider than the target loses its sides, otherwise top and bottom. For a 400 x 300
    // source and a 100 x 100 target, cropW is 300 and cropX 50.
    if (double(w) / h >= double(width) / height) {
        // At least one pixel must remain: a 1 x 1000 target on a 100 x 100 source would round to
        // 0.
        cropW = std::max(1, int32_t(std::lround(double(width) * h / height)));
        cropX = (w - cropW) / 2;
    } else {
        cropH = std::max(1, int32_t(std::lround(double(height) * w / width)));
        cropY = (h - cropH) / 2;
    }
    CRawImage src;
    auto view = std::make_unique<CRawBitmap>();
    // Attach takes ownership, so the image gets a bitmap object of its own and the caller keeps
    // the source.
    view->CopyFrom(source);
    src.Attach(std::move(view));
    auto cover = std::make_unique<CRawBitmap>();
    bool made = cover->Create(width, height, source.bpp);
    CRawImage dest;
    dest.Attach(std::move(cover));
    // A failed Create is carried in made and skips the stretch.
    made = made && src.StretchDrawPartToImage(&dest, 0, 0, width, height, cropX, cropY, cropW, cropH,
                                              RAWBLT_BILINEAR | 0x103, 255);
    if (!made)
        return nullptr;
    // With equal depths the scaled bitmap is handed over without a second one.
    if (depth == source.bpp)
        return RawBitmapPtr(dest.Detach());
    auto converted = std::make_unique<CRawBitmap>();
    if (!converted->Create(width, height, depth))
        return nullptr;
    CRawImage out;
    out.Attach(std::move(converted));
    if (!dest.DrawToImage(&out, 0, 0, 0x103, 255))
        return nullptr;
    return RawBitmapPtr(out.Detach());
}

PlayingSong CurrentPlayingSong() {
    PlayingSong song;
    if (const CPlayer* player = ProgramWide<CPlayer>::Find()) {
        song.path = player->GetSongPath();
        song.length = int32_t(player->GetLength());
        song.artist = player->GetArtist();
        song.album = player->GetAlbum();
    }
    return song;
}
