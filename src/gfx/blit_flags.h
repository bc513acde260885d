#pragma once

#include <cstdint>

// Flags of image draws and canvas fills; bits not named here are ignored. Skins name 0x203
// "alpha_blend", 0x803 "alpha_mask" and 0x103 "copy"; 0x20103 asks for a bilinear stretch.
inline constexpr uint32_t RAWBLT_COLOR = 0x1;
// Only 32-bit destinations have an alpha channel.
inline constexpr uint32_t RAWBLT_ALPHA = 0x2;
// Pre-multiplied source-over; 32-bit sources only.
inline constexpr uint32_t RAWBLT_ALPHA_BLEND = 0x200;
// Multiplies the destination by the source alpha; 32-bit sources only; the blend wins when both are set.
inline constexpr uint32_t RAWBLT_ALPHA_MASK = 0x800;
inline constexpr uint32_t RAWBLT_BILINEAR = 0x20000;
