#include "base/shell.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

#include "base/app_env.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/sys_helpers.h"
#include "base/web_text.h"

namespace {

// One file in the shell's list form: the path and two terminators.
bool RunFileOperation(UINT operation, const wchar_t* from, const wchar_t* to, HWND owner) {
    const std::wstring fromList = std::wstring(from) + L'\0';
    const std::wstring toList = to ? std::wstring(to) + L'\0' : std::wstring();
    SHFILEOPSTRUCTW op{};
    op.hwnd = owner;
    op.wFunc = operation;
    op.pFrom = fromList.c_str();
    op.pTo = to ? toList.c_str() : nullptr;
    op.fFlags = FOF_ALLOWUNDO;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

bool OpenWithShell(HWND owner, const wchar_t* file, const wchar_t* parameters, int show) {
    return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", file, parameters, nullptr, show)) > 32;
}

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyOwner = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleOwner = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

} // namespace

void MakeWindowTitle(wchar_t* title, size_t size, std::wstring_view playerName) {
    const std::wstring player(playerName.substr(0, 128));
    FormatStr(title, size, L"%s for %s", L"Tunestrand", player.c_str());
}

void AppendLogLine(HWND edit, const wchar_t* text, bool withTime) {
    auto append = [edit](const wchar_t* piece) {
        const int end = GetWindowTextLengthW(edit);
        SendMessageW(edit, EM_SETSEL, end, end);
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece));
    };
    if (withTime) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        wchar_t stamp[256];
        FormatStr(stamp, std::size(stamp), L"\r\n%02d:%02d:%02d  ", now.wHour, now.wMinute, now.wSecond);
        append(stamp);
    }
    append(text);
}

bool DeleteToRecycleBin(const wchar_t* path, HWND owner) {
    return RunFileOperation(FO_DELETE, path, nullptr, owner);
}

bool ShellCopyFile(const wchar_t* source, const wchar_t* destination, HWND owner) {
    return RunFileOperation(FO_COPY, source, destination, owner);
}

void ShellOpen(HWND owner, const wchar_t* target) {
    OpenWithShell(owner, target, nullptr, SW_SHOWNORMAL);
}

bool ShellOpenUrl(HWND owner, const wchar_t* url) {
    return url && IsOpenableUrl(url) && OpenWithShell(owner, url, nullptr, SW_SHOWNORMAL);
}

void ShellOpenWithParams(HWND owner, const wchar_t* file, const wchar_t* parameters) {
    OpenWithShell(owner, file, parameters, SW_SHOWNORMAL);
}

bool ShowHelpTopic(HWND owner, const wchar_t* topic) {
    using HtmlHelpFunction = HWND(WINAPI*)(HWND, const wchar_t*, UINT, DWORD_PTR);
    constexpr UINT kDisplayTopic = 0;
    const std::wstring folder = GetAppDir();
    ModuleOwner help(LoadLibraryW(L"hhctrl.ocx"));
    if (help) {
        // Through void(*)() so that the compiler accepts the cast between function types.
        const auto htmlHelp = reinterpret_cast<HtmlHelpFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(help.get(), "HtmlHelpW")));
        if (htmlHelp && htmlHelp(GetDesktopWindow(), (folder + topic).c_str(), kDisplayTopic, 0)) {
            static_cast<void>(help.release()); // its window lives on
            return true;
        }
    }
    return OpenWithShell(owner, (folder + L"help.chm").c_str(), nullptr, SW_SHOWMAXIMIZED);
}

bool GetIEProxy(bool& enabled, std::wstring& host, int& port) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                      0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    const KeyOwner key(opened);
    DWORD value = 0, size = sizeof(value);
    const bool enableRead = RegQueryValueExW(key.get(), L"ProxyEnable", nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
    enabled = enableRead && value != 0;

    wchar_t server[256 + 1] = {};
    size = 512;
    if (RegQueryValueExW(key.get(), L"ProxyServer", nullptr, nullptr, reinterpret_cast<BYTE*>(server),
                         &size) != ERROR_SUCCESS)
        return false;
    server[std::min<size_t>(size / sizeof(wchar_t), 256)] = L'\0';
    ParseProxyServer(server, host, port);
    return enableRead;
}

bool GetNotepadPath(std::wstring& path) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    for (const wchar_t* name : {L"\\notepad.exe", L"\\system32\\notepad.exe", L"\\system\\notepad.exe"}) {
        path = std::wstring(windows) + name;
        if (FileExists(path.c_str()))
            return true;
    }
    return false;
}

bool CopyTextToClipboard(const wchar_t* text) {
    return SetClipboardText(text);
}
