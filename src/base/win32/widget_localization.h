#pragma once

#include <windows.h>

#include <string>

#include "base/language.h"
#include <vector>

// Keeps the English texts of a window, its direct children and its list views' column titles as first
// captured, and writes their translations back each time the language is applied, so that switching
// languages always translates from English.
class CWndTextLocalizer {
public:
    // Forgets what was captured, then captures the window's text and each direct child in z-order. A
    // list view is captured by its column titles only; a child without text is not translated.
    void CaptureAll(HWND window);
    // Gives the window and every child the default GUI font and the translations of their captured
    // texts; list views get translated column titles, their items stay.
    void ApplyAll();
    // For a child whose text the window sets itself: puts the captured English text back and leaves
    // the child alone from then on. A list view loses its column titles' translation.
    void ExcludeWnd(HWND child);
    void ExcludeDlgItem(int id);
    // Forgets the window and all records.
    void Reset();

    HWND GetWindow() const { return m_window; }

private:
    struct Child {
        HWND window;
        bool translate;
        std::wstring english;
    };
    struct Columns {
        HWND list;
        std::vector<std::wstring> english;
    };

    std::vector<Child> m_children;
    std::vector<Columns> m_columns;
    HWND m_window = nullptr;
    std::wstring m_title;
};

// The English item texts of a tree view, in pre-order (an item, its children, then its next sibling).
class CTreeTextLocalizer {
public:
    // Attaches to the dialog's tree view and captures every item's text anew.
    void Capture(HWND dialog, int itemId);
    // Gives the items, in the same order, the translations of the captured texts. Items beyond those
    // captured are left as they are.
    void Apply();

private:
    HWND m_tree = nullptr;
    std::vector<std::wstring> m_english;
};

// Translates every text item of the menu and its sub-menus (up to 256 items a level); the part from a
// TAB on (the accelerator) stays. Returns true.
bool TranslateMenuHandle(HMENU menu);
