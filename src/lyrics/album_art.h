#pragma once

// The cover pictures of the playing song: those of its ID3v2 tag, then picture files of its folder that
// belong to it by name. Pictures come back as their bytes; decoding and drawing them is the display's
// business, which also decides when to load.

#include "lyrics/playing_song.h"
#include "lyrics/tags/id3v2/picture_frame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A picture file larger than this is not read: no cover comes near it, and the player's process has
// little address space to spare.
constexpr uint64_t kMaxAlbumArtFileBytes = 32u << 20;

struct AlbumArtPicture {
    // The encoded picture, for the image decoder (which tells the formats by their first bytes).
    Bytes data;
    // As the tag gives it (a v2.2 tag names an image format, "PNG"), or the one a file's extension
    // names ("image/jpeg").
    std::string mimeType;
    // The tag's picture type (3 is the front cover); 0 for a file.
    uint8_t pictureType = 0;
    // The picture file; empty for a picture from the tag.
    std::wstring path;
};

class CCurMediaAlbumArt {
public:
    CCurMediaAlbumArt() = default;
    virtual ~CCurMediaAlbumArt() = default;
    CCurMediaAlbumArt(const CCurMediaAlbumArt&) = delete;
    CCurMediaAlbumArt& operator=(const CCurMediaAlbumArt&) = delete;

    // Forgets every picture; not loaded.
    void Reset();
    // Collects the song's pictures, tag pictures first. Loaded afterwards even when nothing was found, so
    // that the display does not look again until it resets. 0 when a picture was found, 13 when none.
    int Load(const PlayingSong& song);
    bool IsLoaded() const { return m_loaded; }
    // Tag pictures and picture files together; they are numbered in that order.
    int GetCount() const;
    // Picture number index. None when the index is out of range, or the picture has no bytes or its file
    // cannot be read (or is larger than kMaxAlbumArtFileBytes); it stays counted.
    std::optional<AlbumArtPicture> LoadPicture(int index) const;

private:
    ID3v2Pictures m_tagPictures;
    std::vector<std::wstring> m_pictureFiles;
    bool m_loaded = false;
};

// The name ends with ".jpg", ".gif", ".bmp" or ".png" after its last '.', in any case.
bool IsPictureFileName(std::wstring_view name);

// Adds the picture files of the song's folder that belong to it, in listing order: named like the
// album, like "artist - album" (the artist or the album alone when the other is empty, else the song
// file's own name), or "Folder", in any case. When none does and the folder holds fewer than 60 files,
// every picture file of it. Files reached through links are passed over, as they may lead out of the
// folder. False when the song file does not exist or its folder cannot be listed.
bool FindFolderPictures(const PlayingSong& song, std::vector<std::wstring>& list);
