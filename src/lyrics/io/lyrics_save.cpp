// Saving the document: back to where it came from, to a new file, or into the song's tags.

#include "base/encoding.h"
#include "base/fmt_str.h"
#include "base/md5.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/formats/tag_header.h"
#include "lyrics/io/lyrics_header_info.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_parser.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/lyrics3v2.h"

#include <algorithm>
#include <climits>

namespace {

// The lyrics file carries a header: LRC ID tags or plain header lines.
bool FileHasHeader(const wchar_t* path) {
    CTextBufA bytes;
    // A file that cannot be read counts as one without a header.
    if (ReadLyricsFile(path, bytes) != RC_SUCCEED)
        return false;
    std::wstring title, artist, album, by, offset;
    CLyricsTagReader<wchar_t> reader;
    reader.SetTagTargets(&title, &artist, &album, &by, nullptr);
    reader.Read(bytes.View(), false, false, kEncodingSystem);
    // One non-empty value is enough. The offset has no target in the reader, so it is looked up
    // separately, and "[offset:0]" counts because its text is not empty.
    return !title.empty() || !artist.empty() || !album.empty() || !by.empty() ||
           !reader.GetEncodingName().empty() || reader.FindLrcTag(bytes.View(), "[offset:", offset);
}

int FileEncodingOfIndex(int index) {
    return index == kEncodingUtf8      ? kFileEncodingUtf8
           : index == kEncodingUtf16Le ? kFileEncodingUtf16Le
                                       : kFileEncodingCodePage;
}

} // namespace

// Sends the document back to its own place. Embedded lyrics are written anew as a whole; for a
// file, changed lyrics go through SaveAs, while changed tags alone go through UpdateTagsInFile,
// which leaves the rest of the bytes as they are.
int CTSData::Save() {
    if (!loaded)
        return RC_FAILED;
    if (!IsModified())
        return RC_SUCCEED;
    const int index = tags.encodingIndex;
    switch (locationKind) {
    case kLocationLyrics3v2: return SaveToLyrics3v2(fileEncoding, index);
    case kLocationSylt: return SaveToId3v2(fileEncoding, false, true, false, index);
    case kLocationUslt: return SaveToId3v2(fileEncoding, true, false, false, index);
    case kLocationLyricsFrame: return SaveToId3v2(fileEncoding, false, false, true, index);
    default: break;
    }
    if (IsContentModified()) {
        bool keepsLocation;
        return SaveAs(location.c_str(), fileEncoding, keepsLocation);
    }
    return UpdateTagsInFile() ? RC_SUCCEED : RC_FAILED;
}

// Writes the document to path in the format of its extension. keepsLocation tells the caller
// whether the document can live on in that file; if not, the file is only an export, and the
// document keeps its old location and its unsaved changes.
int CTSData::SaveAs(const wchar_t* path, int encoding, bool& keepsLocation) {
    // The formats and the timing levels below which the document can live in them.
    static constexpr struct {
        int type;
        // The comparison is strict: timed lyrics written to another ".txt" file have a level equal
        // to kTimingTimed, not below it, so the document does not move to that file.
        int keepsBelow;
    } kWriters[] = {
        {kFileTypeLrc, 3},
        {kFileTypeTxt, kTimingTimed},
        {kFileTypeSrt, 3},
        {kFileTypeSnc, 0},
    };
    // Set before the first return, so the caller finds a defined value on every path.
    keepsLocation = false;
    if (!loaded)
        return RC_NO_LYRICS_OPENED;
    // A copy: the path may be our own location, which a successful save replaces.
    const std::wstring target(path ? path : L"");
    const int type = GetLyricsFileType(target.c_str());
    // The document's own text file is kept from the plain writer below, which would drop the times
    // it may hold.
    if (type == kFileTypeTxt && locationKind == kLocationFile &&
        StrEqualNoCase(target.c_str(), location.c_str())) {
        keepsLocation = true;
        return SaveToOwnTextFile(encoding);
    }
    const auto* writer = std::find_if(std::begin(kWriters), std::end(kWriters),
                                      [type](const auto& w) { return w.type == type; });
    if (writer == std::end(kWriters))
        return RC_UNKNOWN_LYRICS_TYPE;
    auto parser = CreateLyricsParser(type, *this);
    int rc = parser->Save(target.c_str(), encoding);
    // Depends on the timing level alone and is set after a failed write too, so it means something
    // only together with the return code.
    keepsLocation = timingLevel < writer->keepsBelow;
    if (rc == RC_SUCCEED && keepsLocation) {
        // The document moves to the new file, and its type and encoding follow, so that the next
        // Save writes there in the same form.
        location = target;
        locationKind = kLocationFile;
        fileType = type;
        fileEncoding = parser->GetFileEncoding();
        MarkSaved();
    }
    return rc;
}

