#pragma once

// Mixed-language text is drawn with two faces: one for Latin-script text, another for the other
// scripts. Each UTF-16 code unit belongs to a row of the encoding table; the GDI character set of that
// row is the unit's run key, and text is drawn in runs of one key. No windows.h.

#include <cstdint>

namespace GfxText {

// DEFAULT_CHARSET: the key of the Latin face (Latin, Cyrillic and every script without a charset).
constexpr uint8_t kLatinRunKey = 1;

// The encoding-table row of a code unit (0 for scripts without a row of their own).
int ScriptRow(uint16_t unit);
uint8_t ScriptRunKey(uint16_t unit);

struct ScriptRun {
    int start;
    int length;
    uint8_t key;
};

// Calls run(ScriptRun) for each run of the text, in order. The first key is the Latin one; a space
// joins the run it follows. An empty text has no run. Units are taken as UTF-16 whatever the size of
// wchar_t.
template <class Run>
void ForEachScriptRun(const wchar_t* text, int length, Run&& run) {
    uint8_t key = kLatinRunKey;
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == L' ')
            continue;
        const uint8_t next = ScriptRunKey(uint16_t(text[i]));
        if (next != key && i > start) {
            run(ScriptRun{start, i - start, key});
            start = i;
        }
        key = next;
    }
    if (length > start)
        run(ScriptRun{start, length - start, key});
}

} // namespace GfxText
