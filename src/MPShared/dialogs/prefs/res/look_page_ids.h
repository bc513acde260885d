// Resource and control ids of the preferences pages on the look of the program: themes, lyrics display,
// background picture, skins and user interface. Plain macros: the resource script includes this file.
#pragma once

// Templates.
#define IDD_PPAGE_SKIN 177
#define IDD_PPAGE_BG_PICTURE 254
#define IDD_PPAGE_UI 256
#define IDD_PPAGE_THEMES 265
#define IDD_PPAGE_LYR_DISPLAY 266
#define IDD_THEME_ITEMS 268

// The screen colour picker: the square of the colour being picked, the other squares, the cursor.
#define IDI_PICKER_ACTIVE 171
#define IDI_PICKER_IDLE 172
#define IDC_PICKER_CURSOR 173

// Themes page and theme-items dialog.
#define IDC_THEME_DELETE 1261
#define IDC_THEME_NAME 1689
#define IDC_THEME_LIST 1690
#define IDC_THEME_ITEMS_PROMPT 1693
#define IDC_THEME_LOAD 40072
#define IDC_THEME_SAVE 40073
#define IDC_THEME_ITEM_FONT 1165
#define IDC_THEME_ITEM_STYLE 1166
#define IDC_THEME_ITEM_BG_PICTURE 1167
#define IDC_THEME_ITEM_COLORS 1168

// Lyrics display page.
#define IDC_LYR_LATIN_FONT 1144
#define IDC_LYR_OTHER_FONT 1151
#define IDC_LYR_MODE 1156
#define IDC_LYR_STYLE 1164
#define IDC_LYR_DRAW_OPT 1165
#define IDC_LYR_ALIGN 1166
#define IDC_LYR_SHADOW 1198
#define IDC_LYR_KARAOKE 1367
#define IDC_LYR_BG_COLOR_LABEL 1380
#define IDC_LYR_HILIGHT_FILL 1385
#define IDC_LYR_HILIGHT_BORDER 1386
#define IDC_LYR_LOWLIGHT_FILL 1387
#define IDC_LYR_LOWLIGHT_BORDER 1390
#define IDC_LYR_BG_COLOR 1691

// Background-picture page.
#define IDC_BG_FOLDER 1013
#define IDC_BG_ENABLE 1175
#define IDC_BG_DARKEN 1203
#define IDC_BG_ALBUM_ART 1364
#define IDC_BG_BROWSE 1365
#define IDC_BG_DELAY 1368

// Skin page.
#define IDC_SKIN_LIST 1308
#define IDC_SKIN_MORE 1333
#define IDC_SKIN_README 1374

// User-interface page.
#define IDC_UI_TOPMOST 1005
#define IDC_UI_CLICK_THROUGH 1176
#define IDC_UI_SELECT_LANGUAGE 1371
#define IDC_UI_LANGUAGE_INFO 1687
