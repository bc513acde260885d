// The byte-order mark test, apart from the file calls so that the text readers need no system headers.

#include "base/text_file.h"

int DetectBom(const void* bytes, size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return kBomUtf16Le;
    if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return kBomUtf8;
    return kBomNone;
}
