/*
 * Routes calls both ways between the editing engine and the skin object that hosts it. Input,
 * focus, size and timer events reach the object and are passed to TEditor, mouse button and move
 * positions first made relative to m_rect; the engine's requests for a caret, repainting, focus or
 * capture go out to m_window or m_parent. The caret and its blink timer are created and dropped
 * together, with m_caretTimer as the mark that a timer runs. Scroll bars are made as siblings in
 * the same container, and the layout formulas of editor and bars are rewritten to share the
 * editor's rectangle.
 */
#pragma once

// Joins the editing engine with a skin object: one object that sits in a window's tree and is an
// editor, whose host operations are the object's window, container and rectangle. It owns the blinking
// caret and can attach two scroll bars to itself. TObject is CUIObject or a class derived from it,
// TEditor CEditHandler or one derived from it.

#include <windows.h>

#include <string>

#include "gfx/raw_graph.h"
#include "skin/edit/edit_handler.h"
#include "skin/edit/skin_caret.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

// "%s+%s-%s" and "%s-%s" of formula texts.
std::wstring EditBarFormula(const std::wstring& a, const std::wstring& b, const std::wstring* c = nullptr);

// Members of TObject are reached through this-> because the base depends on a template parameter,
// and a plain name would not be looked up in it.
template <class TObject, class TEditor>
class CSkinEditBoard_t : public TObject, public TEditor {
public:
    static constexpr uint32_t kCaretBlinkMs = 500;
    // The text is the editor's; the object's caption stays reachable through CUIObject.
    using TEditor::GetText;
    using TEditor::SetText;

    CSkinEditBoard_t() : m_cursor(LoadCursorW(nullptr, IDC_IBEAM)) {}
    // The timer was registered with this object as its receiver, so it has to go before the object
    // does.
    ~CSkinEditBoard_t() override {
        if (m_caretTimer && this->m_window)
            this->m_window->UnregisterTimer(this, m_caretTimer);
    }

    // The engine's host part.
    void CreateCaret(int x, int y, int width, int height) override {
        CRawGraph* canvas = this->m_parent ? this->m_parent->GetCanvas() : nullptr;
        // The blink timer is registered for the first caret only; moving an existing caret keeps
        // the running timer.
        if (!m_caret.IsCreated()) {
            if (this->m_window && !m_caretTimer)
                m_caretTimer = this->m_window->RegisterTimer(this, kCaretBlinkMs);
        } else if (m_caret.IsShown()) {
            // A shown caret is XORed away while m_rect still holds its old place. After Create has
            // overwritten the rectangle, the old pixels could no longer be taken back.
            m_caret.Toggle(canvas);
            if (Visible() && this->m_parent)
                this->m_parent->InvalidateRect(m_caret.GetRect(), this);
        }
        // The caret is hidden at this point, whichever branch ran, so the next timer tick is what
        // draws it at the new place.
        m_caret.Create(x, y, width, height);
    }
    void DestroyCaret() override {
        if (m_caretTimer && this->m_window)
            this->m_window->UnregisterTimer(this, m_caretTimer);
        // With the id at 0 a later CreateCaret registers a new timer, and the destructor does not
        // unregister this one a second time.
        m_caretTimer = 0;
        m_caret.Drop();
    }
    void Invalidate() override {
        if (this->m_window)
            this->m_window->InvalidateUIObject(this);
    }
    void InvalidateRect(const CRect& rect) override {
        if (Visible() && this->m_parent)
            this->m_parent->InvalidateRect(rect, this);
    }
    void ReleaseGraphics(CRawGraph*) override {}
    void GetClientRect(CRect& rect) override { rect = this->m_rect; }
    void SetFocus() override {
        if (this->m_window)
            this->m_window->SetFocusUIObject(this);
    }
    void SetCapture() override {
        if (this->m_window)
            this->m_window->SetCapture(this);
    }
    void CreateScrollBars() override;
    const ColorAlpha* GetLineBgColor(int index) override {
        if (index == 0 && this->m_useSkinBg && this->m_window) {
            m_skinBg = this->m_window->GetBgFillColor();
            return &m_skinBg;
        }
        return TEditor::GetLineBgColor(index);
    }
    uint8_t GetBgAlpha() override {
        if (this->IsTranslucencyWithSkin() && this->m_window)
            return uint8_t(this->m_window->GetCurrentAlpha());
        return 255;
    }

