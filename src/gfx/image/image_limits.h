#pragma once

#include <cstdint>

// Every loader refuses a picture beyond these before it allocates anything for it: a header can ask
// for gigabytes in a few bytes. Fuzzing builds take less, so that each input stays quick.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int64_t kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(64) << 20;
#else
constexpr int64_t kMaxImageSide = 1024;
constexpr int64_t kMaxImagePixels = int64_t(256) << 10;
#endif

// True for a picture of at least one pixel within the limits.
constexpr bool IsImageSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}
