// Opening a lyrics location into the document: lyrics files by extension, and the places inside the
// song (Lyrics3v2, the ID3v2 lyrics frames).

#include "base/result_codes.h"
#include "base/text_buf.h"
#include "base/utf.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_location.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/lyrics3v2.h"

#include <algorithm>

namespace {

constexpr wchar_t kEmptyEmbeddedLyrics[] =
    L"The embedded lyrics is empty, please click the \"search lyrics\" button to get lyrics.";

// Compares all bytes of the language, zero bytes too, and takes the first match when several
// records share one. The pointer points into records, so it is good only while that vector lives
// unchanged.
template <class Record>
const Record* FindByLanguage(const std::vector<Record>& records, const std::string& language) {
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const Record& record) { return record.language == language; });
    return found == records.end() ? nullptr : &*found;
}

} // namespace

// Loads by the kind of place, then records where the lyrics came from and takes the result as the
// saved state. The strings are taken by value because Reopen passes the document's own songPath
// and location, which change during the load.
int CTSData::OpenLocation(std::wstring song, int32_t songLengthMs, std::wstring where, bool force,
                          int index) {
    Clear();
    songLength = songLengthMs;
    const int kind = GetLocationKind(where);
    int rc;
    if (kind == kLocationLyrics3v2) {
        CTextBufA bytes;
        rc = ReadLyrics3v2Tag(song.c_str(), bytes);
        if (rc == RC_SUCCEED)
            rc = LoadLyrics3v2Text(bytes.View(), force, index);
    } else if (kind == kLocationSylt || kind == kLocationUslt || kind == kLocationLyricsFrame) {
        rc = LoadFromId3v2(kind, song, where, force, index);
    } else {
        rc = LoadLyricsFile(where, force, index);
    }
    // Recorded after a failed load too, so that Reopen can try the same place with another
    // encoding.
    songPath = std::move(song);
    location = std::move(where);
    locationKind = kind;
    DecodeEntities();
    // Comes after DecodeEntities, so that the decoding itself does not count as a change to be
    // saved.
    MarkSaved();
    // Save and SaveAs refuse to work while this is false, so a failed load cannot overwrite its
    // source.
    loaded = rc == RC_SUCCEED;
    return rc;
}

// Reads the same place again, usually to force another encoding; edits that were not saved are
// replaced by what is stored there.
int CTSData::Reopen(bool force, int index) {
    return OpenLocation(songPath, songLength, location, force, index);
}

int CTSData::LoadFromId3v2(int kind, const std::wstring& song, const std::wstring& where, bool force,
                           int index) {
    CID3v2IF tag;
    if (int rc = tag.Open(song.c_str(), false, false))
        return rc;
    ID3v2LyricsInfo info;
    tag.GetLyrics(info);
    // The tag can be closed here because everything below works on info alone.
    tag.Close();
    // The location names the wanted frame by its language; without a record in that language the
    // result is RC_NOT_FOUND, not some other frame.
    const std::string language = GetLocatorDescriptorA(where);
    if (kind == kLocationSylt) {
        const ID3v2SyltRecord* record = FindByLanguage(info.sylt, language);
        return record ? LoadFromSyltFrame(*record, force, index) : int(RC_NOT_FOUND);
    }
    if (kind == kLocationUslt) {
        const ID3v2UsltRecord* record = FindByLanguage(info.uslt, language);
        return record ? LoadFromId3v2Text(*record, force, index) : int(RC_NOT_FOUND);
    }
    const ID3v2UserTextPair& frame = info.nonStandard;
    const bool wide = frame.encoding != kId3TextLatin;
    // An empty value is reported with a text of its own, which the caller is told to fetch by
    // RC_LAST_ERROR_TEXT.
    if (frame.value.IsEmpty(frame.encoding)) {
        SetLastErrorText(kEmptyEmbeddedLyrics);
        return RC_LAST_ERROR_TEXT;
    }
    locationKind = kLocationLyricsFrame;
    fileType = kFileTypeLrc;
    std::string bytes;
    // The LRC loader takes bytes, so wide units are laid out as UTF-16 bytes and the wide flag
    // tells it so.
    if (wide)
        UnitsToUtf16Bytes(frame.value.wide, false, bytes);
    else
        bytes = frame.value.narrow;
    return LoadLrcText(bytes, fileEncoding, kFileTypeLrc, true, wide, force, index);
}

// Loads and decodes only: the song path, the loaded flag and the saved state are set by
// OpenLocation, not here.
int CTSData::OpenLyricsFile(std::wstring path, bool force, int index) {
    int rc = LoadLyricsFile(std::move(path), force, index);
    DecodeEntities();
    return rc;
}

// The document is cleared before the type is checked, so an unsupported extension leaves it empty.
int CTSData::LoadLyricsFile(std::wstring path, bool force, int index) {
    Clear();
    // ".txt" is read as LRC too: it may hold times, and its plain header lines are read there.
    const int type = GetLyricsFileType(path.c_str());
    if (type != kFileTypeTxt && type != kFileTypeLrc && type != kFileTypeSrt)
        return RC_FILE_NOT_SUPPORTED;
    location = std::move(path);
    fileType = type;
    if (force)
        SetEncodingByIndex(tags, index);
    // The parser and fileType may differ: a ".txt" file goes through the LRC parser but keeps
    // kFileTypeTxt, which later decides how it is saved.
    auto parser = CreateLyricsParser(type == kFileTypeSrt ? kFileTypeSrt : kFileTypeLrc, *this);
    int rc = parser->Load(force);
    // A ".srt" file that does not parse as SRT gets a second try as LRC. The forced index is set
    // again so that this try starts from the caller's encoding, whatever the first one left in the
    // tags.
    if (rc != RC_SUCCEED && type == kFileTypeSrt) {
        if (force)
            SetEncodingByIndex(tags, index);
        parser = CreateLyricsParser(kFileTypeLrc, *this);
        rc = parser->Load(force);
    }
    // Both values come from the parser that ran last, on failure as well.
    fileEncoding = parser->GetFileEncoding();
    timingLevel = parser->GetTimingLevel();
    return rc;
}

int CTSData::LoadLrcText(std::string_view bytes, int& fileEncodingOut, int type, bool clamp, bool wide,
                         bool force, int index) {
    if (type != kFileTypeLrc)
        return RC_FAILED;
    if (force)
        SetEncodingByIndex(tags, index);
    CLrcParser parser(*this);
    int rc = parser.LoadFromMemory(force, bytes, clamp, wide);
    fileEncodingOut = parser.GetFileEncoding();
    return rc;
}

int CTSData::LoadLyrics3v2Text(std::string_view bytes, bool force, int index) {
    Clear();
    // Checked before parsing, so an empty tag gives the message for the user and not a parser's
    // error code.
    if (bytes.empty()) {
        SetLastErrorText(kEmptyEmbeddedLyrics);
        return RC_LAST_ERROR_TEXT;
    }
    locationKind = kLocationLyrics3v2;
    fileType = kFileTypeLrc;
    return LoadLrcText(bytes, fileEncoding, kFileTypeLrc, true, false, force, index);
}
