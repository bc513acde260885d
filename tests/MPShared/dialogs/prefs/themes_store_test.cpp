// The themes files: saving the current settings as a theme, applying one, and keeping what cannot be
// read.

#include "MPShared/dialogs/prefs/themes_store.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/prefs/settings_events.h"
#include "MPShared/host/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Night covers both modes and carries an element no key list names and a background picture;
// bright starts in lower case so that the order of names can be checked.
constexpr char kBuiltIn[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Themes>\r\n"
    "<Theme Name=\"Night\"><NormalLyr><LyrColors><BgColor>#000000</BgColor><TagColor>#112233</TagColor>"
    "<MadeUpColor>#445566</MadeUpColor></LyrColors><LyrBgPic><UseBgImage>1</UseBgImage></LyrBgPic>"
    "</NormalLyr><FloatingLyr><LyrFont><Font>Tahoma, 20, bold, 0, 0, Tahoma</Font></LyrFont>"
    "</FloatingLyr></Theme>\r\n"
    "<Theme Name=\"bright\"><NormalLyr><LyrColors><BgColor>#FFFFFF</BgColor></LyrColors></NormalLyr>"
    "</Theme>\r\n</Themes>\r\n";

// The markup without the layout between tags.
std::string Squeezed(const std::string& xml) {
    std::string out;
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '>') {
            // Looks past the layout after a tag. In "<A>\r\n <B>" the next visible character is
            // '<', so the blanks go and the loop resumes on it; in "<A> x" it is text, so the
            // blank stays.
            size_t next = xml.find_first_not_of(" \r\n\t", i + 1);
            out += '>';
            if (next != std::string::npos && xml[next] == '<')
                i = next - 1;
            continue;
        }
        out += xml[i];
    }
    return out;
}

// The selected flags of ThemeItemGroups() outlive a test, so the fixture copies them before a test
// changes them and puts them back by position afterwards. That relies on the table keeping its
// size and order.
class ThemesStoreTest : public DialogsTest {
protected:
    ThemesStoreTest() {
        WriteFileBytes(m_folder / kBuiltInThemesFile, kBuiltIn);
        for (ThemeItemGroup& group : ThemeItemGroups())
            m_selected.push_back(group.selected);
    }
    ~ThemesStoreTest() override {
        for (size_t i = 0; i < m_selected.size(); ++i)
            ThemeItemGroups()[i].selected = m_selected[i];
    }
    // Sets all four flags, looked up by group.index: 0 colors, 1 font, 2 style, 3 background
    // picture. The array order must match those indexes.
    static void Choose(bool colors, bool font, bool style, bool bgPic) {
        const bool chosen[] = {colors, font, style, bgPic};
        for (ThemeItemGroup& group : ThemeItemGroups())
            group.selected = chosen[group.index];
    }
    // Reads through a fresh store, so the answer comes from the files and not from what another
    // store still holds in memory. The result of Load is ignored because this is also called while
    // one file is damaged.
    std::vector<std::wstring> Names() {
        CThemesStore store;
        store.Load();
        std::vector<std::wstring> names;
        store.GetThemeNames(names);
        return names;
    }
    // The default text tells a key that was never written from one holding an empty value.
    std::wstring Main(const wchar_t* key) { return m_profile->GetString(L"LyrDispaly", key, L"(none)"); }

    SettingEventsRecorder m_events;

private:
    std::vector<bool> m_selected;
};

