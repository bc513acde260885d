/*
 * Gives typed access to the frame list that the base class reads and commits; everything here
 * changes memory only, until Commit is called. Getters decode the frames they find. Setters look
 * for a frame to reuse, append an empty one if there is none, and let the frame's parser encode
 * the new body into it. Ids are chosen by the tag's version at each call, so the same code serves
 * the 3-character and the 4-character ids.
 */
#include "lyrics/tags/id3v2/tag_frames.h"

#include "base/encoding.h"
#include "base/result_codes.h"

#include <algorithm>

namespace {

// v2.2 and v2.3/2.4 ids of the text fields, in field order.
const char* const kTextFieldIds[kTextFieldCount][2] = {
    {"TP1", "TPE1"}, {"TT2", "TIT2"}, {"TAL", "TALB"}, {"TRK", "TRCK"}, {"TRD", "TDRC"}, {"TCO", "TCON"},
    {"TCM", "TCOM"}, {"TEN", "TENC"}, {"TCR", "TCOP"}, {"TOA", "TOPE"}, {"TPB", "TPUB"}, {"TBP", "TBPM"},
};

} // namespace

uint32_t CID3v2IF::VersionedId(const char* v22, const char* v23) const {
    return MakeFrameId(MajorVersion() == 2 ? v22 : v23);
}

// kTextYear gives "TRD" in a v2.2 tag and "TDRC" in any other. A field outside the table gives 0
// instead of reading past it.
uint32_t CID3v2IF::TextFieldId(int field) const {
    return field >= 0 && field < kTextFieldCount
               ? VersionedId(kTextFieldIds[field][0], kTextFieldIds[field][1])
               : 0;
}

void CID3v2IF::AddFrame(std::unique_ptr<CID3v2Frame> frame) {
    m_tag.frames.push_back(std::move(frame));
}

template <class Match>
Id3v2FrameList::iterator CID3v2IF::FindFrameIf(uint32_t id, Match match) {
    // The id is tested first, so match decodes only frames of its own kind. The iterator returned
    // is good only until a frame is added or removed.
    return std::find_if(
        m_tag.frames.begin(), m_tag.frames.end(),
        [&](const std::unique_ptr<CID3v2Frame>& frame) { return frame->id == id && match(*frame); });
}

CID3v2Frame* CID3v2IF::FindFrame(uint32_t id) {
    auto it = FindFrameIf(id, [](const CID3v2Frame&) { return true; });
    return it == m_tag.frames.end() ? nullptr : it->get();
}

int CID3v2IF::RemoveFrame(uint32_t id) {
    auto it = FindFrameIf(id, [](const CID3v2Frame&) { return true; });
    if (it == m_tag.frames.end())
        return RC_NOT_FOUND;
    m_tag.frames.erase(it);
    return RC_SUCCEED;
}

int CID3v2IF::RemoveFrameByIndex(int32_t index) {
    auto it =
        std::find_if(m_tag.frames.begin(), m_tag.frames.end(),
                     [index](const std::unique_ptr<CID3v2Frame>& frame) { return frame->index == index; });
    if (it == m_tag.frames.end())
        return RC_NOT_FOUND;
    m_tag.frames.erase(it);
    return RC_SUCCEED;
}

// A comment frame that cannot be decoded is no match, so SetComment does not pick it for
// overwriting.
Id3v2FrameList::iterator CID3v2IF::FindUntitledComment() {
    return FindFrameIf(VersionedId("COM", "COMM"), [](const CID3v2Frame& frame) {
        ID3v2Comment comment;
        return CID3v2FrameParserComment().Decode(frame, comment) == RC_SUCCEED && comment.description.empty();
    });
}

Id3v2FrameList::iterator CID3v2IF::FindUserText(std::wstring_view description) {
    // Decided once for the wanted description: "lyrics" also finds a frame described "LYRICS",
    // while "mood" does not find "MOOD".
    bool lyrics = IsLyricsUserTextDescription(description);
    return FindFrameIf(VersionedId("TXX", "TXXX"), [description, lyrics](const CID3v2Frame& frame) {
        ID3v2UserText text;
        return CID3v2FrameParserTextUserDefined().Decode(frame, text) == RC_SUCCEED &&
               (text.description == description || (lyrics && IsLyricsUserTextDescription(text.description)));
    });
}

int CID3v2IF::GetTextFrames(ID3v2TextFields& fields, std::wstring& comment, std::wstring& url) {
    CID3v2FrameParserText textParser;
    // Has no early exit, so a later decodable frame overwrites an earlier one. out is left alone
    // when nothing decodes, which is why the callers clear it or test it for empty first.
    auto readText = [&](uint32_t id, std::wstring& out) {
        for (const auto& frame : m_tag.frames) {
            ID3v2TextInfo info;
            if (frame->id == id && textParser.Decode(*frame, info) == RC_SUCCEED)
                out = std::move(info.text);
        }
    };
    for (int field = 0; field < kTextFieldCount; ++field) {
        fields[size_t(field)].clear();
        readText(TextFieldId(field), fields[size_t(field)]);
    }
    // Only an empty result is filled in: a v2.3 tag with both TDRC and TYER gives the TDRC text.
    if (fields[kTextYear].empty())
        readText(VersionedId("TOR", "TYER"), fields[kTextYear]);

    comment.clear();
    auto it = FindUntitledComment();
    // This fallback matches by id alone, so the frame it finds may be unreadable; hence the result
    // of Decode is checked again below.
    if (it == m_tag.frames.end())
        it = FindFrameIf(VersionedId("COM", "COMM"), [](const CID3v2Frame&) { return true; });
    ID3v2Comment record;
    if (it != m_tag.frames.end() && CID3v2FrameParserComment().Decode(**it, record) == RC_SUCCEED)
        comment = std::move(record.text);

    url.clear();
    ID3v2UserUrl link;
    // Only the first frame is tried. If it cannot be decoded, url stays empty even when another
    // one follows.
    if (CID3v2Frame* frame = FindFrame(VersionedId("WXX", "WXXX"));
        frame && CID3v2FrameParserUserDefinedUrl().Decode(*frame, link) == RC_SUCCEED) {
        url = MultiByteToWideStr(link.url, kEncodingSystem);
    }
    return RC_SUCCEED;
}

