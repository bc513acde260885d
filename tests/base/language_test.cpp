#include "base/language.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_env.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"
#include "base/test_data.h"

namespace {

uint16_t g_userLanguage = 0x0409;
uint16_t UserLanguage() {
    return g_userLanguage;
}

// An application folder of the test's own with the two language files of tests/data in its "lang\",
// and a settings store of its own.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppDir(m_app.Path().c_str());
        m_lang = m_app / L"lang\\";
        ASSERT_TRUE(CreateDirectories(m_lang.c_str()));
        for (const wchar_t* name : {L"tsger.ini", L"tsfre.ini"})
            ASSERT_TRUE(CopyFileW(TestDataPath(std::wstring(L"lang\\") + name).c_str(),
                                  (m_lang + name).c_str(), TRUE));
        m_profile->Open((m_app / L"settings.ini").c_str(), L"Tunestrand");
        g_userLanguage = 0x0409;
    }
    void TearDown() override { SetAppDir(m_savedAppDir.c_str()); }

    void WriteLangFile(const wchar_t* name, const std::string& bytes) {
        WriteFileBytes(m_lang + name, bytes);
    }
    // A valid [Info] block, then the lines, padded to more than 1,024 bytes.
    static std::string LangFileText(const std::string& code, const std::string& full,
                                    const std::string& lines) {
        std::string text = "[Info]\r\nLanguage=" + code + "\r\nLanguageCode=" + code +
                           "\r\nLanguageCodeFull=" + full + "\r\n[string]\r\n" + lines;
        text.append(1100, ' ');
        return text;
    }
    void SetLanguage(const wchar_t* file) { m_profile->WriteDefSectionString(L"Language", file); }
    std::wstring LanguageSetting() { return m_profile->GetDefSectionString(L"Language", L""); }

    const std::wstring m_savedAppDir = GetAppDir();
    TempFolder m_app;
    std::wstring m_lang;
    ProgramWide<CProfile> m_profile;
    CLanguageTool m_tool{UserLanguage};
};

TEST_F(LanguageTest, WithoutSettingTheUserLanguageChoosesByRegionThenByLanguage) {
    // Same LanguageCode as tsfre.ini and listed before it, so that only a region match picks tsfre.ini.
    WriteLangFile(L"tsfrc.ini", LangFileText("French", "French (Canadian)", ""));
    const struct {
        uint16_t language;
        const wchar_t* chosen; // empty: none
    } cases[] = {
        {0x0407, L"tsger.ini"}, // German (Standard)
        {0x0807, L"tsger.ini"}, // German (Switzerland): no such region, the language matches
        {0x040C, L"tsfre.ini"}, // French (Standard)
        {0x0C0C, L"tsfrc.ini"}, // French (Canadian)
        {0x080C, L"tsfrc.ini"}, // French (Belgian): the first file of the language
        {0x0409, L""},          // English needs no file
        {0x0419, L""},          // Russian: no file
        {0x7777, L""},          // not a known language
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(L"");
        g_userLanguage = c.language;
        std::wstring path;
        EXPECT_EQ(m_tool.ChooseLanguageFile(path), *c.chosen != 0);
        EXPECT_EQ(path, m_lang + c.chosen);
        EXPECT_EQ(LanguageSetting(), c.chosen);
        m_tool.Load();
        EXPECT_EQ(m_tool.IsEnglish(), *c.chosen == 0);
    }
}

TEST_F(LanguageTest, TheSettingWinsOverTheUserLanguage) {
    g_userLanguage = 0x0407;
    SetLanguage(L"tsfre.ini");
    EXPECT_EQ(m_tool.Translate(L"Open"), L"Ouvrir");

    SetLanguage(L"tsmissing.ini");
    m_tool.Load();
    std::wstring path;
    EXPECT_FALSE(m_tool.ChooseLanguageFile(path));
    EXPECT_EQ(m_tool.Translate(L"Open"), L"Open");
    EXPECT_EQ(LanguageSetting(), L"tsmissing.ini");
}

TEST_F(LanguageTest, TranslatesTheSubstitutedTextAndKeepsEnglishWhereTheFileHasNothingSound) {
    SetLanguage(L"tsger.ini");
    m_tool.SetPlaceholder(L"$Product$", L"Tunestrand");
    m_tool.SetPlaceholder(L"$Company$", L"Parvolane");
    const struct {
        const wchar_t* english;
        const wchar_t* shown;
    } cases[] = {
        {L"Open", L"Öffnen"},                                      // UTF-8 file with its mark
        {L"open", L"open"},                                        // keys are exact
        {L"About $Product$", L"Über Tunestrand"},                  // looked up after substitution
        {L"$Company$ and $Product$", L"Parvolane and Tunestrand"}, // no translation
        {L"Save", L"Speichern"},                                   // a later line replaces an earlier one
        {L"Empty translation", L"Empty translation"},
        {L"Ignored", L"Ignored"}, // from another section
        {L"%d Lyrics were failed to process.", L"%d Liedtexte konnten nicht verarbeitet werden."},
        {L"Saved %s in %d ms", L"Saved %s in %d ms"}, // its translation swaps the arguments
    };
    EXPECT_FALSE(m_tool.IsEnglish());
    for (const auto& c : cases)
        EXPECT_EQ(m_tool.Translate(c.english), c.shown) << c.english;
}

