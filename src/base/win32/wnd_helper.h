#pragma once

#include <windows.h>

#include <vector>

class CBaseWnd;

// Keeps controls of a resizable dialog at their distance from the right or bottom edge of the dialog
// (or of a reference control), or at their offset from its centre line. Distances are measured once,
// when a control is registered; Relayout (from the dialog's OnSize) re-places them.
class CTSWndHelper {
public:
    virtual ~CTSWndHelper() = default;

    // Set before controls are registered.
    void SetOwner(CBaseWnd* owner) { m_owner = owner; }
    CBaseWnd* GetOwner() const { return m_owner; }

    // keepWidth/keepHeight: the control moves instead of stretching. reference null: the owner.
    void AddAnchoredWnd(HWND control, bool anchorRight, bool anchorBottom, bool keepWidth, bool keepHeight,
                        HWND reference = nullptr);
    // Dialog items of the owner; a missing item is ignored. referenceId 0: the owner.
    void AddAnchoredCtrl(int id, bool anchorRight, bool anchorBottom, bool keepWidth, bool keepHeight,
                         int referenceId = 0);
    void AnchorRight(int id, bool keepWidth);
    void AnchorBottom(int id, bool keepHeight);
    void AnchorRightBottom(int id, bool keepWidth, bool keepHeight);
    // vertical: centred vertically; else horizontally.
    void AddCenteredWnd(HWND control, bool vertical);
    void AddCenteredCtrl(int id, bool vertical);
    void Relayout();

private:
    struct Anchored {
        HWND control;
        HWND reference;
        bool anchorRight;
        bool anchorBottom;
        int rightDistance;
        int bottomDistance;
        bool keepWidth;
        bool keepHeight;
    };
    struct Centred {
        HWND control;
        bool vertical;
        int offset;
    };

    HWND OwnerHwnd() const;

    CBaseWnd* m_owner = nullptr;
    std::vector<Anchored> m_anchored;
    std::vector<Centred> m_centred;
};
