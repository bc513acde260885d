/*
 * Checks CProfile, the settings store that keeps its entries in an INI file or below a registry
 * key, and the free functions that reach it through ProgramWide. Most tests write a file in a
 * temporary folder, open the store on it and compare three views: the store's memory, the raw
 * bytes and what the system's own reader finds. Loading the file is a separate step after Open;
 * without it, keys are fetched from disk when they are first asked for. The last test reads from
 * several threads while the main one writes.
 */
#include <windows.h>

#include "base/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/files.h"
#include "base/program_wide.h"
#include "base/thread.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

namespace {

// Restores the application folder that a test changes.
class AppDirGuard {
public:
    AppDirGuard() : m_saved(GetAppDir()) {}
    // Runs even when an ASSERT leaves the test early, so the changed folder doesn't leak into
    // later tests.
    ~AppDirGuard() { SetAppDir(m_saved.c_str()); }

private:
    std::wstring m_saved;
};

// What the system reader finds in the file, bypassing the store's memory.
std::wstring ReadFromDisk(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
    wchar_t buffer[1024];
    GetPrivateProfileStringW(section, key, L"<none>", buffer, 1024, path.c_str());
    return buffer;
}

// Members are built in order of declaration and destroyed in reverse: the path needs the folder
// first, and the store is gone before the folder is. Holding the store in ProgramWide lets
// GetProfilePath and its relatives find it.
class IniProfileTest : public testing::Test {
protected:
    // The second argument names the default section, which the DefSection calls use.
    void OpenStore() { m_store->Open(m_path.c_str(), L"Tunestrand"); }
    // The content goes to disk byte for byte, so a test decides the encoding and line ends itself.
    void OpenLoaded(const std::string& content) {
        WriteFileBytes(m_path, content);
        OpenStore();
        ASSERT_TRUE(m_store->LoadFile());
    }