TEST_F(LanguageTest, SwitchingLanguagesKeepsPlaceholdersAndDropsTheOldTexts) {
    m_tool.SetPlaceholder(L"$Product$", L"Tunestrand");
    SetLanguage(L"tsger.ini");
    EXPECT_EQ(m_tool.Translate(L"Close"), L"Schließen");

    // As the preferences switch: a new setting, then Unload and Load.
    SetLanguage(L"tsfre.ini");
    m_tool.Unload();
    m_tool.Load();
    EXPECT_EQ(m_tool.Translate(L"About $Product$"), L"À propos de Tunestrand");
    EXPECT_EQ(m_tool.Translate(L"Close"), L"Close");

    // Load alone replaces the table as well.
    SetLanguage(L"tsger.ini");
    m_tool.Load();
    EXPECT_EQ(m_tool.Translate(L"Only in French"), L"Only in French");
    EXPECT_EQ(m_tool.Translate(L"About $Product$"), L"Über Tunestrand");

    // Unload alone leaves English until the next translation loads again.
    m_tool.Unload();
    SetLanguage(L"tsfre.ini");
    EXPECT_EQ(m_tool.Translate(L"Open"), L"Ouvrir");
}

TEST_F(LanguageTest, ListsTheBuiltInEnglishAndValidFilesInNameOrder) {
    const std::string sound = LangFileText("Czech", "Czech", "");
    WriteLangFile(L"tseng.ini", sound);               // the English file is never listed
    WriteLangFile(L"tsa.ini", sound.substr(0, 1000)); // shorter than 1,024 bytes
    WriteLangFile(L"tsb.ini", "\r\n" + sound);        // [Info] not at the start
    WriteLangFile(L"tsc.ini", "[info]\r\nLanguage=x\r\nLanguageCode=y\r\n[string]\r\nLanguageCodeFull=z\r\n" +
                                  std::string(1100, ' ')); // the block ends before the last line
    WriteLangFile(L"tsd.ini", "[Info]\r\nLanguage=x\r\nLanguageCode=y\r\n" + std::string(1000, ' ') +
                                  "\r\nLanguageCodeFull=cut after the 1,024th byte\r\n");
    WriteLangFile(L"xxcz.ini", sound); // another prefix
    WriteLangFile(L"TSZ.INI", "[INFO]\r\nlanguage=Zulu\r\nLANGUAGECODE=Zu\r\nlanguagecodefull=Zulu (Z)\r\n" +
                                  std::string(1100, ' '));

    std::vector<LangFileInfo> list;
    CLanguageTool::ListLanguages(L"", list);
    ASSERT_EQ(list.size(), 4u);
    const LangFileInfo expected[] = {
        {L"English", L"English", L"English", L"English"},
        {L"tsfre.ini", L"Français", L"French", L"French (Standard)"}, // UTF-16LE with its mark
        {L"tsger.ini", L"Deutsch", L"German", L"German (Standard)"},
        {L"TSZ.INI", L"Zulu", L"Zu", L"Zulu (Z)"},
    };
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].fileName, expected[i].fileName);
        EXPECT_EQ(list[i].language, expected[i].language);
        EXPECT_EQ(list[i].languageCode, expected[i].languageCode);
        EXPECT_EQ(list[i].languageCodeFull, expected[i].languageCodeFull);
    }
}

TEST_F(LanguageTest, TheFilePrefixSelectsTheFiles) {
    WriteLangFile(L"xxcz.ini", LangFileText("Czech", "Czech", "Open=Otevřít\r\n"));
    SetLanguageFilePrefix(L"xx");
    std::vector<LangFileInfo> list;
    CLanguageTool::ListLanguages(m_lang, list);
    SetLanguageFilePrefix(L"ts");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].fileName, L"xxcz.ini");

    SetLanguageFilePrefix(L"a-prefix-longer-than-fifteen");
    EXPECT_EQ(GetLanguageFilePrefix(), L"a-prefix-longer");
    SetLanguageFilePrefix(L"ts");
}

TEST(SameFormatSpecifiers, ComparesTheConversionsInOrder) {
    const struct {
        const wchar_t *a, *b;
        bool same;
    } cases[] = {
        {L"%d items", L"%d Elemente", true},
        {L"no format", L"kein Format", true},
        {L"100%% of %s", L"%s zu 100%%", true}, // "%%" formats nothing
        {L"%-5.2f %I64d %*d %ls", L"%-5.2f|%I64d|%*d|%ls", true},
        {L"%s of %d", L"%d of %s", false},
        {L"%s", L"%S", false}, // wide and 8-bit text
        {L"%d", L"%ld", false},
        {L"%5.2f", L"%f", false},
        {L"plain", L"mit %s", false},
        {L"%s and %s", L"%s", false},
        {L"50% off", L"50 %", false}, // a stray '%' counts as written: "% o" is a conversion
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameFormatSpecifiers(c.a, c.b), c.same) << c.a << L" / " << c.b;
}

} // namespace
