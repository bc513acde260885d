#pragma once

// Genre numbers of ID3v1 records and of ID3v2 genre frames such as "(17)".

constexpr int kGenreCount = 148;
constexpr int kGenreNone = 255;

// The name of genre 0 to 147; an empty name for any other index.
const wchar_t* GetGenreName(int index);
