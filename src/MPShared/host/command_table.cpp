/*
 * Translates between command numbers, command names and tool-tip texts by scanning one constant
 * array that ends in a row with a null name. One lookup goes from name to number, ignoring letter
 * case; the other two go from number to row through FindRow and then hand out one column of it.
 * The array is constant and the lookups keep no state, so they can be called in any order. A new
 * command needs its number in the header's enum and a row here, placed before the closing row.
 */
#include "MPShared/host/command_table.h"

#include "base/strings.h"

// Position and number are unrelated: ID_WND_TITLE comes first but has number 3, so a row must be
// searched for and not indexed by id. The scans return the first match, which is why names and
// numbers have to stay unique. A null third column means that the command has no tool tip. The
// scans have no other bound than the closing row, so it has to stay last, and a row with a null
// name further up would hide the rows after it.
const SkinCmdRow g_cmdTable[] = {
    {L"ID_WND_TITLE", ID_WND_TITLE, nullptr},
    {L"ID_MINIMIZE", ID_MINIMIZE, L"Minimize"},
    {L"ID_MAXIMIZE", ID_MAXIMIZE, L"Maximize"},
    {L"ID_TOPMOST", ID_TOPMOST, L"Toggle always on top"},
    {L"ID_CLICK_THROUGH", ID_CLICK_THROUGH, L"Mouse click through"},
    {L"ID_CLOSE", ID_CLOSE, L"Close"},
    {L"ID_QUIT", ID_QUIT, L"Quit"},
    {L"ID_WORK_AREA", ID_WORK_AREA, nullptr},
    {L"ID_TOOLBAR", ID_TOOLBAR, nullptr},
    {L"ID_RATE_LYR", ID_RATE_LYR, L"Rate these lyrics"},
    {L"ID_MENU", ID_MENU, L"Menu"},
    {L"ID_OPEN_MEDIA", ID_OPEN_MEDIA, L"Open"},
    {L"ID_PLAY", ID_PLAY, L"Play"},
    {L"ID_PLAYPAUSE", ID_PLAYPAUSE, L"Play/Pause"},
    {L"ID_PAUSE", ID_PAUSE, L"Pause"},
    {L"ID_STOP", ID_STOP, L"Stop"},
    {L"ID_BACKWARD", ID_BACKWARD, L"Backward"},
    {L"ID_FORWARD", ID_FORWARD, L"Forward"},
    {L"ID_J_PREV_LINE", ID_J_PREV_LINE, L"Jump to previous line of lyrics"},
    {L"ID_J_NEXT_LINE", ID_J_NEXT_LINE, L"Jump to next line of lyrics"},
    {L"ID_FONT_SIZE_INC", ID_FONT_SIZE_INC, L"Increase font size"},
    {L"ID_FONT_SIZE_DEC", ID_FONT_SIZE_DEC, L"Decrease font size"},
    {L"ID_CLR_PREV_HUE", ID_CLR_PREV_HUE, L"Previous Color"},
    {L"ID_CLR_NEXT_HUE", ID_CLR_NEXT_HUE, L"Next Color"},
    {L"ID_INSERTTAG", ID_INSERTTAG, L"Synchronize the current line"},
    {L"ID_DEL_TAG", ID_DEL_TAG, L"Remove Timestamp of the current line"},
    {L"ID_INSERTTAG_DOWN", ID_INSERTTAG_DOWN, L"Synchronize the current line and move to next line"},
    {L"ID_EDIT_HELP", ID_EDIT_HELP, L"Editor help"},
    {L"ID_JUMP", ID_JUMP, L"Jump to current line"},
    {L"ID_FORWARD_REMAIN_LINES", ID_FORWARD_REMAIN_LINES, L"Forward the remaining lyrics 0.2s"},
    {L"ID_BACKWARD_REMAIN_LINES", ID_BACKWARD_REMAIN_LINES, L"Backward the remaining lyrics 0.2s"},
    {L"ID_FORWARD_CUR_LINE", ID_FORWARD_CUR_LINE, L"Forward the timestamp of this line 0.2s"},
    {L"ID_BACKWARD_CUR_LINE", ID_BACKWARD_CUR_LINE, L"Backward the timestamp of this line 0.2s"},
    {L"ID_AUTO_FILL_LYR_INFO", ID_AUTO_FILL_LYR_INFO, L"Auto fill artist, album and title info"},
    {L"ID_EDIT_TAG", ID_EDIT_TAG, L"Lyrics Information"},
    {L"ID_MENU_LYR_EDIT", ID_MENU_LYR_EDIT, L"More..."},
    {L"ID_LYR_EDITOR", ID_LYR_EDITOR, L"Lyrics Editor..."},
    {L"ID_EXTERNAL_LYR_EDIT", ID_EXTERNAL_LYR_EDIT, L"Edit with external lyrics editor..."},
    {L"ID_SAVE_LYR_IN_SONG_FILE", ID_SAVE_LYR_IN_SONG_FILE, L"Save lyrics in MP3 file..."},
    {L"ID_EDIT_UNDO", ID_EDIT_UNDO, L"Undo (Ctrl+Z)"},
    {L"ID_EDIT_REDO", ID_EDIT_REDO, L"Redo (Ctrl+Y)"},
    {L"ID_EDIT_CUT", ID_EDIT_CUT, L"Cut (Ctrl+X)"},
    {L"ID_EDIT_COPY", ID_EDIT_COPY, L"Copy (Ctrl+C)"},
    {L"ID_EDIT_PASTE", ID_EDIT_PASTE, L"Paste (Ctrl+V)"},
    {L"ID_EDIT_DELETE", ID_EDIT_DELETE, L"Delete"},
    {L"ID_EDIT_FIND", ID_EDIT_FIND, L"Find"},
    {L"ID_EDIT_FINDNEXT", ID_EDIT_FINDNEXT, L"Find Next"},
    {L"ID_EDIT_REPLACE", ID_EDIT_REPLACE, L"Replace"},
    {L"ID_NEW_LRC", ID_NEW_LRC, L"New"},
    {L"ID_OPEN_LRC", ID_OPEN_LRC, L"Open lyrics"},
    {L"ID_SAVE_LRC", ID_SAVE_LRC, L"Save lyrics"},
    {L"ID_SAVE_LRC_AS", ID_SAVE_LRC_AS, L"Save lyrics as"},
    {L"ID_ADVANCED_SAVE_LYR", ID_ADVANCED_SAVE_LYR, L"Advanced save lyrics options..."},
    {L"ID_UPLOAD_LYR", ID_UPLOAD_LYR, L"Upload Lyrics..."},
    {L"ID_SEARCH_LYRICS", ID_SEARCH_LYRICS, L"Search Lyrics"},
    {L"ID_BACKWARD_LYRICS", ID_BACKWARD_LYRICS, L"Lyrics Backward 0.5 Sec (Up)"},
    {L"ID_FORWARD_LYRICS", ID_FORWARD_LYRICS, L"Lyrics Forward 0.5 Sec (Down)"},
    {L"ID_DISPLAY_OPT", ID_DISPLAY_OPT, L"Lyrics Display Options"},
    {L"ID_HELP", ID_HELP, L"Help and Support"},
    {L"ID_PREVIOUS", ID_PREVIOUS, L"Previous Track"},
    {L"ID_NEXT", ID_NEXT, L"Next Track"},
    // Controls that skins bind to the player by id.
    {L"ID_SEEK", ID_SEEK, nullptr},
    {L"ID_SEEK_PART_1", ID_SEEK_PART_1, nullptr},
    {L"ID_SEEK_PART_2", ID_SEEK_PART_2, nullptr},
    {L"ID_SEEK_PART_3", ID_SEEK_PART_3, nullptr},
    {L"ID_VOLUME_SEEK_SWITCH", ID_VOLUME_SEEK_SWITCH, nullptr},
    {L"ID_VOLUME", ID_VOLUME, nullptr},
    {L"ID_SHUFFLE", ID_SHUFFLE, nullptr},
    {L"ID_REPEAT", ID_REPEAT, nullptr},
    {L"ID_ALBUMART", ID_ALBUMART, nullptr},
    {L"CMD_TOGGLE_MP", CMD_TOGGLE_MP, L"Bring to front/Hide $Product$"},
    {L"CMD_PREFERENCES", CMD_PREFERENCES, L"Preferences"},
    {L"CMD_COPY_SONG_FILE_LYR", CMD_COPY_SONG_FILE_LYR, L"Copy song file and lyrics to..."},
    {L"CMD_RELOAD_LYR", CMD_RELOAD_LYR, L"Reload lyrics"},
    {L"CMD_FLOATING_LYRICS", CMD_FLOATING_LYRICS, L"Floating Lyrics"},
    {nullptr, 0, nullptr},
};

