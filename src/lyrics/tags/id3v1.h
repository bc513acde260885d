#pragma once

// The 128-byte ID3v1.1 record at the very end of an MP3 file.

#include <cstdint>
#include <string_view>

constexpr size_t kId3v1RecordSize = 128;

// "TAG", then title, artist and album (30 bytes each), year (4), comment (28), a zero byte, track and
// genre (255 for none). The 8-bit texts are cut to fit with a terminating zero (the year without one).
void MakeId3v1Record(uint8_t (&out)[kId3v1RecordSize], std::string_view title, std::string_view artist,
                     std::string_view album, std::string_view year, std::string_view comment, uint8_t track,
                     uint8_t genre);
// The record starts with "TAG"; `bytes` holds at least kId3v1RecordSize bytes.
bool IsId3v1Record(const uint8_t* bytes);
