/*
 * Finds lyrics for a song on this computer: in the stored associations, in the song's own tags,
 * beside the song and in the search folders. Load must come first, because it sets the data folder
 * from which the association file's path is made, and Close writes what is still unsaved. The
 * association map is used under m_lock, and keys are normalised before each lookup.
 * FindLyricsForSong stops at the first good enough answer, while SearchCandidates collects a list
 * to choose from. Both go through SearchFolders, which scores files by name and merges them into
 * one list without duplicates.
 */
#include "lyrics/search/local_search.h"

#include "base/app_env.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/web_text.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_parser.h"
#include "lyrics/search/association_file.h"
#include "lyrics/search/song_key.h"
#include "lyrics/search/title_match.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/lyrics3v2.h"

#include <algorithm>
#include <optional>

namespace {

constexpr wchar_t kAssociationFileName[] = L"TLyrics.S2L";
// The two files that held the associations before, read once and then deleted.
constexpr wchar_t kOldestAssociationFileName[] = L"Tunestrand.S2L"; // in the application folder
constexpr wchar_t kOlderAssociationFileName[] = L"TSLyrics.S2L";    // in the data folder

// These spellings are the stored names of the settings. With any other spelling, folders that are
// already saved would not be found.
constexpr wchar_t kFolderSection[] = L"SearverFodler";
constexpr wchar_t kFolderKey[] = L"LyricFolder";
constexpr wchar_t kIncludeSubKey[] = L"IncluedSub";

// SYLT and Lyrics3v2 items score 95 and so end a search at once. The "LYRICS" text (94) and USLT
// (62) stay below and serve as a fallback.
constexpr int kEmbeddedAnswerScore = 95;
constexpr int kFileAnswerScore = 60;
// Without an artist, a file scoring above this is better than nothing.
constexpr int kNoArtistAnswerScore = 33;
constexpr int kSiblingLrcScore = 90;
// Equal to kFileAnswerScore, so a .txt beside the song is just good enough to be accepted.
constexpr int kSiblingTxtScore = 60;
constexpr int kFolderFileMinScore = 10;
constexpr uint32_t kMinLyrics3v2Bytes = 10;

// The name and number are joined, so folder 0 is stored under "LyricFolder0".
std::wstring SettingKey(const wchar_t* name, size_t n) {
    return std::wstring(CFmtStr(L"%s%d", name, int(n)).GetText());
}

std::wstring WithExtension(std::wstring_view path, std::wstring_view extension) {
    std::wstring result(path);
    ReplaceFileExt(result, extension);
    return result;
}

bool SiblingExists(std::wstring_view songPath, std::wstring_view extension, std::wstring& sibling) {
    // sibling is overwritten even when no such file exists, so it means something only when the
    // result is true.
    sibling = WithExtension(songPath, extension);
    return FileExists(sibling.c_str());
}

std::wstring FileTitleOf(std::wstring_view path) {
    std::wstring title;
    GetFileTitleToStr(std::wstring(path).c_str(), title);
    return title;
}

// "LyricsDownPath" of the download settings; a relative folder is taken from the application folder.
std::wstring DownloadFolder() {
    std::wstring folder = GetProfilePath(L"Download", L"LyricsDownPath", L"Download");
    if (!folder.empty() && !StartsWithDrive(folder) && folder[0] != L'\\')
        folder.insert(0, GetAppDir());
    return folder;
}

// Leaves location alone unless an existing file reaches the minimum; a score equal to it is
// enough.
bool AcceptBest(const CLyricsItemList& list, float minimum, std::wstring& location) {
    const LyricsItem* best = list.GetBestItem(true);
    if (!best || best->score < minimum)
        return false;
    location = best->location;
    return true;
}

void AddScored(CLyricsItemList& list, std::wstring location, float score) {
    LyricsItem item;
    item.location = std::move(location);
    item.score = score;
    // A location that is already listed keeps its first score, even if this one is higher.
    list.AddUnique(item);
}

// A sibling found beside the song scores at least its own value, even when the folder search listed it
// lower already.
void AddSibling(CLyricsItemList& list, std::wstring_view songPath, std::wstring_view extension, float score) {
    std::wstring sibling;
    if (!SiblingExists(songPath, extension, sibling))
        return;
    if (LyricsItem* listed = list.FindByLocation(sibling))
        listed->score = std::max(listed->score, score);
    else
        AddScored(list, std::move(sibling), score);
}

} // namespace

