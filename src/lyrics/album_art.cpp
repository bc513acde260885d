/*
 * Collects the cover pictures of a song and hands them out by number. Load fills two lists, the
 * pictures of the tag and the paths of picture files in the song's folder, and LoadPicture treats
 * them as one sequence. Tag pictures are held in memory from Load on, while a picture file is read
 * each time it is asked for.
 */
#include "lyrics/album_art.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/media_file.h"

#include <algorithm>

namespace {

struct PictureFileType {
    std::wstring_view extension;
    const char* mimeType;
};
constexpr PictureFileType kPictureFileTypes[] = {
    {L".jpg", "image/jpeg"},
    {L".gif", "image/gif"},
    {L".bmp", "image/bmp"},
    {L".png", "image/png"},
};

// The files a folder may hold before its pictures that match nothing stop being taken as the song's:
// in a large folder they are likely another album's.
constexpr size_t kMaxFilesForOtherPictures = 60;

// An ending as long as the whole string is the whole string. Without the size test, "MyFolder"
// would pass for "Folder".
bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && EndsWithNoCase(a, b);
}

// The extension includes the dot, so "cover.JPG" is looked up as ".JPG". Full paths work too: a
// dot that occurs only in a folder name yields a piece with a backslash in it, which matches no
// entry.
const PictureFileType* FindPictureFileType(std::wstring_view name) {
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return nullptr;
    std::wstring_view extension = name.substr(dot);
    for (const PictureFileType& type : kPictureFileTypes)
        if (EqualNoCase(extension, type.extension))
            return &type;
    return nullptr;
}

// The name a picture file of the song may have besides the album's and "Folder".
std::wstring SongPictureName(const PlayingSong& song) {
    std::wstring name = song.artist;
    if (!song.album.empty()) {
        if (!name.empty())
            name += L" - ";
        name += song.album;
    }
    if (name.empty())
        GetFileTitleToStr(song.path.c_str(), name);
    return name;
}

// The order of the tests matters: the size is checked before ReadAt, so that a file over the limit
// is never read into memory. A negative size becomes a huge unsigned number and fails the same
// test.
bool ReadPictureFile(const std::wstring& path, Bytes& data) {
    CMediaFile file;
    int64_t size = 0;
    return file.Open(path.c_str(), false) && file.Size(size) == RC_SUCCEED &&
           uint64_t(size) <= kMaxAlbumArtFileBytes && file.ReadAt(0, size_t(size), data) == RC_SUCCEED;
}

} // namespace

bool IsPictureFileName(std::wstring_view name) {
    return FindPictureFileType(name) != nullptr;
}

void CCurMediaAlbumArt::Reset() {
    m_tagPictures.Clear();
    m_pictureFiles.clear();
    m_loaded = false;
}

int CCurMediaAlbumArt::Load(const PlayingSong& song) {
    Reset();
    m_loaded = true;
    {
        // Only reading: a tag that breaks off still gives the pictures before the break.
        CID3v2IF tag;
        tag.Open(song.path.c_str(), false, false);
        tag.GetPictures(m_tagPictures);
    }
    // The result can be ignored: when the folder cannot be listed no files are added, and the
    // count below decides.
    FindFolderPictures(song, m_pictureFiles);
    return GetCount() < 1 ? RC_NOT_FOUND : RC_SUCCEED;
}

int CCurMediaAlbumArt::GetCount() const {
    return int(m_tagPictures.pictures.size() + m_pictureFiles.size());
}

std::optional<AlbumArtPicture> CCurMediaAlbumArt::LoadPicture(int index) const {
    if (index < 0 || index >= GetCount())
        return std::nullopt;
    AlbumArtPicture picture;
    size_t n = size_t(index);
    if (n < m_tagPictures.pictures.size()) {
        const ID3v2Picture& record = m_tagPictures.pictures[n];
        picture.data = record.data;
        picture.mimeType = record.mimeType;
        picture.pictureType = record.pictureType;
    } else {
        // File numbers start after the tag pictures: with 2 tag pictures, index 3 is
        // m_pictureFiles[1].
        picture.path = m_pictureFiles[n - m_tagPictures.pictures.size()];
        if (!ReadPictureFile(picture.path, picture.data))
            return std::nullopt;
        if (const PictureFileType* type = FindPictureFileType(picture.path))
            picture.mimeType = type->mimeType;
    }
    // Applies to both sources: a tag record without data and a picture file of zero bytes.
    if (picture.data.empty())
        return std::nullopt;
    return picture;
}

// True means that the folder was listed, even if no picture was added.
bool FindFolderPictures(const PlayingSong& song, std::vector<std::wstring>& list) {
    std::wstring folder;
    GetFileDirStr(song.path.c_str(), folder);
    // A path without a folder would have the current folder listed.
    if (folder.empty() || !FileExists(song.path.c_str()))
        return false;
    CTSFileFind find;
    if (!find.FindFirst(folder.c_str(), L"*.*"))
        return false;
    const std::wstring songName = SongPictureName(song);
    // The list may come with entries already in it; comparing with this size tells whether this
    // call added a match.
    const size_t listed = list.size();
    std::vector<std::wstring> others;
    size_t files = 0;
    while (find.FindNext()) {
        if (find.IsFolder())
            continue;
        // Counts every file that is not a folder, not just pictures, so the limit measures how
        // full the folder is.
        ++files;
        std::wstring_view name = find.Name();
        if (!IsPictureFileName(name) || (find.data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        std::wstring title = GetFileTitleStr(name);
        if (EqualNoCase(title, song.album) || EqualNoCase(title, songName) || EqualNoCase(title, L"Folder"))
            list.push_back(folder + find.Name());
        else if (files < kMaxFilesForOtherPictures)
            others.push_back(folder + find.Name());
    }
    // The unmatched pictures gathered so far are dropped as soon as one file matched by name or
    // the folder reached the limit: with 59 files they are all added, with 60 none.
    if (list.size() == listed && files < kMaxFilesForOtherPictures)
        list.insert(list.end(), others.begin(), others.end());
    return true;
}
