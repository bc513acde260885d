// The LRC tokenizer and tag grammar on any text: bytes taken as UTF-16 units.

#include "lyrics/formats/lrc_tokens.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Byte pairs, low byte first, form the text, so 5B 00 gives '['; an odd last byte is dropped.
// Parser results are discarded, so only a fault while parsing fails an input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.push_back(wchar_t(data[i] | (data[i + 1] << 8)));
    std::vector<LrcToken> tokens;
    SplitLrcTokens(text, tokens);
    int64_t time;
    for (const LrcToken& token : tokens) {
        if (token.kind == kLrcTokenTag) {
            if (ClassifyLrcTag(token.text) == kLrcTagTime)
                ParseLrcTimeTag(token.text);
            // Reached for time tags as well, whatever the class.
            GetLrcTagValue(token.text);
        } else if (token.kind == kLrcTokenText) {
            // Resuming at p + 1 tries every '<', even unclosed ones: "<<" is parsed at 0 and at 1.
            for (size_t p = token.text.find(L'<'); p != std::wstring_view::npos;
                 p = token.text.find(L'<', p + 1))
                ParseLrcWordTime(token.text, p, time);
        }
    }
    return 0;
}
