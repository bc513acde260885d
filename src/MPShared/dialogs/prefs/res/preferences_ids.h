#pragma once

// The preferences dialog, its page frame and the pages of the lyrics, system and advanced settings.

#define IDD_PREFERENCES 140
#define IDC_PREF_TREE 1366
#define IDC_PREF_PAGE_FRAME 1373

// Advanced page and its shortcut dialog.
#define IDD_PREF_ADVANCED 269
#define IDB_PREF_ITEM_MARKS 267
#define IDC_ADV_SEARCH 1695
#define IDC_ADV_LIST 1696
#define IDC_ADV_CUSTOMIZE 1700
#define IDD_SHORTCUT_KEY 270
#define IDC_SHORTCUT_HOTKEY 1012

// Lyrics download page.
#define IDD_PREF_DOWNLOAD 179
#define IDC_DL_IN_SONG_DIR 1031
#define IDC_DL_IN_FOLDER 1043
#define IDC_DL_FOLDER 1035
#define IDC_DL_EMBEDDED 1051
#define IDC_DL_SYLT 1186
#define IDC_DL_USLT 1196
#define IDC_DL_LYRICS3 1202
#define IDC_DL_KEEP_NAME 1053
#define IDC_DL_SONG_NAME 1048

// Lyrics output plug-ins page.
#define IDD_PREF_OUTPUT 250
#define IDC_OUT_LIST 1077
#define IDC_OUT_CONFIGURE 1104
#define IDC_OUT_ABOUT 40013
#define IDC_OUT_UNINSTALL 1360
#define IDC_OUT_GET_PLUGINS 1125

// Internet page.
#define IDD_PREF_INTERNET 207
#define IDC_NET_FROM_IE 137
#define IDC_NET_NO_PROXY 1067
#define IDC_NET_USE_PROXY 1225
#define IDC_NET_ADDRESS 1340
#define IDC_NET_PORT 1010
#define IDC_NET_USER 1278
#define IDC_NET_PASSWORD 1281
#define IDC_NET_TEST 132

// Startup page, with one check box per player.
#define IDD_PREF_STARTUP 178
#define IDC_START_CHECK_VERSION 1178
#define IDC_RUN_WINAMP2 1171
#define IDC_RUN_WINAMP5 1201
#define IDC_RUN_WMP 1183
#define IDC_RUN_FOOBAR 1194
#define IDC_RUN_REALPLAYER 1041
#define IDC_RUN_QCD 1058
#define IDC_RUN_ITUNES 1069
#define IDC_RUN_SILVERJUKE 1076
#define IDC_RUN_MEDIAMONKEY 1081
#define IDC_RUN_KMPLAYER 1090
#define IDC_RUN_JETAUDIO 1102
#define IDC_RUN_YAHOO 1113
#define IDC_RUN_BSPLAYER 1124
#define IDC_RUN_JRIVER 1130
#define IDC_RUN_XMPLAY 1073
#define IDC_RUN_AIMP2 1070
#define IDC_RUN_VLC 1074
