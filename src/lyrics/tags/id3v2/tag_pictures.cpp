/*
 * Gathers the pictures of the parsed tag, decoding the frames that carry its version's picture id.
 */
#include "base/log.h"
#include "base/result_codes.h"
#include "lyrics/tags/id3v2/tag_frames.h"

int CID3v2IF::GetPictures(ID3v2Pictures& pictures) {
    const uint32_t id = VersionedId("PIC", "APIC");
    CID3v2FrameParserPic parser;
    for (const auto& frame : m_tag.frames) {
        if (frame->id != id)
            continue;
        ID3v2Picture picture;
        // A bad picture costs only itself: the loop goes on and the result stays RC_SUCCEED, even
        // with no picture found.
        if (int rc = parser.Decode(*frame, picture)) {
            TS_LOG(kLogError, L"Parse ID3v2 picture frame failed: %s", CErrorInfo(rc).GetErrorText());
            continue;
        }
        pictures.pictures.push_back(std::move(picture));
    }
    return RC_SUCCEED;
}
