/*
 * Locates the tag in a file, parses it into the frame list and writes the list back. Open leads
 * through ReadTag, which records the tag's position, size and bytes next to the parsed frames.
 * Commit builds the complete new tag in memory, compares it with those bytes, and then either
 * overwrites the tag or has the file rebuilt around it. After a successful write TakeWrittenTag
 * renews the recorded state, on which the next Commit relies.
 */
#include "lyrics/tags/id3v2/tag.h"

#include "base/result_codes.h"
#include "lyrics/tags/id3v2/tag_writer.h"

#include <algorithm>
#include <new>

int FindId3Header(const CMediaFile& file, int64_t& position) {
    // Stays -1 on each successful return without a header, also for an empty file, where the loop
    // never runs.
    position = -1;
    int64_t size;
    if (int rc = file.Size(size))
        return rc;
    Id3HeaderSearch search;
    uint8_t block[4096];
    for (int64_t offset = 0; offset < size; offset += int64_t(sizeof block)) {
        // The last block is cut to what is left: 5000 bytes are read as 4096 and 904.
        size_t count = size_t(std::min<int64_t>(int64_t(sizeof block), size - offset));
        if (int rc = file.ReadAt(offset, block, count))
            return rc;
        // The search object outlives the blocks and carries its state from one to the next. The
        // break under More leaves only the switch, so the loop goes on reading.
        switch (search.Feed({block, count})) {
        case Id3HeaderSearch::Step::Found: position = search.Position(); return RC_SUCCEED;
        case Id3HeaderSearch::Step::NotFound: return RC_SUCCEED;
        case Id3HeaderSearch::Step::More: break;
        }
    }
    return RC_SUCCEED;
}

int CID3v2::Open(const wchar_t* path, bool forWriting, bool createWhenMissing) {
    // Comes before any check, so even a refused path ends the use of the file opened before.
    Close();
    if (!IsMp3Path(path))
        return RC_FILE_NOT_SUPPORTED;
    if (!m_file.Open(path, forWriting)) {
        SetFileErrorText(path);
        return RC_LAST_ERROR_TEXT;
    }
    m_path = path;
    m_forWriting = forWriting;
    int rc = ReadTag(createWhenMissing);
    if (rc) {
        // The frames read so far stay for the caller to look at.
        m_file.Close();
        m_forWriting = false;
    }
    return rc;
}

int CID3v2::ReadTag(bool createWhenMissing) {
    int64_t position;
    if (int rc = FindId3Header(m_file, position))
        return rc;
    if (position < 0) {
        if (!createWhenMissing)
            return RC_NO_ID3V2_TAG;
        m_tag.header = Id3v2Header();
        // Position and size are still 0 from Close, so the first commit inserts the tag at the
        // start of the file.
        m_newTag = true;
        return RC_SUCCEED;
    }
    m_tagPosition = position;
    int64_t fileSize;
    if (int rc = m_file.Size(fileSize))
        return rc;
    if (fileSize - position < int64_t(kId3v2HeaderSize))
        return RC_READ_FILE_FAILED;
    uint8_t bytes[kId3v2HeaderSize];
    Id3v2Header header;
    if (int rc = m_file.ReadAt(position, bytes, kId3v2HeaderSize))
        return rc;
    if (int rc = ParseId3v2Header(bytes, header))
        return rc;
    m_tagSize = header.TagSize();
    // m_tagSize keeps what the header claims, while m_tagBytes gets what the file has. With a
    // claim of 2000 and only 1500 bytes left in the file they differ, and HoldsFrames uses that to
    // tell a cut-off tag.
    size_t available = size_t(std::min<uint64_t>(m_tagSize, uint64_t(fileSize - position)));
    if (int rc = m_file.ReadAt(position, available, m_tagBytes))
        return rc;
    try {
        return ParseId3v2Tag(m_tagBytes, m_tag, m_frameCounter);
    } catch (const std::bad_alloc&) {
        return RC_INSUFFICIENT_BUFFER;
    }
}

void CID3v2::Close() {
    m_file.Close();
    m_path.clear();
    m_forWriting = false;
    m_tag = {};
    m_tagBytes.clear();
    m_tagPosition = 0;
    m_tagSize = 0;
    m_newTag = false;
    m_frameCounter = 0;
}

