/*
 * Checks the registry functions and the CProfile store on top of them. The fixture gives each test
 * its own key, with one subkey for a section. Values are written through one layer and read
 * through the other, or through the system calls, so an error shared by writer and reader of one
 * layer would show. The last test repeats the main store operations with a registry path in place
 * of a file.
 */
#include <windows.h>

#include "base/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "base/profile.h"

namespace {

// A key of its own below HKEY_CURRENT_USER\Software, deleted afterwards. No parent is shared with the
// tests of other programs: deleting it while another creates its key below would fail that one.
class RegistryTest : public testing::Test {
protected:
    RegistryTest()
        : m_key(L"Software\\TunestrandTest_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(GetTickCount64())) {}
    // Removes the key with all the section subkeys that a test created.
    ~RegistryTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str()); }

    std::wstring Sub(const wchar_t* section) const { return m_key + L"\\" + section; }
    std::wstring ReadString(const wchar_t* section, const wchar_t* name, int size = 64) {
        // Filled with question marks so that the terminator found below must have been written by
        // the read, not left over from the buffer.
        std::wstring buffer(static_cast<size_t>(size), L'?');
        // The result is the length without the terminator, and size counts places including it.
        int n =
            RegReadString(HKEY_CURRENT_USER, Sub(section).c_str(), name, L"<default>", buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<size_t>(n)], L'\0');
        return buffer.substr(0, static_cast<size_t>(n));
    }
    // The stored type and byte count of a value.
    std::pair<DWORD, DWORD> RawInfo(const wchar_t* section, const wchar_t* name) {
        DWORD type = 0, size = 0;
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Sub(section).c_str(), 0, KEY_QUERY_VALUE, &key) ==
            ERROR_SUCCESS) {
            // With no data buffer the call reports just the type and the size in bytes.
            RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
            RegCloseKey(key);
        }
        return {type, size};
    }

    std::wstring m_key;
};

TEST_F(RegistryTest, StringsAndDwordsReadBackEitherWay) {
    const std::wstring s = Sub(L"S");
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, s.c_str(), L"text", L"hello"));
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, s.c_str(), L"digits", L"17"));
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, s.c_str(), L"number", 42));
    // Stored as an unsigned 32-bit value; both readers below must give it back as -5.
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, s.c_str(), L"negative", static_cast<uint32_t>(-5)));

    // Five letters and the terminator at two bytes each make 12.
    EXPECT_EQ(RawInfo(L"S", L"text"), std::make_pair(DWORD(REG_SZ), DWORD(12)));
    // The system adds a terminator only when one follows the counted text, so this one has none.
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, s.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegSetValueExW(key, L"bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abcX"), 3 * sizeof(wchar_t));
    RegCloseKey(key);
    ASSERT_EQ(RawInfo(L"S", L"bare").second, DWORD(6));
    // The stored bytes hold no terminator, so the reader has to add one after the third letter.
    EXPECT_EQ(ReadString(L"S", L"bare"), L"abc");
    EXPECT_EQ(ReadString(L"S", L"text"), L"hello");
    // Four places leave room for three letters.
    EXPECT_EQ(ReadString(L"S", L"text", 4), L"hel");
    EXPECT_EQ(ReadString(L"S", L"number"), L"42");
    EXPECT_EQ(ReadString(L"S", L"negative"), L"-5");
    EXPECT_EQ(ReadString(L"S", L"missing"), L"<default>");
    EXPECT_EQ(ReadString(L"NoSuchKey", L"text"), L"<default>");

    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"number", 0), 42);
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"negative", 0), -5);
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"digits", 0), 17);
    // A value that exists but isn't a number gives 0; the default of 9 is for a missing value or
    // key, as the next two checks show.
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"text", 9), 0);
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"missing", 9), 9);
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, Sub(L"NoSuchKey").c_str(), L"number", 9), 9);
}

