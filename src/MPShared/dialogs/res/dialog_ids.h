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
