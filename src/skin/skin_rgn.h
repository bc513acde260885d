#pragma once

// A skin window's outline. The loaded rectangles stay as they were read; each window size gets its
// region made from them: edges left of and above the first band stay, edges right of and below the
// second move with the right and bottom edges, and what lies between is re-centred. Reads the region
// files of CRegion and the skin text format "txtrgn2" (".tr2").

#include <windows.h>

#include <cstdint>

#include "gfx/region_file.h"
#include "gfx/win32/region.h"
#include "skin/skin_rgn_file.h"

class CSkinRgn : public CRegion {
public:
    // ".tr2" (any case) is read as "txtrgn2", anything else by CRegion. The rectangles are kept.
    bool Load(const wchar_t* path);
    bool LoadTxtRgn2File(const wchar_t* path);

    void SetScaleX1(int32_t value) { m_bands.x1 = value; }
    void SetScaleX2(int32_t value) { m_bands.x2 = value; }
    void SetScaleY1(int32_t value) { m_bands.y1 = value; }
    void SetScaleY2(int32_t value) { m_bands.y2 = value; }
    void SetWidthOrg(int32_t value) { m_bands.designWidth = value; }
    void SetHeightOrg(int32_t value) { m_bands.designHeight = value; }
    const RegionBands& GetBands() const { return m_bands; }

    // The region for a window of that size replaces the handle; false when nothing is loaded.
    bool CreateScaled(int32_t width, int32_t height);
    // A new handle equal to the region, for SetWindowRgn to own: the window never takes the handle this
    // object deletes. Null without a region.
    HRGN CopyRegion() const;

    bool HasData() const { return m_loaded; }
    const RegionRects& GetData() const { return m_data; }

private:
    // The current handle's rectangles into the kept data; false (data unchanged) above 20480 bytes.
    bool KeepRegionData();

    RegionRects m_data;
    bool m_loaded = false;
    RegionBands m_bands;
};
