/*
 * Stands in for the window: painting goes to canvas, sizes come from m_client, and dialog requests
 * are only recorded. Invalidating does nothing, so a test that wants pixels has to paint by
 * itself.
 */
#pragma once

// The lyrics editing engine without a window: the block-glyph canvas, fake scroll bars and clipboard of
// the skin editor's tests, and a play time the test sets.

#include "MPShared/editor/lyr_edit_handler.h"
#include "lyrics/lyrics_tags.h"
#include "skin/edit/edit_test_support.h"

class CLyrTestHost : public CLyrEditHandler {
public:
    using CEditHandler::MarginRect;

    CLyrTestHost() {
        font.Create(L"Block", nullptr, 10, 400, 0, 0);
        canvas.Create(m_client.right + 10, m_client.bottom + 10, 32);
        canvas.SetFont(&font);
        SetByteInput(false);
        // Called here and not in a base constructor, where virtual calls would not yet reach the
        // overrides of this class.
        OnCreate();
        CalcCharWidth();
    }
    ~CLyrTestHost() override { font.Destroy(); }

    void CreateCaret(int, int, int, int) override {}
    void DestroyCaret() override {}
    void Invalidate() override {}
    void InvalidateRect(const CRect&) override {}
    CRawGraph* GetGraphics() override { return &canvas; }
    void ReleaseGraphics(CRawGraph*) override {}
    void GetClientRect(CRect& rect) override { rect = m_client; }
    void SetFocus() override {}
    void SetCapture() override {}
    void CreateScrollBars() override {
        m_hScrollBar = &hBar;
        m_vScrollBar = &vBar;
    }
    int GetLineHeight() override { return 12; }
    int32_t GetPlayTime() override { return now; }
    // Appends F for Find and R for Replace, so the string also shows the order of the requests.
    void ShowFindReplace(bool find) override { shown += find ? L'F' : L'R'; }
    void FindNext() override { ++findNexts; }

    std::wstring Text() const {
        std::wstring text;
        GetText(text);
        return text;
    }
    void Key(uint32_t key, bool ctrl = false, bool shift = false) {
        // The modifiers are set for this one key and released afterwards, so they cannot leak into
        // the next call.
        env.keysDown[VK_CONTROL] = ctrl;
        env.keysDown[VK_SHIFT] = shift;
        OnKeyDown(key, 0);
        env.keysDown[VK_CONTROL] = env.keysDown[VK_SHIFT] = false;
    }
    std::pair<int, int> Caret() const { return {GetCaretLine(), GetCaretColumn()}; }
    std::wstring Selected() const {
        std::wstring text;
        GetSelText(text);
        return text;
    }

    CFakeSkinEnv env;
    // Declared after env, which it is built on; members are destroyed in reverse order, so the
    // scope ends first.
    CSkinEnvScope envScope{env};
    CRect m_client{0, 0, 404, 124};
    CRawBmpFont font;
    CRawGraph canvas;
    CFakeScrollBar hBar, vBar;
    int32_t now = 0;
    std::wstring shown;
    int findNexts = 0;
};
