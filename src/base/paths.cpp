/*
 * Splits and edits Windows paths as plain text. Two offsets carry most of the work, the start of
 * the name part and the extension's dot, and the raw-buffer and std::wstring forms share them, so
 * both cut at the same place. The last function turns free text into one file name by replacing
 * characters, limiting the length, trimming the end and then looking for device names.
 */
#include "base/paths.h"

#include "base/strings.h"

#include <cwchar>

namespace {

// Offset of the name part: after the last '\' (and '/' when anySep).
size_t NameStart(std::wstring_view path, bool anySep) {
    size_t sep = path.find_last_of(anySep ? std::wstring_view(L"\\/") : std::wstring_view(L"\\"));
    // "D:\a\b.txt" has its last separator at 4, so the name starts at 5; without a separator the
    // whole path is the name.
    return sep == std::wstring_view::npos ? 0 : sep + 1;
}

// The name part without its extension.
std::wstring_view Title(std::wstring_view path, bool anySep) {
    std::wstring_view name = path.substr(NameStart(path, anySep));
    // Without a dot, rfind gives npos and substr keeps the whole name. "a.tar.gz" gives "a.tar",
    // and ".cfg" gives an empty title.
    return name.substr(0, name.rfind(L'.'));
}

// Offset of the extension's dot in the name part, or the path's length.
size_t ExtStart(std::wstring_view path) {
    size_t dot = path.rfind(L'.');
    // A dot before the name part belongs to a folder: in "a.b\c" the dot at 1 lies before the name
    // at 4, so the result is the length, 5.
    return dot == std::wstring_view::npos || dot < NameStart(path, false) ? path.size() : dot;
}

size_t FolderLength(std::wstring_view path) {
    return NameStart(path, false);
}

bool HasDrive(const wchar_t* name) {
    // Setting bit 0x20 folds A-Z onto a-z. The chain of tests stops at the terminator, so a short
    // name is not read past its end.
    wchar_t c = name[0] | 0x20;
    return c >= L'a' && c <= L'z' && name[1] == L':' && name[2] == L'\\';
}

bool IsRefusedChar(wchar_t c) {
    return std::wstring_view(L"/:*?\"<>|").find(c) != std::wstring_view::npos;
}

} // namespace

void AddBackslash(wchar_t* path, size_t size) {
    size_t n = wcslen(path);
    // An empty path stays empty; a lone '\' would turn it into the root of the drive.
    if (n > 0 && path[n - 1] != L'\\')
        StrCatW(path, size, L"\\");
}

void AddBackslashStr(std::wstring& path) {
    if (!path.empty() && path.back() != L'\\')
        path.push_back(L'\\');
}

const wchar_t* GetFileName(const wchar_t* path) {
    return path + NameStart(path, false);
}
const wchar_t* GetFileNameAnySep(const wchar_t* path) {
    return path + NameStart(path, true);
}
const wchar_t* GetFileExt(const wchar_t* path) {
    return path + ExtStart(path);
}

void GetFileTitle(wchar_t* destination, size_t size, const wchar_t* path) {
    std::wstring_view title = Title(path, false);
    StrCopyNW(destination, size, title.data(), title.size());
}

void GetFileTitleToStr(const wchar_t* path, std::wstring& title) {
    title = Title(path, false);
}
std::wstring GetFileTitleStr(std::wstring_view path) {
    return std::wstring(Title(path, true));
}

void GetFileDir(wchar_t* destination, size_t size, const wchar_t* path) {
    StrCopyNW(destination, size, path, FolderLength(path));
}

void GetFileDirStr(const wchar_t* path, std::wstring& folder) {
    folder.assign(path, FolderLength(path));
}

void ReplaceFileExt(wchar_t* path, size_t size, const wchar_t* extension) {
    size_t cut = ExtStart(path);
    if (cut < size)
        path[cut] = 0;
    StrCatW(path, size, extension);
}

void ReplaceFileExt(std::wstring& path, std::wstring_view extension) {
    path.erase(ExtStart(path));
    path += extension;
}

void MakeValidFileName(wchar_t* name) {
    // Steps over "D:\", whose colon would otherwise become '_'.
    if (HasDrive(name))
        name += 3;
    for (; *name; ++name)
        if (IsRefusedChar(*name))
            *name = L'_';
}

void MakeValidFileName(std::wstring& name) {
    MakeValidFileName(name.data());
}

namespace {

// Windows opens a device for these names whatever extension follows.
bool IsDeviceName(std::wstring_view name) {
    // The part before the first dot decides, without its trailing blanks: "Con .tar.gz" is tested
    // as "con".
    std::wstring_view base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.remove_suffix(1);
    std::wstring lower = ToLowerStr(base);
    static const wchar_t* const kDevices[] = {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"};
    for (const wchar_t* device : kDevices)
        if (lower == device)
            return true;
    return lower.size() == 4 && (lower.starts_with(L"com") || lower.starts_with(L"lpt")) &&
           lower[3] >= L'1' && lower[3] <= L'9';
}

void TrimTrailingDotsAndSpaces(std::wstring& name) {
    size_t end = name.find_last_not_of(L". ");
    // npos means that nothing but dots and spaces was found, so the name becomes empty.
    name.erase(end == std::wstring::npos ? 0 : end + 1);
}

} // namespace

std::wstring MakeSafeFileNameComponent(std::wstring_view text) {
    // Longer components are refused by most file systems.
    constexpr size_t kMaxComponent = 255;
    std::wstring name;
    for (wchar_t c : text) {
        if (name.size() == kMaxComponent)
            break;
        name.push_back(unsigned(c) < 0x20 || c == 0x7F || c == L'\\' || IsRefusedChar(c) ? L'_' : c);
    }
    // Do not leave half a surrogate pair at the cut.
    if (name.size() == kMaxComponent && (name.back() & 0xFC00) == 0xD800)
        name.pop_back();
    // Trimming follows the length limit, because the cut can leave a dot or space at the end. It
    // precedes the empty test, so that "..." ends up as "_".
    TrimTrailingDotsAndSpaces(name);
    if (name.empty())
        return L"_";
    if (IsDeviceName(name))
        name.insert(0, 1, L'_');
    return name;
}
