#pragma once

// The ID3v2 tag at the start of an MP3 file: opened into a list of frames and written back in place.
// The audio moves only when the tag outgrows its room (or a footer fixes its size), and then through a
// new file that replaces the song once it is complete. A refused or failed write leaves the song as it
// was.

#include "lyrics/tags/id3v2/tag_parser.h"
#include "lyrics/tags/media_file.h"

#include <string>

class CID3v2 {
public:
    CID3v2() = default;
    virtual ~CID3v2() = default;
    CID3v2(const CID3v2&) = delete;
    CID3v2& operator=(const CID3v2&) = delete;

    // Opens the file and reads its tag. 19 when the path does not end with ".mp3"; -1 when the file
    // cannot be opened (the last-error text says why); 70 when it has no tag, unless
    // createWhenMissing sets up an empty v2.3 tag; else the tag's reading result (4, 36, 71, 72). On
    // failure the file is closed; frames read before a malformed one stay in the list.
    virtual int Open(const wchar_t* path, bool forWriting, bool createWhenMissing);
    // Closes the file and deletes every frame.
    void Close();
    // Writes the frame list back. 0 without writing when nothing changed, or for a new tag without
    // frames. 72, before anything is written, when the tag held bytes that were not understood or passes
    // the end of the file; 37 when the file was not opened for writing or a write fails; 4 when memory
    // runs out; -1 when the song, replaced with the audio moved, cannot be opened again.
    int Commit();

    bool IsOpen() const { return m_file.IsOpen(); }
    int MajorVersion() const { return m_tag.header.Major(); }
    // The file had no tag; one is made by the first commit with frames.
    bool IsNewTag() const { return m_newTag; }
    int64_t TagPosition() const { return m_tagPosition; }
    // The bytes the tag takes in the file: header, body and footer.
    uint64_t TagSize() const { return m_tagSize; }

protected:
    Id3v2TagContents m_tag;

private:
    int ReadTag(bool createWhenMissing);
    // True when the file already holds these frames followed by nothing but padding.
    bool HoldsFrames(const Bytes& frames) const;
    int WriteInPlace(const Bytes& image);
    int WriteWithAudioMoved(const Bytes& image);
    void TakeWrittenTag(Bytes image);

    std::wstring m_path;
    CMediaFile m_file;
    bool m_forWriting = false;
    // The tag's bytes as they stand in the file (what the file has of them when it is cut short).
    Bytes m_tagBytes;
    int64_t m_tagPosition = 0;
    uint64_t m_tagSize = 0;
    bool m_newTag = false;
    int32_t m_frameCounter = 0;
};

// The file offset of "ID3" (read in blocks of 4096 bytes), or -1 when the audio begins first.
int FindId3Header(const CMediaFile& file, int64_t& position);
