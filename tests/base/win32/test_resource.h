// Resources of the window tests. Plain macros: the resource script includes this file too.
#pragma once

#define IDD_TEST_ANCHORS 101
#define IDD_TEST_CONTROLS 102
#define IDD_TEST_PAGE 103
#define IDD_TEST_CUSTOM 104
#define IDM_TEST_MENU 201
// The number 301 is also IDM_TEST_MENU_BAR in test_menu_resource.h. The two do not clash, because
// resource ids need to be unique only within one resource type, and one is loaded as a bitmap, the
// other is a menu.
#define IDB_TEST_IMAGES 301

#define IDC_LABEL 1001
#define IDC_EDIT 1002
#define IDC_OPEN 1003
#define IDC_LIST 1004
#define IDC_SAVE 1005
#define IDC_CHECK 1006
#define IDC_TREE 1007
#define IDC_TRACK 1008
#define IDC_LISTBOX 1009
#define IDC_COMBO 1010
#define IDC_LINK 1011
#define IDC_COLOR 1012
#define IDC_IMAGE 1013
#define IDC_GRADIENT 1014
#define IDC_HOTKEY 1015
#define IDC_LINK_LABEL 1016
#define IDC_COLOR_LABEL 1017
#define IDC_HOTKEY_LABEL 1018

#define IDM_OPEN 2001
#define IDM_SAVE 2002
#define IDM_KARAOKE 2003
#define IDM_EXIT 2004
