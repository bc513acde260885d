#include "lyrics/char_refs.h"

#include "lyrics/text_scan.h"

#include <string_view>

using namespace lyrics_text;

namespace {

struct NamedRef {
    std::string_view name;
    wchar_t c;
};
constexpr NamedRef kNamed[] = {
    {"&lt;", L'<'}, {"&gt;", L'>'}, {"&amp;", L'&'}, {"&quot;", L'"'}, {"&apos;", L'\''}, {"&#58;", L':'},
};

// Length of the reference at pos and its character; 0 when there is none.
size_t MatchRef(std::wstring_view text, size_t pos, wchar_t& c) {
    for (const NamedRef& ref : kNamed)
        if (StartsWithNoCase(text, pos, ref.name)) {
            c = ref.c;
            return ref.name.size();
        }
    if (!StartsWithNoCase(text, pos, "&#"))
        return 0;
    size_t p = pos + 2;
    int digits = 0;
    int64_t value = ParseDigits(text, p, &digits);
    if (digits < 1 || digits > 3 || value < 1 || p >= text.size() || text[p] != L';')
        return 0;
    c = wchar_t(value);
    return p + 1 - pos;
}

} // namespace

void DecodeCharRefs(std::wstring& text) {
    if (text.find_first_of(L"&\t") == std::wstring::npos)
        return;
    std::wstring out;
    out.reserve(text.size());
    std::wstring_view view(text);
    for (size_t i = 0; i < view.size();) {
        wchar_t c = view[i];
        size_t n = 0;
        if (c == L'&' && (n = MatchRef(view, i, c)) != 0) {
            out.push_back(c);
            i += n;
            continue;
        }
        out.push_back(c == L'\t' ? L' ' : c);
        ++i;
    }
    text.swap(out);
}
