#include "base/file_filters.h"

#include "base/paths.h"
#include "base/strings.h"

#include <cwchar>

std::optional<std::wstring> FindFilterExt(const wchar_t* filters, int index) {
    if (!filters || index < 1)
        return std::nullopt;
    const wchar_t* pattern = nullptr;
    for (const wchar_t* entry = filters; *entry; entry += std::wcslen(entry) + 1) {
        entry += std::wcslen(entry) + 1; // past the description
        if (!*entry)
            return std::nullopt;
        if (--index == 0) {
            pattern = entry;
            break;
        }
    }
    if (!pattern)
        return std::nullopt;
    std::wstring_view first(pattern);
    first = first.substr(0, first.find(L';'));
    const size_t dot = first.find(L'.');
    if (dot == std::wstring_view::npos)
        return std::wstring();
    const std::wstring_view extension = first.substr(dot);
    if (extension.size() < 2 || extension.find_first_of(L"*?") != std::wstring_view::npos)
        return std::wstring();
    return std::wstring(extension);
}

std::optional<std::wstring> RenameForFilter(std::wstring_view name, const wchar_t* filters, int index) {
    if (index < 2 || name.empty())
        return std::nullopt;
    const std::optional<std::wstring> extension = FindFilterExt(filters, index);
    if (!extension || extension->empty())
        return std::nullopt;
    std::wstring renamed(name);
    ReplaceFileExt(renamed, *extension);
    return renamed;
}

std::wstring CompleteFileName(std::wstring_view name, std::wstring_view extension) {
    std::wstring complete(name);
    if (!EndsWithNoCase(name, extension))
        complete += extension;
    return complete;
}
