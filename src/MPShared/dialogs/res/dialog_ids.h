// Resource and control ids of the program's dialogs. Plain macros: the resource script includes this
// file too.
#pragma once

// Dialog templates.
#define IDD_VERSION_UPDATE 201

// Controls.
#define IDC_VERSION_FEATURES 1257
#define IDC_VISIT_WEBSITE 1258
