#include "lyrics/tags/lyrics3v2.h"

#include "base/encoding.h"
#include "base/paths.h"
#include "base/result_codes.h"
#include "base/text_buf.h"
#include "base/utf.h"
#include "base/web_text.h"
#include "lyrics/tags/genres.h"
#include "lyrics/tags/id3v1.h"
#include "lyrics/tags/lyrics3v2_block.h"
#include "lyrics/tags/media_file.h"

#include <cstring>

namespace {

// Where a file's tail stands: [contentEnd, end) is the ID3v1 record when there is one, and a block
// found lies at [blockAt, contentEnd).
struct TailPlace {
    int64_t fileSize = 0;
    int64_t contentEnd = 0;
    bool hasRecord = false;
    int64_t blockAt = -1;
};

// 0 with the block found; 39 without an end marker; 40 for a size or begin marker that do not match.
int LocateLyrics3v2(const CMediaFile& file, TailPlace& place) {
    if (int rc = file.Size(place.fileSize))
        return rc;
    place.contentEnd = place.fileSize;
    if (place.fileSize >= int64_t(kId3v1RecordSize)) {
        uint8_t tag[3];
        if (int rc = file.ReadAt(place.fileSize - int64_t(kId3v1RecordSize), tag, sizeof tag))
            return rc;
        place.hasRecord = std::memcmp(tag, "TAG", 3) == 0;
        if (place.hasRecord)
            place.contentEnd -= int64_t(kId3v1RecordSize);
    }
    if (place.contentEnd < int64_t(kLyrics3v2TrailerSize))
        return RC_NO_LYRICS3V2_TAG;
    uint8_t trailer[kLyrics3v2TrailerSize];
    if (int rc = file.ReadAt(place.contentEnd - int64_t(kLyrics3v2TrailerSize), trailer, sizeof trailer))
        return rc;
    uint64_t size;
    if (int rc = ReadLyrics3v2Trailer(trailer, size))
        return rc;
    int64_t blockAt = place.contentEnd - int64_t(kLyrics3v2TrailerSize) - int64_t(size);
    uint8_t begin[kLyrics3v2BeginSize];
    if (size < kLyrics3v2BeginSize || blockAt < 0)
        return RC_INVALID_LYRICS3V2;
    if (int rc = file.ReadAt(blockAt, begin, sizeof begin))
        return rc;
    if (!IsLyrics3v2Begin(begin))
        return RC_INVALID_LYRICS3V2;
    place.blockAt = blockAt;
    return RC_SUCCEED;
}

// Replaces the bytes from `at` to the end of the file with `tail`. Should any step fail, the old bytes
// go back, so that the file ends as it did.
int ReplaceFileEnd(CMediaFile& file, const TailPlace& place, int64_t at, ByteSpan tail) {
    Bytes old;
    if (int rc = file.ReadAt(at, size_t(place.fileSize - at), old))
        return rc;
    int rc = file.WriteAt(at, tail);
    if (rc == RC_SUCCEED)
        rc = file.Truncate(at + int64_t(tail.size()));
    if (rc == RC_SUCCEED)
        rc = file.Flush();
    if (rc != RC_SUCCEED && file.WriteAt(at, old) == RC_SUCCEED &&
        file.Truncate(place.fileSize) == RC_SUCCEED)
        file.Flush();
    return rc;
}

// The text as read back without a mark: in the encoding its tag names, else the system code page.
bool ReadsBackAs(const std::string& bytes, const std::wstring& text, LyricsHeaderReader readHeader) {
    if (!readHeader)
        return IsAsciiA(bytes) && IsAsciiW(text);
    LyricsHeaderInfo header;
    readHeader(bytes.data(), bytes.size(), header);
    int index =
        header.encodingName.empty() ? kEncodingSystem : GetEncodingIdByNameW(header.encodingName.c_str());
    if (index == kEncodingUtf16Le || index == kEncodingUtf16Be)
        return false;
    std::wstring back = index == kEncodingUtf8 ? Utf8ToWideStr(bytes) : MultiByteToWideStr(bytes, index);
    return back == text;
}

// The bytes to store: marked Unicode text becomes code-page text when that reads back the same, else
// UTF-8 with its mark; anything else stays as it is.
std::string ChooseStoredText(std::string_view lyrics, LyricsHeaderReader readHeader) {
    std::wstring text;
    if (lyrics.starts_with("\xEF\xBB\xBF"))
        text = Utf8ToWideStr(lyrics.substr(3));
    else if (lyrics.starts_with("\xFF\xFE"))
        Utf16BytesToUnits(lyrics.substr(2), false, text);
    else
        return std::string(lyrics);
    std::string narrow = WideToMultiByteStr(text, kEncodingSystem);
    if (MultiByteToWideStr(narrow, kEncodingSystem) == text && ReadsBackAs(narrow, text, readHeader))
        return narrow;
    return "\xEF\xBB\xBF" + WideToUtf8Str(text);
}

void MakeRecordFor(const wchar_t* path, const std::string& lyrics, LyricsHeaderReader readHeader,
                   uint8_t (&record)[kId3v1RecordSize]) {
    LyricsHeaderInfo header;
    if (readHeader)
        readHeader(lyrics.data(), lyrics.size(), header);
    if (header.title.empty()) {
        std::wstring artist, title;
        GetArtistTitleFromFileName(artist, title, GetFileName(path));
        header.artist = WideToMultiByteStr(artist, kEncodingSystem);
        header.title = WideToMultiByteStr(title, kEncodingSystem);
    }
    MakeId3v1Record(record, header.title, header.artist, header.album, "", "", 0, kGenreNone);
}

} // namespace

