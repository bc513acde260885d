#pragma once

// Path helpers: wide paths with '\' as separator. Pure text work, no windows.h.
// The bounded forms follow strings.h: `size` is the destination array's size, terminator included.

#include <cstddef>
#include <string>
#include <string_view>

// commdlg.h maps this name onto its own function.
#ifdef GetFileTitle
#undef GetFileTitle
#endif

// Appends '\' to a non-empty path that does not end with one (when it fits).
void AddBackslash(wchar_t* path, size_t size);
template <size_t N>
void AddBackslash(wchar_t (&path)[N]) {
    AddBackslash(path, N);
}
void AddBackslashStr(std::wstring& path);

// After the last '\', or the path itself.
const wchar_t* GetFileName(const wchar_t* path);
// After the last '/' or '\', whichever is later, or the path itself.
const wchar_t* GetFileNameAnySep(const wchar_t* path);
// The last '.' (the extension with its dot); an empty text when there is no '.' in the name part.
const wchar_t* GetFileExt(const wchar_t* path);
inline wchar_t* GetFileName(wchar_t* path) {
    return const_cast<wchar_t*>(GetFileName(const_cast<const wchar_t*>(path)));
}
inline wchar_t* GetFileNameAnySep(wchar_t* path) {
    return const_cast<wchar_t*>(GetFileNameAnySep(const_cast<const wchar_t*>(path)));
}
inline wchar_t* GetFileExt(wchar_t* path) {
    return const_cast<wchar_t*>(GetFileExt(const_cast<const wchar_t*>(path)));
}

// The file name without its extension.
void GetFileTitle(wchar_t* destination, size_t size, const wchar_t* path);
template <size_t N>
void GetFileTitle(wchar_t (&destination)[N], const wchar_t* path) {
    GetFileTitle(destination, N, path);
}
void GetFileTitleToStr(const wchar_t* path, std::wstring& title);
// As GetFileTitleToStr, but '/' also separates.
std::wstring GetFileTitleStr(std::wstring_view path);

// The folder part with its trailing '\'; empty when the path holds no '\'.
void GetFileDir(wchar_t* destination, size_t size, const wchar_t* path);
template <size_t N>
void GetFileDir(wchar_t (&destination)[N], const wchar_t* path) {
    GetFileDir(destination, N, path);
}
void GetFileDirStr(const wchar_t* path, std::wstring& folder);

// Cuts the path at the last '.' of its name part (if any) and appends extension (given with its dot).
void ReplaceFileExt(wchar_t* path, size_t size, const wchar_t* extension);
template <size_t N>
void ReplaceFileExt(wchar_t (&path)[N], const wchar_t* extension) {
    ReplaceFileExt(path, N, extension);
}
void ReplaceFileExt(std::wstring& path, std::wstring_view extension);

// Each / : * ? " < > | becomes '_'; backslashes stay, and so does a leading drive ("D:\"). For names the
// program builds itself from a folder and a title; for text from outside use MakeSafeFileNameComponent.
void MakeValidFileName(wchar_t* name);
void MakeValidFileName(std::wstring& name);

// Outside text (song titles, server names) made into exactly one path component: no '\' or '/', no
// ':', no control characters or other characters Windows refuses, no trailing dots or spaces, never "."
// or "..", never a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension), and
// never empty ("_" stands in).
std::wstring MakeSafeFileNameComponent(std::wstring_view text);