bool IsLocationUsable(std::wstring_view location) {
    // An empty location is a valid answer, meaning that the song has no lyrics. A locator is
    // accepted by its prefix alone, without opening the song.
    return location.empty() || IsSongLocator(location) || FileExists(std::wstring(location).c_str());
}

void CLyricsLocalSearch::Load(std::wstring_view dataFolder) {
    m_dataFolder = dataFolder;
    AddBackslashStr(m_dataFolder);
    LoadSearchFolders();
    LoadAssociationFile();
}

void CLyricsLocalSearch::Close() {
    // Must run before the list is cleared, or an empty list would be written over the stored
    // folders.
    SaveSearchFolders();
    m_folders.clear();
    CMutexLock lock(&m_lock);
    // Catches removals, which are not written at once, and changes whose earlier save failed.
    if (m_unsaved)
        SaveLocked();
}

const LyricsSearchFolder* CLyricsLocalSearch::GetSearchFolder(size_t n) const {
    return n < m_folders.size() ? &m_folders[n] : nullptr;
}

bool CLyricsLocalSearch::HasSearchFolder(std::wstring_view folder) const {
    std::wstring wanted(folder);
    for (const LyricsSearchFolder& listed : m_folders)
        if (StrEqualNoCase(listed.folder.c_str(), wanted.c_str()))
            return true;
    return false;
}

// A folder that is already listed, case ignored, keeps its place and only takes the new subfolder
// flag.
void CLyricsLocalSearch::AddSearchFolder(std::wstring_view folder, bool includeSubfolders) {
    std::wstring wanted(folder);
    m_foldersUnchanged = false;
    for (LyricsSearchFolder& listed : m_folders)
        if (StrEqualNoCase(listed.folder.c_str(), wanted.c_str())) {
            listed.includeSubfolders = includeSubfolders;
            return;
        }
    m_folders.push_back({includeSubfolders, std::move(wanted)});
}

bool CLyricsLocalSearch::RemoveSearchFolder(size_t n) {
    if (n >= m_folders.size())
        return false;
    m_folders.erase(m_folders.begin() + ptrdiff_t(n));
    m_foldersUnchanged = false;
    return true;
}

void CLyricsLocalSearch::LoadSearchFolders() {
    m_folders.clear();
    CProfile* profile = ProgramWide<CProfile>::Find();
    for (size_t n = 0;; ++n) {
        std::wstring folder = GetProfilePath(kFolderSection, SettingKey(kFolderKey, n).c_str(), L"");
        // The first empty name ends the list, so folders numbered after a gap are not read.
        if (folder.empty())
            break;
        int flag = profile ? profile->GetInt(kFolderSection, SettingKey(kIncludeSubKey, n).c_str(), 0) : 0;
        m_folders.push_back({uint32_t(flag), std::move(folder)});
    }
    m_foldersUnchanged = true;
}

void CLyricsLocalSearch::SaveSearchFolders() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (m_foldersUnchanged || !profile)
        return;
    // The order of writing does not matter, because each key carries its own number.
    for (size_t n = m_folders.size(); n-- > 0;) {
        WriteProfilePath(kFolderSection, SettingKey(kFolderKey, n).c_str(), m_folders[n].folder.c_str());
        profile->WriteInt(kFolderSection, SettingKey(kIncludeSubKey, n).c_str(),
                          int(m_folders[n].includeSubfolders));
    }
    // Ends the list for the next load. After three folders shrink to two, "LyricFolder2" becomes
    // empty, so the old third folder does not come back.
    profile->WriteString(kFolderSection, SettingKey(kFolderKey, m_folders.size()).c_str(), L"");
    m_foldersUnchanged = true;
}

