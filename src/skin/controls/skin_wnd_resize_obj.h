#pragma once

// A resize grip: its rectangle is a resize area of the window, moving the named edges. It draws
// nothing.

#include <cstdint>

#include "skin/ui_object.h"

class CSkinWndResizeObj : public CUIObject {
public:
    // Edge flags.
    enum : uint32_t { kTop = 1, kLeft = 2, kRight = 4, kBottom = 8 };

    ~CSkinWndResizeObj() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"WndResizer"; }

    uint32_t GetEdges() const { return m_edges; }

private:
    uint32_t m_edges = 0;
    // The area is registered under the object number from the first OnSize on.
    bool m_areaSet = false;
};
