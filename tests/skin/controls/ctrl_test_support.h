#pragma once

// What the control tests share: a window that records what its controls ask of it, a factory whose
// resource manager reads pictures from a temporary folder, small BMP files painted in bands, XML
// elements built in place and a canvas to read pixels from.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../base/temp_folder.h"
#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_res_mgr.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

namespace ctrl_test {

// 0x00RRGGBB, as written in the tests.
using Rgb = uint32_t;

// A picture of vertical bands: {x from, x to, y from, y to, colour}, later bands over earlier ones.
struct Band {
    int x0, x1, y0, y1;
    Rgb colour;
    uint8_t alpha = 255;
};

// A bottom-up BMP of 24 bits, or 32 when some band is not opaque (colours then pre-multiplied).
inline bool WriteBmp(const std::wstring& path, int width, int height, std::initializer_list<Band> bands,
                     bool withAlpha = false) {
    const int bytes = withAlpha ? 4 : 3;
    const int stride = (width * bytes + 3) & ~3;
    std::vector<uint8_t> pixels(size_t(stride) * height, 0);
    for (const Band& band : bands) {
        for (int y = std::max(0, band.y0); y < std::min(height, band.y1); ++y) {
            for (int x = std::max(0, band.x0); x < std::min(width, band.x1); ++x) {
                uint8_t* p = &pixels[size_t(height - 1 - y) * stride + size_t(x) * bytes];
                const auto premultiply = [&](int shift) {
                    return uint8_t(((band.colour >> shift) & 0xFF) * band.alpha / 255);
                };
                p[0] = withAlpha ? premultiply(0) : uint8_t(band.colour);
                p[1] = withAlpha ? premultiply(8) : uint8_t(band.colour >> 8);
                p[2] = withAlpha ? premultiply(16) : uint8_t(band.colour >> 16);
                if (withAlpha)
                    p[3] = band.alpha;
            }
        }
    }
    auto le32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    std::vector<uint8_t> file = {'B', 'M'};
    le32(file, uint32_t(54 + pixels.size()));
    le32(file, 0);
    le32(file, 54);
    le32(file, 40);
    le32(file, uint32_t(width));
    le32(file, uint32_t(height));
    file.push_back(1);
    file.push_back(0);
    file.push_back(uint8_t(bytes * 8));
    file.push_back(0);
    for (int i = 0; i < 6; ++i)
        le32(file, 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    const bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
    fclose(out);
    return written;
}

// A window that has no handle and writes down what controls ask of it.
class RecordingWnd : public CSkinWnd {
public:
    explicit RecordingWnd(CSkinFactory* factory) { m_factory = factory; }

    bool OnSkinCommand(uint32_t cmdId) override {
        events.push_back(L"run " + std::to_wstring(cmdId));
        if (onCommand)
            onCommand(cmdId);
        return true;
    }
    void PostSkinCommand(uint32_t cmdId) override { events.push_back(L"post " + std::to_wstring(cmdId)); }
    void OnCtrlNotify(const IUIObjNotify& event) override {
        events.push_back(std::wstring(event.GetClassName()) + L" " + std::to_wstring(event.code));
    }
    void OnVScroll(int code, int position, IScrollBar*) override {
        events.push_back(L"scroll " + std::to_wstring(code) + L" " + std::to_wstring(position));
    }

    // Returns what was recorded and forgets it.
    std::vector<std::wstring> Take() { return std::exchange(events, {}); }

    std::vector<std::wstring> events;
    std::function<void(uint32_t)> onCommand;
};

// An element with attributes in order.
inline std::unique_ptr<CXmlNode>
Element(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes) {
    auto node = std::make_unique<CXmlNode>(name);
    for (const auto& [key, value] : attributes)
        node->AddAttribute(key, value);
    return node;
}

inline CXmlNode* AddElement(CXmlNode& parent, const wchar_t* name,
                            std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes) {
    CXmlNode* node = parent.AddChild(name);
    for (const auto& [key, value] : attributes)
        node->AddAttribute(key, value);
    return node;
}

// Two commands with tool tips; every other name gets a dynamic id.
inline const SkinCmdRow kCommands[] = {
    {L"CMD_PLAY", 40001, L"Play"},
    {L"CMD_STOP", 40002, L"Stop"},
    {nullptr, 0, nullptr},
};

// A factory over a temporary folder of pictures and a window of it.
class ControlFixture {
public:
    ControlFixture() : window(&factory) {
        factory.SetCmdTable(kCommands);
        factory.GetResMgr()->AddResourceFolder(folder.Path().c_str());
    }

    std::wstring Picture(const wchar_t* name) const { return folder / name; }

    // Reads the element into a new control of the window, laid out at the rectangle.
    template <class T>
    std::unique_ptr<T> Make(const CXmlNode& element, const CRect& rect) {
        auto control = std::make_unique<T>();
        control->SetSkinWnd(&window);
        control->LoadFromXml(nullptr, &element);
        Place(*control, rect);
        return control;
    }

    // The same for an object that the window's tree holds (and deletes).
    template <class T>
    T* MakeInTree(const CXmlNode& element, const CRect& rect) {
        auto* control = new T;
        control->SetSkinWnd(&window);
        CSkinContainer* root = window.GetRootContainer();
        control->LoadFromXml(root, &element);
        root->AddChild(control);
        Place(*control, rect);
        return control;
    }

    static void Place(CUIObject& control, const CRect& rect) {
        control.m_formLeft.SetInt(rect.left);
        control.m_formTop.SetInt(rect.top);
        control.m_formWidth.SetInt(rect.Width());
        control.m_formHeight.SetInt(rect.Height());
        const FormulaVar none[] = {{0, 0}};
        control.CalcPosition(none);
    }

    TempFolder folder;
    CSkinFactory factory;
    RecordingWnd window;
};

// A cleared 32-bit canvas.
inline std::unique_ptr<CRawGraph> Canvas(int width, int height) {
    auto canvas = std::make_unique<CRawGraph>();
    canvas->Create(width, height, 32);
    return canvas;
}

// 0x00RRGGBB of a canvas pixel, its alpha ignored.
inline Rgb PixelAt(const CRawGraph& canvas, int x, int y) {
    uint8_t p[4] = {};
    canvas.GetRawBitmap().GetPixel(p, x, y);
    return Rgb(p[2]) << 16 | Rgb(p[1]) << 8 | p[0];
}

} // namespace ctrl_test
