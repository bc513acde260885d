// The ID3v2 tag parser on any bytes: header, extended header, frames and unsynchronisation stay
// inside the bytes and give only their documented codes; a tag that may be written back keeps its
// frames when laid out again and read back; the search for a tag finds the same place however the file
// is cut into blocks.

#include "lyrics/tags/id3v2/tag_parser.h"
#include "lyrics/tags/id3v2/tag_writer.h"
#include "lyrics/tags/id3v2/text.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// What a frame that was read keeps through writing; v2.4 opaque frames may gain the unsynchronisation
// bit that the tag header no longer carries.
bool SameFrame(int major, const CID3v2Frame& a, const CID3v2Frame& b) {
    if (a.id != b.id || a.data != b.data || a.IsOpaque() != b.IsOpaque())
        return false;
    if (a.IsOpaque()) {
        const uint16_t unsynchronised = major == 4 ? 0x0002 : 0;
        return (a.rawFlags | unsynchronised) == (b.rawFlags | unsynchronised);
    }
    const Id3v2FrameFlags &f = a.flags, &g = b.flags;
    return f.tagAlterPreservation == g.tagAlterPreservation &&
           f.fileAlterPreservation == g.fileAlterPreservation && f.readOnly == g.readOnly &&
           f.grouping == g.grouping && (!f.grouping || a.groupId == b.groupId);
}

void CheckRewrite(const Id3v2TagContents& tag) {
    const int major = tag.header.Major();
    Bytes frames, image;
    Check(WriteId3v2Frames(tag.header, tag.frames, frames) == 0);
    Check(BuildId3v2Tag(tag.header, tag.extended, frames, tag.header.TagSize(), image) == 0);
    Id3v2TagContents again;
    int32_t counter = 0;
    Check(ParseId3v2Tag(image, again, counter) == 0 && !again.unparsedBytes && !again.truncated);
    Check(again.header.Major() == major && !(again.header.Flags() & kTagUnsynchronised));
    Check(again.extended.present == tag.extended.present && again.extended.update == tag.extended.update &&
          again.extended.restricted == tag.extended.restricted &&
          (!tag.extended.restricted || again.extended.restrictions == tag.extended.restrictions));
    Check(again.frames.size() == tag.frames.size());
    for (size_t i = 0; i < tag.frames.size(); ++i)
        Check(SameFrame(major, *tag.frames[i], *again.frames[i]));
}

// Text frames name their encoding in the first byte; reading the string stays inside the body.
void CheckText(const CID3v2Frame& frame) {
    if ((frame.id >> 24) != 'T' || frame.IsOpaque() || frame.data.empty() || frame.data[0] > kId3TextUtf8)
        return;
    ByteSpan rest = ByteSpan(frame.data).subspan(1);
    std::wstring text;
    bool terminated = false;
    size_t used =
        frame.data[0] == kId3TextLatin ? 0 : ReadEncodedText(text, frame.data[0], rest, &terminated);
    std::string latin;
    if (frame.data[0] == kId3TextLatin)
        used = ReadLatinText(latin, rest, &terminated);
    Check(used <= rest.size() && (rest.empty() || used > 0) && text.size() <= rest.size());
}

// Fed in blocks of every size from 1 to 16, the search gives what it gives on the whole.
void CheckSearch(ByteSpan bytes) {
    Id3HeaderSearch whole;
    Id3HeaderSearch::Step expected = whole.Feed(bytes);
    for (size_t block = 1; block <= 16; ++block) {
        Id3HeaderSearch search;
        Id3HeaderSearch::Step step = Id3HeaderSearch::Step::NotFound;
        for (size_t at = 0; at < bytes.size(); at += block) {
            step = search.Feed(bytes.subspan(at, std::min(block, bytes.size() - at)));
            if (step != Id3HeaderSearch::Step::More)
                break;
        }
        if (bytes.empty())
            step = search.Feed({});
        Check(step == expected &&
              (step != Id3HeaderSearch::Step::Found || search.Position() == whole.Position()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteSpan bytes(data, size);
    Id3v2TagContents tag;
    int32_t counter = 0;
    int rc = ParseId3v2Tag(bytes, tag, counter);
    Check(rc == 0 || rc == 36 || rc == 71 || rc == 72);
    Check(counter == int32_t(tag.frames.size()));
    for (size_t i = 0; i < tag.frames.size(); ++i) {
        Check(tag.frames[i]->index == int32_t(i) && tag.frames[i]->data.size() <= size);
        CheckText(*tag.frames[i]);
    }
    if (rc == 0) {
        Check(tag.frameAreaOffset <= size || tag.truncated);
        if (!tag.unparsedBytes && !tag.truncated)
            CheckRewrite(tag);
    }
    CheckSearch(bytes);
    return 0;
}
