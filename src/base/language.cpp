#include "base/language.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "base/app_env.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/ini_text.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/utf.h"

namespace {

constexpr size_t kInfoBytes = 1024;

wchar_t g_prefix[16] = L"ts";

struct UserLanguage {
    uint16_t id;
    const wchar_t* language;          // compared with LanguageCode
    const wchar_t* languageAndRegion; // compared with LanguageCodeFull
};

constexpr UserLanguage kUserLanguages[] = {
    {0x0436, L"Afrikaans", L"Afrikaans"},
    {0x041C, L"Albanian", L"Albanian"},
    {0x0401, L"Arabic", L"Arabic (Saudi Arabia)"},
    {0x0801, L"Arabic", L"Arabic (Iraq)"},
    {0x0C01, L"Arabic", L"Arabic (Egypt)"},
    {0x1001, L"Arabic", L"Arabic (Libya)"},
    {0x1401, L"Arabic", L"Arabic (Algeria)"},
    {0x1801, L"Arabic", L"Arabic (Morocco)"},
    {0x1C01, L"Arabic", L"Arabic (Tunisia)"},
    {0x2001, L"Arabic", L"Arabic (Oman)"},
    {0x2401, L"Arabic", L"Arabic (Yemen)"},
    {0x2801, L"Arabic", L"Arabic (Syria)"},
    {0x2C01, L"Arabic", L"Arabic (Jordan)"},
    {0x3001, L"Arabic", L"Arabic (Lebanon)"},
    {0x3401, L"Arabic", L"Arabic (Kuwait)"},
    {0x3801, L"Arabic", L"Arabic (U.A.E.)"},
    {0x3C01, L"Arabic", L"Arabic (Bahrain)"},
    {0x4001, L"Arabic", L"Arabic (Qatar)"},
    {0x042B, L"Armenian", L"Armenian"},
    {0x042C, L"Azeri", L"Azeri (Latin)"},
    {0x082C, L"Azeri", L"Azeri (Cyrillic)"},
    {0x042D, L"Basque", L"Basque"},
    {0x0423, L"Belarusian", L"Belarusian"},
    {0x0402, L"Bulgarian", L"Bulgarian"},
    {0x0455, L"Burmese", L"Burmese"},
    {0x0403, L"Catalan", L"Catalan"},
    {0x0404, L"Traditional Chinese", L"Chinese (Taiwan)"},
    {0x0804, L"Simplified Chinese", L"Chinese (PRC)"},
    {0x0C04, L"Chinese", L"Chinese (Hong Kong SAR, PRC)"},
    {0x1004, L"Simplified Chinese", L"Chinese (Singapore)"},
    {0x1404, L"Traditional Chinese", L"Chinese (Macau SAR)"},
    {0x041A, L"Croatian", L"Croatian"},
    {0x0405, L"Czech", L"Czech"},
    {0x0406, L"Danish", L"Danish"},
    {0x0465, L"Divehi", L"Divehi"},
    {0x0413, L"Dutch", L"Dutch (Netherlands)"},
    {0x0813, L"Dutch", L"Dutch (Belgium)"},
    {0x0409, L"English", L"English (United States)"},
    {0x0809, L"English", L"English (United Kingdom)"},
    {0x0C09, L"English", L"English (Australian)"},
    {0x1009, L"English", L"English (Canadian)"},
    {0x1409, L"English", L"English (New Zealand)"},
    {0x1809, L"English", L"English (Ireland)"},
    {0x1C09, L"English", L"English (South Africa)"},
    {0x2009, L"English", L"English (Jamaica)"},
    {0x2409, L"English", L"English (Caribbean)"},
    {0x2809, L"English", L"English (Belize)"},
    {0x2C09, L"English", L"English (Trinidad)"},
    {0x3009, L"English", L"English (Zimbabwe)"},
    {0x3409, L"English", L"English (Philippines)"},
    {0x0425, L"Estonian", L"Estonian"},
    {0x0438, L"Faeroese", L"Faeroese"},
    {0x0429, L"Farsi", L"Farsi"},
    {0x040B, L"Finnish", L"Finnish"},
    {0x040C, L"French", L"French (Standard)"},
    {0x080C, L"French", L"French (Belgian)"},
    {0x0C0C, L"French", L"French (Canadian)"},
    {0x100C, L"French", L"French (Switzerland)"},
    {0x140C, L"French", L"French (Luxembourg)"},
    {0x180C, L"French", L"French (Monaco)"},
    {0x0456, L"Galician", L"Galician"},
    {0x0437, L"Georgian", L"Georgian"},
    {0x0407, L"German", L"German (Standard)"},
    {0x0807, L"German", L"German (Switzerland)"},
    {0x0C07, L"German", L"German (Austria)"},
    {0x1007, L"German", L"German (Luxembourg)"},
    {0x1407, L"German", L"German (Liechtenstein)"},
    {0x0408, L"Greek", L"Greek"},
    {0x0447, L"Gujarati", L"Gujarati"},
    {0x040D, L"Hebrew", L"Hebrew"},
    {0x0439, L"Hindi", L"Hindi"},
    {0x040E, L"Hungarian", L"Hungarian"},
    {0x040F, L"Icelandic", L"Icelandic"},
    {0x0421, L"Indonesian", L"Indonesian"},
    {0x0410, L"Italian", L"Italian (Standard)"},
    {0x0810, L"Italian", L"Italian (Switzerland)"},
    {0x0411, L"Japanese", L"Japanese"},
    {0x044B, L"Kannada", L"Kannada"},
    {0x0457, L"Konkani", L"Konkani"},
    {0x0412, L"Korean", L"Korean"},
    {0x0812, L"Korean", L"Korean (Johab)"},
    {0x0440, L"Kyrgyz", L"Kyrgyz"},
    {0x0426, L"Latvian", L"Latvian"},
    {0x0427, L"Lithuanian", L"Lithuanian"},
    {0x0827, L"Lithuanian", L"Lithuanian (Classic)"},
    {0x042F, L"FYRO Macedonian", L"FYRO Macedonian"},
    {0x043E, L"Malay", L"Malay (Malaysian)"},
    {0x083E, L"Malay", L"Malay (Brunei Darussalam)"},
    {0x044E, L"Marathi", L"Marathi"},
    {0x0450, L"Mongolian", L"Mongolian"},
    {0x0414, L"Norwegian", L"Norwegian (Bokmal)"},
    {0x0814, L"Norwegian", L"Norwegian (Nynorsk)"},
    {0x0415, L"Polish", L"Polish"},
    {0x0416, L"Portuguese", L"Portuguese (Brazil)"},
    {0x0816, L"Portuguese", L"Portuguese (Portugal)"},
    {0x0446, L"Punjabi", L"Punjabi"},
    {0x0418, L"Romanian", L"Romanian"},
    {0x0419, L"Russian", L"Russian"},
    {0x044F, L"Sanskrit", L"Sanskrit"},
    {0x0C1A, L"Serbian", L"Serbian (Cyrillic)"},
    {0x081A, L"Serbian", L"Serbian (Latin)"},
    {0x041B, L"Slovak", L"Slovak"},
    {0x0424, L"Slovenian", L"Slovenian"},
    {0x040A, L"Spanish", L"Spanish (Spain, Traditional Sort)"},
    {0x080A, L"Spanish", L"Spanish (Mexican)"},
    {0x0C0A, L"Spanish", L"Spanish (Spain, International Sort)"},
    {0x100A, L"Spanish", L"Spanish (Guatemala)"},
    {0x140A, L"Spanish", L"Spanish (Costa Rica)"},
    {0x180A, L"Spanish", L"Spanish (Panama)"},
    {0x1C0A, L"Spanish", L"Spanish (Dominican Republic)"},
    {0x200A, L"Spanish", L"Spanish (Venezuela)"},
    {0x240A, L"Spanish", L"Spanish (Colombia)"},
    {0x280A, L"Spanish", L"Spanish (Peru)"},
    {0x2C0A, L"Spanish", L"Spanish (Argentina)"},
    {0x300A, L"Spanish", L"Spanish (Ecuador)"},
    {0x340A, L"Spanish", L"Spanish (Chile)"},
    {0x380A, L"Spanish", L"Spanish (Uruguay)"},
    {0x3C0A, L"Spanish", L"Spanish (Paraguay)"},
    {0x400A, L"Spanish", L"Spanish (Bolivia)"},
    {0x440A, L"Spanish", L"Spanish (El Salvador)"},
    {0x480A, L"Spanish", L"Spanish (Honduras)"},
    {0x4C0A, L"Spanish", L"Spanish (Nicaragua)"},
    {0x500A, L"Spanish", L"Spanish (Puerto Rico)"},
    {0x0430, L"Sutu", L"Sutu"},
    {0x0441, L"Swahili", L"Swahili (Kenya)"},
    {0x041D, L"Swedish", L"Swedish"},
    {0x081D, L"Swedish", L"Swedish (Finland)"},
    {0x045A, L"Syriac", L"Syriac"},
    {0x0449, L"Tamil", L"Tamil"},
    {0x0444, L"Tatar", L"Tatar (Tatarstan)"},
    {0x044A, L"Telugu", L"Telugu"},
    {0x041E, L"Thai", L"Thai"},
    {0x041F, L"Turkish", L"Turkish"},
    {0x0422, L"Ukrainian", L"Ukrainian"},
    {0x0420, L"Urdu", L"Urdu (Pakistan)"},
    {0x0820, L"Urdu", L"Urdu (India)"},
    {0x0443, L"Uzbek", L"Uzbek (Latin)"},
    {0x0843, L"Uzbek", L"Uzbek (Cyrillic)"},
    {0x042A, L"Vietnamese", L"Vietnamese"},
};
static_assert(std::size(kUserLanguages) == 139);

uint16_t SystemUserLanguage() {
    return GetUserDefaultLangID();
}

// Bytes of a language file as wide text, by its byte-order mark.
std::wstring DecodeLanguageBytes(std::string_view bytes) {
    switch (DetectBom(bytes.data(), bytes.size())) {
    case kBomUtf16Le: {
        std::wstring text;
        Utf16BytesToUnits(bytes.substr(2), false, text);
        return text;
    }
    case kBomUtf8: return Utf8ToWideStr(bytes.substr(3));
    default: return MultiByteToWideStr(bytes, kEncodingSystem);
    }
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && ToLowerStr(text.substr(0, prefix.size())) == ToLowerStr(prefix);
}

// The [Info] block at the very start of the text. Only lines that end within the text count, so a value
// cut at the 1,024th byte is not taken for a whole one.
bool ParseInfoBlock(std::wstring_view text, LangFileInfo& info) {
    if (!StartsWithNoCase(text, L"[Info]"))
        return false;
    struct Field {
        std::wstring_view key;
        std::wstring LangFileInfo::*value;
        bool found;
    } fields[] = {{L"language", &LangFileInfo::language, false},
                  {L"languagecode", &LangFileInfo::languageCode, false},
                  {L"languagecodefull", &LangFileInfo::languageCodeFull, false}};
    size_t pos = text.find_first_of(L"\r\n");
    while (pos != std::wstring_view::npos) {
        const size_t begin = text.find_first_not_of(L"\r\n", pos);
        if (begin == std::wstring_view::npos)
            break;
        const size_t end = text.find_first_of(L"\r\n", begin);
        if (end == std::wstring_view::npos)
            break;
        const std::wstring_view line = text.substr(begin, end - begin);
        if (line[0] == L'[')
            break;
        if (const size_t eq = line.find(L'='); eq != std::wstring_view::npos) {
            const std::wstring key = ToLowerStr(line.substr(0, eq));
            for (Field& f : fields)
                if (key == f.key) {
                    info.*f.value = line.substr(eq + 1);
                    f.found = true;
                }
        }
        pos = end;
    }
    return std::all_of(std::begin(fields), std::end(fields), [](const Field& f) { return f.found; });
}

bool ReadLanguageFileInfo(const std::wstring& path, LangFileInfo& info) {
    CTextBufA bytes;
    if (!ReadFileToBuffer(path.c_str(), bytes) || bytes.Length() < kInfoBytes)
        return false;
    return ParseInfoBlock(DecodeLanguageBytes(bytes.View().substr(0, kInfoBytes)), info);
}

// The conversions of a format text, each as written from '%' to its conversion character.
std::vector<std::wstring_view> FormatSpecifiers(std::wstring_view s) {
    std::vector<std::wstring_view> specs;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != L'%')
            continue;
        if (i + 1 < s.size() && s[i + 1] == L'%') {
            ++i;
            continue;
        }
        size_t j = s.find_first_not_of(L"-+ #0", i + 1);
        auto skipNumber = [&] {
            if (j < s.size() && s[j] == L'*')
                ++j;
            else
                j = std::min(s.find_first_not_of(L"0123456789", j), s.size());
        };
        j = std::min(j, s.size());
        skipNumber();
        if (j < s.size() && s[j] == L'.') {
            ++j;
            skipNumber();
        }
        j = std::min(s.find_first_not_of(L"hlLIztjw0123456789", j), s.size()); // length modifiers
        specs.push_back(s.substr(i, std::min(j + 1, s.size()) - i));
        i = std::min(j, s.size());
    }
    return specs;
}

} // namespace

