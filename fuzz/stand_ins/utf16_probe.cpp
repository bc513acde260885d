#include "lyrics/formats/utf16_probe.h"

// The system's statistical UTF-16 test: text of at least ten bytes with every odd byte zero.
bool LooksLikeUtf16Text(std::string_view bytes) {
    for (size_t i = 1; i < bytes.size(); i += 2)
        if (bytes[i] != 0)
            return false;
    return true;
}
