#pragma once

// Every command that a skin, a menu item, a hotkey or the tray can name: its number and its tool-tip
// text. The skin factory resolves names in skin files through the table.

#include "skin/skin_factory.h"

#include <cstdint>

// In table order, ended by a row without name. The control ids 68-77 have rows of their own so that
// skins can name them.
extern const SkinCmdRow g_cmdTable[];

// Names compared ignoring letter case; 0 when unknown.
uint32_t CmdIdFromName(const wchar_t* name);
// Null when the id has no row.
const wchar_t* CmdNameFromId(uint32_t id);
const wchar_t* CmdDescFromId(uint32_t id);

enum CmdId : uint32_t {
    ID_CLOSE = 1,
    ID_QUIT = 2,
    ID_WND_TITLE = 3,
    ID_MINIMIZE = 4,
    ID_MAXIMIZE = 5,
    ID_TOPMOST = 6,
    ID_CLICK_THROUGH = 7,
    ID_WORK_AREA = 8,
    ID_RATE_LYR = 9,
    ID_MENU = 10,
    ID_TOOLBAR = 11,
    ID_OPEN_MEDIA = 12,
    ID_PLAYPAUSE = 13,
    ID_PLAY = 14,
    ID_PAUSE = 15,
    ID_STOP = 16,
    ID_BACKWARD = 17,
    ID_FORWARD = 18,
    ID_J_PREV_LINE = 19,
    ID_J_NEXT_LINE = 20,
    ID_FONT_SIZE_INC = 21,
    ID_FONT_SIZE_DEC = 22,
    ID_CLR_PREV_HUE = 23,
    ID_CLR_NEXT_HUE = 24,
    ID_JUMP = 25,
    ID_INSERTTAG = 26,
    ID_DEL_TAG = 27,
    ID_INSERTTAG_DOWN = 28,
    ID_FORWARD_REMAIN_LINES = 29,
    ID_BACKWARD_REMAIN_LINES = 30,
    ID_FORWARD_CUR_LINE = 31,
    ID_BACKWARD_CUR_LINE = 32,
    ID_AUTO_FILL_LYR_INFO = 33,
    ID_EDIT_TAG = 34,
    ID_NEW_LRC = 35,
    ID_OPEN_LRC = 36,
    ID_SAVE_LRC = 37,
    ID_SAVE_LRC_AS = 38,
    ID_ADVANCED_SAVE_LYR = 39,
    ID_UPLOAD_LYR = 40,
    ID_EDIT_HELP = 41,
    ID_MENU_LYR_EDIT = 42,
    ID_LYR_EDITOR = 43,
    ID_EXTERNAL_LYR_EDIT = 44,
    ID_SAVE_LYR_IN_SONG_FILE = 45,
    ID_EDIT_UNDO = 46,
    ID_EDIT_REDO = 47,
    ID_EDIT_CUT = 48,
    ID_EDIT_COPY = 49,
    ID_EDIT_PASTE = 50,
    ID_EDIT_DELETE = 51,
    ID_EDIT_FIND = 52,
    ID_EDIT_FINDNEXT = 53,
    ID_EDIT_REPLACE = 54,
    // 55-60: editor commands without names.
    ID_SEARCH_LYRICS = 61,
    ID_FORWARD_LYRICS = 62,
    ID_BACKWARD_LYRICS = 63,
    ID_DISPLAY_OPT = 64,
    ID_HELP = 65,
    ID_PREVIOUS = 66,
    ID_NEXT = 67,
    // Controls bound to the player by their ids.
    ID_SEEK = 68,
    ID_SEEK_PART_1 = 69, // 69-71: hidden while the volume slider shows
    ID_SEEK_PART_2 = 70,
    ID_SEEK_PART_3 = 71,
    ID_VOLUME_SEEK_SWITCH = 72,
    ID_VOLUME = 73,
    ID_SHUFFLE = 76,
    ID_REPEAT = 77,
    ID_ALBUMART = 108,
    CMD_TOGGLE_MP = 109,
    CMD_PREFERENCES = 110,
    CMD_COPY_SONG_FILE_LYR = 111,
    CMD_RELOAD_LYR = 112,
    CMD_FLOATING_LYRICS = 113,
};

// Menu command ids that more than one window answers.
enum MenuCmdId : uint32_t {
    IDM_CLICK_THROUGH = 1176,
    IDM_TOPMOST = 40001,
    IDM_OPACITY_100 = 40143, // 40143-40152: 100 % down to 10 %
    IDM_OPACITY_10 = 40152,
    IDM_STYLE_MULTI_ROW = 40193, // 40193-40198: the display styles
    IDM_STYLE_VOBSUB = 40198,
};