TEST_F(ThemesStoreTest, ApplyingWritesTheChosenGroupsOfBothModesWithTheirEvents) {
    // Names sort by code units: upper case first.
    EXPECT_EQ((std::vector<std::wstring>{L"Night", L"bright"}), Names());
    Choose(true, true, true, false);
    CThemesStore store;
    ASSERT_TRUE(store.Load());
    // Theme names are matched without regard to case: NIGHT finds Night.
    EXPECT_TRUE(store.ApplyTheme(L"NIGHT"));
    // Every element of a chosen group counts, also one that no key list names; the background picture
    // was not chosen.
    const std::vector<SettingEvent> expected = {
        {ET_MAIN_DISPLAY_SETTING_CHANGED, L"BgColor", L"#000000"},
        {ET_MAIN_DISPLAY_SETTING_CHANGED, L"TagColor", L"#112233"},
        {ET_MAIN_DISPLAY_SETTING_CHANGED, L"MadeUpColor", L"#445566"},
        {ET_FLOATING_DISPLAY_SETTING_CHANGED, L"Font", L"Tahoma, 20, bold, 0, 0, Tahoma"},
    };
    // The whole vector is compared, so order counts too: the main display's events in the order of
    // the theme's elements, then the floating one's.
    EXPECT_EQ(expected, m_events.events);
    EXPECT_EQ(L"#445566", Main(L"MadeUpColor"));
    EXPECT_EQ(L"(none)", Main(L"UseBgImage"));
    EXPECT_EQ(L"Tahoma, 20, bold, 0, 0, Tahoma", m_profile->GetString(L"FloatingLyr", L"Font", L""));

    // Cleared first, so that an unknown name can be shown to dispatch nothing at all.
    m_events.events.clear();
    EXPECT_FALSE(store.ApplyTheme(L"Nowhere"));
    EXPECT_TRUE(m_events.events.empty());
}

