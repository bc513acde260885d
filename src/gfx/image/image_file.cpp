/*
 * Picks a decoder for a picture and brings the result to a depth that can be drawn. A file is
 * matched by the ending of its name, a memory block by its first bytes; both use the same table,
 * stream interface and final conversion.
 */
#include "gfx/image/image_file.h"

#include <cstring>
#include <cwchar>

#include "base/log.h"
#include "gfx/image/bmp_file.h"
#include "gfx/image/gif_file.h"
#include "gfx/image/jpeg_file.h"
#include "gfx/image/png_file.h"

namespace {

using Loader = RawBitmapPtr (*)(IILIO&);

// An ending is exactly four characters, so "jpeg" stands without its dot.
struct FileType {
    const char* signature;
    size_t signatureSize;
    const wchar_t* ending;
    Loader load;
};

// In the order in which signatures are tried.
const FileType kTypes[] = {
    {"BM", 2, L".bmp", LoadBmp},        {"\x89PNG\r\n\x1a\n", 8, L".png", LoadPng},
    {"\xFF\xD8", 2, L".jpg", LoadJpeg}, {"\xFF\xD8", 2, L"jpeg", LoadJpeg},
    {"GIF8", 4, L".gif", LoadGif},
};

// The path must have at least 4 characters, or the index would wrap; the caller checks this. Table
// endings must be lower case, as just the path is folded.
bool EndsWithNoCase(const wchar_t* path, size_t length, const wchar_t* ending) {
    for (size_t i = 0; i < 4; ++i) {
        wchar_t c = path[length - 4 + i];
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

// Drawing takes 24 and 32 bits; everything else becomes 24.
RawBitmapPtr ToDrawingDepth(RawBitmapPtr bitmap) {
    if (bitmap && bitmap->bpp != 24 && bitmap->bpp != 32) {
        bitmap = ConvertRawBitmapTo24(std::move(bitmap));
        if (!bitmap)
            TS_LOG(kLogError, L"Can't convert a picture to 24 bits per pixel");
    }
    return bitmap;
}

} // namespace

RawBitmapPtr LoadImageFile(const wchar_t* path) {
    CFileILIO file;
    if (!path || !file.Open(path)) {
        TS_LOG(kLogError, L"Can't open picture file %s", path);
        return nullptr;
    }
    const size_t length = std::wcslen(path);
    // The content is not looked at here: a GIF named .bmp goes to LoadBmp, which refuses it.
    for (const FileType& type : kTypes)
        if (length >= 4 && EndsWithNoCase(path, length, type.ending))
            return ToDrawingDepth(type.load(file));
    TS_LOG(kLogError, L"Unknown picture file type: %s", path);
    return nullptr;
}

RawBitmapPtr LoadImageMemory(const void* data, uint32_t size) {
    // A size of 0 matches no signature, so memcmp never gets the null pointer.
    if (!data)
        size = 0;
    CBuffILIO buffer;
    buffer.Open(data, size);
    for (const FileType& type : kTypes)
        if (size >= type.signatureSize && std::memcmp(data, type.signature, type.signatureSize) == 0)
            return ToDrawingDepth(type.load(buffer));
    TS_LOG(kLogError, L"Unknown picture data of %u bytes", size);
    return nullptr;
}
