#pragma once

// The text of the song-to-lyrics association file, and the records of the two older files it replaced.
// Pure byte work, no windows.h: the bytes come from disk and may be anything.
//
// Version 1.1: the line "MPS2LV1.1" CR LF, then one line per association: the byte length of the key
// in UTF-8, ",", the key, ",", the byte length of the location, ",", the location, LF. Version 1.0
// ("MPS2LV1.0") holds the same lines with keys that were not yet normalised.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SongAssociation {
    std::wstring key;
    std::wstring location;
};

constexpr int kAssociationFileUnknown = 0;
constexpr int kAssociationFileV10 = 10;
constexpr int kAssociationFileV11 = 11;

// Appends the entries of a file and returns its version; an unknown header gives no entries. A line
// whose separators or lengths do not fit is skipped. Fields are read by their lengths, so a field that
// holds a line break is read whole and refused (IsStorableAssociation) rather than split into lines
// that could pose as associations of their own.
int ParseAssociationFile(std::string_view bytes, std::vector<SongAssociation>& entries);
// A version 1.1 file of every storable association that is not a stream's.
std::string FormatAssociationFile(const std::map<std::wstring, std::wstring>& associations);

// The oldest file: records of two 260-byte zero-padded fields, key then location, 8-bit text in the
// system code page (left to the caller to convert).
struct SongAssociationA {
    std::string key;
    std::string location;
};
void ParseFixedAssociationRecordsA(std::string_view bytes, std::vector<SongAssociationA>& entries);
// Its successor: records of two 260-unit zero-padded UTF-16LE fields.
void ParseFixedAssociationRecordsW(std::string_view bytes, std::vector<SongAssociation>& entries);

// A key that is not empty, and neither key nor location holding CR or LF: a line break would let one
// association forge others in the file.
bool IsStorableAssociation(std::wstring_view key, std::wstring_view location);
