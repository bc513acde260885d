#include "MPShared/online/secret_wipe.h"

namespace {

// Stores through a volatile pointer, which the compiler may not drop as dead.
template <typename Char>
void Wipe(std::basic_string<Char>& text) {
    volatile Char* at = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        at[i] = Char(0);
    text.clear();
}

} // namespace

void WipeSecret(std::string& text) {
    Wipe(text);
}

void WipeSecret(std::wstring& text) {
    Wipe(text);
}