void SetLanguageFilePrefix(const wchar_t* prefix) {
    StrCopyW(g_prefix, prefix ? prefix : L"");
}

std::wstring GetLanguageFilePrefix() {
    return g_prefix;
}

std::wstring GetLanguageFolder() {
    return GetAppDir() + L"lang\\";
}

bool SameFormatSpecifiers(std::wstring_view a, std::wstring_view b) {
    return FormatSpecifiers(a) == FormatSpecifiers(b);
}

CLanguageTool::CLanguageTool(UserLanguageSource userLanguage)
    : m_userLanguage(userLanguage ? userLanguage : SystemUserLanguage) {}

std::wstring CLanguageTool::Substitute(std::wstring_view english) const {
    std::wstring text(english);
    for (const auto& [placeholder, replacement] : m_placeholders)
        if (!placeholder.empty())
            ReplaceAllStr(text, placeholder, replacement);
    return text;
}

std::wstring CLanguageTool::Translate(std::wstring_view english) {
    CMutexLock lock(&m_lock);
    if (!m_loaded)
        LoadLocked();
    std::wstring text = Substitute(english);
    if (m_english)
        return text;
    const auto found = m_translations.find(text);
    return found != m_translations.end() && !found->second.empty() ? found->second : text;
}

bool CLanguageTool::IsEnglish() {
    CMutexLock lock(&m_lock);
    if (!m_loaded)
        LoadLocked();
    return m_english;
}