// The caller holds m_lock and passes a key that is already normalised. A later entry replaces an
// earlier one with the same key, and LoadAssociationFile relies on this.
bool CLyricsLocalSearch::Store(std::wstring key, std::wstring location) {
    if (!IsStorableAssociation(key, location))
        return false;
    m_associations.insert_or_assign(std::move(key), std::move(location));
    return true;
}

bool CLyricsLocalSearch::SetAssociation(std::wstring_view key, std::wstring_view location) {
    CMutexLock lock(&m_lock);
    std::wstring normalised = NormalizeSongKey(key);
    auto found = m_associations.find(normalised);
    // Choosing the same lyrics again does not rewrite the file. False therefore means either
    // unchanged or refused.
    if (found != m_associations.end() && found->second == location)
        return false;
    if (!Store(std::move(normalised), std::wstring(location)))
        return false;
    m_unsaved = true;
    // If this save fails, the result is still true: the association holds in memory, and m_unsaved
    // stays set so that Close tries again.
    SaveLocked();
    return true;
}

// True may come with an empty location, for a song associated with no lyrics. On false, location
// may hold a path that does not exist and must not be used.
bool CLyricsLocalSearch::GetAssociation(std::wstring_view key, std::wstring& location) {
    CMutexLock lock(&m_lock);
    auto found = m_associations.find(NormalizeSongKey(key));
    if (found == m_associations.end())
        return false;
    location = found->second;
    if (IsLocationUsable(location))
        return true;
    if (!StartsWithDrive(key) || !StartsWithDrive(location))
        return false;
    // Tries the same path on the song's drive, for a disk whose letter changed. For a key starting
    // with "E:" and the location "D:\Lyrics\a.lrc" it checks "E:\Lyrics\a.lrc". Only the returned
    // copy changes, not the stored association.
    location[0] = key[0];
    return IsLocationUsable(location);
}

bool CLyricsLocalSearch::HasAssociation(std::wstring_view songPath, std::wstring_view artistTitle) {
    return HasAssociationKey(MakeSongKey(songPath, artistTitle));
}

bool CLyricsLocalSearch::HasAssociationKey(std::wstring_view key) {
    CMutexLock lock(&m_lock);
    return m_associations.contains(NormalizeSongKey(key));
}

bool CLyricsLocalSearch::IsAssociatedWithNone(std::wstring_view key) {
    CMutexLock lock(&m_lock);
    auto found = m_associations.find(NormalizeSongKey(key));
    // A key that is not stored gives false, so "no lyrics wanted" stays distinct from "nothing
    // known".
    return found != m_associations.end() && found->second.empty();
}

bool CLyricsLocalSearch::RemoveAssociation(std::wstring_view key) {
    CMutexLock lock(&m_lock);
    if (m_associations.erase(NormalizeSongKey(key)) == 0)
        return false;
    // Marks the change without writing it. The next save of any association, or Close, stores it.
    m_unsaved = true;
    return true;
}

std::wstring CLyricsLocalSearch::GetAssociationFilePath() const {
    return m_dataFolder + kAssociationFileName;
}

// Called with m_lock held. True means that the file was read, even if it held no entries, so that
// LoadAssociationFile goes on to replace it.
bool CLyricsLocalSearch::ImportOlderFile(const std::wstring& path, bool wide) {
    CTextBufA bytes;
    if (!ReadFileToBuffer(path.c_str(), bytes))
        return false;
    std::vector<SongAssociation> entries;
    if (wide) {
        ParseFixedAssociationRecordsW(bytes.View(), entries);
    } else {
        std::vector<SongAssociationA> narrow;
        ParseFixedAssociationRecordsA(bytes.View(), narrow);
        for (const SongAssociationA& entry : narrow)
            entries.push_back({MultiByteToWideStr(entry.key, kEncodingSystem),
                               MultiByteToWideStr(entry.location, kEncodingSystem)});
    }
    // Unlike a version 1.1 file, these files are not taken to hold normalised keys. Store also
    // drops entries with an empty key or a line break.
    for (SongAssociation& entry : entries)
        Store(NormalizeSongKey(entry.key), std::move(entry.location));
    return true;
}

