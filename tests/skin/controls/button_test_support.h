#pragma once

// Controls tested without a window on screen: a skin window object that has no handle records the
// commands posted to it, a factory lends pictures from a temporary folder, and the clock, keys and
// cursor come from a fake source.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../skin_res_test_support.h"
#include "base/win32/window_test_support.h"
#include "gfx/raw_graph.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"

class ControlTestWnd : public CSkinWnd {
public:
    explicit ControlTestWnd(CSkinFactory* factory) { m_factory = factory; }
    void PostSkinCommand(uint32_t cmdId) override { posted.push_back(cmdId); }
    void OnCommand(int id, int) override {
        commands.push_back(id);
        if (onCommand)
            onCommand(id);
    }
    void SetActiveFlag(bool active) { OnActivate(active); }

    std::vector<uint32_t> posted;
    std::vector<int> commands;
    std::function<void(int)> onCommand;
};

inline const SkinCmdRow kNoControlCommands[] = {{nullptr, 0, nullptr}};

class ControlTest : public SkinFolderTest {
protected:
    ControlTest() {
        m_factory.SetCmdTable(kNoControlCommands);
        m_factory.GetResMgr()->AddResourceFolder((m_folder / L"skin").c_str());
        m_canvas.Create(200, 100, 32);
        GfxRaw::UseGdiGlyphBuilder();
    }
    ~ControlTest() override { GfxRaw::SetGlyphBuilderFactory(nullptr); }

    // A picture of one colour (0x00BBGGRR), 24-bit, in the skin folder.
    void WritePicture(const wchar_t* name, int width, int height, uint32_t colour) {
        WriteFile(SkinPath(name), MakeBmp(width, height, 32, [colour](int, int) {
                      return Bgra{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255};
                  }));
    }
    void WritePicture(const wchar_t* name, int width, int height,
                      const std::function<Bgra(int, int)>& pixel) {
        WriteFile(SkinPath(name), MakeBmp(width, height, 32, pixel));
    }

    // The control in the test window at (x, y, width, height), its attributes applied in order.
    template <class T>
    std::unique_ptr<T> Make(CRect rect,
                            std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes = {}) {
        auto control = std::make_unique<T>();
        control->SetSkinWnd(&m_wnd);
        control->SetRect(rect);
        for (const auto& [name, value] : attributes)
            control->SetProperty(name, value);
        return control;
    }

    uint32_t Cmd(const wchar_t* name) { return m_factory.GetCmdId(name); }
    Bgra Pixel(int x, int y) { return CanvasPixel(m_canvas, x, y); }
    void ClearCanvas() { m_canvas.FillRect(nullptr, ColorAlpha(0, 0), 0x103); }

    WindowTestEnv m_windows;
    CFakeSkinEnv m_env;
    CSkinEnvScope m_envScope{m_env};
    CSkinFactory m_factory;
    ControlTestWnd m_wnd{&m_factory};
    CRawGraph m_canvas;
};

inline Bgra Rgb(uint32_t colour) {
    return {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255};
}

// A canvas pixel nothing was drawn on.
inline constexpr Bgra kClear{0, 0, 0, 0};
