#pragma once

// A container that switches between two of its children with an 800 ms cross-fade: "CmdToggle" names
// the command id of the child to show. While the fade runs, the old child (hidden already) is still
// painted beneath, and the new one is drawn off screen and blended over it with a rising alpha.

#include <cstdint>

#include "gfx/raw_graph.h"
#include "skin/skin_container.h"

class CSkinToggleCtrlContainer : public CSkinContainer {
public:
    static constexpr uint32_t kStepMs = 100;
    static constexpr uint32_t kDurationMs = 800;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    void InvalidateChild(CUIObject* child) override;
    void InvalidateRect(const CRect& rect, CUIObject* child) override;
    CRawGraph* GetCanvas() override;

    static const wchar_t* ClassName() { return L"ToggleCtrlContainer"; }

    // Starts the switch to the child with that command id; an id no child has only clears the target.
    void ToggleTo(uint32_t targetId);
    uint32_t GetCurrentId() const { return m_currentId; }
    uint32_t GetTargetId() const { return m_targetId; }
    bool IsAnimating() const { return m_animating; }
    uint32_t GetAnimationTimer() const { return m_animTimer; }

private:
    void FinishAnimation();

    uint32_t m_currentId = 0;
    uint32_t m_targetId = 0;
    bool m_animating = false;
    uint32_t m_animTimer = 0;
    uint32_t m_animStart = 0;
    uint32_t m_duration = kDurationMs;
    CRawGraph m_offscreen;
};