// Timed lyrics are written as LRC and others as plain text, while the type stays kFileTypeTxt. The
// header question must be answered before the write, since it reads the old file and compares with
// the old saved tags; the file is read only if no tag was changed.
int CTSData::SaveToOwnTextFile(int encoding) {
    // A text file of ours may hold LRC: written as plain text, its times would be lost. Its header
    // stays, and so do tags that were changed.
    const bool withHeader = !tags.IsEqual(GetSavedTags()) ||
                            tags.encodingName != GetSavedTags().encodingName ||
                            FileHasHeader(location.c_str());
    std::wstring text;
    if (timingLevel == kTimingTimed)
        FormatLrcText(*this, text, withHeader);
    else
        FormatPlainText(*this, text, withHeader);
    int written;
    if (int rc = WriteLyricsText(location.c_str(), text, encoding, tags.encodingIndex, true, written))
        return rc;
    fileType = kFileTypeTxt;
    // Records the encoding that the writer handed back, not the one asked for.
    fileEncoding = written;
    MarkSaved();
    return RC_SUCCEED;
}

// Rewrites only the header of the file. A failure at any step returns false with the document's
// encoding and saved state as they were, so the change is still pending.
bool CTSData::UpdateTagsInFile() {
    // SRT has no header: tags written into it would show as subtitles.
    const int type = GetLyricsFileType(location.c_str());
    if ((type != kFileTypeLrc && type != kFileTypeTxt) ||
        (timingLevel != kTimingUntimed && timingLevel != kTimingTimed))
        return false;
    const LyricsTags& saved = GetSavedTags();
    // Null tells the writer to leave a tag alone. If just the artist changed, the title is null; a
    // title that was cleared gives a pointer to an empty text, which is not null. The strings are
    // taken by reference because the pointers into them are used until the write is done.
    auto changed = [](const std::wstring& now, const std::wstring& before) {
        return now != before ? now.c_str() : nullptr;
    };
    const wchar_t* title = changed(tags.title, saved.title);
    const wchar_t* artist = changed(tags.artist, saved.artist);
    const wchar_t* album = changed(tags.album, saved.album);
    const wchar_t* by = changed(tags.by, saved.by);
    // Held in a local because offset points into it up to the write.
    const std::wstring offsetText = CFmtStr(L"%d", tags.offset).GetText();
    const wchar_t* offset = tags.offset != saved.offset ? offsetText.c_str() : nullptr;
    // A copy, as it may be replaced by "utf-8" below while the tags must not change before the
    // file has.
    std::wstring encodingName = tags.encodingName;
    bool newEncoding = encodingName != saved.encodingName || tags.encodingIndex != saved.encodingIndex;
    // A value that the file's code page cannot hold turns the file into UTF-8, rather than into "?".
    int index = newEncoding ? GetEncodingIdByNameW(encodingName.c_str()) : tags.encodingIndex;
    // The check is needed when the text will end up in a code page: either the new encoding is
    // one, or the file is in one and stays so. With a Western code page, a new title in Cyrillic
    // letters turns the whole file into UTF-8.
    if (FileEncodingOfIndex(index) == kFileEncodingCodePage &&
        (newEncoding || fileEncoding == kFileEncodingCodePage)) {
        // Null values belong to unchanged tags, which the file holds already. The offset is not
        // checked, being only digits and perhaps a minus sign.
        for (const wchar_t* value : {title, artist, album, by})
            if (value && !CodePageHolds(value, index)) {
                encodingName = L"utf-8";
                newEncoding = true;
                break;
            }
    }
    const wchar_t* encoding = newEncoding ? encodingName.c_str() : nullptr;
    CLyricsTagReader<wchar_t> writer;
    bool written =
        timingLevel == kTimingUntimed
            ? writer.WriteTextTagsToFile(location.c_str(), title, artist, album, encoding)
            : writer.WriteLrcTagsToFile(location.c_str(), title, artist, album, offset, encoding, by);
    if (!written)
        return false;
    // Taken over only once the file is written, so that the tags and fileEncoding keep describing
    // what is on disk.
    if (newEncoding) {
        SetEncodingByName(tags, encodingName);
        fileEncoding = FileEncodingOfIndex(tags.encodingIndex);
    }
    MarkSaved();
    return true;
}

