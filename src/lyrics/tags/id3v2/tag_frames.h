#pragma once

// The frame list of a tag and its typed frames: the text information fields, the comment, the user URL
// and user texts, the lyrics and the pictures. Frames that an operation does not name stay as they
// were, bytes and flags.

#include "lyrics/tags/id3v2/lyrics_info.h"
#include "lyrics/tags/id3v2/picture_frame.h"
#include "lyrics/tags/id3v2/tag.h"
#include "lyrics/tags/id3v2/text_frames.h"

#include <array>
#include <optional>

// The text fields, in the order of GetTextFrames and SetTextFrames.
enum ID3v2TextField {
    kTextArtist,
    kTextTitle,
    kTextAlbum,
    kTextTrack,
    kTextYear,
    kTextGenre,
    kTextComposer,
    kTextEncodedBy,
    kTextCopyright,
    kTextOriginalArtist,
    kTextPublisher,
    kTextBeatsPerMinute,
    kTextFieldCount
};

using ID3v2TextFields = std::array<std::wstring, kTextFieldCount>;
using ID3v2TextFieldValues = std::array<std::optional<std::wstring>, kTextFieldCount>;

class CID3v2IF : public CID3v2 {
public:
    // The id of the tag's version: the 3-character v2.2 one or the 4-character one.
    uint32_t VersionedId(const char* v22, const char* v23) const;
    uint32_t TextFieldId(int field) const;

    const Id3v2FrameList& Frames() const { return m_tag.frames; }
    void AddFrame(std::unique_ptr<CID3v2Frame> frame);
    // The first frame with the id, or null.
    CID3v2Frame* FindFrame(uint32_t id);
    // Removes the first frame with the id, or the one read with that index; 13 when there is none.
    int RemoveFrame(uint32_t id);
    int RemoveFrameByIndex(int32_t index);

    // Every USLT frame, every SYLT frame of lyrics timed in milliseconds, and the first user text frame
    // described "LYRICS" in any case, decoded into `info` (emptied first). Frames that cannot be read
    // are passed over. 0.
    virtual int GetLyrics(ID3v2LyricsInfo& info);
    // The same list with only the frames' headers (language, encoding, descriptor): no entries or text.
    virtual int GetLyricsHeaders(ID3v2LyricsInfo& info);
    // For every SYLT record, then every USLT record: a removed one with a frame index removes that
    // frame, a new or changed one is written (SetSyltFrame, SetUsltFrame). The first error stops.
    virtual int SaveLyricsFrames(const ID3v2LyricsInfo& info);
    // Replaces the body of the record's frame (by its index), else of the first lyrics frame in the
    // record's language, else of a new frame. SYLT frames that GetLyrics does not list are never
    // replaced. 0, or 72 for a record of an unknown encoding.
    int SetSyltFrame(const ID3v2SyltRecord& record);
    int SetUsltFrame(const ID3v2UsltRecord& record);
    // Remove the first lyrics frame in that language (as SetSyltFrame and SetUsltFrame find it); 13 when
    // there is none.
    int RemoveSyltFrame(std::string_view language);
    int RemoveUsltFrame(std::string_view language);

    // Appends every decodable picture frame to `pictures`; the others are logged and passed over. 0.
    int GetPictures(ID3v2Pictures& pictures);

    // Each field from the frames with its id (the last of several wins; the year falls back to TYER, TOR
    // in v2.2); the comment of the first comment frame without description (else of the first one);
    // the URL of the first user URL frame. Frames that cannot be read are passed over. 0.
    virtual int GetTextFrames(ID3v2TextFields& fields, std::wstring& comment, std::wstring& url);
    // For each value given: a non-empty one replaces the text of the first frame with its id, or adds a
    // frame; an empty one removes that frame. The comment goes into the first comment frame without
    // description (a new one has language 00 00 00); the URL into the first user URL frame (8-bit, no
    // description); an empty URL removes its frame, an empty comment only an empty 8-bit comment frame
    // without description. 0.
    virtual int SetTextFrames(const ID3v2TextFieldValues& fields, const std::optional<std::wstring>& comment,
                              const std::optional<std::wstring>& url);

    // The user text frame whose description equals the given one exactly ("LYRICS" in any case): its
    // value is replaced, its description kept, or a frame added. Written wide when either text is not
    // plain ASCII.
    int SetUserTextFrame(std::wstring_view description, std::wstring_view value);
    // 13 when there is no such frame.
    int RemoveUserTextFrame(std::wstring_view description);

private:
    // The first frame with the id for which `match` holds, or the end.
    template <class Match>
    Id3v2FrameList::iterator FindFrameIf(uint32_t id, Match match);
    Id3v2FrameList::iterator FindUntitledComment();
    Id3v2FrameList::iterator FindUserText(std::wstring_view description);
    int ListLyrics(ID3v2LyricsInfo& info, bool headersOnly);
    int SetComment(const std::wstring& comment);
    int SetUrl(const std::wstring& url);
};
