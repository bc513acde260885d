// The association file's parser on any bytes: no read out of bounds, nothing refused is returned, and
// what it returns is written and read back unchanged.

#include "lyrics/search/association_file.h"
#include "lyrics/search/song_key.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<SongAssociation> entries;
    ParseAssociationFile(bytes, entries);
    std::map<std::wstring, std::wstring> map;
    for (const SongAssociation& entry : entries) {
        if (!IsStorableAssociation(entry.key, entry.location))
            std::abort();
        if (!IsStreamSongKey(entry.key))
            map.insert_or_assign(entry.key, entry.location);
    }
    // Parsed text is valid UTF-16, so writing it as UTF-8 loses nothing.
    std::vector<SongAssociation> again;
    ParseAssociationFile(FormatAssociationFile(map), again);
    if (again.size() != map.size())
        std::abort();
    for (const SongAssociation& entry : again)
        if (map.at(entry.key) != entry.location)
            std::abort();

    std::vector<SongAssociationA> narrow;
    ParseFixedAssociationRecordsA(bytes, narrow);
    ParseFixedAssociationRecordsW(bytes, entries);
    return 0;
}
