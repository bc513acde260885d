#pragma once

// A host for the editing engine without a window: a canvas whose font has known advances, scroll bars
// that keep their numbers, a clipboard of its own, and a record of what the engine asked for.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/raw_bmp_font.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "skin/edit/edit_clipboard.h"
#include "skin/edit/edit_handler.h"
#include "skin/skin_env.h"

// Every glyph is a solid block of its advance: 'i' 5 pixels, the rest 10; in the face "Wide" every
// advance is 300. The space draws nothing.
class BlockGlyphBuilder : public GfxRaw::CRawGlyphBuilder {
public:
    void SetFont(const CFontInfo& font) override {
        m_size = font.size;
        m_wide = font.faceName == L"Wide";
    }
    bool BuildGlyph(uint16_t ch, GfxRaw::RawGlyph& out) override {
        // Two rows more than the font size: the host's size 10 gives blocks 12 high, the same as
        // its lineHeight.
        const int h = m_size + 2;
        out.code = ch;
        out.advance = int16_t(m_wide ? 300 : ch == 'i' ? 5 : 10);
        // With the width equal to the advance, neighbouring blocks touch: "ai" covers 15 pixels
        // without a gap.
        out.width = out.advance;
        // Four bytes a pixel. The trailing () zeroes the buffer, which is what leaves a space
        // blank while it still takes up its width.
        out.pixels.reset(new uint8_t[size_t(out.width) * h * 4]());
        if (ch != ' ')
            std::fill(out.pixels.get(), out.pixels.get() + size_t(out.width) * h * 4, uint8_t(255));
        return true;
    }
    void Reset() override {}

private:
    int32_t m_size = 0;
    bool m_wide = false;
};

class CFakeScrollBar : public IScrollBar {
public:
    // The range must be stored before SetScrollPos, which clamps against it. The last position is
    // max less a page: 21 lines with a page of 8 stop at 13. A page larger than max gives 0, and
    // min must not lie above that result.
    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool) override {
        m_min = min;
        this->max = max;
        m_page = page;
        m_maxPos = std::max(max - page, 0);
        m_lineStep = lineStep;
        SetScrollPos(position, false);
        ++infoCalls;
    }
    void SetScrollPos(int position, bool) override { m_position = std::clamp(position, m_min, m_maxPos); }
    int GetScrollPos() override { return m_position; }
    int GetPageSize() override { return m_page; }
    int GetMin() override { return m_min; }
    int GetMaxPos() override { return m_maxPos; }
    int GetId() override { return 0; }
    void SetNotify(IScrollNotify* notify) override { this->notify = notify; }
    bool IsScrollable() override { return m_maxPos != 0; }
    // Leaves max alone, so after a reset a test still reads the range of the last SetScrollInfo;
    // IsScrollable tells whether the bar is in use.
    void Reset() override {
        m_min = m_maxPos = m_position = 0;
        m_page = 1;
        ++resets;
    }
    bool HandleScroll(int, int) override { return true; }

    IScrollNotify* notify = nullptr;
    int max = 0;
    int infoCalls = 0;
    int resets = 0;

private:
    int m_min = 0, m_maxPos = 0, m_page = 1, m_position = 0, m_lineStep = 1;
};

class CTestClipboard : public IEditClipboard {
public:
    // Registers itself and keeps the clipboard it displaced, so nested instances must go in
    // reverse order of creation.
    CTestClipboard() : m_previous(SetEditClipboard(this)) {}
    ~CTestClipboard() override { SetEditClipboard(m_previous); }
    bool SetText(const std::wstring& t) override {
        text = t;
        return true;
    }
    // An empty clipboard counts as a failure, though t is overwritten all the same.
    bool GetText(std::wstring& t) override {
        t = text;
        return !text.empty();
    }
    std::wstring text;

private:
    IEditClipboard* m_previous;
};

class CTestEditHost : public CEditHandler {
public:
    // A canvas of w x h with the client rectangle at (left, top); font size 10, lines 12 high.
    explicit CTestEditHost(const CRect& client = CRect(0, 0, 204, 124), const wchar_t* face = L"Block")
        : m_client(client) {
        font.Create(face, nullptr, 10, 400, 0, 0);
        // Ten pixels beyond the client on the right and bottom (214 x 134 by default), so a test
        // can check that drawing stays inside the client rectangle.
        canvas.Create(client.right + 10, client.bottom + 10, 32);
        canvas.SetFont(&font);
        SetByteInput(false);
    }
    ~CTestEditHost() override { font.Destroy(); }

    void CreateCaret(int x, int y, int width, int height) override {
        caret = CRect(x, y, x + width, y + height);
        caretShown = true;
        ++caretCalls;
    }
    // Keeps the last rectangle; caretShown alone says whether it is current.
    void DestroyCaret() override { caretShown = false; }
    void Invalidate() override { ++invalidations; }
    void InvalidateRect(const CRect&) override {}
    CRawGraph* GetGraphics() override { return &canvas; }
    void ReleaseGraphics(CRawGraph*) override {}
    void GetClientRect(CRect& rect) override { rect = m_client; }
    void SetFocus() override { ++focusCalls; }
    void SetCapture() override {}
    void CreateScrollBars() override {
        // The bars are members of this host and stay owned by it; the base gets plain pointers.
        m_hScrollBar = &hBar;
        m_vScrollBar = &vBar;
    }
    int GetLineHeight() override { return lineHeight; }

    // The whole text, CR LF as "|".
    std::wstring Text() const {
        std::wstring text, out;
        GetText(text);
        for (size_t i = 0; i < text.size(); ++i) {
            // A CR or LF on its own is copied as it is: "a\r\nb\n" becomes "a|b\n".
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                out += L'|';
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text)
            OnChar(ch);
    }
    // The modifiers are held for this one key and released afterwards, so a following Type or Key
    // starts with none down.
    void Key(uint32_t key, bool ctrl = false, bool shift = false, bool alt = false) {
        env.keysDown[VK_CONTROL] = ctrl;
        env.keysDown[VK_SHIFT] = shift;
        env.keysDown[VK_MENU] = alt;
        OnKeyDown(key, 0);
        env.keysDown[VK_CONTROL] = env.keysDown[VK_SHIFT] = env.keysDown[VK_MENU] = false;
    }
    std::pair<int, int> Caret() const { return {GetCaretLine(), GetCaretColumn()}; }

    // Declared before envScope, which refers to it and so has to be destroyed first.
    CFakeSkinEnv env;
    CSkinEnvScope envScope{env};
    CRawBmpFont font;
    CRawGraph canvas;
    CFakeScrollBar hBar, vBar;
    CRect m_client;
    CRect caret;
    bool caretShown = false;
    int caretCalls = 0;
    int invalidations = 0;
    int focusCalls = 0;
    int lineHeight = 12;
};

// Installs the block glyphs for the test's lifetime.
class EditTest : public testing::Test {
protected:
    EditTest() {
        GfxRaw::SetGlyphBuilderFactory([]() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> {
            return std::make_unique<BlockGlyphBuilder>();
        });
    }
    // Clears the factory instead of restoring an earlier one, so fixtures of this kind can't be
    // nested.
    ~EditTest() override { GfxRaw::SetGlyphBuilderFactory(nullptr); }

    CTestClipboard clipboard;
};
