// Resource and control ids of the program's dialogs. Plain macros: the resource script includes this
// file too.
#pragma once

// Dialog templates.
#define IDD_VERSION_UPDATE 201
#define IDD_SEL_ENCODING 241
#define IDD_FIND 261
#define IDD_REPLACE 262

// Controls.
#define IDC_ENCODING_PREVIEW 1011
#define IDC_ENCODING_LIST 1159
#define IDC_VERSION_FEATURES 1257
#define IDC_VISIT_WEBSITE 1258
#define IDC_REPLACE_WITH 1675
#define IDC_FIND_WHAT 1676
#define IDC_FIND_NEXT 1677
#define IDC_REPLACE 1678
#define IDC_REPLACE_ALL 1679
#define IDC_MATCH_CASE 1680
#define IDC_SEARCH_UP 1681
