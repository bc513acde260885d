#pragma once

// A song whose tag holds the given frames, open for writing.

#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/song_file.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

class TaggedSong {
public:
    TaggedSong(int major, const Bytes& frames)
        : song(fixtures::Cat(
              {fixtures::Tag(major, 0, fixtures::Cat({frames, fixtures::Zeros(64)})), fixtures::Audio()})) {
        EXPECT_EQ(tag.Open(song.Path(), true, false), 0);
    }
    // The frames as the file holds them after a commit.
    Bytes CommittedFrames() {
        EXPECT_EQ(tag.Commit(), 0);
        tag.Close();
        EXPECT_EQ(tag.Open(song.Path(), true, false), 0);
        Id3v2Header header;
        header.bytes[3] = uint8_t(tag.MajorVersion());
        Bytes out;
        for (const auto& frame : tag.Frames())
            frame->Write(header, out);
        return out;
    }
    SongFile song;
    CID3v2IF tag;
};