void CLyricsLocalSearch::LoadAssociationFile() {
    CMutexLock lock(&m_lock);
    // The order matters twice: index 1 is the one read as UTF-16, and its entries replace those of
    // index 0 with the same key.
    const std::wstring olderFiles[] = {GetAppDir() + kOldestAssociationFileName,
                                       m_dataFolder + kOlderAssociationFileName};
    bool imported = false;
    for (size_t i = 0; i < std::size(olderFiles); ++i)
        imported |= ImportOlderFile(olderFiles[i], i == 1);

    CTextBufA bytes;
    int version = kAssociationFileUnknown;
    // Read after the older files, so that its entries win over imported ones with the same key.
    if (ReadFileToBuffer(GetAssociationFilePath().c_str(), bytes)) {
        std::vector<SongAssociation> entries;
        version = ParseAssociationFile(bytes.View(), entries);
        for (SongAssociation& entry : entries)
            Store(version == kAssociationFileV10 ? NormalizeSongKey(entry.key) : std::move(entry.key),
                  std::move(entry.location));
    }
    // The file is rewritten only after an import or from version 1.0, whose keys were normalised
    // just now. As the rewrite is version 1.1, that happens once.
    if (!imported && version != kAssociationFileV10)
        return;
    m_unsaved = true;
    // The older files are deleted only when their entries are stored in the new one; otherwise
    // they stay and are imported again at the next load.
    if (!SaveLocked())
        return;
    for (const std::wstring& path : olderFiles)
        DeleteFileW(path.c_str());
}

bool CLyricsLocalSearch::SaveAssociationFile() {
    CMutexLock lock(&m_lock);
    return SaveLocked();
}

// The caller holds m_lock. m_unsaved is cleared only after a successful write, so a failed one can
// be repeated.
bool CLyricsLocalSearch::SaveLocked() {
    std::string bytes = FormatAssociationFile(m_associations);
    std::wstring path = GetAssociationFilePath();
    if (!WriteFileAtomically(path.c_str(), bytes.data(), bytes.size())) {
        TS_LOG(kLogError, L"Can't save lyrics association file: %s.", path.c_str());
        return false;
    }
    m_unsaved = false;
    return true;
}

