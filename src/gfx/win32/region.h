#pragma once

// A window outline: one region handle, loaded from a region file or made from a polygon.

#include <windows.h>

#include <vector>

#include "base/win32/handle_owner.h"
#include "gfx/region_file.h"

// The region made from rectangles (null when the system refuses them).
HRGN CreateRegionFromRects(const RegionRects& region);

class CRegion {
public:
    CRegion() = default;
    CRegion(const CRegion&) = delete;
    CRegion& operator=(const CRegion&) = delete;
    virtual ~CRegion() = default;

    // A path ending in ".trg" (any case) is a text region file, any other a binary one ("RG" or "PL").
    virtual bool LoadRegionData(const wchar_t* path);
    virtual bool CreatePolygon(const POINT* points, int count);
    virtual bool PtInRegion(int x, int y) const;
    // The type GetRgnBox gives (ERROR without a region).
    virtual int GetRgnBox(RECT* rect) const;

    // The text format.
    bool LoadFromFile(const wchar_t* path);
    void DeleteRegion() { m_region.Reset(); }
    // Takes the handle (deleting the one held); null deletes.
    void Attach(HRGN region) { m_region.Reset(region); }

    HRGN Get() const { return m_region.Get(); }
    // Hands the region over (to SetWindowRgn, which then owns it).
    HRGN Release() { return m_region.Release(); }

private:
    bool LoadBinary(const wchar_t* path);

    CRegionOwner m_region;
};
