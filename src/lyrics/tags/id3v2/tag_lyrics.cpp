/*
 * Lists, replaces and removes the lyrics frames in the tag's frame list. Listing and searching
 * both ask IsListed, so a synchronised frame that is not shown to the caller is not picked for
 * overwriting or removal by language either. The templates hold the logic common to SYLT and USLT,
 * with the parser and record types making the difference. Records point back to their frames by
 * index, and their status tells SaveLyricsFrames what to do with them.
 */
#include "base/result_codes.h"
#include "base/strings.h"
#include "lyrics/tags/id3v2/tag_frames.h"

#include <algorithm>

namespace {

// The lyrics frames that listing shows and writing may replace.
bool IsListed(const ID3v2SyltRecord& record) {
    return record.IsTimedLyrics();
}
// Lets the templates ask the same question of both record types; overloading picks the answer.
bool IsListed(const ID3v2UsltRecord&) {
    return true;
}

// The frame read with that index, else the first one in the language; both listed frames.
template <class Parser, class Record>
Id3v2FrameList::iterator FindLyricsFrame(Id3v2FrameList& frames, uint32_t id, int32_t index,
                                         std::string_view language) {
    // Decoding the header is enough, as language, content type and time format all stand before
    // the texts. Frames with an unreadable header are passed over.
    auto find = [&](auto match) {
        return std::find_if(frames.begin(), frames.end(), [&](const std::unique_ptr<CID3v2Frame>& frame) {
            Record header;
            return frame->id == id && Parser().DecodeHeader(*frame, header) == RC_SUCCEED &&
                   IsListed(header) && match(*frame, header);
        });
    };
    auto it = frames.end();
    // A record not read from a frame has index -1 and goes straight to the search by language.
    if (index >= 0)
        it = find([index](const CID3v2Frame& frame, const Record&) { return frame.index == index; });
    // Also reached when the indexed frame is gone or not listed: a record with index 5 and
    // language "eng", whose frame 5 was removed, gets the first listed "eng" frame.
    if (it == frames.end())
        it = find(
            [language](const CID3v2Frame&, const Record& header) { return header.language == language; });
    return it;
}

template <class Parser, class Record>
int SetLyricsFrame(Id3v2FrameList& frames, uint32_t id, const Record& record) {
    auto it = FindLyricsFrame<Parser, Record>(frames, id, record.frameIndex, FrameLanguage(record.language));
    // A new frame is built outside the list and joins it only once Encode has succeeded, so a
    // refused record does not leave an empty frame behind.
    CID3v2Frame added(id, Bytes());
    CID3v2Frame& frame = it == frames.end() ? added : **it;
    if (int rc = Parser().Encode(record, frame))
        return rc;
    // The list has not changed since the search, so comparing with its end still tells whether a
    // frame was found.
    if (it == frames.end())
        frames.push_back(std::make_unique<CID3v2Frame>(std::move(added)));
    return RC_SUCCEED;
}

template <class Parser, class Record>
int RemoveLyricsFrame(Id3v2FrameList& frames, uint32_t id, std::string_view language) {
    // Index -1 turns off the search by index, leaving the language as the only criterion.
    auto it = FindLyricsFrame<Parser, Record>(frames, id, -1, language);
    if (it == frames.end())
        return RC_NOT_FOUND;
    frames.erase(it);
    return RC_SUCCEED;
}

} // namespace

bool IsLyricsUserTextDescription(std::wstring_view description) {
    return ToLowerStr(description) == L"lyrics";
}

void ID3v2LyricsInfo::Clear() {
    sylt.clear();
    uslt.clear();
    nonStandard = {};
}

