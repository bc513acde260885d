#include "MPShared/host/data_folder.h"

#include "MPShared/host/host_test_support.h"
#include "base/app_env.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void WriteText(const std::wstring& path, const std::string& text) {
    ASSERT_TRUE(WriteBufferToFile(path.c_str(), text.data(), text.size()));
}

// The application folder and the per-user root point into a fresh temporary folder.
class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() : m_oldAppDir(GetAppDir()) {
        appDir = temp / L"app";
        userRoot = temp / L"user";
        CreateDirectoryW(appDir.c_str(), nullptr);
        CreateDirectoryW(userRoot.c_str(), nullptr);
        SetAppDir(appDir.c_str());
        SetUserDataRoot(userRoot.c_str());
        ResetDataFolder();
    }
    ~DataFolderTest() override {
        SetAppDir(m_oldAppDir.c_str());
        SetUserDataRoot(nullptr);
        ResetDataFolder();
        SetBrandFlag(1);
    }
    std::wstring InApp(const wchar_t* name) const { return appDir + L"\\" + name; }

    TempFolder temp;
    std::wstring appDir;
    std::wstring userRoot;

private:
    std::wstring m_oldAppDir;
};

TEST_F(DataFolderTest, InstallFileCanKeepEverythingInTheApplicationFolder) {
    WriteText(InApp(L"install.ini"), "[install]\r\nPerUserSettings=0\r\n");
    WriteText(InApp(L"Tunestrand.ini"), "x");
    EXPECT_EQ(GetDataFolder(), appDir + L"\\");
    EXPECT_TRUE(FileExists(InApp(L"Tunestrand.ini").c_str()));
    EXPECT_FALSE(IsDirectory((userRoot + L"\\Tunestrand").c_str()));
    wchar_t buffer[260];
    GetDataFolderBuf(buffer);
    EXPECT_EQ(std::wstring(buffer), appDir + L"\\");
}

TEST_F(DataFolderTest, FirstPerUserStartMovesTheFilesOnce) {
    const wchar_t* moved[] = {L"Tunestrand.ini",   L"TSLyrics.S2L",   L"TLyrics.S2L",  L"FontColorCustom.the",
                              L"dbSearchCache.db", L"dbLyrUpload.db", L"LocalLrcDb.ds"};
    for (const wchar_t* name : moved)
        WriteText(InApp(name), "x");
    WriteText(InApp(L"log.txt"), "x");

    const std::wstring folder = userRoot + L"\\Tunestrand\\";
    EXPECT_EQ(GetDataFolder(), folder);
    for (const wchar_t* name : moved) {
        EXPECT_TRUE(FileExists((folder + name).c_str())) << name;
        EXPECT_FALSE(FileExists(InApp(name).c_str())) << name;
    }
    EXPECT_TRUE(FileExists(InApp(L"log.txt").c_str()));

    // Later starts leave the application folder alone.
    ResetDataFolder();
    WriteText(InApp(L"Tunestrand.ini"), "new");
    EXPECT_EQ(GetDataFolder(), folder);
    EXPECT_TRUE(FileExists(InApp(L"Tunestrand.ini").c_str()));
}

TEST_F(DataFolderTest, WebLinksFromTheInstallFile) {
    EXPECT_EQ(GetWebLink(0), L"");
    WriteText(InApp(L"install.ini"), "[online]\r\nWebHost=web.example:8080\r\nSecondWebHost=dl.example\r\n"
                                     "ForumHost=forum.example\r\nSignupHost=acct.example\r\n"
                                     "Contact=team@example.org\r\n");
    struct Case {
        int index;
        uint32_t brand;
        const wchar_t* link;
    };
    const Case cases[] = {
        {0, 1, L"http://web.example:8080/"},
        {2, 1, L"http://web.example:8080/tsskin.htm"},
        {2, 0, L"http://web.example:8080/"},
        {5, 0, L"http://forum.example/"},
        {6, 0, L"http://web.example:8080/promote.htm"},
        {8, 1, L"http://dl.example/gdiplus/"},
        {9, 0, L"http://web.example:8080/tsverchs.xml"},
        {12, 1, L"http://acct.example/eng/signup.htm"},
        {12, 0, L"http://web.example:1212/chs/signup.htm"},
        {13, 0, L"http://web.example:1212/chs/login.htm"},
        {14, 1, L"http://dl.example/lyr/rate.aspx?fid="},
        {15, 1, L"mailto:team@example.org"},
        {16, 0, L"team@example.org"},
        {1, 1, L""},
        {17, 1, L""},
        {18, 1, L""},
        {-1, 1, L""},
    };
    for (const Case& c : cases) {
        SetBrandFlag(c.brand);
        EXPECT_EQ(GetWebLink(c.index), c.link) << c.index << " " << c.brand;
    }

    // A host that is not set gives no link.
    SetBrandFlag(1);
    WriteText(InApp(L"install.ini"), "[online]\r\nWebHost=web.example\r\n");
    for (int index : {5, 8, 12, 15, 16})
        EXPECT_EQ(GetWebLink(index), L"") << index;
    EXPECT_EQ(GetWebLink(3), L"http://web.example/tsplugin.htm");
}

TEST_F(DataFolderTest, DisplayDefaultsKeepStoredValues) {
    const std::wstring ini = InApp(L"Tunestrand.ini");
    WriteText(ini, "[LyrDispaly]\r\nFgColor=#123456\r\n");
    ProgramWide<CProfile> profile;
    profile->Open(ini.c_str(), L"Tunestrand");
    SetDisplayDefaults();
    EXPECT_EQ(profile->GetString(L"LyrDispaly", L"FgColor", L""), L"#123456");
    EXPECT_EQ(profile->GetString(L"LyrDispaly", L"TagColor", L""), L"#FF8242");
    EXPECT_EQ(profile->GetString(L"LyrDispaly", L"LyrDrawOpt", L"none"), L"none");
    EXPECT_EQ(profile->GetString(L"FloatingLyr", L"FgColor", L""), L"#0000FF");
    EXPECT_EQ(profile->GetString(L"FloatingLyr", L"LyrDrawOpt", L""), L"fadeout");
    EXPECT_EQ(profile->GetInt(L"FloatingLyr", L"HilightOBM", 0), 2);
    EXPECT_EQ(profile->GetInt(L"LyrDispaly", L"LowlightOBM", 0), 1);

    ProgramWide<CEventsDispatcher> dispatcher;
    EventCounter events(*dispatcher);
    EXPECT_TRUE(WriteDisplaySetting(L"FgColor", L"#654321", true));
    EXPECT_TRUE(WriteDisplaySetting(L"BgColor", L"#000000", false));
    EXPECT_EQ(events.counts[ET_MAIN_DISPLAY_SETTING_CHANGED], 1);
    EXPECT_EQ(profile->GetString(L"LyrDispaly", L"FgColor", L""), L"#654321");
}

} // namespace