int ReadLyrics3v2Tag(const wchar_t* path, CTextBufA& out) {
    CMediaFile file;
    if (!file.Open(path, false))
        return RC_OPEN_FILE_FAILED;
    TailPlace place;
    if (int rc = LocateLyrics3v2(file, place))
        return rc;
    Bytes block;
    size_t fieldsSize = size_t(place.contentEnd - int64_t(kLyrics3v2TrailerSize) - place.blockAt);
    if (int rc = file.ReadAt(place.blockAt, fieldsSize, block))
        return rc;
    std::string lyrics;
    if (int rc = ParseLyrics3v2Fields(block, lyrics))
        return rc;
    // Two zero bytes follow, so that the value also reads as UTF-16 text.
    if (!out.Reserve(lyrics.size() + 1) || !out.AssignRange(lyrics.data(), lyrics.data() + lyrics.size()))
        return RC_INSUFFICIENT_BUFFER;
    out.Data()[lyrics.size() + 1] = 0;
    return RC_SUCCEED;
}

int WriteLyrics3v2Tag(const wchar_t* path, const char* bytes, int count, bool withTimeStamps,
                      LyricsHeaderReader readHeader) {
    std::string_view given(bytes, count < 0 ? std::strlen(bytes) : size_t(count));
    std::string lyrics = ChooseStoredText(given, readHeader);
    if (lyrics.size() > kLyrics3v2MaxLyrics)
        return RC_INSUFFICIENT_BUFFER;

    CMediaFile file;
    if (!file.Open(path, true)) {
        SetFileErrorText(nullptr);
        return RC_LAST_ERROR_TEXT;
    }
    TailPlace place;
    int rc = LocateLyrics3v2(file, place);
    if (rc != RC_SUCCEED && rc != RC_NO_LYRICS3V2_TAG)
        return rc;
    uint8_t record[kId3v1RecordSize];
    if (place.hasRecord) {
        if (int read = file.ReadAt(place.contentEnd, record, sizeof record))
            return read;
    } else {
        MakeRecordFor(path, lyrics, readHeader, record);
    }
    Bytes tail = BuildLyrics3v2Block(lyrics, withTimeStamps);
    AppendBytes(tail, record);
    return ReplaceFileEnd(file, place, place.blockAt >= 0 ? place.blockAt : place.contentEnd, tail);
}

int RemoveLyrics3v2Tag(const wchar_t* path) {
    CMediaFile file;
    if (!file.Open(path, true))
        return RC_OPEN_FILE_FAILED;
    TailPlace place;
    if (int rc = LocateLyrics3v2(file, place))
        return rc == RC_INVALID_LYRICS3V2 ? RC_NO_LYRICS3V2_TAG : rc;
    Bytes tail;
    if (place.hasRecord) {
        if (int rc = file.ReadAt(place.contentEnd, kId3v1RecordSize, tail))
            return rc;
    }
    return ReplaceFileEnd(file, place, place.blockAt, tail);
}
