#include "base/win32/wnd_helper.h"

#include "base/win32/base_wnd.h"

namespace {

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

HWND CTSWndHelper::OwnerHwnd() const {
    return m_owner ? m_owner->GetHwnd() : nullptr;
}

void CTSWndHelper::AddAnchoredWnd(HWND control, bool anchorRight, bool anchorBottom, bool keepWidth,
                                  bool keepHeight, HWND reference) {
    if (!control)
        return;
    const RECT edge = WindowRect(reference ? reference : OwnerHwnd());
    const RECT rect = WindowRect(control);
    m_anchored.push_back({control, reference, anchorRight, anchorBottom, edge.right - rect.right,
                          edge.bottom - rect.bottom, keepWidth, keepHeight});
}

void CTSWndHelper::AddAnchoredCtrl(int id, bool anchorRight, bool anchorBottom, bool keepWidth,
                                   bool keepHeight, int referenceId) {
    HWND owner = OwnerHwnd();
    HWND control = owner ? GetDlgItem(owner, id) : nullptr;
    if (!control)
        return;
    HWND reference = referenceId ? GetDlgItem(owner, referenceId) : nullptr;
    AddAnchoredWnd(control, anchorRight, anchorBottom, keepWidth, keepHeight, reference);
}

void CTSWndHelper::AnchorRight(int id, bool keepWidth) {
    AddAnchoredCtrl(id, true, false, keepWidth, true);
}

void CTSWndHelper::AnchorBottom(int id, bool keepHeight) {
    AddAnchoredCtrl(id, false, true, true, keepHeight);
}

void CTSWndHelper::AnchorRightBottom(int id, bool keepWidth, bool keepHeight) {
    AddAnchoredCtrl(id, true, true, keepWidth, keepHeight);
}

void CTSWndHelper::AddCenteredWnd(HWND control, bool vertical) {
    if (!control)
        return;
    const RECT owner = WindowRect(OwnerHwnd());
    const RECT rect = WindowRect(control);
    const int offset =
        vertical ? (owner.top + owner.bottom) / 2 - rect.top : (owner.left + owner.right) / 2 - rect.left;
    m_centred.push_back({control, vertical, offset});
}

void CTSWndHelper::AddCenteredCtrl(int id, bool vertical) {
    HWND owner = OwnerHwnd();
    if (HWND control = owner ? GetDlgItem(owner, id) : nullptr)
        AddCenteredWnd(control, vertical);
}

void CTSWndHelper::Relayout() {
    HWND owner = OwnerHwnd();
    if (!owner)
        return;
    for (const Anchored& record : m_anchored) {
        RECT rect = WindowRect(record.control);
        const RECT edge = WindowRect(record.reference ? record.reference : owner);
        if (record.anchorRight) {
            const int right = edge.right - record.rightDistance;
            if (record.keepWidth)
                rect.left += right - rect.right;
            rect.right = right;
        }
        if (record.anchorBottom) {
            const int bottom = edge.bottom - record.bottomDistance;
            if (record.keepHeight)
                rect.top += bottom - rect.bottom;
            rect.bottom = bottom;
        }
        MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rect), 2);
        MoveWindow(record.control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    // The offsets are measured from the centre line of the owner's window rectangle in screen
    // coordinates, so the new place is worked out there too and only then made a client position.
    const RECT ownerRect = WindowRect(owner);
    for (const Centred& record : m_centred) {
        RECT rect = WindowRect(record.control);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (record.vertical)
            rect.top = (ownerRect.top + ownerRect.bottom) / 2 - record.offset;
        else
            rect.left = (ownerRect.left + ownerRect.right) / 2 - record.offset;
        POINT place = {rect.left, rect.top};
        ScreenToClient(owner, &place);
        MoveWindow(record.control, place.x, place.y, width, height, TRUE);
    }
}
