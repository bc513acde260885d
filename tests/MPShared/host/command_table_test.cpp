#include "MPShared/host/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CommandTableTest, LookupsByNameAndId) {
    struct Case {
        const wchar_t* name;
        uint32_t id;
        const wchar_t* toolTip;
    };
    const Case cases[] = {
        {L"ID_CLOSE", ID_CLOSE, L"Close"},
        {L"id_playpause", ID_PLAYPAUSE, L"Play/Pause"},
        {L"ID_WND_TITLE", ID_WND_TITLE, nullptr},
        {L"ID_EDIT_UNDO", ID_EDIT_UNDO, L"Undo (Ctrl+Z)"},
        {L"ID_BACKWARD_LYRICS", ID_BACKWARD_LYRICS, L"Lyrics Backward 0.5 Sec (Up)"},
        {L"ID_SEEK", 68, nullptr},
        {L"ID_SEEK_PART_2", 70, nullptr},
        {L"ID_VOLUME_SEEK_SWITCH", 72, nullptr},
        {L"ID_REPEAT", 77, nullptr},
        {L"CMD_TOGGLE_MP", CMD_TOGGLE_MP, L"Bring to front/Hide $Product$"},
        {L"CMD_FLOATING_LYRICS", 113, L"Floating Lyrics"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CmdIdFromName(c.name), c.id) << c.id;
        EXPECT_TRUE(CmdNameFromId(c.id)) << c.id;
        if (c.toolTip)
            EXPECT_STREQ(CmdDescFromId(c.id), c.toolTip);
        else
            EXPECT_EQ(CmdDescFromId(c.id), nullptr) << c.id;
    }
    EXPECT_EQ(CmdIdFromName(L"ID_NOTHING"), 0u);
    EXPECT_EQ(CmdIdFromName(nullptr), 0u);
    for (uint32_t unnamed : {0u, 55u, 60u, 74u, 75u, 114u})
        EXPECT_EQ(CmdNameFromId(unnamed), nullptr) << unnamed;
}

TEST(CommandTableTest, NamesAndIdsAreUnique) {
    std::set<std::wstring> names;
    std::set<uint32_t> ids;
    for (const SkinCmdRow* row = g_cmdTable; row->name; ++row) {
        EXPECT_TRUE(names.insert(row->name).second) << row->id;
        EXPECT_TRUE(ids.insert(row->id).second) << row->id;
        EXPECT_STREQ(CmdNameFromId(row->id), row->name);
    }
}

} // namespace
