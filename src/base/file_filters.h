#pragma once

// The filter lists of the file dialogs and the names a save dialog ends up with. No windows.h.
//
// A filter list is NUL-terminated strings ended by an empty one, in pairs of description and pattern:
// "Lyrics (*.lrc)\0*.lrc;*.txt\0All files\0*.*\0\0". A pattern may hold several wildcards split by ';'.

#include <optional>
#include <string>
#include <string_view>

// The extension that the index-th filter (from 1) stands for: its first wildcard from the first '.' on,
// ".lrc" for "*.lrc;*.txt". Empty when that wildcard names no single extension ("*", "*.*"); none when
// the list (or a null one) has fewer filters.
std::optional<std::wstring> FindFilterExt(const wchar_t* filters, int index);

// The name the file-name box shows once the user picks the index-th filter: its extension replaced
// by the filter's. None when the name stays: the first filter, a filter without an extension, an
// empty box.
std::optional<std::wstring> RenameForFilter(std::wstring_view name, const wchar_t* filters, int index);

// The file a save dialog's choice stands for: the name with the extension appended unless it already
// ends with it (case ignored).
std::wstring CompleteFileName(std::wstring_view name, std::wstring_view extension);