// Tries the sources in falling order of trust: the association, synchronised lyrics in the song,
// an .lrc or .srt beside it, folder files matching the tags, folder files matching the file name,
// weaker embedded lyrics, and last a weak file match. location counts only when the result is
// true, and may then be empty if the association says so.
bool CLyricsLocalSearch::FindLyricsForSong(std::wstring_view songPath, std::wstring_view artist,
                                           std::wstring_view title, std::wstring& location) {
    std::wstring artistTitle = std::wstring(artist).append(L" - ").append(title);
    if (GetAssociation(MakeSongKey(songPath, artistTitle), location))
        return true;

    std::optional<std::wstring> embeddedFallback;
    if (!songPath.empty()) {
        CLyricsItemList embedded;
        ListEmbeddedLyrics(songPath, embedded, true);
        if (const LyricsItem* best = embedded.GetBestItem(false)) {
            if (best->score >= kEmbeddedAnswerScore) {
                location = best->location;
                return true;
            }
            // Embedded lyrics below 95, such as a USLT text at 62, wait here until the folder
            // searches have failed.
            embeddedFallback = best->location;
        }
        // Needs no title or artist, as the shared file name is enough; .lrc is preferred to .srt.
        for (std::wstring_view extension : {L".lrc", L".srt"})
            if (SiblingExists(songPath, extension, location))
                return true;
    }

    // Both folder searches add to this one list, so the last step can choose among the weak
    // matches of either.
    CLyricsItemList candidates;
    if (!title.empty()) {
        SearchFolders(songPath, title, HasSignificantChars(title), artist, HasSignificantChars(artist),
                      candidates);
        if (AcceptBest(candidates, kFileAnswerScore, location))
            return true;
    }
    if (!songPath.empty()) {
        // Tags may be missing or wrong, so the file name is split into artist and title for a
        // second try.
        std::wstring fileTitle, fileArtist;
        bool titleLettersOnly = false, artistLettersOnly = false;
        SplitArtistTitle(fileTitle, titleLettersOnly, fileArtist, artistLettersOnly, FileTitleOf(songPath));
        if (!fileTitle.empty()) {
            SearchFolders(songPath, fileTitle, titleLettersOnly, fileArtist, artistLettersOnly, candidates);
            if (AcceptBest(candidates, kFileAnswerScore, location))
                return true;
        }
    }
    if (embeddedFallback) {
        location = *embeddedFallback;
        return true;
    }
    // Matters when neither the tags nor the file name gave a title. Otherwise SearchFolders has
    // already listed this file at 60, and AcceptBest has taken it.
    if (!songPath.empty() && SiblingExists(songPath, L".txt", location))
        return true;
    const LyricsItem* best = candidates.GetBestItem(true);
    // Matches of 60 or more were taken above, so in practice this decides on weaker ones. A file
    // scoring 40 is accepted when the artist is unknown and refused when it is known, since the
    // artist should then have matched too.
    if (!best || (best->score < kFileAnswerScore && !(artist.empty() && best->score > kNoArtistAnswerScore)))
        return false;
    location = best->location;
    return true;
}

void CLyricsLocalSearch::SearchSplitName(std::wstring_view songPath, std::wstring_view name,
                                         CLyricsItemList& list) {
    std::wstring title, artist;
    bool titleLettersOnly = false, artistLettersOnly = false;
    SplitArtistTitle(title, titleLettersOnly, artist, artistLettersOnly, name);
    // Without a title there is nothing to compare file names with, so the folders are not read.
    if (!title.empty())
        SearchFolders(songPath, title, titleLettersOnly, artist, artistLettersOnly, list);
}

void CLyricsLocalSearch::SearchCandidates(std::wstring_view songPath, std::wstring_view artistTitle,
                                          CLyricsItemList& list) {
    ListEmbeddedLyrics(songPath, list, true);
    SearchSplitName(songPath, artistTitle, list);
    // The file name is tried only while the list is empty. One embedded item is enough to prevent
    // it.
    if (list.IsEmpty() && !songPath.empty())
        SearchSplitName(songPath, FileTitleOf(songPath), list);
}

// The order of the folders settles ties, because the list keeps the first entry for a location and
// GetBestItem takes the first of equal scores: the song's own folder, then the download folder,
// then the listed folders from last to first.
void CLyricsLocalSearch::SearchFolders(std::wstring_view songPath, std::wstring_view title,
                                       bool titleLettersOnly, std::wstring_view artist,
                                       bool artistLettersOnly, CLyricsItemList& list) {
    if (!songPath.empty()) {
        std::wstring folder;
        GetFileDirStr(std::wstring(songPath).c_str(), folder);
        if (!folder.empty())
            SearchFolderFiles(folder, title, titleLettersOnly, artist, artistLettersOnly, list, false);
        // Must follow the scan of the song's folder. Added earlier at 90, the .lrc would keep that
        // score even if the scan rated its name 100.
        AddSibling(list, songPath, L".lrc", kSiblingLrcScore);
        AddSibling(list, songPath, L".txt", kSiblingTxtScore);
    }
    std::wstring download = DownloadFolder();
    if (!download.empty())
        SearchFolderFiles(download, title, titleLettersOnly, artist, artistLettersOnly, list, true);
    for (size_t n = m_folders.size(); n-- > 0;)
        SearchFolderFiles(m_folders[n].folder, title, titleLettersOnly, artist, artistLettersOnly, list,
                          m_folders[n].includeSubfolders != 0);
}

