/*
 * Checks the encoding menu's table from both sides: known pairs must be found by command and by
 * encoding, unknown keys must give the end row, and no command or encoding may occur twice.
 */
#include "lyrics/encoding_menu.h"

#include "base/encoding.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(EncodingMenuTest, LooksUpByCommandAndByEncoding) {
    struct Case {
        int32_t cmd;
        uint32_t encoding;
    };
    // Found both ways, and the rows no item stands for give the end row.
    for (const Case c : {Case{40093, 14}, Case{40078, 0}, Case{40101, 1}, Case{40103, 3}, Case{40088, 7}}) {
        EXPECT_EQ(c.encoding, FindEncodingMenuItemByCmd(c.cmd).encoding) << c.cmd;
        EXPECT_EQ(c.cmd, FindEncodingMenuItemByEncoding(c.encoding).cmdId) << c.encoding;
    }
    for (const int32_t cmd : {40000, 0, -1, 40106}) {
        EXPECT_EQ(-1, FindEncodingMenuItemByCmd(cmd).cmdId) << cmd;
        // The end row carries encoding 0, which the item with command 40078 also has, so only
        // cmdId -1 tells a failed lookup from a found one.
        EXPECT_EQ(0u, FindEncodingMenuItemByCmd(cmd).encoding) << cmd;
    }
    for (const uint32_t encoding : {2u, 19u, 20u, 21u})
        EXPECT_EQ(-1, FindEncodingMenuItemByEncoding(encoding).cmdId) << encoding;
}

TEST(EncodingMenuTest, EveryItemIsADistinctCommandAndEncoding) {
    std::set<int32_t> commands;
    std::set<uint32_t> encodings;
    for (const EncodingMenuItem& item : EncodingMenuItems()) {
        commands.insert(item.cmdId);
        encodings.insert(item.encoding);
        EXPECT_LT(int(item.encoding), kEncodingCount);
    }
    EXPECT_EQ(18u, EncodingMenuItems().size());
    EXPECT_EQ(18u, commands.size());
    EXPECT_EQ(18u, encodings.size());
}

} // namespace
