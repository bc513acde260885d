#pragma once

// A docking frame inside a skinned window: four bars (top, bottom, left, right) hold container-bar
// panels, a client area fills the middle, and the user resizes bars and the panels inside a bar by
// dragging the gaps between them, with an XOR tracking line. Bar and panel sizes and visibility are
// kept in the settings and restored at the next run.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/color_alpha.h"
#include "base/win32/handle_owner.h"
#include "skin/skin_container.h"

// A panel of a bar.
class CSkinContainerBar : public CSkinContainer {
public:
    enum Align : int32_t { AlignLeft = 0, AlignTop = 1, AlignRight = 2, AlignBottom = 3 };

    CSkinContainerBar();
    ~CSkinContainerBar() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"ContainerBar"; }

    int32_t GetMinWidth() const { return m_minWidth; }
    int32_t GetMinHeight() const { return m_minHeight; }
    int32_t GetAlign() const { return m_align; }
    bool IsFixedWidth() const { return m_fixedWidth; }
    bool IsFixedHeight() const { return m_fixedHeight; }

private:
    int32_t m_minWidth = 0;
    int32_t m_minHeight = 0;
    int32_t m_align = AlignTop;
    bool m_fixedWidth = false;
    bool m_fixedHeight = false;
    bool m_paintBg = false;
    ColorAlpha m_bgColor;
};

// The middle of a bar frame.
class CSkinBarFrameClientArea : public CSkinContainer {
public:
    CSkinBarFrameClientArea();
    ~CSkinBarFrameClientArea() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"BarFrameClientArea"; }

    int32_t GetMinWidth() const { return m_minWidth; }
    int32_t GetMinHeight() const { return m_minHeight; }

private:
    int32_t m_minWidth = 0;
    int32_t m_minHeight = 0;
};

class CSkinBarFrame : public CSkinContainer {
public:
    enum BarSide { BarLeft, BarRight, BarTop, BarBottom, BarCount };
    // Splitters under the mouse.
    enum DragKind : int32_t {
        DragNone = 0,
        DragTopEdge = 1,
        DragBottomEdge = 2,
        DragLeftPanels = 3,
        DragRightPanels = 4,
        DragLeftEdge = 5,
        DragRightEdge = 6,
        DragTopPanels = 7,
        DragBottomPanels = 8,
    };

    struct Bar {
        std::vector<CSkinContainerBar*> panels; // children of the frame, not owned
        bool firstSide = true;
        bool laidOut = false;
        // Relative to the frame; the bottom bar's y is its bottom edge, the right bar's x its right edge.
        int32_t x = 0, y = 0, width = 0, height = 0;
    };

    CSkinBarFrame();
    ~CSkinBarFrame() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"BarFrame"; }

    // Shows or hides the panel (or the client area) with that command id and lays the frame out again.
    void ShowCtrl(uint32_t cmdId, bool show);
    bool IsCtrlVisible(uint32_t cmdId);

    // The splitter at a window point, and the index of the panel before its gap.
    DragKind HitSplitter(int32_t x, int32_t y, int32_t* panelIndex = nullptr) const;
    const Bar& GetBar(BarSide side) const { return m_bars[side]; }
    CSkinBarFrameClientArea* GetClientArea() const { return m_client; }
    bool IsDragging() const { return m_dragging; }
    int32_t GetTrackPos() const { return m_trackPos; }
    int32_t GetTrackMin() const { return m_trackMin; }

private:
    static bool IsHorizontal(BarSide side) { return side == BarTop || side == BarBottom; }
    int32_t Extent(BarSide side) const;
    bool HasFixedPanel(BarSide side) const;
    int32_t LargestMin(BarSide side) const;
    int32_t SumOfMinHeights(BarSide side) const;
    void FitBar(BarSide side);
    void LayoutTopBottom();
    void LayoutSides();
    void LayoutClient();
    void LayoutBars();
    void Relayout();
    void Repaint();
    // Along a bar: its start in window coordinates, and the offset of the gap after panel k.
    int32_t BarStart(BarSide side) const;
    int32_t GapOffset(BarSide side, int32_t k, bool minimum) const;
    int32_t TailMinimum(BarSide side, int32_t k) const;
    bool GapCounts(BarSide side, int32_t k) const;
    int32_t PanelGapAt(BarSide side, int32_t along) const;
    void ComputeLimits();
    void MovePanelGap(BarSide side, int32_t k, int32_t newOffset);
    void DrawTrackLine();
    void UpdateCursor(int32_t x, int32_t y) const;

    Bar m_bars[BarCount];
    CSkinBarFrameClientArea* m_client = nullptr;
    int32_t m_configured[BarCount] = {0, 0, 0, 0};
    int32_t m_borderX = 6;
    int32_t m_borderY = 6;
    int32_t m_gap = 6;
    ColorAlpha m_faceColor{0x00382B27};
    ColorAlpha m_shadowColor{0};
    ColorAlpha m_highlightColor{0x00A28F88};
    CHandleOwner<HPEN, &::DeleteObject> m_trackPen;

    bool m_dragging = false;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
    DragKind m_dragKind = DragNone;
    int32_t m_dragPanel = -1;
    int32_t m_trackPos = 0;
    int32_t m_trackMin = 0;
    int32_t m_trackMax = 0;
    int32_t m_lineStart = 0;
    int32_t m_lineEnd = 0;
};