void CLanguageTool::SetPlaceholder(std::wstring_view placeholder, std::wstring_view text) {
    CMutexLock lock(&m_lock);
    m_placeholders.insert_or_assign(std::wstring(placeholder), std::wstring(text));
}

void CLanguageTool::Load() {
    CMutexLock lock(&m_lock);
    LoadLocked();
}

void CLanguageTool::LoadLocked() {
    m_loaded = true;
    m_english = true;
    m_translations.clear();
    std::wstring path;
    if (!ChooseLanguageFile(path))
        return;
    m_english = false;
    CTextBufA bytes;
    if (!ReadFileToBuffer(path.c_str(), bytes))
        return;
    for (IniTextSection& section : ParseIniText(DecodeLanguageBytes(bytes.View()))) {
        if (!StrEqualNoCase(section.name.c_str(), L"string"))
            continue;
        for (auto& [english, translated] : section.entries) {
            // A translation that formats other arguments than its original would let a language file
            // crash the program: the English text stays.
            if (SameFormatSpecifiers(english, translated))
                m_translations.insert_or_assign(std::move(english), std::move(translated));
            else
                m_translations.erase(english);
        }
    }
}

void CLanguageTool::Unload() {
    CMutexLock lock(&m_lock);
    m_translations.clear();
    m_loaded = false;
    m_english = true;
}

