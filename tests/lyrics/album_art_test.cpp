#include "lyrics/album_art.h"

#include "base/files.h"
#include "base/strings.h"
#include "base/temp_folder.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixtures;

namespace {

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
    CreateDirectories(path.substr(0, path.rfind(L'\\')).c_str());
    ASSERT_TRUE(WriteBufferToFile(path.c_str(), bytes.data(), bytes.size()));
}

// A file of that size, without writing its bytes.
void WriteSizedFile(const std::wstring& path, uint64_t size) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(size);
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get()));
}

TEST(AlbumArt, PictureFileNames) {
    struct {
        const wchar_t* name;
        bool picture;
    } cases[] = {
        {L"a.jpg", true}, {L"A.JPG", true},     {L"b.Gif", true},   {L"c.bmp", true},      {L"d.png", true},
        {L".png", true},  {L"a.tar.gif", true}, {L"a.jpeg", false}, {L"a.png.txt", false}, {L"jpg", false},
        {L"a.", false},   {L"a.pn", false},     {L"", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsPictureFileName(c.name), c.picture) << testing::PrintToString(std::wstring(c.name));
}

// Which pictures of the song's folder belong to the song. Names are relative to the song's folder; one
// ending in '\' is a folder. Fillers are further files that are no pictures.
TEST(AlbumArt, FolderPicturesBelongToTheSongByName) {
    struct {
        const char* what;
        const wchar_t *artist, *album;
        const wchar_t* files; // '|' between them
        int fillers;
        const wchar_t* taken; // '|' between them
    } cases[] = {
        {"Folder, not another name", L"", L"", L"Folder.JPG|cover.png", 0, L"Folder.JPG"},
        {"album, artist - album and Folder", L"Ann", L"Blue",
         L"Blue.png|ann - blue.jpg|Folder.bmp|Ann.jpg|o.jpg", 0, L"Blue.png|ann - blue.jpg|Folder.bmp"},
        {"the album alone without an artist", L"", L"Blue", L"Blue.png|ann - blue.jpg|x.jpg", 0, L"Blue.png"},
        {"the artist alone without an album", L"Ann", L"", L"Ann.png|x.jpg|Folder.gif", 0,
         L"Ann.png|Folder.gif"},
        {"the song file's name without either", L"", L"", L"x.jpg|y.png", 0, L"x.jpg"},
        {"four extensions in any case", L"", L"Blue",
         L"Blue.JPEG|Blue.tif|Blue|Blue.jpg.txt|BLUE.GIF|blue.Bmp", 0, L"BLUE.GIF|blue.Bmp"},
        {"no match in a small folder: every picture", L"", L"", L"scan1.jpg|scan2.gif", 7,
         L"scan1.jpg|scan2.gif"},
        {"no match in 59 files", L"", L"", L"scan1.jpg|scan2.gif", 56, L"scan1.jpg|scan2.gif"},
        {"no match in 60 files: none", L"", L"", L"scan1.jpg|scan2.gif", 57, L""},
        {"folders are no pictures and not counted", L"", L"Blue", L"Blue.jpg\\|scan.png", 57, L"scan.png"},
        {"the album names nothing outside the folder", L"", L"..\\Blue", L"..\\Blue.jpg|scan.png", 0,
         L"scan.png"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        std::wstring folder = root.Path() + L"\\music\\";
        PlayingSong song{folder + L"x.mp3", 0, c.artist, c.album};
        WriteBytes(song.path, Audio(1));
        std::vector<std::wstring> files;
        SplitToVector(c.files, L'|', files);
        for (const std::wstring& file : files) {
            if (file.ends_with(L'\\'))
                CreateDirectories((folder + file).c_str());
            else
                WriteBytes(folder + file, B("picture"));
        }
        for (int i = 0; i < c.fillers; ++i)
            WriteBytes(folder + L"f" + std::to_wstring(i) + L".txt", B("x"));

        std::vector<std::wstring> taken;
        SplitToVector(c.taken, L'|', taken);
        // In the order the folder lists them.
        std::vector<std::wstring> listed, expected;
        ListFolderFiles(folder.c_str(), nullptr, listed, false);
        for (const std::wstring& name : listed)
            if (std::find(taken.begin(), taken.end(), name) != taken.end())
                expected.push_back(folder + name);
        ASSERT_EQ(expected.size(), taken.size());

        std::vector<std::wstring> pictures = {L"kept"};
        EXPECT_TRUE(FindFolderPictures(song, pictures));
        expected.insert(expected.begin(), L"kept");
        EXPECT_EQ(pictures, expected);
    }
}

TEST(AlbumArt, NoFolderPicturesWithoutASongFile) {
    TempFolder root;
    WriteBytes(root / L"Folder.jpg", B("picture"));
    std::vector<std::wstring> pictures;
    for (const std::wstring& path : {root / L"gone.mp3", std::wstring(L"Folder.jpg"), std::wstring(),
                                     std::wstring(L"http://radio/live")})
        EXPECT_FALSE(FindFolderPictures({path, 0, L"", L""}, pictures)) << testing::PrintToString(path);
    EXPECT_TRUE(pictures.empty());
}

class AlbumArtLoadTest : public testing::Test {
protected:
    const Bytes m_jpeg = Raw("\xFF\xD8\xFF\xE0 first");
    const Bytes m_png = Raw("\x89PNG\r\n\x1A\n second");
    TempFolder m_root;
    PlayingSong m_song{m_root / L"x.mp3", 180000, L"Ann", L"Blue"};
    CCurMediaAlbumArt m_art;
};

TEST_F(AlbumArtLoadTest, TagPicturesComeFirstThenFiles) {
    Bytes frames = Cat({Frame(3, "APIC", Cat({Bytes{0}, Raw("image/jpeg\0\x03\0"), m_jpeg})),
                        Frame(3, "TIT2", Latin("Blue")),
                        Frame(3, "APIC", Cat({Bytes{1}, Raw("image/png\0\x04\xFF\xFE\0\0"), m_png}))});
    WriteBytes(m_song.path, Cat({Tag(3, 0, frames), Audio()}));
    const Bytes file = B("BM file");
    WriteBytes(m_root / L"Folder.bmp", file);

    EXPECT_FALSE(m_art.IsLoaded());
    EXPECT_EQ(m_art.Load(m_song), 0);
    EXPECT_TRUE(m_art.IsLoaded());
    ASSERT_EQ(m_art.GetCount(), 3);
    std::optional<AlbumArtPicture> first = m_art.LoadPicture(0), second = m_art.LoadPicture(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->data, m_jpeg);
    EXPECT_EQ(first->mimeType, "image/jpeg");
    EXPECT_EQ(first->pictureType, 3);
    EXPECT_EQ(first->path, L"");
    EXPECT_EQ(second->data, m_png);
    EXPECT_EQ(second->mimeType, "image/png");
    std::optional<AlbumArtPicture> third = m_art.LoadPicture(2);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->data, file);
    EXPECT_EQ(third->mimeType, "image/bmp");
    EXPECT_EQ(third->path, m_root / L"Folder.bmp");
    EXPECT_FALSE(m_art.LoadPicture(3));
    EXPECT_FALSE(m_art.LoadPicture(-1));

    m_art.Reset();
    EXPECT_FALSE(m_art.IsLoaded());
    EXPECT_EQ(m_art.GetCount(), 0);
    EXPECT_FALSE(m_art.LoadPicture(0));
}

TEST_F(AlbumArtLoadTest, AFileThatCannotBeReadStaysCounted) {
    WriteBytes(m_song.path, Audio());
    std::wstring picture = m_root / L"Blue.png";
    WriteBytes(picture, m_png);
    ASSERT_EQ(m_art.Load(m_song), 0);
    ASSERT_EQ(m_art.GetCount(), 1);

    WriteSizedFile(picture, kMaxAlbumArtFileBytes);
    std::optional<AlbumArtPicture> largest = m_art.LoadPicture(0);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->data.size(), kMaxAlbumArtFileBytes);
    WriteSizedFile(picture, kMaxAlbumArtFileBytes + 1);
    EXPECT_FALSE(m_art.LoadPicture(0)) << "too large";
    WriteSizedFile(picture, 0);
    EXPECT_FALSE(m_art.LoadPicture(0)) << "empty";
    DeleteFileW(picture.c_str());
    EXPECT_FALSE(m_art.LoadPicture(0)) << "gone";
    EXPECT_EQ(m_art.GetCount(), 1);
}

