#pragma once

// What the control tests share: a skin window without a window handle that records what its controls
// tell it, a scroll sink that records moves, pictures written as BMP files into a temporary skin
// folder, and pixels read back from a canvas.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "skin/ui_object.h"

#include "base/file_bytes.h"
#include "base/scroll_bar.h"
#include "base/temp_folder.h"
#include "gfx/raw_graph.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"

struct ScrollEvent {
    int code;
    int position;
    bool vertical;
    friend bool operator==(const ScrollEvent&, const ScrollEvent&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScrollEvent& e) {
    return out << (e.vertical ? "V(" : "H(") << e.code << ", " << e.position << ")";
}

class CRecordingScrollSink : public IScrollNotify {
public:
    void OnVScroll(int code, int position, IScrollBar* bar) override {
        events.push_back({code, position, true});
        lastBar = bar;
    }
    void OnHScroll(int code, int position, IScrollBar* bar) override {
        events.push_back({code, position, false});
        lastBar = bar;
    }

    std::vector<ScrollEvent> events;
    IScrollBar* lastBar = nullptr;
};

// Stands in for a built window: no handle, a factory of the test's choosing, and a record of control
// notifications and of scroll moves reported to the window.
class CRecordingSkinWnd : public CSkinWnd {
public:
    void SetFactory(CSkinFactory* factory) { m_factory = factory; }
    void OnCtrlNotify(const IUIObjNotify& event) override { notifications.push_back(event.code); }
    void OnVScroll(int code, int position, IScrollBar*) override {
        scrolls.push_back({code, position, true});
    }
    void OnHScroll(int code, int position, IScrollBar*) override {
        scrolls.push_back({code, position, false});
    }

    std::vector<uint32_t> notifications;
    std::vector<ScrollEvent> scrolls;
};

// A 24-bit BMP of the given size; colour(x, y) is a COLORREF (red in the low byte), y from the top.
inline void WriteBmp24(const std::wstring& path, int width, int height,
                       const std::function<uint32_t(int, int)>& colour) {
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(stride * height);
    std::string bytes(54 + dataSize, '\0');
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        char* row = &bytes[54 + size_t(height - 1 - y) * stride];
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            row[x * 3] = char(c >> 16);
            row[x * 3 + 1] = char(c >> 8);
            row[x * 3 + 2] = char(c);
        }
    }
    WriteFileBytes(path, bytes);
}

// The COLORREF of a canvas pixel (its alpha left out).
inline uint32_t PixelAt(const CRawGraph& canvas, int x, int y) {
    const CRawBitmap& bitmap = canvas.GetRawBitmap();
    const uint8_t* p = bitmap.GetRowPtr(y) + x * (bitmap.bpp / 8);
    return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
}

// A factory whose resources come from a fresh folder, and a window that uses it.
class ControlFixture {
public:
    ControlFixture() {
        factory.GetResMgr()->AddResourceFolder(folder.Path().c_str());
        window.SetFactory(&factory);
    }
    // The object joins the window (the root container is its parent) at the given rectangle.
    template <class T>
    T& Place(T& object, const CRect& rect) {
        object.SetSkinWnd(&window);
        object.SetRect(rect);
        object.OnSize(rect.Width(), rect.Height());
        return object;
    }

    TempFolder folder;
    CSkinFactory factory;
    CRecordingSkinWnd window;
};

// Columns of the canvas row band [top, bottom) that hold a pixel other than black: first and last, or
// -1 and -1 when none does.
inline std::pair<int, int> LitColumns(const CRawGraph& canvas, int top, int bottom) {
    const CRawBitmap& bitmap = canvas.GetRawBitmap();
    int first = -1, last = -1;
    for (int x = 0; x < bitmap.width; ++x)
        for (int y = top; y < bottom; ++y)
            if (PixelAt(canvas, x, y) != 0) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Whether some pixel of the band has the colour, each channel within 8 (text edges blend).
inline bool HasPixelNear(const CRawGraph& canvas, int top, int bottom, uint32_t colour) {
    auto within = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8)
                return false;
        return true;
    };
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < canvas.GetRawBitmap().width; ++x)
            if (within(PixelAt(canvas, x, y), colour))
                return true;
    return false;
}