TEST_F(ThemesStoreTest, SavingTakesTheChosenNonEmptySettingsAndReplacesABuiltInTheme) {
    m_profile->WriteString(L"LyrDispaly", L"BgColor", L"#102030");
    // Present but empty: colors are chosen below, yet this key must not get an element in the
    // theme.
    m_profile->WriteString(L"LyrDispaly", L"FgColor", L"");
    m_profile->WriteString(L"LyrDispaly", L"LyrAlign", L"left");
    // Belongs to the background picture group, which is not chosen, so it must stay out of the
    // saved theme.
    m_profile->WriteString(L"LyrDispaly", L"UseBgImage", L"1");
    m_profile->WriteString(L"FloatingLyr", L"BgColor", L"#405060");
    Choose(true, false, true, false);
    {
        CThemesStore store;
        ASSERT_TRUE(store.Load());
        // Differs from the built-in Night only in case, which is enough to replace it.
        EXPECT_TRUE(store.SaveCurrentAsTheme(L"night"));
        EXPECT_TRUE(store.Save());
    }
    // The built-in file lost its theme; the user's holds the groups chosen, in table order, and no
    // empty value.
    EXPECT_EQ(std::string::npos, ReadFileBytes(m_folder / kBuiltInThemesFile).find("Night"));
    const std::string user = Squeezed(ReadFileBytes(m_folder / kUserThemesFile));
    // A chosen group without values is still written, as the empty LyrStyle of the floating mode
    // shows, while the font and picture groups that were not chosen leave no element.
    EXPECT_NE(std::string::npos,
              user.find("<Theme Name=\"night\"><NormalLyr><LyrColors><BgColor>#102030</BgColor></LyrColors>"
                        "<LyrStyle><LyrAlign>left</LyrAlign></LyrStyle></NormalLyr><FloatingLyr><LyrColors>"
                        "<BgColor>#405060</BgColor></LyrColors><LyrStyle/></FloatingLyr></Theme>"))
        << user;
    // The replaced theme stands once.
    EXPECT_EQ((std::vector<std::wstring>{L"bright", L"night"}), Names());

    // Applied back onto changed settings: what the theme holds comes back, the rest stays.
    m_profile->WriteString(L"LyrDispaly", L"BgColor", L"#999999");
    // The key was empty when the theme was saved, so the theme has nothing for it and applying
    // must leave this color alone.
    m_profile->WriteString(L"LyrDispaly", L"FgColor", L"#ABCDEF");
    m_profile->WriteString(L"LyrDispaly", L"UseBgImage", L"0");
    // With all groups chosen, UseBgImage can stay 0 only because the theme holds no picture group,
    // not because the group was skipped.
    Choose(true, true, true, true);
    CThemesStore store;
    store.Load();
    EXPECT_TRUE(store.ApplyTheme(L"Night"));
    EXPECT_EQ(L"#102030", Main(L"BgColor"));
    EXPECT_EQ(L"#ABCDEF", Main(L"FgColor"));
    EXPECT_EQ(L"0", Main(L"UseBgImage"));

    // Deleting asks nothing and takes it from both files.
    EXPECT_TRUE(store.RemoveTheme(L"NIGHT"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ((std::vector<std::wstring>{L"bright"}), Names());
}

TEST_F(ThemesStoreTest, AFileThatCannotBeReadIsKeptAndTheFailureReported) {
    struct Case {
        const char* what;
        const wchar_t* damaged;
        bool remove; // else save the current settings under the name
        const wchar_t* name;
        bool saved; // the change reached the files
    };
    const Case cases[] = {
        {"user file damaged, a new theme", kUserThemesFile, false, L"Fresh", false},
        // The built-in theme must not go while its replacement has nowhere to be written.
        {"user file damaged, a built-in name", kUserThemesFile, false, L"night", false},
        {"user file damaged, deleting", kUserThemesFile, true, L"Night", false},
        {"built-in file damaged", kBuiltInThemesFile, false, L"Fresh", true},
    };
    // The tags are never closed, so parsing fails, yet the bytes still name a theme that
    // overwriting the file would lose.
    const std::string garbage = "<Themes><Theme Name=\"Mine\"><NormalLyr>";
    for (const Case& c : cases) {
        WriteFileBytes(m_folder / kBuiltInThemesFile, kBuiltIn);
        // Each case starts with an intact built-in file and no user file; the garbage is written
        // last and so replaces whichever of the two the case damages.
        DeleteFileW((m_folder / kUserThemesFile).c_str());
        WriteFileBytes(m_folder / c.damaged, garbage);
        CThemesStore store;
        EXPECT_FALSE(store.Load()) << c.what;
        // The change itself is refused when the user file is damaged, not just the later Save.
        // With only the built-in file damaged, a new theme needs the user file alone and goes
        // through.
        EXPECT_EQ(c.saved, c.remove ? store.RemoveTheme(c.name) : store.SaveCurrentAsTheme(c.name)) << c.what;
        EXPECT_EQ(c.saved, store.Save()) << c.what;
        // Holds in every case, also when the save succeeds: the damaged file keeps its bytes.
        EXPECT_EQ(garbage, ReadFileBytes(m_folder / c.damaged)) << c.what;
        // A refused change must leave no trace: the built-in file and both theme lists in memory
        // stand as they were loaded.
        if (!c.saved) {
            EXPECT_EQ(m_folder / c.damaged, store.GetFailedPath()) << c.what;
            EXPECT_TRUE(store.IsFailedFileDamaged()) << c.what;
            EXPECT_EQ(kBuiltIn, ReadFileBytes(m_folder / kBuiltInThemesFile)) << c.what;
            EXPECT_NE(nullptr, store.builtIn.FindTheme(L"Night")) << c.what;
            EXPECT_EQ(nullptr, store.user.FindTheme(c.name)) << c.what;
        }
        const std::vector<std::wstring> names = Names();
        // Not checked after a refused deletion, since Night is then still listed from the built-in
        // file. The comparison is exact, so that Night does not count as the "night" of the second
        // case.
        if (!c.remove) {
            EXPECT_EQ(c.saved, std::find(names.begin(), names.end(), c.name) != names.end()) << c.what;
        }
    }
}

TEST_F(ThemesStoreTest, ThemesGoToTheDataFolderWhenTheApplicationFolderCannotBeWritten) {
    // An application folder that is not there cannot be written; its data folder is the user's.
    SetAppDir((m_folder / L"gone").c_str());
    SetUserDataRoot((m_folder / L"users").c_str());
    // Both folders are set before the reset and the first GetDataFolder call; the assertion then
    // makes sure the path lies under users before anything is written.
    ResetDataFolder();
    const std::wstring dataFile = GetDataFolder() + kUserThemesFile;
    ASSERT_NE(std::wstring::npos, dataFile.find(L"users"));
    {
        CThemesStore store;
        store.Load();
        EXPECT_TRUE(store.SaveCurrentAsTheme(L"Travelling"));
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(L"", store.GetFailedPath());
    }
    EXPECT_NE(std::string::npos, ReadFileBytes(dataFile).find("Travelling"));
    // The built-in themes are absent because the fixture wrote their file to m_folder, not to the
    // missing application folder.
    EXPECT_EQ((std::vector<std::wstring>{L"Travelling"}), Names());
    SetUserDataRoot(nullptr);
}

} // namespace
