/*
 * Checks the functions that split paths, change extensions and make file names valid. Many come in
 * two forms, one that fills a fixed buffer and cuts what doesn't fit, and one that works on a
 * std::wstring without that limit. The tables run both forms on the same input where they should
 * agree.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, PartsOfAPath) {
    struct {
        const wchar_t *path, *name, *ext, *title, *dir;
    } cases[] = {
        {L"D:\\music\\song.mp3", L"song.mp3", L".mp3", L"song", L"D:\\music\\"},
        {L"D:\\dir.old\\name", L"name", L"", L"name", L"D:\\dir.old\\"},
        {L"name.tar.gz", L"name.tar.gz", L".gz", L"name.tar", L""},
        {L"name.mp3", L"name.mp3", L".mp3", L"name", L""},
        {L"D:\\a\\b.mp3", L"b.mp3", L".mp3", L"b", L"D:\\a\\"},
        {L"D:\\a\\", L"", L"", L"", L"D:\\a\\"},
        {L".hidden", L".hidden", L".hidden", L"", L""},
    };
    // A dot counts as the start of an extension only after the last backslash, so "dir.old" gives
    // none. A name that begins with its only dot is all extension and has an empty title.
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetFileName(c.path), c.name);
        EXPECT_STREQ(GetFileExt(c.path), c.ext);
        wchar_t buffer[260];
        GetFileTitle(buffer, c.path);
        EXPECT_STREQ(buffer, c.title);
        GetFileDir(buffer, c.path);
        EXPECT_STREQ(buffer, c.dir);
        std::wstring s;
        GetFileTitleToStr(c.path, s);
        EXPECT_EQ(s, c.title);
        GetFileDirStr(c.path, s);
        EXPECT_EQ(s, c.dir);
    }
}

TEST(Paths, ForwardSlashesOnlyWhereAsked) {
    // Here only the backslash separates, so the forward slash stays part of the name.
    EXPECT_STREQ(GetFileName(L"a/b\\c/d.txt"), L"c/d.txt");
    EXPECT_STREQ(GetFileNameAnySep(L"a/b\\c/d.txt"), L"d.txt");
    EXPECT_STREQ(GetFileNameAnySep(L"a\\b/c\\d.txt"), L"d.txt");
    EXPECT_EQ(GetFileTitleStr(L"http://host/x/song.lrc"), L"song");
    std::wstring title;
    GetFileTitleToStr(L"x/song.lrc", title);
    EXPECT_EQ(title, L"x/song");
}

TEST(Paths, BoundedResultsStayTerminated) {
    // Room for five characters and the terminator, so the folder "D:\long\" is cut to "D:\lo".
    wchar_t small[6];
    GetFileDir(small, L"D:\\long\\name.txt");
    EXPECT_STREQ(small, L"D:\\lo");
    // Six characters, the added backslash and the terminator fill the eight places exactly.
    wchar_t path[8] = L"D:\\abc";
    AddBackslash(path);
    EXPECT_STREQ(path, L"D:\\abc\\");
    AddBackslash(path); // already ends with one
    EXPECT_STREQ(path, L"D:\\abc\\");
    wchar_t full[8] = L"D:\\abcd";
    AddBackslash(full); // no room: unchanged
    EXPECT_STREQ(full, L"D:\\abcd");
    wchar_t empty[4] = L"";
    AddBackslash(empty);
    EXPECT_STREQ(empty, L"");
    std::wstring s = L"C:";
    AddBackslashStr(s);
    EXPECT_EQ(s, L"C:\\");
}

TEST(Paths, ReplaceFileExt) {
    struct {
        const wchar_t *path, *ext, *bounded, *object;
    } cases[] = {
        {L"D:\\m\\song.mp3", L".lrc", L"D:\\m\\song.lrc", L"D:\\m\\song.lrc"},
        {L"D:\\m.o\\song", L".lrc", L"D:\\m.o\\song.lrc", L"D:\\m.o\\song.lrc"},
        {L"a.b.c", L"", L"a.b", L"a.b"},
        {L"D:\\m\\song.mp3", L".toolong", L"D:\\m\\song.toolo", L"D:\\m\\song.toolong"},
    };
    for (auto& c : cases) {
        // "D:\m\song" takes 9 of the 15 usable places, which leaves 6 for the extension:
        // ".toolong" is cut to ".toolo" here, while the string overload keeps it whole.
        wchar_t buffer[16];
        wcscpy(buffer, c.path);
        ReplaceFileExt(buffer, c.ext);
        EXPECT_STREQ(buffer, c.bounded) << c.path;
        std::wstring s = c.path;
        ReplaceFileExt(s, c.ext);
        EXPECT_EQ(s, c.object);
    }
}

TEST(Paths, MakeValidFileNameKeepsDriveAndBackslashes) {
    struct {
        const wchar_t *name, *expected;
    } cases[] = {
        {L"a:b?c", L"a_b_c"},
        {L"D:\\x\\a/b*c\"d<e>f|g:h", L"D:\\x\\a_b_c_d_e_f_g_h"},
        {L":\\x", L"_\\x"},
    };
    // A colon survives only as the second character with a backslash after it. In "a:b?c" no
    // backslash follows, and in ":\x" no drive letter comes before it, so both colons become
    // underscores.
    for (auto& c : cases) {
        std::wstring s = c.name;
        MakeValidFileName(s);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(Paths, SafeComponentIsExactlyOneHarmlessName) {
    struct {
        const wchar_t *text, *expected;
    } cases[] = {
        {L"Artist - Title", L"Artist - Title"},
        {L"..\\..\\evil", L".._.._evil"},
        {L"../x", L".._x"},
        {L"C:\\Windows", L"C__Windows"},
        {L"a:b", L"a_b"},
        {L"..", L"_"},
        {L".", L"_"},
        {L"", L"_"},
        {L"  . ", L"_"},
        {L"name. . ", L"name"},
        {L"con", L"_con"},
        {L"CON.txt", L"_CON.txt"},
        {L"Lpt9", L"_Lpt9"},
        {L"com1 .lrc", L"_com1 .lrc"},
        {L"nul.tar.gz", L"_nul.tar.gz"},
        {L"com0", L"com0"},
        {L"console", L"console"},
        {L"tab\there\r\n", L"tab_here__"},
        {L"q?\"<>|*", L"q______"},
        {L"\u4E2D\u6587 \u00E9", L"\u4E2D\u6587 \u00E9"},
    };
    // Separators are replaced too, so the result can't lead into another folder. Trailing dots and
    // spaces are dropped, and a name with nothing left becomes "_". Device names get an underscore
    // in front even with an extension or a space after them, as "com1 .lrc" shows, but "com0" and
    // "console" pass unchanged.
    for (auto& c : cases)
        EXPECT_EQ(MakeSafeFileNameComponent(c.text), c.expected) << c.text;

    std::wstring longName(300, L'x');
    longName[254] = wchar_t(0xD83D); // a pair cut by the limit
    longName[255] = wchar_t(0xDE00);
    std::wstring safe = MakeSafeFileNameComponent(longName);
    // A plain cut at 255 would keep the first half of the surrogate pair at index 254, so that
    // half goes as well and 254 units remain.
    EXPECT_EQ(safe.size(), 254u);
    EXPECT_EQ(safe.back(), L'x');
}

} // namespace
