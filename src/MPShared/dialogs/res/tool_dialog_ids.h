// Ids of the copy-songs, start and crash-report dialogs. Plain macros: the resource script includes this
// file too.
#pragma once

#define IDD_CRASH_REPORT 214
#define IDD_TS_START 228
#define IDD_COPY_SONG_LYRICS 239

#define IDC_CSL_COPY_LYRICS 1185
#define IDC_CSL_BROWSE 1232
#define IDC_START_LIST 1314
#define IDC_CSL_RENAME_LYRICS 1338
#define IDC_CSL_SOURCE 1339
#define IDC_CSL_TARGET 1341
#define IDC_CRASH_ICON 1701
