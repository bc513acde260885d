#pragma once

// The items of the "&Character Encoding" menu of the lyrics windows, each tied to a row of the encoding
// table (base/encoding.h). No windows.h.

#include <cstdint>
#include <span>

struct EncodingMenuItem {
    int32_t cmdId;
    uint32_t encoding;
};

// The 18 items in table order, without the end row.
std::span<const EncodingMenuItem> EncodingMenuItems();
// The first item with that command or encoding; the end row {-1, 0} when there is none.
const EncodingMenuItem& FindEncodingMenuItemByCmd(int32_t cmdId);
const EncodingMenuItem& FindEncodingMenuItemByEncoding(uint32_t encoding);