// Puts the lyrics into the song as LRC, whatever the document's own type. UTF-8 and UTF-16 are
// kept as asked; a code page is used only if it holds the whole text, otherwise UTF-8.
int CTSData::SaveToLyrics3v2(int encoding, int index) {
    std::wstring text;
    FormatText(text, kFileTypeLrc, true);
    if (encoding != kFileEncodingUtf16Le && encoding != kFileEncodingUtf8)
        encoding = CodePageHolds(text, index) ? kFileEncodingCodePage : kFileEncodingUtf8;
    CTextBufA bytes;
    // The size test must come first, as the length is then cast to int.
    if (text.size() > size_t(INT_MAX) ||
        !EncodeTextToBuffer(bytes, text.c_str(), int(text.size()), encoding, index))
        return RC_INSUFFICIENT_BUFFER;
    // The tag writer gets ReadLyricsHeaderInfo as a callback, through which it can take the title,
    // artist and album from the encoded bytes.
    int rc =
        WriteLyrics3v2Tag(songPath.c_str(), bytes.CStr(), int(bytes.Length()), true, ReadLyricsHeaderInfo);
    // Lyrics that came from elsewhere still differ from their own source after this copy, so they
    // stay marked as changed.
    if (rc == RC_SUCCEED && locationKind == kLocationLyrics3v2)
        MarkSaved();
    return rc;
}

// Writes the chosen frames in one go: a step runs only while rc is RC_SUCCEED, and Commit comes
// once after all of them, so a frame that fails keeps the others from being committed. With no
// frame chosen the song is not even opened.
int CTSData::SaveToId3v2(int encoding, bool uslt, bool sylt, bool nonStandard, int index) {
    if (!uslt && !sylt && !nonStandard)
        return RC_SUCCEED;
    CID3v2IF tag;
    int rc = tag.Open(songPath.c_str(), true, true);
    if (rc == RC_SUCCEED && uslt) {
        ID3v2UsltRecord record;
        BuildUsltFrame(record, encoding, index);
        rc = tag.SetUsltFrame(record);
    }
    if (rc == RC_SUCCEED && sylt) {
        ID3v2SyltRecord record;
        BuildSyltFrame(record, encoding, index);
        rc = tag.SetSyltFrame(record);
    }
    if (rc == RC_SUCCEED && nonStandard) {
        std::wstring text;
        FormatText(text, kFileTypeLrc, true);
        // The text is handed over wide, so encoding and index have no effect on this frame.
        rc = tag.SetUserTextFrame(kLyricsUserTextDescription, text);
    }
    if (rc == RC_SUCCEED)
        rc = tag.Commit();
    // Reached after a failure too, so the tag is closed on every path that tried to open it.
    tag.Close();
    // Written into the frame it came from, the document holds nothing more than the song.
    if (rc == RC_SUCCEED &&
        ((locationKind == kLocationUslt && uslt) || (locationKind == kLocationSylt && sylt) ||
         (locationKind == kLocationLyricsFrame && nonStandard)))
        MarkSaved();
    return rc;
}

// Gives the digest of the stored lyrics, not of the text being edited. For Lyrics3v2 it covers the
// tag's text, for a file the file's MD5, and the ID3v2 frames have none. The buffer takes 32 hex
// digits and the closing zero.
int CTSData::GetLyricsDigest(wchar_t out[33]) const {
    // Emptied first, so the early error returns leave an empty string.
    out[0] = 0;
    switch (locationKind) {
    case kLocationLyrics3v2: {
        CTextBufA bytes;
        if (int rc = ReadLyrics3v2Tag(songPath.c_str(), bytes))
            return rc;
        CalcTextDigestHex(bytes.CStr(), bytes.Length(), out);
        return RC_SUCCEED;
    }
    case kLocationSylt:
    case kLocationUslt:
    case kLocationLyricsFrame: return RC_FAILED;
    default: GetFileMD5Hex(location.c_str(), out); return RC_SUCCEED;
    }
}