bool CLanguageTool::ChooseLanguageFile(std::wstring& path) {
    const std::wstring folder = GetLanguageFolder();
    path = folder;
    CProfile* profile = ProgramWide<CProfile>::Find();
    std::wstring name = profile ? profile->GetDefSectionString(L"Language", L"") : std::wstring();
    name.resize(std::min<size_t>(name.size(), MAX_PATH));
    if (name.empty()) {
        const uint16_t id = m_userLanguage();
        const auto user = std::find_if(std::begin(kUserLanguages), std::end(kUserLanguages),
                                       [&](const UserLanguage& l) { return l.id == id; });
        if (user == std::end(kUserLanguages) || StrEqualNoCase(user->language, L"English"))
            return false;
        std::vector<LangFileInfo> files;
        ListLanguages(folder, files);
        auto match = std::find_if(files.begin(), files.end(), [&](const LangFileInfo& f) {
            return f.languageCodeFull == user->languageAndRegion;
        });
        if (match == files.end())
            match = std::find_if(files.begin(), files.end(),
                                 [&](const LangFileInfo& f) { return f.languageCode == user->language; });
        if (match == files.end())
            return false;
        name = match->fileName;
        if (profile)
            profile->WriteDefSectionString(L"Language", name.c_str());
    }
    path += name;
    return FileExists(path.c_str());
}

void CLanguageTool::ListLanguages(const std::wstring& folder, std::vector<LangFileInfo>& list) {
    list.push_back({L"English", L"English", L"English", L"English"});
    const std::wstring dir = folder.empty() ? GetLanguageFolder() : folder;
    const std::wstring prefix = GetLanguageFilePrefix();
    std::vector<std::wstring> names;
    ListFolderFiles(dir.c_str(), (prefix + L"*.ini").c_str(), names, false);
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return ToLowerStr(a) < ToLowerStr(b); });
    const std::wstring english = prefix + L"eng.ini";
    std::wstring path = dir;
    AddBackslashStr(path);
    for (const std::wstring& name : names) {
        LangFileInfo info{name};
        if (!StrEqualNoCase(name.c_str(), english.c_str()) && ReadLanguageFileInfo(path + name, info))
            list.push_back(std::move(info));
    }
}

std::wstring TranslateText(std::wstring_view english) {
    CLanguageTool* tool = ProgramWide<CLanguageTool>::Find();
    return tool ? tool->Translate(english) : std::wstring(english);
}
