/*
 * Converts between association entries and the bytes of their files, without touching the disk or
 * keeping state. ParseAssociationFile chooses the version by the header, then reads record after
 * record by the stored lengths and falls back to the next line break when a record does not fit.
 * FormatAssociationFile writes the same layout from a map. Both pass entries through
 * IsStorableAssociation, so an entry refused on writing would also be refused on reading. The two
 * fixed-record readers apply no such test and leave it to their caller.
 */
#include "lyrics/search/association_file.h"

#include "base/utf.h"
#include "lyrics/search/song_key.h"

namespace {

constexpr std::string_view kHeaderV10 = "MPS2LV1.0";
constexpr std::string_view kHeaderV11 = "MPS2LV1.1";
constexpr size_t kFixedField = 260;

bool HasLineBreak(std::wstring_view text) {
    return text.find_first_of(L"\r\n") != std::wstring_view::npos;
}

// A decimal length of at most nine digits followed by ','; pos moves past the ','.
bool ReadLength(std::string_view bytes, size_t& pos, size_t& length) {
    size_t start = pos;
    length = 0;
    // At most nine digits keep the value below 1000000000, which fits 32 bits. A tenth digit
    // stands where the ',' must be, so the length is refused.
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && pos - start < 9)
        length = length * 10 + size_t(bytes[pos++] - '0');
    if (pos == start || pos >= bytes.size() || bytes[pos] != ',')
        return false;
    ++pos;
    return true;
}

// A field of the given length followed by `terminator` (none when 0); pos moves past both.
bool ReadField(std::string_view bytes, size_t& pos, size_t length, char terminator, std::string_view& field) {
    // pos does not pass the end of bytes, so the subtraction cannot wrap; comparing pos + length
    // instead could overflow.
    if (length > bytes.size() - pos)
        return false;
    field = bytes.substr(pos, length);
    pos += length;
    if (!terminator)
        return true;
    if (pos >= bytes.size() || bytes[pos] != terminator)
        return false;
    ++pos;
    return true;
}

// Reads for example "3,a-b,8,C:\a.lrc" and leaves the line break after it unread. pos may have
// moved even on failure, so the caller works on a copy. The entry is filled only once all four
// parts fit.
bool ReadRecord(std::string_view bytes, size_t& pos, SongAssociation& entry) {
    size_t keyLength = 0, locationLength = 0;
    std::string_view key, location;
    if (!ReadLength(bytes, pos, keyLength) || !ReadField(bytes, pos, keyLength, ',', key) ||
        !ReadLength(bytes, pos, locationLength) || !ReadField(bytes, pos, locationLength, 0, location))
        return false;
    entry.key = Utf8ToUtf16(key);
    entry.location = Utf8ToUtf16(location);
    return true;
}

size_t NextLine(std::string_view bytes, size_t pos) {
    size_t end = bytes.find('\n', pos);
    return end == std::string_view::npos ? bytes.size() : end + 1;
}

// A field without a zero is kept whole; bytes after the first zero are ignored.
std::string_view UpToZero(std::string_view field) {
    return field.substr(0, field.find('\0'));
}

std::wstring WideField(std::string_view field) {
    std::wstring units;
    Utf16BytesToUnits(field, false, units);
    return units.substr(0, units.find(L'\0'));
}

void AppendLine(std::string& out, std::string_view key, std::string_view location) {
    // Lengths count UTF-8 bytes, not characters: a key of one "é" is written with length 2. They
    // must be taken after the conversion.
    out.append(std::to_string(key.size())).append(1, ',').append(key).append(1, ',');
    out.append(std::to_string(location.size())).append(1, ',').append(location).append(1, '\n');
}

} // namespace

bool IsStorableAssociation(std::wstring_view key, std::wstring_view location) {
    return !key.empty() && !HasLineBreak(key) && !HasLineBreak(location);
}

int ParseAssociationFile(std::string_view bytes, std::vector<SongAssociation>& entries) {
    int version = bytes.starts_with(kHeaderV11)   ? kAssociationFileV11
                  : bytes.starts_with(kHeaderV10) ? kAssociationFileV10
                                                  : kAssociationFileUnknown;
    if (version == kAssociationFileUnknown)
        return version;
    // Starts after the header line, whatever follows the version on it. Every pass moves pos
    // forward, so the loop ends on any input.
    for (size_t pos = NextLine(bytes, 0); pos < bytes.size();) {
        size_t recordEnd = pos;
        SongAssociation entry;
        if (!ReadRecord(bytes, recordEnd, entry)) {
            // Resumes from the start of the failed record, not from where reading stopped, so a
            // wrong length cannot swallow the good lines after it.
            pos = NextLine(bytes, pos);
            continue;
        }
        if (IsStorableAssociation(entry.key, entry.location))
            entries.push_back(std::move(entry));
        // A refused location may have taken the line break with it.
        pos = bytes[recordEnd - 1] == '\n' ? recordEnd : NextLine(bytes, recordEnd);
    }
    return version;
}

std::string FormatAssociationFile(const std::map<std::wstring, std::wstring>& associations) {
    std::string out(kHeaderV11);
    out.append("\r\n");
    std::string key, location;
    for (const auto& [wideKey, wideLocation] : associations) {
        // Associations of streams are left out, so they last only as long as the map in memory.
        if (IsStreamSongKey(wideKey) || !IsStorableAssociation(wideKey, wideLocation))
            continue;
        key.clear();
        location.clear();
        Utf16ToUtf8(wideKey, key);
        Utf16ToUtf8(wideLocation, location);
        AppendLine(out, key, location);
    }
    return out;
}

void ParseFixedAssociationRecordsA(std::string_view bytes, std::vector<SongAssociationA>& entries) {
    // Moves on by whole records of 520 bytes, so pos cannot pass the end. An incomplete record at
    // the end is ignored: 1100 bytes give two records and 60 unused bytes.
    for (size_t pos = 0; bytes.size() - pos >= 2 * kFixedField; pos += 2 * kFixedField)
        entries.push_back({std::string(UpToZero(bytes.substr(pos, kFixedField))),
                           std::string(UpToZero(bytes.substr(pos + kFixedField, kFixedField)))});
}

void ParseFixedAssociationRecordsW(std::string_view bytes, std::vector<SongAssociation>& entries) {
    constexpr size_t kFieldBytes = 2 * kFixedField;
    // Each unit takes two bytes, so a record is 1040 bytes long.
    for (size_t pos = 0; bytes.size() - pos >= 2 * kFieldBytes; pos += 2 * kFieldBytes)
        entries.push_back({WideField(bytes.substr(pos, kFieldBytes)),
                           WideField(bytes.substr(pos + kFieldBytes, kFieldBytes))});
}
