#pragma once

// The shell and other small services of the system: the recycle bin, file copies, opening files and
// addresses, the help file, the system proxy setting, Notepad, the clipboard, log lines in an edit box
// and the window title.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

// "Tunestrand for <player>": the player's name (the host's, cut to 128 characters) is handed in by the
// application. Bounded and terminated.
void MakeWindowTitle(wchar_t* title, size_t size, std::wstring_view playerName);

// Appends text to a multi-line edit control; withTime first starts a new line with the local time as
// "hh:mm:ss" and two blanks.
void AppendLogLine(HWND edit, const wchar_t* text, bool withTime);

// Shell file operations with undo allowed (the shell's own questions and progress). True only when the
// operation succeeded and nothing was aborted.
bool DeleteToRecycleBin(const wchar_t* path, HWND owner);
bool ShellCopyFile(const wchar_t* source, const wchar_t* destination, HWND owner);

// The shell's "open" verb, shown normally, on any target: for the program's own files, folders and
// addresses only. Failures are not reported.
void ShellOpen(HWND owner, const wchar_t* target);
// The same for addresses from outside (servers, lyrics, skins): only what IsOpenableUrl accepts is
// opened. False when the address was refused or the shell failed.
bool ShellOpenUrl(HWND owner, const wchar_t* url);
void ShellOpenWithParams(HWND owner, const wchar_t* file, const wchar_t* parameters);

// Opens application folder + topic (such as "help.chm::/upload.htm") in HTML Help; when that shows no
// window, opens application folder + "help.chm" with the shell, maximized. False when neither worked.
bool ShowHelpTopic(HWND owner, const wchar_t* topic);

// The current user's Internet proxy setting: whether it is enabled, and host and port of its HTTP part.
// False when the setting cannot be read (the enabled flag then is false).
bool GetIEProxy(bool& enabled, std::wstring& host, int& port);

// Windows folder + "\notepad.exe", else its "system32" or "system" folder; true when the last tried
// path exists.
bool GetNotepadPath(std::wstring& path);

bool CopyTextToClipboard(const wchar_t* text);

// Virtual-key codes 32-47 (space to help), whose key names are looked up with the extended-key bit.
constexpr bool IsExtendedKeyCode(unsigned virtualKey) {
    return virtualKey >= 32 && virtualKey <= 47;
}