    // The object's part.
    void OnKeyDown(uint32_t key, uint32_t flags) override { TEditor::OnKeyDown(key, flags); }
    void OnChar(uint32_t code) override { TEditor::OnChar(code); }
    // The engine counts from the object's corner: with m_rect.left at 40, an x of 55 reaches it as
    // 15. The other button and move handlers convert in the same way.
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override {
        SetCursor(m_cursor);
        return TEditor::OnLButtonDown(keys, x - this->m_rect.left, y - this->m_rect.top);
    }
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override {
        SetCursor(m_cursor);
        return TEditor::OnLButtonUp(keys, x - this->m_rect.left, y - this->m_rect.top);
    }
    bool OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override {
        SetCursor(m_cursor);
        return TEditor::OnLButtonDblClk(keys, x - this->m_rect.left, y - this->m_rect.top);
    }
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override {
        SetCursor(m_cursor);
        return TEditor::OnMouseMove(keys, x - this->m_rect.left, y - this->m_rect.top);
    }
    bool OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override {
        SetCursor(m_cursor);
        return TEditor::OnRButtonUp(keys, x - this->m_rect.left, y - this->m_rect.top);
    }
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override {
        TEditor::OnMouseWheel(delta, keys, x, y);
    }
    void Draw(CRawGraph* canvas) override { TEditor::Draw(canvas, this->m_rect); }
    void OnSetFocus() override { TEditor::OnSetFocus(); }
    void OnKillFocus() override {
        TEditor::OnKillFocus();
        Invalidate();
    }
    void OnSize(int32_t, int32_t) override {
        // CSkinCaret adds the origin when a caret is created, so the origin is set before the
        // engine runs; a caret created from then on lands at the object's new place.
        m_caret.SetOrigin(this->m_rect.left, this->m_rect.top);
        TEditor::OnSize();
    }
    void OnTimer(uint32_t timerId) override {
        // An id of 0 means that no blink timer runs, so it must not match m_caretTimer; timers
        // other than the blink timer belong to the object.
        if (timerId != m_caretTimer || !m_caretTimer) {
            TObject::OnTimer(timerId);
            return;
        }
        if (Visible()) {
            m_caret.Toggle(this->m_parent ? this->m_parent->GetCanvas() : nullptr);
            InvalidateRect(m_caret.GetRect());
        } else {
            // An object that is hidden, or whose parent is, gives up the caret and its timer
            // instead of blinking unseen.
            DestroyCaret();
        }
    }

    const CSkinCaret& GetCaret() const { return m_caret; }
    uint32_t GetCaretTimer() const { return m_caretTimer; }

protected:
    using TEditor::Draw;
    using TEditor::OnSize;

    bool Visible() const { return this->IsVisible() && this->IsParentVisible(); }
    // Creates the bar in the editor's own container, as a sibling and not a child. Null when there
    // is no window, factory or container, or when the element name is empty.
    CUIObject* MakeBar(const wchar_t* element) {
        CSkinFactory* factory = this->m_window ? this->m_window->GetFactory() : nullptr;
        if (!factory || !this->m_parent || !element || !*element)
            return nullptr;
        return factory->CreateDynControl(this->m_parent, element, L"", 0, L"", L"", L"", L"");
    }
    // Works with one bar, both or none. The IScrollBar pointers refer to the same objects as the
    // bar pointers, so they are cleared along with them.
    void DropBars() {
        for (CUIObject** bar : {&m_hBarObject, &m_vBarObject}) {
            if (*bar && this->m_window)
                this->m_window->RemoveUIObject(*bar, true);
            *bar = nullptr;
        }
        this->m_hScrollBar = nullptr;
        this->m_vScrollBar = nullptr;
    }

