// Resource and control ids of the program's dialogs. Plain macros: the resource script includes this
// file too.
#pragma once

// Dialog templates.
#define IDD_VERSION_UPDATE 201
#define IDD_SEL_ENCODING 241

// Controls.
#define IDC_ENCODING_PREVIEW 1011
#define IDC_ENCODING_LIST 1159
#define IDC_VERSION_FEATURES 1257
#define IDC_VISIT_WEBSITE 1258

// Embedded lyrics, hue and blending.
#define IDD_EMBEDDED_LOAD 245
#define IDD_EMBEDDED_SAVE 247
#define IDD_EMBEDDED_REMOVE 248
#define IDD_EMBEDDED_BATCH 252
#define IDD_LYR_BLENDING 259
#define IDD_ADJUST_HUE 260
#define IDC_EMBEDDED_HELP 135
#define IDC_EMBEDDED_LIST 1032
#define IDC_BLEND_GRADIENT 1055
#define IDC_BLEND_PATTERN 1056
#define IDC_HUE_RESET 1083
#define IDC_EMBEDDED_ADD_MORE 1114
#define IDC_BLEND_PATTERN_PREVIEW 1144
#define IDC_EMBEDDED_BATCH_LIST 1314
#define IDC_HUE_TRACK 1392
#define IDC_BLEND_GRADIENT_CTRL 1392
#define IDC_BLEND_SHIFT_LEFT 40116
#define IDC_BLEND_SHIFT_RIGHT 40118

// About, tag information, save prompt and frame.
#define IDD_SAVE_PROMPT 195
#define IDD_TAG_INFO 230
#define IDD_FRAME 236
#define IDD_ABOUT 249
#define IDC_TAG_TITLE 1021
#define IDC_TAG_ARTIST 1029
#define IDC_TAG_ALBUM 1034
#define IDC_ABOUT_WEB_PAGE 1097
#define IDC_ABOUT_CONTACT 1110
#define IDC_TAG_ENCODING 1159
#define IDC_SAVE_NO_PROMPT 1211
#define IDC_ABOUT_VERSION 1263
#define IDC_TAG_BY 1328
#define IDC_TAG_DELAY 1329
#define IDC_FRAME_PLACEHOLDER 1373
#define IDC_SAVE_FILE_TEXT 1698
#define IDC_SAVE_ICON 1699
#define IDC_ABOUT_ICON 1700
// The product's icon, in the DLL's own resources.
#define IDI_PRODUCT_ICON 138
