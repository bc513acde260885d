#pragma once

// Finding the library's windows from outside, as a user's eye finds them: by caption, by a tree's
// item title, by the id of a control that is shown.

#include <windows.h>

#include <commctrl.h>

// A visible top-level window of this thread with the caption; null when there is none.
HWND WindowWithCaption(const wchar_t* caption);

// The tree item with the title, depth first from item and its siblings; null when there is none.
HTREEITEM FindTreeItem(HWND tree, HTREEITEM item, const wchar_t* title);

// The visible control with the id among the window's descendants (the shown page's, of the pages).
HWND VisibleChild(HWND parent, UINT id);
