// Resource and control ids of the library. Plain macros: resource scripts include this file too.
#pragma once

// The manifest that asks for common controls version 6; window creation runs inside its activation
// context (see activation_context.h).
#define IDR_COMMON_CONTROLS_MANIFEST 2

// Dialog templates.
#define IDD_CRASH_REPORT 214
#define IDD_WAITING 238

// Controls.
#define IDC_WAITING_TEXT 1317
// The pointing hand over links.
#define IDR_LINK_CURSOR 170
