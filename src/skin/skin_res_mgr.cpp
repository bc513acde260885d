/*
 * Turns picture names from a skin into shared, counted pixel buffers and recolours the marked
 * ones. GetBitmap takes the first folder that holds the file, then either counts a cached buffer
 * up or loads the file and caches it under the path found; ReleaseBitmap goes back from buffer to
 * entry by address. SetHue rewrites pixels inside the cached buffers, so addresses already handed
 * out stay valid. The hue names also count at load time, so a picture loaded before LoadHueList
 * has run stays unshifted until the next change of hue.
 */
#include "skin/skin_res_mgr.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/xml.h"
#include "gfx/image/image_file.h"

namespace {

// Size of the buffer that callers of FindResourceFile pass in, terminator included, so the longest
// usable path has 259 characters.
constexpr size_t kPathSize = 260;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// A part that the system reads as "..": dots and spaces only, at least two dots.
bool ClimbsUp(std::wstring_view part) {
    return std::count(part.begin(), part.end(), L'.') >= 2 &&
           part.find_first_not_of(L". ") == std::wstring_view::npos;
}

bool HasClimbingPart(std::wstring_view path) {
    while (!path.empty()) {
        size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (ClimbsUp(path.substr(0, end)))
            return true;
        // Steps over the separator too; the last part has none, and the minimum keeps
        // remove_prefix within the text.
        path.remove_prefix(std::min(path.size(), end + 1));
    }
    return false;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[kPathSize * 2];
    const DWORD length = GetFullPathNameW(path.c_str(), DWORD(std::size(full)), full, nullptr);
    // Zero means failure, and a result as large as the buffer is the size that would be needed;
    // both give an empty text, which StaysInside rejects.
    return length == 0 || length >= std::size(full) ? std::wstring() : std::wstring(full, length);
}

// What the system makes of folder + name lies inside the folder: the last guard, for whatever the name
// check did not foresee (device names, for one).
bool StaysInside(const std::wstring& folder, const std::wstring& path) {
    const std::wstring fullFolder = FullPath(folder), fullPath = FullPath(path);
    // The prefix test relies on the backslash that ends each listed folder: without it "C:\skin"
    // would also match "C:\skin2\a.png".
    return !fullFolder.empty() && fullPath.size() > fullFolder.size() &&
           _wcsnicmp(fullPath.c_str(), fullFolder.c_str(), fullFolder.size()) == 0;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whole degrees within a turn; scripts can hand any float.
int HueDegrees(float hue) {
    // fmod comes before the conversion, because a float beyond the range of int has no defined
    // result there. The sign stays: 725.5 gives 5 and -400 gives -40.
    return std::isfinite(hue) ? int(std::fmod(hue, 360.0f)) : 0;
}

} // namespace

bool IsContainedRelativePath(std::wstring_view name) {
    // The length is given so that the zero character belongs to the set; a name with one inside
    // would be cut short where it is passed on as a C string.
    return !name.empty() && !IsSeparator(name.front()) &&
           name.find_first_of(std::wstring_view(L":\0", 2)) == std::wstring_view::npos &&
           !HasClimbingPart(name);
}

CSkinResMgr::~CSkinResMgr() = default;

void CSkinResMgr::AddResourceFolder(const wchar_t* path, int position) {
    if (!path || !*path)
        return;
    if (HasClimbingPart(path)) {
        TS_LOG(kLogError, L"Resource folder: %s leaves the skin folder, ignored.", path);
        return;
    }
    std::wstring folder = path;
    AddBackslashStr(folder);
    // Compared after the backslash is added, so "extra" and "extra\" count as one; a listed folder
    // keeps its place whatever position is asked for.
    for (const std::wstring& listed : m_folders)
        if (StrEqualNoCase(listed.c_str(), folder.c_str()))
            return;
    if (position >= 0 && size_t(position) < m_folders.size())
        m_folders.insert(m_folders.begin() + position, std::move(folder));
    else
        m_folders.push_back(std::move(folder));
}

bool CSkinResMgr::FindResourceFile(wchar_t* path, const wchar_t* name) {
    path[0] = 0;
    if (!name)
        return false;
    if (IsContainedRelativePath(name)) {
        // List order decides: a file in an earlier folder hides one of the same name in a later
        // folder.
        for (const std::wstring& folder : m_folders) {
            const std::wstring candidate = folder + name;
            // A path cut to fit could name another file.
            if (candidate.size() >= kPathSize || !IsFile(candidate) || !StaysInside(folder, candidate))
                continue;
            StrCopyW(path, kPathSize, candidate.c_str());
            return true;
        }
    } else {
        TS_LOG(kLogError, L"Resource File: %s is outside the skin folders, refused.", name);
    }
    TS_LOG(kLogError, L"Resource File: %s does NOT exist!", name);
    return false;
}

CRawBitmap* CSkinResMgr::GetBitmap(const wchar_t* name) {
    wchar_t path[kPathSize];
    if (!FindResourceFile(path, name)) {
        TS_LOG(kLogError, L"Bitmap File: %s does NOT exist.\nPlease check the skin xml file.",
               name ? name : L"");
        return nullptr;
    }
    if (auto found = m_cache.find(path); found != m_cache.end()) {
        ++found->second.refCount;
        return found->second.bitmap.get();
    }
    RawBitmapPtr bitmap = LoadImageFile(path);
    if (!bitmap) {
        TS_LOG(kLogError, L"Failed to Load Image: %s, Please check the skin xml file.", path);
        return nullptr;
    }
    if (m_hue != 0 && IsHueAdjustable(path))
        ShiftRawBitmapHue(bitmap.get(), HueDegrees(m_hue));
    // The entry is made only now that there is a bitmap, so the cache holds no null buffer; SetHue
    // dereferences marked entries without a test.
    Entry& entry = m_cache[path];
    entry.bitmap = std::move(bitmap);
    entry.refCount = 1;
    return entry.bitmap.get();
}

void CSkinResMgr::ReleaseBitmap(CRawBitmap* bitmap) {
    if (!bitmap)
        return;
    const auto found = std::find_if(m_cache.begin(), m_cache.end(), [bitmap](const auto& entry) {
        return entry.second.bitmap.get() == bitmap;
    });
    if (found == m_cache.end()) {
        TS_LOG(kLogError, L"Delete, But Not Found Bitmap Object:%d", int(intptr_t(bitmap)));
        return;
    }
    // At a count of 2 the buffer stays with 1; at 1 the entry goes, and the buffer with it.
    if (found->second.refCount > 1)
        --found->second.refCount;
    else
        m_cache.erase(found);
}

int32_t CSkinResMgr::GetRefCount(const CRawBitmap* bitmap) const {
    for (const auto& [path, entry] : m_cache)
        if (entry.bitmap.get() == bitmap)
            return entry.refCount;
    return 0;
}

void CSkinResMgr::LoadHueList(const CXmlNode* element) {
    if (!element)
        return;
    for (const auto& child : element->children) {
        if (!StrEqualNoCase(child->name.c_str(), L"ImageFile"))
            continue;
        // Skin attribute names ignore ASCII case; an empty name would match every picture.
        for (const XmlAttribute& attribute : child->attributes) {
            if (StrEqualNoCase(attribute.name.c_str(), L"file")) {
                if (!attribute.value.empty())
                    m_hueNames.push_back(attribute.value);
                break;
            }
        }
    }
}

bool CSkinResMgr::IsHueAdjustable(std::wstring_view path) const {
    // A plain suffix test: "button.png" marks "skin\button.png" and also "skin\bigbutton.png".
    return std::any_of(m_hueNames.begin(), m_hueNames.end(),
                       [path](const std::wstring& name) { return EndsWithNoCase(path, name); });
}

void CSkinResMgr::SetHue(float hue, float saturation, float lightness) {
    // A NaN compares unequal even to itself, so it would get past the test below and re-read the
    // pictures on each call.
    if (!std::isfinite(hue))
        hue = 0;
    if (hue == m_hue)
        return;
    m_hue = hue;
    m_saturation = saturation;
    m_lightness = lightness;
    // From the files, so that shifts never add up.
    for (auto& [path, entry] : m_cache) {
        if (!IsHueAdjustable(path))
            continue;
        RawBitmapPtr fresh = LoadImageFile(path.c_str());
        if (!fresh)
            continue;
        // Swap changes the pixels behind the address that images hold; the old pixels leave with
        // fresh. A file that could not be read was skipped above and keeps its former look.
        entry.bitmap->Swap(*fresh);
        if (m_hue != 0)
            ShiftRawBitmapHue(entry.bitmap.get(), HueDegrees(m_hue));
    }
}

void CSkinResMgr::GetHue(float& hue, float& saturation, float& lightness) const {
    hue = m_hue;
    saturation = m_saturation;
    lightness = m_lightness;
}

void CSkinResMgr::AdjustColorHue(uint32_t& colour) const {
    if (m_hue != 0)
        ShiftColorHue(colour, HueDegrees(m_hue));
}

void CSkinResMgr::Clear() {
    // Cached pictures keep their present pixels, and with the names gone SetHue passes them by
    // until a list is loaded again.
    m_hueNames.clear();
    m_hue = m_saturation = m_lightness = 0;
}
