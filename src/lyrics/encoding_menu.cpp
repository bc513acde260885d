#include "lyrics/encoding_menu.h"

namespace {

// The end row closes the table, so that a lookup that finds nothing has a row to give.
constexpr EncodingMenuItem kItems[] = {
    {40078, 0},  {40101, 1},  {40103, 3},  {40080, 5},  {40083, 18}, {40082, 6},  {40084, 10},
    {40081, 9},  {40099, 16}, {40105, 17}, {40087, 13}, {40079, 4},  {40085, 11}, {40089, 15},
    {40086, 12}, {40096, 8},  {40088, 7},  {40093, 14}, {-1, 0},
};
constexpr size_t kItemCount = std::size(kItems) - 1;

template <typename Match>
const EncodingMenuItem& FindItem(Match match) {
    for (size_t i = 0; i < kItemCount; ++i) {
        if (match(kItems[i]))
            return kItems[i];
    }
    return kItems[kItemCount];
}

} // namespace

std::span<const EncodingMenuItem> EncodingMenuItems() {
    return {kItems, kItemCount};
}

const EncodingMenuItem& FindEncodingMenuItemByCmd(int32_t cmdId) {
    return FindItem([cmdId](const EncodingMenuItem& item) { return item.cmdId == cmdId; });
}

const EncodingMenuItem& FindEncodingMenuItemByEncoding(uint32_t encoding) {
    return FindItem([encoding](const EncodingMenuItem& item) { return item.encoding == encoding; });
}