TEST_F(AlbumArtLoadTest, AV22TagKeepsItsImageFormatAndWhatPrecedesABreak) {
    Bytes cut = Frame(2, "TT2", Latin("Blue"), 0, 1000);
    WriteBytes(m_song.path,
               Cat({Tag(2, 0, Cat({Frame(2, "PIC", Cat({Raw("\0PNG\x04\0"), m_png})), cut})), Audio()}));
    ASSERT_EQ(m_art.Load(m_song), 0);
    ASSERT_EQ(m_art.GetCount(), 1);
    std::optional<AlbumArtPicture> picture = m_art.LoadPicture(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mimeType, "PNG");
    EXPECT_EQ(picture->data, m_png);
}

TEST_F(AlbumArtLoadTest, NothingFoundIsLoadedToo) {
    WriteBytes(m_song.path, Cat({Tag(3, 0, Frame(3, "TIT2", Latin("Blue"))), Audio()}));
    WriteBytes(m_root / L"notes.txt", B("x"));
    EXPECT_EQ(m_art.Load(m_song), 13);
    EXPECT_TRUE(m_art.IsLoaded());
    EXPECT_EQ(m_art.GetCount(), 0);
    EXPECT_EQ(m_art.Load({L"http://radio/live", 0, L"Ann", L"Blue"}), 13);
}

} // namespace
