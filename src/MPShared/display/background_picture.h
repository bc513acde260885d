#pragma once

// What the background pictures of a display are made of: the picture files of a folder, and a picture
// cut and scaled so that it covers a display of a given size.

#include "gfx/raw_bitmap.h"
#include "lyrics/playing_song.h"

#include <string>
#include <string_view>
#include <vector>

// ".jpg", ".gif", ".bmp", ".tif" or ".png" at the end, in any case. A ".tif" is listed, though the
// picture loader cannot read it: that step then shows no picture.
bool IsBackgroundPictureName(std::wstring_view name);

// The folder's picture files as full paths, in listing order, subfolders left out. Empty for an empty
// name or a folder that cannot be listed.
std::vector<std::wstring> ListBackgroundPictures(const std::wstring& folder);

// A width x height bitmap of the source's middle, cut to the target's proportions and stretched
// bilinearly, then copied to the given depth when that differs (24 or 32). Null when a size is empty
// or a bitmap cannot be made.
RawBitmapPtr CreateCoverBitmap(const CRawBitmap& source, int32_t width, int32_t height, int32_t depth);

// The song the host reports now, for its album pictures; empty without a player.
PlayingSong CurrentPlayingSong();