TEST_F(RegistryTest, DefaultsAreWrittenOnlyWhenTheValueIsMissing) {
    const std::wstring s = Sub(L"S");
    ASSERT_TRUE(RegWriteString(HKEY_CURRENT_USER, s.c_str(), L"text", L"kept"));
    ASSERT_TRUE(RegWriteDword(HKEY_CURRENT_USER, s.c_str(), L"number", 1));
    // An existing value counts as success although nothing is written.
    EXPECT_TRUE(RegSetDefaultString(HKEY_CURRENT_USER, s.c_str(), L"text", L"new"));
    EXPECT_TRUE(RegSetDefaultDword(HKEY_CURRENT_USER, s.c_str(), L"number", 2));
    // The key "T" doesn't exist yet, so setting the default has to create it.
    EXPECT_TRUE(RegSetDefaultString(HKEY_CURRENT_USER, Sub(L"T").c_str(), L"text", L"made"));
    EXPECT_TRUE(RegSetDefaultDword(HKEY_CURRENT_USER, s.c_str(), L"other", 3));
    EXPECT_EQ(ReadString(L"S", L"text"), L"kept");
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"number", 0), 1);
    EXPECT_EQ(ReadString(L"T", L"text"), L"made");
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, s.c_str(), L"other", 0), 3);
}

TEST_F(RegistryTest, StoreKeepsEachSectionInASubKey) {
    CProfile store;
    store.Open((L"HKEY_CURRENT_USER\\" + m_key).c_str(), L"Def");
    ASSERT_TRUE(store.IsRegistry());
    // There is no file to load behind a registry path, so this reports false and the store works
    // without it.
    EXPECT_FALSE(store.LoadFile());

    EXPECT_TRUE(store.WriteString(L"Main", L"Skin", L"Blue"));
    EXPECT_TRUE(store.WriteInt(L"Main", L"Count", 7));
    EXPECT_TRUE(store.WriteDefSectionString(L"Name", L"x"));
    // Line breaks are refused here too, although a registry value could hold them, and "Blue"
    // stays.
    EXPECT_FALSE(store.WriteString(L"Main", L"Skin", L"a\r\nb"));
    EXPECT_EQ(ReadString(L"Main", L"Skin"), L"Blue");
    // WriteInt stores a real number, not text; GetString below still turns it into "7".
    EXPECT_EQ(RawInfo(L"Main", L"Count").first, DWORD(REG_DWORD));
    EXPECT_EQ(ReadString(L"Def", L"Name"), L"x");

    EXPECT_EQ(store.GetString(L"Main", L"Skin", L""), L"Blue");
    EXPECT_EQ(store.GetString(L"Main", L"Count", L""), L"7");
    EXPECT_EQ(store.GetInt(L"Main", L"Count", 0), 7);
    EXPECT_EQ(store.GetInt(L"Main", L"Missing", 3), 3);
    EXPECT_EQ(store.GetString(L"Main", L"Missing", L"d"), L"d");
    EXPECT_EQ(store.GetDefSectionString(L"Name", L""), L"x");

    store.SetDefaultString(L"Main", L"Skin", L"Red");
    store.SetDefaultInt(L"Main", L"Fresh", 5);
    EXPECT_EQ(store.GetString(L"Main", L"Skin", L""), L"Blue");
    // Unlike with a file, the default is written to the registry itself, where the plain reader
    // finds it.
    EXPECT_EQ(RegReadInt(HKEY_CURRENT_USER, Sub(L"Main").c_str(), L"Fresh", 0), 5);

    ASSERT_TRUE(store.WriteBase64String(L"User", L"k", L"a"));
    // Key and value are encoded the same way as in a file.
    EXPECT_EQ(ReadString(L"User", L"aw??"), L"YQ??");
    wchar_t buffer[8];
    EXPECT_EQ(store.GetBase64String(L"User", L"k", L"", buffer, 8), 1);
    EXPECT_STREQ(buffer, L"a");
}

} // namespace
