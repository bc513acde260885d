// A file image's Lyrics3v2 block read, then lyrics written and the block removed: the audio before the
// block (or before the ID3v1 record when there is none) stays as it was, a record keeps its bytes, and
// the lyrics written read back. A refused write leaves the file as it was. The first byte is the length
// of the lyrics that follow it (ASCII, as the system code page stores them alike everywhere); the rest
// is the file.

#include "base/result_codes.h"
#include "base/text_buf.h"
#include "lyrics/tags/id3v1.h"
#include "lyrics/tags/lyrics3v2.h"
#include "lyrics/tags/lyrics3v2_block.h"
#include "stand_ins/memory_files.h"
#include "check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const wchar_t* kPath = L"Artist - Title.mp3";

bool HasRecord(const Bytes& file) {
    return file.size() >= kId3v1RecordSize &&
           std::memcmp(&file[file.size() - kId3v1RecordSize], "TAG", 3) == 0;
}

// Where the audio ends: at a whole block before the record, else at the record.
size_t AudioEnd(const Bytes& file) {
    size_t end = file.size() - (HasRecord(file) ? kId3v1RecordSize : 0);
    uint64_t size = 0;
    if (end < kLyrics3v2TrailerSize ||
        ReadLyrics3v2Trailer(ByteSpan(file).subspan(end - kLyrics3v2TrailerSize, kLyrics3v2TrailerSize),
                             size))
        return end;
    if (size < kLyrics3v2BeginSize || size > end - kLyrics3v2TrailerSize)
        return end;
    size_t at = end - kLyrics3v2TrailerSize - size_t(size);
    return IsLyrics3v2Begin(ByteSpan(file).subspan(at)) ? at : end;
}

bool SameAudio(const Bytes& before, const Bytes& after, size_t audioEnd) {
    return after.size() >= audioEnd &&
           std::equal(before.begin(), before.begin() + ptrdiff_t(audioEnd), after.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t lyricsSize = std::min<size_t>(data[0], size - 1);
    std::string lyrics(data + 1, data + 1 + lyricsSize);
    for (char& c : lyrics)
        c = char(c & 0x7F);
    g_memoryFiles.clear();
    const Bytes original(data + 1 + lyricsSize, data + size);
    g_memoryFiles[kPath] = original;
    const size_t audioEnd = AudioEnd(original);

    CTextBufA read;
    int rc = ReadLyrics3v2Tag(kPath, read);
    Check(rc == 0 || rc == RC_NO_LYRICS3V2_TAG || rc == RC_INVALID_LYRICS3V2 || rc == RC_READ_FILE_FAILED);

    rc = WriteLyrics3v2Tag(kPath, lyrics.data(), int(lyrics.size()), lyrics.size() & 1);
    const Bytes& written = g_memoryFiles[kPath];
    if (rc != 0) {
        Check(rc == RC_INVALID_LYRICS3V2 || rc == RC_READ_FILE_FAILED);
        Check(written == original);
        return 0;
    }
    Check(SameAudio(original, written, audioEnd) && HasRecord(written));
    if (HasRecord(original))
        Check(
            std::equal(original.end() - kId3v1RecordSize, original.end(), written.end() - kId3v1RecordSize));
    Check(ReadLyrics3v2Tag(kPath, read) == 0 && read.View() == lyrics);

    const Bytes withBlock = written;
    Check(RemoveLyrics3v2Tag(kPath) == 0);
    Check(SameAudio(withBlock, g_memoryFiles[kPath], audioEnd));
    Check(g_memoryFiles[kPath].size() == audioEnd + kId3v1RecordSize);
    return 0;
}