// Succeeds for any existing file, even if it holds no lyrics, so callers look at the list and not
// at the result.
int ListEmbeddedLyrics(std::wstring_view songPath, CLyricsItemList& list, bool skipEmpty) {
    std::wstring path(songPath);
    if (path.empty() || !FileExists(path.c_str()))
        return RC_NOT_FOUND;
    {
        // Only reading: a tag that breaks off still lists the frames before the break.
        CID3v2IF tag;
        tag.Open(path.c_str(), false, false);
        ID3v2LyricsInfo info;
        tag.GetLyrics(info);
        list.AddId3v2Items(info, skipEmpty);
    }
    // The ID3v2 reader is destroyed at the end of its block, before the same file is read again.
    // With skipEmpty, a Lyrics3v2 tag under 10 bytes is treated as empty.
    CTextBufA lyrics3v2;
    if (ReadLyrics3v2Tag(path.c_str(), lyrics3v2) == RC_SUCCEED &&
        (!skipEmpty || lyrics3v2.Length() >= kMinLyrics3v2Bytes))
        list.AddLyrics3v2Item();
    return RC_SUCCEED;
}

void SearchFolderFiles(std::wstring_view folder, std::wstring_view title, bool titleLettersOnly,
                       std::wstring_view artist, bool artistLettersOnly, CLyricsItemList& list,
                       bool recurse) {
    std::wstring base(folder);
    AddBackslashStr(base);
    // Subfolders are collected first and searched after the block below has destroyed its find
    // object. However deep the tree, one such object exists at a time, and a folder's own files
    // are listed before those of its subfolders.
    std::vector<std::wstring> subfolders;
    {
        CTSFileFind find;
        if (!find.FindFirst(base.c_str(), L"*.*"))
            return;
        while (find.FindNext()) {
            const wchar_t* name = find.Name();
            if (find.IsFolder()) {
                // Junctions and symbolic links are not followed, because one that leads back to a
                // parent folder would make the recursion endless.
                if (recurse && !(find.data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    subfolders.push_back(base + name);
                continue;
            }
            int type = GetLyricsFileType(name);
            // SNC files have a parser but are not offered as candidates here.
            if (type != kFileTypeSrt && type != kFileTypeTxt && type != kFileTypeLrc)
                continue;
            int score = GetFileMatchScore(name, title, titleLettersOnly, artist, artistLettersOnly);
            // A score of 10 is dropped and 11 is kept, which keeps files with hardly any likeness
            // out of the list.
            if (score > kFolderFileMinScore)
                AddScored(list, base + name, float(score));
        }
    }
    for (const std::wstring& subfolder : subfolders)
        SearchFolderFiles(subfolder, title, titleLettersOnly, artist, artistLettersOnly, list, true);
}

void SplitArtistTitle(std::wstring& title, bool& titleLettersOnly, std::wstring& artist,
                      bool& artistLettersOnly, std::wstring_view name) {
    std::wstring text(name);
    StripMediaExtension(text);
    // Both views point into text, so it must not change from here on. Without a separator the
    // whole name is the title and the artist stays empty.
    std::wstring_view artistPart, titlePart = text;
    size_t position = 0, length = 0;
    if (FindArtistTitleSeparator(text, position, length)) {
        // The artist is cut first, because position counts from the start of the whole name. For
        // "Artist - Song" with the separator at 6 and 3 long, this leaves "Artist" and "Song".
        artistPart = titlePart.substr(0, position);
        titlePart.remove_prefix(position + length);
    }
    title = NormalizeTitle(titlePart, false);
    artist = NormalizeTitle(artistPart, false);
    // Tested on the normalised texts, since those are what the file names are compared with.
    titleLettersOnly = HasSignificantChars(title);
    artistLettersOnly = HasSignificantChars(artist);
}
