#pragma once

// Translation of the program's English texts through a language file.
//
// A language file is text in the system code page, or UTF-16LE or UTF-8 with a byte-order mark. It
// starts with an [Info] block of the lines Language=, LanguageCode= and LanguageCodeFull=, all within its
// first 1,024 bytes, and holds its translations in a [string] section: English text '=' translation, one
// per line, read by the settings store's ini rules (keys compared exactly). Files live in the language
// folder, application folder + "lang\", and are named prefix + "*.ini".

#include "base/thread.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct LangFileInfo {
    std::wstring fileName;
    std::wstring language;
    std::wstring languageCode;
    std::wstring languageCodeFull;
};

// The prefix of language file names, "ts" unless the application sets another (at most 15 characters
// are kept). Set at start, before any translation.
void SetLanguageFilePrefix(const wchar_t* prefix);
std::wstring GetLanguageFilePrefix();
// Application folder + "lang\".
std::wstring GetLanguageFolder();

// Whether two texts have the same printf conversions in the same order ("%%" aside), so that one may
// stand for the other in a format.
bool SameFormatSpecifiers(std::wstring_view a, std::wstring_view b);

// The translation of an English text by the program's language tool (ProgramWide<CLanguageTool>); the
// text itself, placeholders unreplaced, when there is none.
std::wstring TranslateText(std::wstring_view english);

// The program's one language tool. Every operation locks, so any thread may translate.
class CLanguageTool {
public:
    // The user's Windows language identifier; the system's when none is given.
    using UserLanguageSource = uint16_t (*)();
    explicit CLanguageTool(UserLanguageSource userLanguage = nullptr);
    virtual ~CLanguageTool() = default;
    CLanguageTool(const CLanguageTool&) = delete;
    CLanguageTool& operator=(const CLanguageTool&) = delete;

    // Substitutes the placeholders, then gives the translation of the result when the language has a
    // non-empty one, else the substituted text. Loads the language on first use.
    std::wstring Translate(std::wstring_view english);
    // True when no translation applies. Loads the language on first use.
    bool IsEnglish();
    // Adds or replaces a placeholder such as "$Product$". Placeholders outlive Unload, so that a
    // language switch keeps them.
    void SetPlaceholder(std::wstring_view placeholder, std::wstring_view text);

    // Chooses the language file and reads its translations in place of any earlier ones.
    void Load();
    // Forgets the translations: texts are English until the next Load (or translation).
    void Unload();

    // The language file in use: the setting "Language", else the file matching the user's Windows
    // language (then written into the setting). path is the language folder, plus the file's name when
    // one was found; true when a file was found and exists.
    bool ChooseLanguageFile(std::wstring& path);

    // The built-in English entry, then the valid language files of the folder (empty: the language
    // folder) in name order. Skipped: prefix + "eng.ini", and files without a valid [Info] block in
    // their first 1,024 bytes (shorter files too).
    static void ListLanguages(const std::wstring& folder, std::vector<LangFileInfo>& list);

private:
    std::wstring Substitute(std::wstring_view english) const;
    void LoadLocked();

    Mutex m_lock;
    UserLanguageSource m_userLanguage;
    bool m_loaded = false;
    bool m_english = true;
    std::map<std::wstring, std::wstring, std::less<>> m_translations;
    std::map<std::wstring, std::wstring, std::less<>> m_placeholders;
};