int CID3v2IF::ListLyrics(ID3v2LyricsInfo& info, bool headersOnly) {
    // Emptied first, so the lists hold this tag's frames alone, and nonStandard stays empty when
    // there is no such user text.
    info.Clear();
    const uint32_t syltId = VersionedId("SLT", "SYLT"), usltId = VersionedId("ULT", "USLT");
    CID3v2FrameParserSynLyrics syltParser;
    CID3v2FrameParserUnsynLyrics usltParser;
    for (const auto& frame : m_tag.frames) {
        if (frame->id == syltId) {
            ID3v2SyltRecord record;
            int rc =
                headersOnly ? syltParser.DecodeHeader(*frame, record) : syltParser.Decode(*frame, record);
            // A frame that decodes well is still left out if it holds other content than lyrics or
            // is timed in MPEG frames.
            if (rc == RC_SUCCEED && IsListed(record))
                info.sylt.push_back(std::move(record));
        } else if (frame->id == usltId) {
            ID3v2UsltRecord record;
            int rc =
                headersOnly ? usltParser.DecodeHeader(*frame, record) : usltParser.Decode(*frame, record);
            if (rc == RC_SUCCEED)
                info.uslt.push_back(std::move(record));
        }
    }
    auto it = FindUserText(kLyricsUserTextDescription);
    if (it != m_tag.frames.end())
        CID3v2FrameParserTextUserDefined().Decode(**it, info.nonStandard);
    return RC_SUCCEED;
}

int CID3v2IF::GetLyrics(ID3v2LyricsInfo& info) {
    return ListLyrics(info, false);
}

int CID3v2IF::GetLyricsHeaders(ID3v2LyricsInfo& info) {
    return ListLyrics(info, true);
}

int CID3v2IF::SaveLyricsFrames(const ID3v2LyricsInfo& info) {
    auto save = [this](const auto& records, uint32_t id, auto set) {
        for (const auto& record : records) {
            int rc = RC_SUCCEED;
            // A removed record with index -1 has no frame to remove, so nothing is done for it.
            if (record.status == kFrameRemoved && record.frameIndex >= 0) {
                // Searches by index only. FindLyricsFrame would fall back to the language and
                // could take another frame in place of one already gone.
                auto it = std::find_if(m_tag.frames.begin(), m_tag.frames.end(),
                                       [&](const std::unique_ptr<CID3v2Frame>& frame) {
                                           return frame->id == id && frame->index == record.frameIndex;
                                       });
                if (it == m_tag.frames.end())
                    return int(RC_NOT_FOUND);
                // The index is stored in the frame and is not its place in the list, so erasing
                // one leaves the indexes of later records valid.
                m_tag.frames.erase(it);
            } else if (record.status == kFrameNew || record.status == kFrameChanged) {
                rc = (this->*set)(record);
            }
            if (rc)
                return rc;
        }
        return int(RC_SUCCEED);
    };
    // An error here leaves the USLT records untouched. Changes made before the error stay in the
    // frame list, though not in the file until Commit.
    if (int rc = save(info.sylt, VersionedId("SLT", "SYLT"), &CID3v2IF::SetSyltFrame))
        return rc;
    return save(info.uslt, VersionedId("ULT", "USLT"), &CID3v2IF::SetUsltFrame);
}

int CID3v2IF::SetSyltFrame(const ID3v2SyltRecord& record) {
    return SetLyricsFrame<CID3v2FrameParserSynLyrics>(m_tag.frames, VersionedId("SLT", "SYLT"), record);
}

int CID3v2IF::SetUsltFrame(const ID3v2UsltRecord& record) {
    return SetLyricsFrame<CID3v2FrameParserUnsynLyrics>(m_tag.frames, VersionedId("ULT", "USLT"), record);
}

int CID3v2IF::RemoveSyltFrame(std::string_view language) {
    // Both types are spelled out because no argument has the record type; the setters can have it
    // deduced from their record.
    return RemoveLyricsFrame<CID3v2FrameParserSynLyrics, ID3v2SyltRecord>(
        m_tag.frames, VersionedId("SLT", "SYLT"), language);
}

int CID3v2IF::RemoveUsltFrame(std::string_view language) {
    return RemoveLyricsFrame<CID3v2FrameParserUnsynLyrics, ID3v2UsltRecord>(
        m_tag.frames, VersionedId("ULT", "USLT"), language);
}
