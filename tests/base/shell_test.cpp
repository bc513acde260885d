/*
 * Checks the shell helpers against the live system: real windows, files and registry values. What
 * a test creates or changes is held by an object whose destructor undoes it, so an ASSERT that
 * leaves the test early still cleans up. The proxy test rewrites the current user's own settings
 * while it runs, so nothing that depends on them should run beside it.
 */
#include "base/shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

namespace {

TEST(MakeWindowTitle, NamesProductAndPlayerWithinBounds) {
    wchar_t title[260];
    MakeWindowTitle(title, std::size(title), L"Demo Player");
    EXPECT_STREQ(title, L"Tunestrand for Demo Player");

    // The prefix takes 15 characters, so 143 would be used of 260: the cut at 128 comes from a
    // limit on the name, not from the buffer.
    MakeWindowTitle(title, std::size(title), std::wstring(200, L'p'));
    EXPECT_EQ(std::wstring(title), L"Tunestrand for " + std::wstring(128, L'p'));

    // Eleven cells hold the ten letters of the first word and the terminator, so the title stops
    // just before the space.
    wchar_t small[11];
    MakeWindowTitle(small, std::size(small), L"Demo Player");
    EXPECT_STREQ(small, L"Tunestrand");
}

TEST(AppendLogLine, AppendsPiecesAndStartsLinesWithTheTime) {
    struct WindowCloser {
        void operator()(HWND window) const { DestroyWindow(window); }
    };
    // unique_ptr adds the pointer itself, hence remove_pointer_t on HWND. A popup needs no parent
    // window, and ES_MULTILINE lets the control hold the line break.
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser> edit(CreateWindowExW(
        0, L"EDIT", L"", WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(edit);
    AppendLogLine(edit.get(), L"first", false);
    AppendLogLine(edit.get(), L" piece", false);
    AppendLogLine(edit.get(), L"second", true);

    wchar_t text[256] = {};
    GetWindowTextW(edit.get(), text, 256);
    // The time varies, so a pattern is used. regex_match must cover the whole text, so a stray
    // break at either end fails too.
    EXPECT_TRUE(
        std::regex_match(std::wstring(text), std::wregex(L"first piece\r\n\\d\\d:\\d\\d:\\d\\d  second")))
        << text;
}

TEST(ShellCopyFile, CopiesOneFile) {
    TempFolder folder;
    const std::wstring source = folder / L"source.txt", target = folder / L"target.txt";
    WriteFileBytes(source, "lyrics");

    EXPECT_TRUE(ShellCopyFile(source.c_str(), target.c_str(), nullptr));
    EXPECT_EQ(ReadFileBytes(target), "lyrics");
    EXPECT_TRUE(FileExists(source.c_str()));
}

TEST(GetNotepadPath, FindsNotepadInTheWindowsFolder) {
    std::wstring path;
    ASSERT_TRUE(GetNotepadPath(path));
    EXPECT_TRUE(FileExists(path.c_str()));
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(path.rfind(windows, 0), 0u) << path;
}

// Sets the current user's proxy values for the test and puts the old ones back afterwards.
class ProxySettings {
public:
    // Both values are saved here, before Set can touch them.
    ProxySettings() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key,
                        nullptr);
        m_enable = Save(L"ProxyEnable");
        m_server = Save(L"ProxyServer");
    }
    ~ProxySettings() {
        Restore(L"ProxyEnable", m_enable);
        Restore(L"ProxyServer", m_server);
        RegCloseKey(m_key);
    }
    // Deletes both values first, so an omitted argument means a missing value and not one left by
    // the previous call.
    void Set(std::optional<DWORD> enable, const wchar_t* server) {
        RegDeleteValueW(m_key, L"ProxyEnable");
        RegDeleteValueW(m_key, L"ProxyServer");
        if (enable)
            RegSetValueExW(m_key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*enable), 4);
        // A REG_SZ size is in bytes and counts the terminator: L"plain" gives 6 * 2 = 12.
        if (server)
            RegSetValueExW(m_key, L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                           DWORD((wcslen(server) + 1) * sizeof(wchar_t)));
    }

private:
    struct Value {
        DWORD type = 0;
        std::vector<BYTE> bytes;
    };
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

    // Asks for the size first, then for the data. A missing value gives nullopt, which Restore
    // turns back into a missing value.
    std::optional<Value> Save(const wchar_t* name) {
        Value value;
        DWORD size = 0;
        if (RegQueryValueExW(m_key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        value.bytes.resize(size);
        RegQueryValueExW(m_key, name, nullptr, &value.type, value.bytes.data(), &size);
        return value;
    }
    void Restore(const wchar_t* name, const std::optional<Value>& value) {
        RegDeleteValueW(m_key, name);
        if (value)
            RegSetValueExW(m_key, name, 0, value->type, value->bytes.data(), DWORD(value->bytes.size()));
    }

    HKEY m_key = nullptr;
    // Empty when the user had no such value.
    std::optional<Value> m_enable, m_server;
};

TEST(GetIEProxy, ReadsTheHttpPartOfTheUsersProxySetting) {
    ProxySettings settings;
    bool enabled = false;
    std::wstring host;
    int port = 0;

    settings.Set(1, L"ftp=files:21;http=web.proxy:3128;https=secure:443");
    EXPECT_TRUE(GetIEProxy(enabled, host, port));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(host, L"web.proxy");
    EXPECT_EQ(port, 3128);

    // Without a port in the text the result is 80. A stored flag of 0 still counts as an answer,
    // so the call returns true.
    settings.Set(0, L"plain");
    EXPECT_TRUE(GetIEProxy(enabled, host, port));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(host, L"plain");
    EXPECT_EQ(port, 80);

    // Without the enabled flag the server is still read, but the answer is false.
    settings.Set(std::nullopt, L"other:81");
    EXPECT_FALSE(GetIEProxy(enabled, host, port));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(host, L"other");

    settings.Set(1, nullptr);
    EXPECT_FALSE(GetIEProxy(enabled, host, port));
}

TEST(IsExtendedKeyCode, CoversSpaceToHelp) {
    // Both ends of the range belong to it, so the neighbours on either side are tested as well.
    EXPECT_FALSE(IsExtendedKeyCode(VK_SPACE - 1));
    EXPECT_TRUE(IsExtendedKeyCode(VK_SPACE));
    EXPECT_TRUE(IsExtendedKeyCode(VK_HELP));
    EXPECT_FALSE(IsExtendedKeyCode(VK_HELP + 1));
}

} // namespace
