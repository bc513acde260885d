#pragma once

// Where a song's lyrics are on this machine: the song-to-lyrics associations (every choice and every
// download is remembered), lyrics embedded in the song, files beside it, and a scored search of the
// download folder and the user's search folders.
//
// The associations live in "TLyrics.S2L" in the data folder. The map is shared with the download
// thread and guarded by a mutex that each holder waits for without a time limit; the search folders
// belong to the user-interface thread.

#include "base/thread.h"
#include "lyrics/lyrics_item.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct LyricsSearchFolder {
    uint32_t includeSubfolders = 0;
    std::wstring folder;
};

class CLyricsLocalSearch {
public:
    CLyricsLocalSearch() = default;
    virtual ~CLyricsLocalSearch() = default;
    CLyricsLocalSearch(const CLyricsLocalSearch&) = delete;
    CLyricsLocalSearch& operator=(const CLyricsLocalSearch&) = delete;

    // At start-up: the search folders from the settings, then the associations from the data folder
    // (ending with '\').
    void Load(std::wstring_view dataFolder);
    // At exit: saves changed search folders and associations not yet saved (removals), then forgets the
    // folders.
    void Close();

    size_t GetSearchFolderCount() const { return m_folders.size(); }
    // Null when n is out of range.
    const LyricsSearchFolder* GetSearchFolder(size_t n) const;
    // Case ignored.
    bool HasSearchFolder(std::wstring_view folder) const;
    // Updates the flag of a listed folder, or appends it.
    void AddSearchFolder(std::wstring_view folder, bool includeSubfolders);
    bool RemoveSearchFolder(size_t n);
    void LoadSearchFolders();
    // Only when the list changed since it was loaded or saved.
    void SaveSearchFolders();

    // Keys are songs' keys (MakeSongKey); they are normalised here. An empty location means that the
    // user wants no lyrics for the song.
    //
    // Stores the association and writes the file. False for an empty key, for a key or location
    // holding a line break, and when the song already has exactly that location.
    bool SetAssociation(std::wstring_view key, std::wstring_view location);
    // True when the key is mapped and its location usable (IsLocationUsable). A file path that is not
    // found is tried once more on the key's drive, for songs and lyrics moved together to a drive with
    // another letter; location then holds that path.
    bool GetAssociation(std::wstring_view key, std::wstring& location);
    bool HasAssociation(std::wstring_view songPath, std::wstring_view artistTitle);
    // Mapped, usable or not.
    bool HasAssociationKey(std::wstring_view key);
    bool IsAssociatedWithNone(std::wstring_view key);
    // True when an entry was removed. The file is written by the next save or by Close.
    bool RemoveAssociation(std::wstring_view key);
    // Imports the two older files, then reads "TLyrics.S2L"; writes it anew when anything was imported
    // or its version is old, and deletes the older files once that write succeeded.
    void LoadAssociationFile();
    // Replaces the file safely (a failed write keeps the old one) and logs a failure.
    bool SaveAssociationFile();
    std::wstring GetAssociationFilePath() const;

    // A location for the song (empty: the user wants none), or false.
    bool FindLyricsForSong(std::wstring_view songPath, std::wstring_view artist, std::wstring_view title,
                           std::wstring& location);
    // The candidates for the search dialog: embedded lyrics, then files found for the artist and title
    // of artistTitle ("artist - title"), else for the song file's name.
    void SearchCandidates(std::wstring_view songPath, std::wstring_view artistTitle, CLyricsItemList& list);
    // The song's own folder, its ".lrc" and ".txt" siblings, the download folder and the search folders.
    void SearchFolders(std::wstring_view songPath, std::wstring_view title, bool titleLettersOnly,
                       std::wstring_view artist, bool artistLettersOnly, CLyricsItemList& list);

private:
    bool Store(std::wstring key, std::wstring location);
    bool SaveLocked();
    bool ImportOlderFile(const std::wstring& path, bool wide);
    void SearchSplitName(std::wstring_view songPath, std::wstring_view name, CLyricsItemList& list);

    std::vector<LyricsSearchFolder> m_folders;
    bool m_foldersUnchanged = true;

    Mutex m_lock;
    std::map<std::wstring, std::wstring> m_associations;
    // Changes that the file does not hold yet.
    bool m_unsaved = false;
    std::wstring m_dataFolder;
};

// An empty location and a "song://" locator are always usable; a file path when the file exists.
bool IsLocationUsable(std::wstring_view location);

// Adds the song's embedded lyrics (skipEmpty passes over blocks too short to be lyrics). 13 when the
// song file does not exist, else 0.
int ListEmbeddedLyrics(std::wstring_view songPath, CLyricsItemList& list, bool skipEmpty);

// Adds every SRT, TXT and LRC file of the folder that scores above 10 for the song; recurse searches
// sub-folders too (not those reached through links, which may lead back up the tree).
void SearchFolderFiles(std::wstring_view folder, std::wstring_view title, bool titleLettersOnly,
                       std::wstring_view artist, bool artistLettersOnly, CLyricsItemList& list, bool recurse);

// Artist and title from "artist - title" (a media extension removed), each reduced to its significant
// characters with digits kept; a letters-only flag is set for a part that keeps a letter.
void SplitArtistTitle(std::wstring& title, bool& titleLettersOnly, std::wstring& artist,
                      bool& artistLettersOnly, std::wstring_view name);