    TempFolder m_folder;
    std::wstring m_path = m_folder / L"Tunestrand.ini";
    ProgramWide<CProfile> m_store;
};

TEST_F(IniProfileTest, LoadedKeysAreMatchedIgnoringCaseButNotTrimmed) {
    OpenLoaded("[Main]\r\nSkin = Blue \r\nCOUNT=3\r\n");
    // Spaces around the equals sign belong to the key and the value, so the key is "Skin " and the
    // value " Blue ".
    EXPECT_EQ(m_store->GetString(L"main", L"SKIN ", L"-"), L" Blue ");
    EXPECT_EQ(m_store->GetInt(L"MAIN", L"count", 0), 3);
    // An empty key gives an empty string instead of the caller's default, whereas GetInt does
    // return the default.
    EXPECT_EQ(m_store->GetString(L"Main", L"", L"-"), L"");
    EXPECT_EQ(m_store->GetInt(L"Main", L"", 9), 9);
}

TEST_F(IniProfileTest, UnseenKeysComeFromDiskOnceAndThenFromMemory) {
    WriteFileBytes(m_path, "[S]\r\nonDisk=first\r\nnumber=x7\r\n");
    // LoadFile is left out on purpose here, so each first read has to go to the disk.
    OpenStore();
    EXPECT_EQ(m_store->GetString(L"S", L"onDisk", L"d"), L"first");
    EXPECT_EQ(m_store->GetString(L"S", L"missing", L"d1"), L"d1");
    // The key exists, so the default of 5 doesn't apply; unreadable text counts as 0.
    EXPECT_EQ(m_store->GetInt(L"S", L"number", 5), 0) << "text that is not a number";
    EXPECT_EQ(m_store->GetInt(L"S", L"noNumber", 5), 5);

    // Changes the file behind the store's back. Keys that were already asked for, found or not,
    // must keep their first answer.
    WriteFileBytes(m_path, "[S]\r\nonDisk=second\r\nmissing=now\r\nnoNumber=8\r\n");
    EXPECT_EQ(m_store->GetString(L"S", L"ONDISK", L"d"), L"first");
    // A missing key stays missing for this run, and each read gets its own default.
    EXPECT_EQ(m_store->GetString(L"S", L"missing", L"d2"), L"d2");
    EXPECT_EQ(m_store->GetInt(L"S", L"noNumber", 6), 6);

    wchar_t small[4];
    // The count leaves out the terminator: four places hold "fir" and its end mark.
    EXPECT_EQ(m_store->GetStringBuf(L"S", L"onDisk", L"", small, 4), 3);
    EXPECT_STREQ(small, L"fir");
}

TEST_F(IniProfileTest, WritesReachFileAndMemoryAtOnce) {
    OpenStore();
    EXPECT_TRUE(m_store->WriteString(L"Main", L"Skin", L"Blue"));
    EXPECT_TRUE(m_store->WriteInt(L"Main", L"Count", -4));
    // Goes to the section "Tunestrand" that OpenStore passed to Open.
    EXPECT_TRUE(m_store->WriteDefSectionInt(L"Volume", 80));
    EXPECT_EQ(ReadFromDisk(m_path, L"Main", L"Skin"), L"Blue");
    EXPECT_EQ(ReadFromDisk(m_path, L"Tunestrand", L"Volume"), L"80");
    EXPECT_EQ(m_store->GetString(L"MAIN", L"skin", L""), L"Blue");
    EXPECT_EQ(m_store->GetInt(L"Main", L"count", 0), -4);

    // A second store has its own memory, so what it returns must have come from the file.
    CProfile reopened;
    reopened.Open(m_path.c_str(), L"Tunestrand");
    ASSERT_TRUE(reopened.LoadFile());
    EXPECT_EQ(reopened.GetDefSectionString(L"volume", L""), L"80");
}

TEST_F(IniProfileTest, FailedFileWriteStillUpdatesMemory) {
    // The folder doesn't exist, so the file can't be created and the write has to fail.
    m_store->Open((m_folder / L"no such folder\\x.ini").c_str(), nullptr);
    EXPECT_FALSE(m_store->WriteString(L"S", L"k", L"v"));
    EXPECT_EQ(m_store->GetString(L"S", L"k", L""), L"v");
}

TEST_F(IniProfileTest, NewFileIsUnicodeSoTextOutsideTheCodePageSurvives) {
    const wchar_t* path = L"C:\\\u041c\u0443\u0437\u044b\u043a\u0430\\\u6b4c.lrc";
    OpenStore();
    ASSERT_TRUE(m_store->WriteString(L"Main", L"LastFile", path));
    // FF FE is the byte order mark of UTF-16 little endian. With it at the start, the system's
    // profile functions treat the file as Unicode and don't convert the text to the code page.
    EXPECT_EQ(ReadFileBytes(m_path).substr(0, 2), "\xFF\xFE");

    CProfile reopened;
    reopened.Open(m_path.c_str(), nullptr);
    ASSERT_TRUE(reopened.LoadFile());
    EXPECT_EQ(reopened.GetString(L"Main", L"LastFile", L""), path);
    EXPECT_EQ(ReadFromDisk(m_path, L"Main", L"LastFile"), path);
}

TEST_F(IniProfileTest, ExistingAnsiFileStaysAnsi) {
    OpenLoaded("[Main]\r\nOld=1\r\n");
    ASSERT_TRUE(m_store->WriteString(L"Main", L"New", L"2"));
    std::string bytes = ReadFileBytes(m_path);
    // A file that already exists without the mark keeps its encoding, and the older entry must
    // survive the write.
    EXPECT_EQ(bytes.find("\xFF\xFE"), std::string::npos);
    EXPECT_NE(bytes.find("New=2"), std::string::npos);
    EXPECT_NE(bytes.find("Old=1"), std::string::npos);
}

TEST_F(IniProfileTest, NamesAndValuesThatCouldForgeEntriesAreRefused) {
    struct Entry {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Line breaks could start a new line in the file, brackets could form a section header, and an
    // equals sign in a key would move the border between key and value. An empty key is refused
    // too.
    const Entry kRefused[] = {
        {L"Main", L"Skin", L"Blue\r\nEvil=1"},
        {L"Main", L"Skin", L"Blue\nEvil=1"},
        {L"Main", L"Skin", L"Blue\r[Evil]"},
        {L"Main", L"Evil=1", L"x"},
        {L"Main", L"Skin\nEvil", L"1"},
        {L"Main", L"[Evil]", L"1"},
        {L"Main]\r\n[Evil", L"Evil", L"1"},
        {L"Main]", L"Evil", L"1"},
        {L"[Evil", L"Evil", L"1"},
        {L"Main", L"", L"1"},
    };
    OpenStore();
    for (const Entry& e : kRefused) {
        SCOPED_TRACE(testing::PrintToString(e.section) + " " + testing::PrintToString(e.key) + " " +
                     testing::PrintToString(e.value));
        EXPECT_FALSE(m_store->WriteString(e.section, e.key, e.value));
        // Setting a default has no result to check, so the read below shows that it was refused as
        // well.
        m_store->SetDefaultString(e.section, e.key, e.value);
        // An empty key reads as an empty string, as in the first test; the others give the
        // caller's default because nothing reached memory.
        EXPECT_EQ(m_store->GetString(e.section, e.key, L"-"), e.key[0] ? L"-" : L"");
    }
    // The section name is stored as it is even when key and value are encoded, so it needs the
    // same check.
    EXPECT_FALSE(m_store->WriteBase64String(L"Main\n[Evil]", L"k", L"v"));
    EXPECT_FALSE(FileExists(m_path.c_str())) << "nothing was written";

    // A valid write must still work after the refusals, and the file it creates must hold none of
    // the refused entries.
    ASSERT_TRUE(m_store->WriteString(L"Main", L"Skin", L"Blue"));
    CProfile reopened;
    reopened.Open(m_path.c_str(), nullptr);
    ASSERT_TRUE(reopened.LoadFile());
    EXPECT_EQ(reopened.GetString(L"Main", L"Evil", L"none"), L"none");
    EXPECT_EQ(reopened.GetString(L"Evil", L"Evil", L"none"), L"none");
}

TEST_F(IniProfileTest, DefaultsFillOnlyMissingKeysAndStayOutOfTheFile) {
    WriteFileBytes(m_path, "[S]\r\nonDisk=kept\r\n");
    OpenStore();
    m_store->SetDefaultString(L"S", L"onDisk", L"default");
    m_store->SetDefaultString(L"S", L"fresh", L"default");
    m_store->SetDefaultInt(L"S", L"number", 12);
    // The first default now counts as the key's value, so 13 changes nothing.
    m_store->SetDefaultInt(L"S", L"number", 13);
    EXPECT_EQ(m_store->GetString(L"S", L"onDisk", L""), L"kept");
    EXPECT_EQ(m_store->GetString(L"S", L"fresh", L""), L"default");
    EXPECT_EQ(m_store->GetInt(L"S", L"number", 0), 12);
    // The bytes are unchanged: defaults live in memory only when the store is a file.
    EXPECT_EQ(ReadFileBytes(m_path), "[S]\r\nonDisk=kept\r\n");
}

TEST_F(IniProfileTest, ProtectedValuesAreStoredEncoded) {
    EXPECT_EQ(ProtectProfileText(L"a"), L"YQ??");
    EXPECT_EQ(ProtectProfileText(L"abc"), L"YWJj");
    EXPECT_EQ(UnprotectProfileText(L"YQ??"), L"a");
    OpenStore();
    ASSERT_TRUE(m_store->WriteBase64String(L"User", L"k", L"a"));
    EXPECT_EQ(ReadFromDisk(m_path, L"User", L"aw??"), L"YQ??");

    wchar_t buffer[16];
    EXPECT_EQ(m_store->GetBase64String(L"User", L"k", L"", buffer, 16), 1);
    EXPECT_STREQ(buffer, L"a");
    // The default is handed back as given and isn't decoded; 6 is the length of "secret".
    EXPECT_EQ(m_store->GetBase64String(L"User", L"other", L"secret", buffer, 16), 6);
    EXPECT_STREQ(buffer, L"secret");
}

TEST_F(IniProfileTest, PathsOnTheApplicationDriveAreStoredDriveRelative) {
    // Must come before SetAppDir, since it saves the folder that is current when it is built.
    AppDirGuard guard;
    SetAppDir(L"C:\\Program Files\\Tunestrand");
    struct PathCase {
        const wchar_t* path;
        const wchar_t* stored;
    };
    const PathCase kCases[] = {
        {L"C:\\Music\\a.lrc", L"-:\\Music\\a.lrc"},
        {L"D:\\Music\\a.lrc", L"D:\\Music\\a.lrc"},
        {L"c:\\Music\\a.lrc", L"c:\\Music\\a.lrc"}, // the drive letter is compared exactly
        {L"Music\\a.lrc", L"Music\\a.lrc"},
    };
    OpenStore();
    for (const PathCase& c : kCases) {
        ASSERT_TRUE(WriteProfilePath(L"Paths", L"p", c.path));
        // The store itself returns the raw text. Only the path functions turn the drive of the
        // application folder into "-" and back, so such paths still fit when that drive gets
        // another letter.
        EXPECT_EQ(m_store->GetString(L"Paths", L"p", L""), c.stored);
        EXPECT_EQ(GetProfilePath(L"Paths", L"p", L""), c.path);
    }
    // A default passes through the same expansion as a stored value.
    EXPECT_EQ(GetProfilePath(L"Paths", L"missing", L"-:\\x"), L"C:\\x");
    // The last case of the loop is still stored under this key.
    EXPECT_EQ(GetProfileWString(L"Paths", L"p"), L"Music\\a.lrc");
}

TEST(Profile, OpenChoosesTheBackEndByPath) {
    AppDirGuard guard;
    SetAppDir(L"C:\\App\\");
    struct OpenCase {
        const wchar_t* path;
        HKEY root;
        const wchar_t* stored;
    };
    const OpenCase kCases[] = {
        {L"HKEY_CURRENT_USER\\Software\\X", HKEY_CURRENT_USER, L"Software\\X\\"},
        {L"HKEY_LOCAL_MACHINE\\Software\\X\\", HKEY_LOCAL_MACHINE, L"Software\\X\\"},
        {L"HKEY_USERS", HKEY_USERS, L""},
        {L"HKEY_CLASSES_ROOT\\X", HKEY_CLASSES_ROOT, L"X\\"},
        {L"HKEY_CURRENT_CONFIG\\X", HKEY_CURRENT_CONFIG, L"X\\"},
        {L"HKEY_OTHER\\X", nullptr, L"C:\\App\\HKEY_OTHER\\X"},
        {L"D:\\data\\t.ini", nullptr, L"D:\\data\\t.ini"},
        {L"\\\\server\\t.ini", nullptr, L"\\\\server\\t.ini"},
        {L"t.ini", nullptr, L"C:\\App\\t.ini"},
        {L"\\t", nullptr, L"C:\\App\\\\t"}, // too short to be taken as it is
    };
    // One store is reopened for each case, so Open must replace the root, path and default section
    // of the case before.
    CProfile store;
    for (const OpenCase& c : kCases) {
        store.Open(c.path, L"Def");
        // A known root name selects the registry, and the rest of the path is stored with one
        // backslash at its end. An unknown name such as HKEY_OTHER is an ordinary relative file
        // below the application folder.
        EXPECT_EQ(store.GetRegistryRoot(), c.root) << testing::PrintToString(c.path);
        EXPECT_EQ(store.GetPath(), c.stored);
        EXPECT_EQ(store.GetDefaultSection(), L"Def");
    }
    store.Close();
    EXPECT_EQ(store.GetPath(), L"");
    EXPECT_EQ(store.GetDefaultSection(), L"");
    EXPECT_FALSE(store.IsRegistry());
}

TEST(Profile, WithoutAGlobalStoreReadsGiveTheDefault) {
    // The tests below rely on no holder being alive, so a ProgramWide<CProfile> that outlives its
    // test would make this one stop here.
    ASSERT_EQ(ProgramWide<CProfile>::Find(), nullptr);
    EXPECT_EQ(GetProfileWString(L"S", L"k"), L"");
    EXPECT_EQ(GetProfilePath(L"S", L"k", L"D:\\x"), L"D:\\x");
    EXPECT_FALSE(WriteProfilePath(L"S", L"k", L"D:\\x"));
}

TEST_F(IniProfileTest, ReadersOnOtherThreadsMeetWritesSafely) {
    OpenLoaded("[Shared]\r\nbase=0\r\n");
    constexpr int kThreads = 4, kReads = 300, kWrites = 60;
    // What one thread needs and reports. The plain counter needs no lock: its own thread writes
    // it, and the main thread reads it after Join.
    struct Reader {
        CProfile* store;
        int id;
        int mismatches = 0;
        CThread thread;
    };
    // Created at full size, because the threads keep pointers to the elements and a vector that
    // grew would move them.
    std::vector<Reader> readers(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        readers[t].store = &*m_store;
        readers[t].id = t;
        readers[t].thread.Start(
            [](intptr_t arg) {
                auto* r = reinterpret_cast<Reader*>(arg);
                for (int i = 0; i < kReads; ++i) {
                    // Each thread asks for 300 names of its own, which the file doesn't hold, so
                    // lookups of unseen keys run alongside the writes.
                    std::wstring key = L"r" + std::to_wstring(r->id) + L"_" + std::to_wstring(i);
                    // The key serves as its own default, so any other answer means that entries
                    // were mixed up.
                    if (r->store->GetString(L"Shared", key.c_str(), key.c_str()) != key)
                        ++r->mismatches;
                    if (r->store->GetString(L"Shared", L"base", L"") != L"0")
                        ++r->mismatches;
                }
            },
            reinterpret_cast<intptr_t>(&readers[t]));
    }
    for (int i = 0; i < kWrites; ++i)
        EXPECT_TRUE(m_store->WriteInt(L"Shared", (L"w" + std::to_wstring(i)).c_str(), i));
    for (Reader& r : readers) {
        r.thread.Join();
        EXPECT_EQ(r.mismatches, 0);
    }
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(m_store->GetInt(L"Shared", (L"W" + std::to_wstring(i)).c_str(), -1), i);
}

} // namespace
