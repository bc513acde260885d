/*
 * Gives each dialog test a private application folder and puts the process back afterwards. The
 * fixture points the application folder at a temporary one, writes install.ini and then resets the
 * data folder, so the order of these steps matters. Profile and log are opened in the same folder.
 * Message boxes are not shown: the fake application records them and answers IDOK, and the tests
 * read the records from m_app.
 */
#pragma once

// An application of the tests' own, in an application folder whose install.ini keeps the data there.

#include "MPShared/host/data_folder.h"
#include "MPShared/host/stub_mp_app.h"
#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/language.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "skin/skin_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct MessageBoxRecord {
    std::wstring text;
    UINT type;
};

class CFakeApp : public CStubApp {
public:
    CSkinWnd* GetMainWnd() override { return hasMainWnd ? &mainWnd : nullptr; }
    int MsgBox(const wchar_t* text, UINT type, const wchar_t*) override {
        messages.push_back({text, type});
        return IDOK;
    }

    // Never created: dialogs over it are owned by nobody.
    CSkinWnd mainWnd;
    bool hasMainWnd = true;
    std::vector<MessageBoxRecord> messages;
};

class DialogsTest : public testing::Test {
protected:
    // The old folder is saved in the initialiser list, before the body replaces it.
    explicit DialogsTest(const std::string& online = "WebHost=site.example\r\n") : m_oldAppDir(GetAppDir()) {
        SetAppDir(m_folder.Path().c_str());
        WriteFileBytes(m_folder / L"install.ini", "[install]\r\nPerUserSettings=0\r\n[online]\r\n" + online);
        ResetDataFolder();
        m_profile->Open((m_folder / L"Tunestrand.ini").c_str(), L"Tunestrand");
        m_log->Start((m_folder / L"log.txt").c_str());
        m_language->SetPlaceholder(L"$Product$", L"Tunestrand");
    }
    ~DialogsTest() override {
        // The members are destroyed after this body, so the log is closed while its folder object
        // still exists.
        m_log->Close();
        SetAppDir(m_oldAppDir.c_str());
        ResetDataFolder();
    }

    // Section "online" of install.ini.
    void WriteInstall(const std::string& online) {
        WriteFileBytes(m_folder / L"install.ini", "[install]\r\nPerUserSettings=0\r\n[online]\r\n" + online);
    }

    size_t CountInLog(const std::string& text) const {
        const std::string log = ReadFileBytes(m_folder / L"log.txt");
        size_t count = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    TempFolder m_folder;
    WindowTestEnv m_windows;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CLog> m_log;
    ProgramWide<CLanguageTool> m_language;
    CFakeApp m_app;

private:
    std::wstring m_oldAppDir;
};