    // 0 while no blink timer is registered.
    uint32_t m_caretTimer = 0;
    CUIObject* m_hBarObject = nullptr;
    CUIObject* m_vBarObject = nullptr;
    int32_t m_hBarHeight = 0;
    int32_t m_vBarWidth = 0;
    CSkinCaret m_caret;
    HCURSOR m_cursor;
    // Storage behind the pointer that GetLineBgColor returns.
    ColorAlpha m_skinBg;
};

// Attaches both bars or neither. Each bar takes a strip from the editor by formula text. With top
// "10", height "h-20" and a bar height of "17", the horizontal bar's top is "10+h-20-17" and the
// editor's height becomes "h-37". For h = 300 the editor then ends at 10 + 263 = 273, just where
// the bar begins.
template <class TObject, class TEditor>
void CSkinEditBoard_t<TObject, TEditor>::CreateScrollBars() {
    CSkinWnd* window = this->m_window;
    if (!window)
        return;
    auto isKind = [](CUIObject* object, const wchar_t* a, const wchar_t* b) {
        return object && (object->IsKindOf(a) || object->IsKindOf(b));
    };
    m_hBarObject = MakeBar(window->GetScrollBarType(1));
    if (m_hBarObject) {
        CUIObject& bar = *m_hBarObject;
        bar.SetProperty(L"Left", this->m_formLeft.GetText().c_str());
        // The bar's top needs the editor's full height, so it is built before that height is
        // shortened below.
        bar.SetProperty(L"Top", EditBarFormula(this->m_formTop.GetText(), this->m_formHeight.GetText(),
                                               &bar.m_formHeight.GetText())
                                    .c_str());
        this->m_formHeight.SetText(EditBarFormula(this->m_formHeight.GetText(), bar.m_formHeight.GetText()));
        bar.SetProperty(L"Width", this->m_formWidth.GetText().c_str());
        // Without a variable table only a constant height evaluates; a formula with a letter fails
        // and leaves m_hBarHeight as it was.
        bar.m_formHeight.Evaluate(nullptr, m_hBarHeight);
        this->m_parent->LayoutChild(&bar);
    }
    if (isKind(m_hBarObject, L"HScrollBar", L"HScrollBarOSStyle")) {
        this->m_hScrollBar = dynamic_cast<IScrollBar*>(m_hBarObject);
        m_vBarObject = MakeBar(window->GetScrollBarType(0));
        if (m_vBarObject) {
            CUIObject& bar = *m_vBarObject;
            // As with the horizontal bar, the left edge is taken from the full width before the
            // width is reduced.
            bar.SetProperty(L"Left", EditBarFormula(this->m_formLeft.GetText(), this->m_formWidth.GetText(),
                                                    &bar.m_formWidth.GetText())
                                         .c_str());
            bar.SetProperty(L"Top", this->m_formTop.GetText().c_str());
            this->m_formWidth.SetText(EditBarFormula(this->m_formWidth.GetText(), bar.m_formWidth.GetText()));
            // The editor's height is already shortened here, so the vertical bar ends where the
            // horizontal one begins.
            bar.SetProperty(L"Height", this->m_formHeight.GetText().c_str());
            bar.m_formWidth.Evaluate(nullptr, m_vBarWidth);
            this->m_parent->LayoutChild(&bar);
        }
        if (isKind(m_vBarObject, L"VScrollBar", L"VScrollBarOSStyle")) {
            this->m_vScrollBar = dynamic_cast<IScrollBar*>(m_vBarObject);
            // The horizontal bar was laid out at the editor's full width. It now gives up the
            // vertical bar's width, which leaves the corner between the two free, and it and the
            // editor are laid out again from their changed formulas.
            m_hBarObject->m_formWidth.SetText(
                EditBarFormula(m_hBarObject->m_formWidth.GetText(), m_vBarObject->m_formWidth.GetText()));
            this->m_parent->LayoutChild(m_hBarObject);
            this->m_parent->LayoutChild(this);
            return;
        }
    }
    // Reached when either bar is missing or of another kind; one bar alone is not kept.
    DropBars();
}