int CID3v2IF::SetTextFrames(const ID3v2TextFieldValues& fields, const std::optional<std::wstring>& comment,
                            const std::optional<std::wstring>& url) {
    CID3v2FrameParserText textParser;
    for (int field = 0; field < kTextFieldCount; ++field) {
        const std::optional<std::wstring>& value = fields[size_t(field)];
        // No value and an empty value differ: the first leaves the frame alone, the second removes
        // it.
        if (!value)
            continue;
        uint32_t id = TextFieldId(field);
        if (value->empty()) {
            RemoveFrame(id);
            continue;
        }
        CID3v2Frame* frame = FindFrame(id);
        if (!frame) {
            AddFrame(std::make_unique<CID3v2Frame>(id, Bytes()));
            // AddFrame appends, so the new frame is the last one. The list holds pointers, so this
            // address stays good when the list grows.
            frame = m_tag.frames.back().get();
        }
        // The encoding is chosen for each value by itself, so fields of one tag may differ in it.
        textParser.Encode({ChooseId3TextEncoding(*value), *value}, *frame);
    }
    if (comment)
        SetComment(*comment);
    if (url)
        SetUrl(*url);
    return RC_SUCCEED;
}

int CID3v2IF::SetComment(const std::wstring& text) {
    // The text "Hello" in the song's comment survives a call with an empty text; the frame goes
    // only if it is empty itself.
    if (text.empty()) {
        // Only an empty comment goes: a caller without a comment must not wipe the one the song has.
        auto empty = FindFrameIf(VersionedId("COM", "COMM"), [](const CID3v2Frame& frame) {
            ID3v2Comment comment;
            return CID3v2FrameParserComment().Decode(frame, comment) == RC_SUCCEED &&
                   comment.encoding == kId3TextLatin && comment.description.empty() && comment.text.empty();
        });
        if (empty != m_tag.frames.end())
            m_tag.frames.erase(empty);
        return RC_SUCCEED;
    }
    auto it = FindUntitledComment();
    ID3v2Comment comment;
    if (it == m_tag.frames.end()) {
        AddFrame(std::make_unique<CID3v2Frame>(VersionedId("COM", "COMM"), Bytes()));
        // Adding to the list may invalidate iterators, so it is taken anew from the end.
        it = m_tag.frames.end() - 1;
    } else {
        // Loads the old record first, so that what is not set below, such as the language, is
        // written back as it was.
        CID3v2FrameParserComment().Decode(**it, comment);
    }
    comment.text = text;
    // The text alone can decide, because the description is empty both in a found frame and in a
    // new one.
    comment.encoding = ChooseId3TextEncoding(text);
    return CID3v2FrameParserComment().Encode(comment, **it);
}

int CID3v2IF::SetUrl(const std::wstring& url) {
    uint32_t id = VersionedId("WXX", "WXXX");
    if (url.empty()) {
        RemoveFrame(id);
        return RC_SUCCEED;
    }
    CID3v2Frame* frame = FindFrame(id);
    if (!frame) {
        AddFrame(std::make_unique<CID3v2Frame>(id, Bytes()));
        frame = m_tag.frames.back().get();
    }
    // Starts from a blank record and does not decode the existing frame, so only the URL is
    // carried into the new body.
    ID3v2UserUrl link;
    link.url = WideToMultiByteStr(url, kEncodingSystem);
    return CID3v2FrameParserUserDefinedUrl().Encode(link, *frame);
}

int CID3v2IF::SetUserTextFrame(std::wstring_view description, std::wstring_view value) {
    // Complete as it stands for a new frame. For a found one Decode replaces all of it.
    ID3v2UserText text{kId3TextLatin, std::wstring(description), std::wstring(value)};
    auto it = FindUserText(description);
    if (it == m_tag.frames.end()) {
        AddFrame(std::make_unique<CID3v2Frame>(VersionedId("TXX", "TXXX"), Bytes()));
        it = m_tag.frames.end() - 1;
    } else {
        CID3v2FrameParserTextUserDefined().Decode(**it, text);
        // Must follow Decode, which would otherwise put the old value back. The description stays
        // as decoded: setting "LYRICS" on a frame described "Lyrics" keeps "Lyrics".
        text.value = value;
    }
    // 8-bit text would turn either text's other characters into "?".
    bool wide = !IsAsciiW(text.description) || !IsAsciiW(text.value);
    // Both texts share one encoding, so a plain "LYRICS" is written as UTF-16 too when its value
    // has an accented letter.
    text.encoding = wide ? kId3TextUtf16 : kId3TextLatin;
    return CID3v2FrameParserTextUserDefined().Encode(text, **it);
}

int CID3v2IF::RemoveUserTextFrame(std::wstring_view description) {
    // The same search as in SetUserTextFrame, so any spelling of "lyrics" removes the frame that
    // setting would have changed.
    auto it = FindUserText(description);
    if (it == m_tag.frames.end())
        return RC_NOT_FOUND;
    m_tag.frames.erase(it);
    return RC_SUCCEED;
}
