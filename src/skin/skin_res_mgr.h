#pragma once

// The pictures of one skin. Names from the skin resolve against an ordered list of resource folders
// (the skin's own first); each file is loaded once and its pixel buffer shared, counted, between all
// images that show it. Pictures the skin marks follow the skin hue, always shifted from the file's own
// pixels. A skin is outside input: a name that leaves its folder (".." parts, absolute, drive or UNC
// paths) is refused.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/raw_bitmap.h"

class CXmlNode;

// True for a relative path that stays inside the folder it is appended to: no empty text, no leading
// separator, no drive or stream colon, no part made of two or more dots (spaces and dots only, as the
// system reads "..", "... " and ".. " alike). Both '\' and '/' separate parts.
bool IsContainedRelativePath(std::wstring_view name);

class CSkinResMgr {
public:
    CSkinResMgr() = default;
    CSkinResMgr(const CSkinResMgr&) = delete;
    CSkinResMgr& operator=(const CSkinResMgr&) = delete;
    // Deletes every buffer still cached.
    virtual ~CSkinResMgr();

    // Empty paths are ignored and a backslash appended when missing; a folder already listed (ASCII case
    // ignored) is not added again. A position from 0 to count - 1 inserts before that entry, any other
    // (-1) appends. A folder with a ".." part is refused and logged: skins name their extra folders.
    void AddResourceFolder(const wchar_t* path, int position = -1);
    void ClearResourceFolders() { m_folders.clear(); }
    const std::vector<std::wstring>& GetResourceFolders() const { return m_folders; }

    // The first folder + name that is an existing file, into a buffer of 260 characters. Names that
    // would leave the folder, and paths that do not fit, are never tried.
    bool FindResourceFile(wchar_t* path, const wchar_t* name);

    // The shared buffer of the named picture, counted once more; null when it is missing or unreadable.
    CRawBitmap* GetBitmap(const wchar_t* name);
    // One user less; the last one frees the buffer. Unknown buffers are only logged.
    void ReleaseBitmap(CRawBitmap* bitmap);
    // How many users hold the buffer (0 when it is not cached).
    int32_t GetRefCount(const CRawBitmap* bitmap) const;
    size_t GetCachedCount() const { return m_cache.size(); }

    // Every "ImageFile" child's "file" attribute becomes a hue-adjustable name.
    void LoadHueList(const CXmlNode* element);
    // True when the path ends with one of the hue-adjustable names (ASCII case ignored).
    bool IsHueAdjustable(std::wstring_view path) const;

    // A changed hue re-reads every hue-adjustable picture into its buffer and shifts it from there;
    // saturation and lightness are stored only. A hue that is no number counts as 0.
    void SetHue(float hue, float saturation, float lightness);
    void GetHue(float& hue, float& saturation, float& lightness) const;
    float GetHueValue() const { return m_hue; }
    // A colour shifted by the current hue (unchanged while it is 0).
    void AdjustColorHue(uint32_t& colour) const;

    // Forgets the hue-adjustable names and the hue; the folders and the cache stay.
    void Clear();

private:
    struct Entry {
        RawBitmapPtr bitmap;
        int32_t refCount = 0;
    };

    std::map<std::wstring, Entry> m_cache;
    std::vector<std::wstring> m_hueNames;
    std::vector<std::wstring> m_folders;
    float m_hue = 0;
    float m_saturation = 0;
    float m_lightness = 0;
};
