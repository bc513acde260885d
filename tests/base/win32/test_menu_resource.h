// Menus of the popup menu tests. Plain macros: the resource script includes this file too.
#pragma once

#define IDM_TEST_MENU_BAR 301
#define IDM_TEST_MISSING 399

#define IDM_TEST_OPEN 3001
#define IDM_TEST_SAVE 3002
#define IDM_TEST_PREFERENCES 3003
#define IDM_TEST_KARAOKE 3004
#define IDM_TEST_ON_TOP 3005
// In the first and the third popup.
#define IDM_TEST_TWICE 3010
