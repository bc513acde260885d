// Skins with scripts, through the staged library: an installation of the library alone with one test
// skin (tests/system/data/skins) as its default skin, in a folder of its own on drive C:.

#include "host_session.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <string>

// Without a stage there is nothing to install.
#if defined(TS_SCRIPT_STAGE)
namespace {

class ScriptSkinTest : public testing::Test {
protected:
    void TearDown() override {
        m_session.reset();
        if (m_root.empty())
            return;
        // Double zero-terminated, as the shell wants it.
        std::wstring from = m_root + L'\0';
        SHFILEOPSTRUCTW remove = {};
        remove.wFunc = FO_DELETE;
        remove.pFrom = from.c_str();
        remove.fFlags = FOF_NO_UI;
        SHFileOperationW(&remove);
    }

    // Installs the library with the skin and starts it; 1 when started.
    intptr_t StartWithSkin(const std::wstring& skin) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"ts-script-skin-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(GetTickCount64());
        const std::wstring skinFolder = m_root + L"\\skins\\" + skin;
        CreateDirectoryW(m_root.c_str(), nullptr);
        CreateDirectoryW((m_root + L"\\skins").c_str(), nullptr);
        CreateDirectoryW(skinFolder.c_str(), nullptr);
        EXPECT_TRUE(
            CopyFileW(TS_SCRIPT_STAGE L"/Tunestrand.dll", (m_root + L"\\Tunestrand.dll").c_str(), FALSE));
        WIN32_FIND_DATAW found;
        const std::wstring source = std::wstring(TS_SCRIPT_SKINS L"/") + skin;
        HANDLE find = FindFirstFileW((source + L"/*.*").c_str(), &found);
        EXPECT_NE(find, INVALID_HANDLE_VALUE) << "no test skin";
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    CopyFileW((source + L"/" + found.cFileName).c_str(),
                              (skinFolder + L"\\" + found.cFileName).c_str(), FALSE);
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
        WriteUtf16(m_root + L"\\install.ini", L"[install]\r\nPerUserSettings=0\r\n");
        WriteUtf16(m_root + L"\\Tunestrand.ini",
                   L"[Tunestrand]\r\nCheckNewVer=0\r\nFloatingLyr=0\r\nMPSkinMode=1\r\nDefaultSkin=" + skin +
                       L"\r\n");

        m_session = std::make_unique<HostSession>(
            std::vector<DemoSong>{{m_root + L"\\song.mp3", L"Artist", L"Title", L"", 25000}}, HostOptions{});
        if (!m_session->Load(m_root + L"\\Tunestrand.dll")) {
            ADD_FAILURE() << "the library does not load";
            return 0;
        }
        return m_session->Start();
    }

    static void WriteUtf16(const std::wstring& path, const std::wstring& text) {
        std::ofstream out(path.c_str(), std::ios::binary);
        out.write("\xff\xfe", 2);
        out.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof(wchar_t)));
    }

    std::string Log() const {
        std::ifstream in((m_root + L"\\log.txt").c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    HWND MainWnd() { return reinterpret_cast<HWND>(m_session->Send(HM_GET_MAIN_WND)); }

    std::wstring m_root;
    std::unique_ptr<HostSession> m_session;
};

// The script of the skin moves its window on a timer tick once it has heard of the window's creation,
// of a resize to a width of 333 and of the command 7777 (the skin's script/mover.js).
TEST_F(ScriptSkinTest, ASkinsScriptHearsItsWindowAndMovesIt) {
    ASSERT_EQ(StartWithSkin(L"Scripted"), 1);
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(main, &rect));
    ASSERT_TRUE(SetWindowPos(main, nullptr, 0, 0, 333, 222, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    PostMessageW(main, RegisterWindowMessageW(L"SkinWndCustomMsgID"), 7777, 0);
    const bool moved = PumpUntil(
        [&] { return GetWindowRect(main, &rect) && (rect.left != 0 || rect.top != 0) && rect.top == 150; },
        10000);
    EXPECT_TRUE(moved) << "the window stays at " << rect.left << ", " << rect.top;
    EXPECT_EQ(rect.left, 207) << "1: created, 2: resized, 4: commanded";
    EXPECT_EQ(rect.top, 150);
    EXPECT_EQ(rect.right - rect.left, 333);
}

TEST_F(ScriptSkinTest, ASkinWhoseScriptDoesNotCompileStillOpens) {
    ASSERT_EQ(StartWithSkin(L"Unbuilt"), 1);
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    m_session->Stop();
    const std::string log = Log();
    EXPECT_NE(log.find("Failed to compile script files: broken.js, error: "), std::string::npos) << log;
    // The compiler's own message, with the line, reaches the log for the skin's author.
    EXPECT_NE(log.find("Script: "), std::string::npos) << log;
    EXPECT_NE(log.find("on line: 4"), std::string::npos) << log;
}

} // namespace
#endif