bool CID3v2::HoldsFrames(const Bytes& frames) const {
    // The bytes of an unsynchronised tag are not those of its frames.
    if (m_newTag || (m_tag.header.Flags() & kTagUnsynchronised) || m_tagBytes.size() != m_tagSize)
        return false;
    // With 1000 tag bytes, frames from offset 10 and no footer, the area is 990 bytes; 600 bytes
    // of frames must match its start and the other 390 must be zero. The size comparison has to
    // come first, as std::equal reads frames.size() bytes from the tag.
    size_t begin = m_tag.frameAreaOffset;
    size_t end = m_tagBytes.size() - (m_tag.header.HasFooter() ? kId3v2FooterSize : 0);
    if (end - begin < frames.size() ||
        !std::equal(frames.begin(), frames.end(), m_tagBytes.begin() + ptrdiff_t(begin)))
        return false;
    // Without this test, removing the last frame would go unnoticed: the remaining frames still
    // match the start of the area, and only the old frame's bytes after them show the change.
    return std::all_of(m_tagBytes.begin() + ptrdiff_t(begin + frames.size()),
                       m_tagBytes.begin() + ptrdiff_t(end), [](uint8_t b) { return b == 0; });
}

int CID3v2::Commit() {
    if (!m_file.IsOpen() || !m_forWriting)
        return RC_WRITE_FILE_FAILED;
    // Writing from the frame list alone would lose the bytes that the parser could not turn into
    // frames.
    if (m_tag.unparsedBytes || m_tag.truncated)
        return RC_INVALID_ID3V2_FRAME;
    // Only a tag that is not in the file yet is skipped; an existing one whose frames were all
    // removed is still written.
    if (m_newTag && m_tag.frames.empty())
        return RC_SUCCEED;
    Bytes frames, image;
    try {
        if (int rc = WriteId3v2Frames(m_tag.header, m_tag.frames, frames))
            return rc;
        if (HoldsFrames(frames))
            return RC_SUCCEED;
        // The current size is passed as the room there is to fill; a new tag has none.
        if (int rc = BuildId3v2Tag(m_tag.header, m_tag.extended, frames, m_newTag ? 0 : m_tagSize, image))
            return rc;
    } catch (const std::bad_alloc&) {
        return RC_INSUFFICIENT_BUFFER;
    }
    // Equal size means that no audio byte has to move.
    int rc = !m_newTag && image.size() == m_tagSize ? WriteInPlace(image) : WriteWithAudioMoved(image);
    if (rc == RC_SUCCEED)
        TakeWrittenTag(std::move(image));
    return rc;
}

// Needs an image of exactly m_tagSize bytes. m_tagBytes must still hold the old tag here, since it
// is the only copy to restore from; rc keeps the first error whether or not restoring works.
int CID3v2::WriteInPlace(const Bytes& image) {
    int rc = m_file.WriteAt(m_tagPosition, image);
    if (rc == RC_SUCCEED)
        rc = m_file.Flush();
    if (rc != RC_SUCCEED) {
        // Put back what was there, as far as the file lets us.
        if (m_file.WriteAt(m_tagPosition, m_tagBytes) == RC_SUCCEED)
            m_file.Flush();
    }
    return rc;
}

int CID3v2::WriteWithAudioMoved(const Bytes& image) {
    // The song is replaced by a new file, which our open handle would prevent.
    m_file.Close();
    // Replaces m_tagSize bytes at the tag's position with the image; 0 for a new tag makes it a
    // pure insertion.
    int rc = ShiftFileTail(m_path.c_str(), m_tagPosition, m_newTag ? 0 : m_tagSize, image);
    // Done whatever rc is, so that the object has its file again after a failed shift too. A
    // failure to reopen is returned in place of rc.
    if (!m_file.Open(m_path.c_str(), true)) {
        SetFileErrorText(m_path.c_str());
        return RC_LAST_ERROR_TEXT;
    }
    return rc;
}

// The order matters: the extended header is parsed with the version from the new header, the frame
// offset needs the new extended bytes, and the size must be read before image is moved away.
void CID3v2::TakeWrittenTag(Bytes image) {
    ParseId3v2Header(image, m_tag.header);
    if (m_tag.extended.present)
        ParseExtendedHeader(m_tag.header.Major(), ByteSpan(image).subspan(kId3v2HeaderSize), m_tag.extended);
    m_tag.frameAreaOffset = kId3v2HeaderSize + m_tag.extended.bytes.size();
    m_tagSize = image.size();
    m_tagBytes = std::move(image);
    m_newTag = false;
}