namespace {

// Gives a pointer into the constant table, valid as long as the program runs. The loop ends at the
// closing row before comparing its number, so id 0 finds nothing although that row holds 0.
// Numbers without a row, such as 55, also run to the end and give null.
const SkinCmdRow* FindRow(uint32_t id) {
    for (const SkinCmdRow* row = g_cmdTable; row->name; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}

} // namespace

// The whole name must match, but not its case: "id_play" gives 14. The result 0 can mean "unknown"
// because no named row uses the number 0.
uint32_t CmdIdFromName(const wchar_t* name) {
    if (!name)
        return 0;
    for (const SkinCmdRow* row = g_cmdTable; row->name; ++row)
        if (StrEqualNoCase(row->name, name))
            return row->id;
    return 0;
}

// The text belongs to the table, so the caller must not free it. The name comes back in the
// table's spelling, whatever case a skin used.
const wchar_t* CmdNameFromId(uint32_t id) {
    const SkinCmdRow* row = FindRow(id);
    return row ? row->name : nullptr;
}

// Null has two meanings here: the id has no row, or its row has no tool tip, as with ID_VOLUME.
// CmdNameFromId tells the two apart. The text is returned as stored, so the one for CMD_TOGGLE_MP
// still contains the marker "$Product$".
const wchar_t* CmdDescFromId(uint32_t id) {
    const SkinCmdRow* row = FindRow(id);
    return row ? row->toolTip : nullptr;
}
