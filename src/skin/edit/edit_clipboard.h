#pragma once

// Where the editors' Cut, Copy and Paste go: the system clipboard, unless a test has put its own in
// place (the system's is shared by every process of the desktop).

#include <string>

class IEditClipboard {
public:
    virtual ~IEditClipboard() = default;
    virtual bool SetText(const std::wstring& text) = 0;
    // False when the clipboard holds no text.
    virtual bool GetText(std::wstring& text) = 0;
};

IEditClipboard& GetEditClipboard();
// Null brings the system's back; returns the one it replaced.
IEditClipboard* SetEditClipboard(IEditClipboard* clipboard);
