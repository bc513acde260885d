// An MP3 file image opened for writing, its tag read, a frame set and the tag committed: written in place
// or with the audio moved, the bytes before and after the tag stay as they were, and the file reads
// again with the new frame. A commit that fails leaves the file as it was. The first byte chooses
// whether a missing tag is made and which frame is set.

#include "base/result_codes.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "stand_ins/memory_files.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>

namespace {

constexpr const wchar_t* kPath = L"song.mp3";

ByteSpan Outside(const Bytes& file, int64_t from, uint64_t size, bool after) {
    ByteSpan all(file);
    return after ? all.subspan(std::min<size_t>(all.size(), size_t(from) + size)) : all.first(size_t(from));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    g_memoryFiles.clear();
    const Bytes original(data + 1, data + size);
    g_memoryFiles[kPath] = original;

    CID3v2IF tag;
    int rc = tag.Open(kPath, true, switches & 1);
    Check(rc == 0 || rc == RC_NO_ID3V2_TAG || rc == RC_INSUFFICIENT_BUFFER || rc == RC_READ_FILE_FAILED ||
          rc == RC_UNSUPPORTED_ID3V2_VERSION || rc == RC_INVALID_ID3V2_FRAME);
    if (rc != 0)
        return 0;
    const int64_t position = tag.TagPosition();
    const uint64_t oldSize = tag.IsNewTag() ? 0 : tag.TagSize();
    const std::wstring value(L"fuzz value");
    if (switches & 2) {
        ID3v2UsltRecord lyrics;
        lyrics.text.wide = value;
        rc = tag.SetUsltFrame(lyrics);
    } else {
        rc = tag.SetUserTextFrame(L"fuzz", value);
    }
    Check(rc == 0);
    rc = tag.Commit();
    const Bytes& written = g_memoryFiles[kPath];
    if (rc != 0) {
        Check(written == original);
        return 0;
    }
    const int64_t newPosition = tag.TagPosition();
    Check(newPosition == position);
    Check(std::ranges::equal(Outside(original, position, oldSize, false),
                             Outside(written, newPosition, tag.TagSize(), false)));
    Check(std::ranges::equal(Outside(original, position, oldSize, true),
                             Outside(written, newPosition, tag.TagSize(), true)));
    tag.Close();

    CID3v2IF again;
    Check(again.Open(kPath, false, false) == 0);
    if (!(switches & 2)) {
        bool found = false;
        for (const auto& frame : again.Frames())
            found |= frame->id == MakeFrameId(again.MajorVersion() == 2 ? "TXX" : "TXXX");
        Check(found);
    }
    return 0;
}
