#pragma once

// A horizontal slider (playback position, volume) drawn from one strip of end caps, track pieces and a
// three-look thumb, or from a simple two-row image. The program drives it as a scroll bar; it reports
// the user's moves as scroll notifications, window notifications and its skin command.

#include <cstdint>
#include <string>

#include "base/scroll_bar.h"
#include "skin/controls/ctrl_util.h"
#include "skin/sf_image.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

class CSkinSeekCtrl : public CUIObject, public IScrollBar {
public:
    // Parts under the mouse.
    enum Part : int32_t { PartNone = 0, PartTrackLeft = 1, PartTrackRight = 2, PartThumb = 3 };

    CSkinSeekCtrl();
    ~CSkinSeekCtrl() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"SeekCtrl"; }

    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) override;
    // Returns nothing through the shared interface; SetPos gives the previous position.
    void SetScrollPos(int position, bool redraw) override { SetPos(position, redraw); }
    int GetScrollPos() override { return m_position; }
    int GetPageSize() override { return 0; }
    int GetMin() override { return m_min; }
    int GetMaxPos() override { return m_max; }
    int GetId() override { return static_cast<int>(m_id); }
    void SetNotify(IScrollNotify* notify) override { m_notify = notify; }
    bool IsScrollable() override { return true; }
    void Reset() override {}
    bool HandleScroll(int code, int position) override;

    // Ignored while the thumb is dragged; the previous position.
    int SetPos(int position, bool redraw);
    int32_t GetThumbOffset() const { return m_thumbOffset; }
    int32_t GetPressedPart() const { return m_pressedPart; }
    int32_t GetHoverPart() const { return m_hoverPart; }
    int32_t PartAt(int32_t x, int32_t y);

    // Positions count from 0, whatever the minimum. The thumb offset of a position: exact product,
    // truncating division; 0 for an empty range.
    static int32_t PositionToOffset(int32_t trackWidth, int32_t thumbWidth, int32_t position, int64_t range);
    // The position of a thumb offset, rounded to the nearest, ties to even; 0 when the thumb fills the
    // control.
    static int32_t OffsetToPosition(int32_t trackWidth, int32_t thumbWidth, int32_t offset, int64_t range);

private:
    enum Piece {
        LeftEnd,
        RightEnd,
        ThumbNormal,
        ThumbHover,
        ThumbPressed,
        PlayedTrack,
        RemainingTrack,
        PieceCount
    };

    int64_t Range() const { return int64_t{m_max} - m_min; }
    int32_t Width() const { return ClampToInt32(int64_t{m_rect.right} - m_rect.left); }
    int32_t MaxThumbOffset() const {
        return ClampToInt32(std::max<int64_t>(0, int64_t{Width()} - m_thumbWidth));
    }
    void UpdateThumbOffset();
    void LoadStrip(const wchar_t* fileName);
    // The callouts below may run commands that remove this control or its tree; the object itself
    // lives on until the outermost dispatch ends, but nothing of the tree may be touched once it left.
    bool IsInTree() const;
    void ScrollNotify(int code);
    void WindowNotify(uint32_t code);
    bool RunCommand();

    int32_t m_seekHeight = 11;
    int32_t m_endWidth = 17;
    int32_t m_thumbWidth = 41;
    int32_t m_trackLeftWidth = 56;
    int32_t m_trackRightWidth = 56;
    std::wstring m_imageFile;
    CSFImage m_simple;
    CSFImage m_pieces[PieceCount];
    int32_t m_thumbOffset = 0;
    int32_t m_min = 0;
    int32_t m_max = 10;
    int32_t m_step = 1;
    int32_t m_position = 0;
    int32_t m_dragOffset = 0;
    int32_t m_pressedPart = PartNone;
    int32_t m_hoverPart = PartNone;
    IScrollNotify* m_notify = nullptr;
};

// What the seek control tells its window: code 0 a drag begins, 1 it ends.
class CSkinSeekCtrlEventNotify : public IUIObjNotify {
public:
    enum : uint32_t { DragBegin = 0, DragEnd = 1 };
    using IUIObjNotify::IUIObjNotify;
    const wchar_t* GetClassName() const override { return CSkinSeekCtrl::ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
};
