#include "base/files.h"

#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

void Put(const std::wstring& path, std::string_view bytes) {
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()));
}

std::string Get(const std::wstring& path) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes(4096, '\0');
    DWORD read = 0;
    if (!file.Valid() || !ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr))
        return "<unreadable>";
    bytes.resize(read);
    return bytes;
}

std::vector<std::wstring> Names(const std::wstring& folder) {
    std::vector<std::wstring> names;
    CTSFileFind find;
    if (find.FindFirst(folder.c_str()))
        while (find.FindNext())
            names.push_back(find.Name());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileFind, DeliversEachEntryOnceAndSkipsDots) {
    TempFolder dir;
    CTSFileFind find;
    EXPECT_FALSE(find.FindFirst(dir.Path().c_str()));
    EXPECT_FALSE(find.FindNext());

    Put(dir / L"one.lrc", "x");
    ASSERT_TRUE(find.FindFirst((dir.Path() + L"\\").c_str(), L"*.lrc"));
    ASSERT_TRUE(find.FindNext());
    EXPECT_STREQ(find.Name(), L"one.lrc");
    EXPECT_EQ(find.Size(), 1u);
    EXPECT_FALSE(find.FindNext());
    find.Close();
    EXPECT_FALSE(find.FindNext());
    EXPECT_FALSE(find.FindFirst(dir.Path().c_str(), L"*.txt"));
}

TEST(FolderFiles, ListsFilesNotFolders) {
    TempFolder dir;
    Put(dir / L"b.txt", "b");
    Put(dir / L"a.lrc", "a");
    ASSERT_TRUE(CreateDirectoryW((dir / L"sub.lrc").c_str(), nullptr));

    std::vector<std::wstring> list;
    ASSERT_TRUE(ListFolderFiles(dir.Path().c_str(), nullptr, list, false));
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::wstring>{L"a.lrc", L"b.txt"}));
    list.clear();
    ASSERT_TRUE(ListFolderFiles(dir.Path().c_str(), L"*.lrc", list, true));
    EXPECT_EQ(list, (std::vector<std::wstring>{dir / L"a.lrc"}));
    EXPECT_FALSE(ListFolderFiles((dir / L"missing").c_str(), nullptr, list, false));
}

TEST(FolderFiles, DeleteContentsKeepsTheFolder) {
    TempFolder dir;
    ASSERT_TRUE(CreateDirectories((dir / L"sub\\deeper").c_str()));
    Put(dir / L"top.txt", "t");
    Put(dir / L"sub\\deeper\\leaf.txt", "l");
    std::wstring locked = dir / L"sub\\ro.txt";
    Put(locked, "r");
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);

    // Without forcing, the read-only file and so its folder stay.
    EXPECT_FALSE(DeleteFolderContents(dir.Path().c_str(), true, false));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::wstring>{L"sub"}));
    EXPECT_TRUE(FileExists(locked.c_str()));

    EXPECT_TRUE(DeleteFolderContents(dir.Path().c_str(), true, true));
    EXPECT_TRUE(Names(dir.Path()).empty());
    EXPECT_TRUE(IsDirectory(dir.Path().c_str()));
}

TEST(FileAttributes, SizesAndReadOnly) {
    TempFolder dir;
    std::wstring file = dir / L"f.bin";
    Put(file, "12345");
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(IsDirectory(file.c_str()));
    EXPECT_TRUE(IsDirectory(dir.Path().c_str()));
    EXPECT_EQ(GetFileSize32(file.c_str()), 5);
    uint64_t size = 0;
    EXPECT_TRUE(GetFileSize64(file.c_str(), size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(GetFileSize32((dir / L"none").c_str()), -1);
    ASSERT_TRUE(CreateDirectoryW((dir / L"folder").c_str(), nullptr));
    EXPECT_EQ(GetFileSize32((dir / L"folder").c_str()), -1);

    EXPECT_TRUE(IsPathWritable(file.c_str()));
    EXPECT_FALSE(IsPathWritable((dir / L"none").c_str()));
    EXPECT_FALSE(ClearReadOnlyAttribute((dir / L"none").c_str()));
    EXPECT_TRUE(ClearReadOnlyAttribute(file.c_str()));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(ClearReadOnlyAttribute(file.c_str()));
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST(FileAttributes, CreateDirectoriesAndTruncate) {
    TempFolder dir;
    std::wstring deep = dir / L"a\\b\\c";
    EXPECT_TRUE(CreateDirectories(deep.c_str()));
    EXPECT_TRUE(IsDirectory(deep.c_str()));
    EXPECT_TRUE(CreateDirectories((deep + L"\\").c_str())); // exists already
    Put(dir / L"file", "x");
    EXPECT_FALSE(CreateDirectories((dir / L"file\\sub").c_str()));

    std::wstring path = dir / L"t.bin";
    Put(path, "0123456789");
    {
        FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.Valid());
        EXPECT_TRUE(TruncateFile(file.Get(), 4));
    }
    EXPECT_EQ(Get(path), "0123");
}

TEST(AtomicWrite, ReplacesContentAndKeepsAttributes) {
    TempFolder dir;
    std::wstring path = dir / L"settings.ini";
    Put(path, "old content that is longer");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(WriteBufferToFile(path.c_str(), "new", 3));
    EXPECT_EQ(Get(path), "new");
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_TRUE(WriteBufferToFile(path.c_str(), "", 0));
    EXPECT_EQ(Get(path), "");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::wstring>{L"settings.ini"}));
}

TEST(AtomicWrite, AFailedSaveLeavesTheOldFile) {
    TempFolder dir;
    std::wstring path = dir / L"lyrics.lrc";
    Put(path, "old");

    // The content fails half-way (a short write, say).
    EXPECT_FALSE(WriteFileAtomicallyWith(path.c_str(), [](AtomicFileWriter& writer) {
        writer.Write("new, but ", 9);
        return false;
    }));
    EXPECT_EQ(Get(path), "old");

    // The target cannot be replaced: it is open without sharing, or read-only.
    {
        FileHandle open(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(open.Valid());
        EXPECT_FALSE(WriteFileAtomically(path.c_str(), "new", 3));
    }
    EXPECT_EQ(Get(path), "old");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(WriteBufferToFile(path.c_str(), "new", 3));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Get(path), "old");

    // No temporary file is left behind, and a missing folder is a plain failure.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::wstring>{L"lyrics.lrc"}));
    EXPECT_FALSE(WriteFileAtomically((dir / L"missing\\x.lrc").c_str(), "x", 1));
}

} // namespace
