/*
 * Shows the document as editable text and carries changes both ways between the two. Typing marks
 * the text as edited and restarts a timer; when it fires, the text is parsed into the document and
 * the other displays are told through an event. Changes from outside come in through LoadText,
 * which replaces the whole text, or WriteTagLines, which rewrites only the tag lines. Two flags
 * keep these paths apart: m_loading stops a load from counting as an edit, and m_committing stops
 * the view from reloading on its own event. The rest covers colours, drawing, the context menu and
 * find and replace.
 */
#include "MPShared/editor/lyric_show_text_edit.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "MPShared/display/lyric_show_settings.h"
#include "base/events.h"
#include "base/language.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/popup_menu.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kEditorEvents[] = {ET_LYRICS_SAVING, ET_LYRICS_TAGS_CHANGED, ET_LYRICS_EDITOR_CMD};
constexpr uint32_t kContextMenuId = 141;
constexpr int kContextSubMenu = 2;
constexpr int32_t kMaxFontHeight = 18;

} // namespace

CLyricShowTextEditObj::CLyricShowTextEditObj() {
    m_msgFlags |= UO_MSG_LBUTTON | UO_MSG_RBUTTON | UO_MSG_KEY | UO_MSG_MOUSEMOVE | UO_MSG_MOUSEWHEEL;
}

// The commit runs first, while the text is still at hand; no event is sent for it. After that the
// handlers registered in OnCreate are taken out, so that the dispatcher keeps no pointer to a dead
// object.
CLyricShowTextEditObj::~CLyricShowTextEditObj() {
    StopCommitTimer();
    // Only into a document that still lives.
    if (GetDocument() && GetDocument() == ProgramWide<CTSData>::Find())
        CommitText();
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        for (uint32_t type : kEditorEvents)
            events->UnregisterHandler(type, this);
    }
    if (m_findReplace.GetHwnd())
        m_findReplace.DestroyWindow();
    SetNotification(nullptr);
}

void CLyricShowTextEditObj::OnCreate() {
    SetNotification(this);
    CLyricShowObj::OnCreate();
    LoadText();
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        for (uint32_t type : kEditorEvents)
            events->RegisterHandler(type, this);
    }
    ApplyColors();
    CLyrEditHandler::OnCreate();
}

bool CLyricShowTextEditObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

// --- text and document ---------------------------------------------------------------------------------

void CLyricShowTextEditObj::LoadText() {
    // The event sent by OnCommitTimer can lead back here; a reload at that point would replace the
    // text being typed and move the caret.
    if (m_committing)
        return;
    // The document is replaced: a pending commit would write the old text over it.
    StopCommitTimer();
    CTSData* document = GetDocument();
    // With the flag up, OnTextModified ignores whatever SetText reports, so a fresh load neither
    // starts the timer nor becomes a commit.
    m_loading = true;
    if (document) {
        SetText(CLyrEditorText::BuildText(*document));
        m_text.OnLoaded(*document);
    } else {
        SetText(L"");
        m_text = CLyrEditorText();
    }
    m_loading = false;
    // The caret goes to the playing line of this document, below the tag lines.
    CopyDocumentLines();
    const int current = FindCurrentLine();
    const int last = GetLineCount() - 1;
    SetCaretPos(current >= 0 ? std::min(CLyrEditorText::HeaderLineCount() + current, last) : last, 0);
    Invalidate();
    UpdateEditButtons(IEditNotification::kCanRedo, GetUndoMgr().CanRedo());
    UpdateEditButtons(IEditNotification::kCanUndo, GetUndoMgr().CanUndo());
    UpdateEditButtons(IEditNotification::kHasSelection, HasTextSelected());
}

bool CLyricShowTextEditObj::CommitText() {
    CTSData* document = GetDocument();
    if (!document)
        return false;
    std::wstring text;
    GetText(text);
    return m_text.Commit(*document, text);
}

void CLyricShowTextEditObj::OnTextModified() {
    if (m_loading)
        return;
    m_text.OnEdited();
    // A change drops the running timer and starts a new one, so the commit waits for a pause:
    // changes at 0, 300 and 600 ms give one commit at about 1100 ms. Without a window there is no
    // timer, but the edit stays marked for the commit on saving, closing or destruction.
    StopCommitTimer();
    if (m_window)
        m_commitTimer = m_window->RegisterTimer(this, kCommitDelayMs);
}

void CLyricShowTextEditObj::StopCommitTimer() {
    if (m_commitTimer && m_window)
        m_window->UnregisterTimer(this, m_commitTimer);
    m_commitTimer = 0;
}

void CLyricShowTextEditObj::OnCommitTimer() {
    // Stopping the timer here makes it fire once per pause. CommitText returns false when nothing
    // was edited, and then no event goes out.
    StopCommitTimer();
    if (!CommitText())
        return;
    // Other displays reload; this one keeps its text, caret and scroll position.
    m_committing = true;
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        IEvent changed(ET_LYRICS_CHANGED);
        events->Dispatch(&changed);
    }
    m_committing = false;
}

void CLyricShowTextEditObj::OnTimer(uint32_t timerId) {
    // An id of 0 stands for no timer running, so it must not match an idle m_commitTimer.
    if (timerId != 0 && timerId == m_commitTimer)
        OnCommitTimer();
    else
        CSkinEditBoard_t::OnTimer(timerId);
}

void CLyricShowTextEditObj::WriteTagLines() {
    CTSData* document = GetDocument();
    if (!document)
        return;
    EditUndoBatch batch(this);
    std::wstring value;
    for (int32_t kind : {kTagKeyTitle, kTagKeyArtist, kTagKeyAlbum, kTagKeyBy}) {
        // Cleared so that a tag the document lacks cannot take over the value of the one before.
        value.clear();
        document->GetTagText(kind, value);
        SetTagValue(kind, value);
    }
    SetTagValue(kTagKeyOffset, std::to_wstring(document->tags.offset));
}

// --- events ----------------------------------------------------------------------------------------------

void CLyricShowTextEditObj::OnEvent(IEvent* event) {
    if (!event)
        return;
    switch (event->type) {
    case ET_LYRICS_SAVING:
        // A save must not miss the last half second of typing, so the text is committed now and
        // the pending timer is dropped.
        StopCommitTimer();
        CommitText();
        return;
    case ET_LYRICS_TAGS_CHANGED: WriteTagLines(); return;
    case ET_LYRICS_EDITOR_CMD: OnEditCommand(static_cast<CEventLyricsEditorCmd*>(event)->cmdId, 0); return;
    default: break;
    }
    if (event->type != GetSettingsEvent()) {
        CLyricShowObj::OnEvent(event);
        return;
    }
    const wchar_t* key = event->s1.c_str();
    if (!OnSettingChanged(key, event->s2.c_str()))
        return;
    for (const wchar_t* colourKey : {L"FgColor", L"FgLowColor", L"TagColor", L"FocusLineBgColor", L"Font"}) {
        if (SkinNameEqual(key, colourKey)) {
            ApplyColors();
            break;
        }
    }
    Invalidate();
}

// --- appearance ------------------------------------------------------------------------------------------

void CLyricShowTextEditObj::ApplySkinStyle(bool store) {
    CLyricShowObj::ApplySkinStyle(store);
    ApplyColors();
}

void CLyricShowTextEditObj::ApplyColors() {
    const ColorAlpha& text = m_hilight.colors[LFC_FOREGROUND].color;
    const ColorAlpha& lyric = m_lowlight.colors[LFC_FOREGROUND].color;
    SetLineBgColor(3, text);
    SetLineBgColor(2, m_focusLineColor);
    SetLyrSyntaxColors(this, text, lyric, m_tagColor, m_focusLineColor);
    // Text is edited, not shown off: a large display font is made small again.
    if (m_font.GetGlyphSet() && m_font.GetGlyphHeight() > kMaxFontHeight) {
        // A font 30 high is replaced by one 18 high with the stored faces, weight and italic; 18
        // and below stay as they are. Since every call of ApplyColors tests this, a size set later
        // is capped too.
        CFontInfo stored, font;
        LoadLyrFontSetting(GetSection().c_str(), stored);
        font.Set(stored.faceName.c_str(), stored.otherFaceName.c_str(), kMaxFontHeight, stored.weight,
                 stored.italic, 0);
        SetFont(font);
    }
    CalcCharWidth();
}

void CLyricShowTextEditObj::UpdateEditButtons(int code, bool value) {
    auto* toolbar =
        m_window ? dynamic_cast<CSkinToolbar*>(m_window->FindUIObjectById(kToolbarId, L"Toolbar")) : nullptr;
    if (!toolbar)
        return;
    switch (code) {
    case IEditNotification::kCanUndo: toolbar->EnableButton(kBtnUndo, value); break;
    case IEditNotification::kCanRedo: toolbar->EnableButton(kBtnRedo, value); break;
    case IEditNotification::kHasSelection:
        toolbar->EnableButton(kBtnCut, value);
        toolbar->EnableButton(kBtnCopy, value);
        break;
    default: return;
    }
    toolbar->Invalidate();
}

CRawGraph* CLyricShowTextEditObj::GetGraphics() {
    CRawGraph* canvas = m_parent ? m_parent->GetCanvas() : nullptr;
    // Callers get the canvas with the editor's font selected, so that measuring and drawing agree;
    // the result is null without a parent or canvas.
    if (canvas)
        canvas->SetFont(&m_font);
    return canvas;
}

int CLyricShowTextEditObj::GetLineHeight() {
    return m_font.GetGlyphSet() ? m_font.GetGlyphHeight() : 0;
}

const ColorAlpha* CLyricShowTextEditObj::GetLineBgColor(int index) {
    if (index != kLyrStyleBg)
        return CSkinEditBoard_t::GetLineBgColor(index);
    // The result points to a member that each request for this style overwrites, so the colour
    // follows the window; use the pointer before asking again.
    m_windowBg = m_window ? m_window->GetBgFillColor() : m_bgColor;
    return &m_windowBg;
}

void CLyricShowTextEditObj::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    CLyrEditHandler::DrawText(canvas, m_rect);
    m_caret.Redraw(canvas);
}

// A null rectangle means a full repaint; otherwise only the changed parts are drawn and their area
// is returned in it. The caret is redrawn last, and in the second case only where that area
// touches it, as the text is painted over it.
void CLyricShowTextEditObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    if (!changed) {
        CLyrEditHandler::DrawText(canvas, m_rect);
        m_caret.Redraw(canvas);
        return;
    }
    DrawChanges(canvas, *changed);
    if (!m_caret.GetRect().Intersect(*changed).IsEmpty())
        m_caret.Redraw(canvas);
}

void CLyricShowTextEditObj::OnPositionChanged() {
    // A selection is painted as such: playback colouring waits until it is cleared.
    if (!m_window || !m_parent || m_window->IsIconic() || !Visible() || HasTextSelected())
        return;
    CRawGraph* canvas = GetGraphics();
    if (!canvas)
        return;
    CRect changed;
    // Pushed and popped as a pair around the drawing, so that nothing reaches into the margins and
    // later drawing is not clipped.
    canvas->PushClip(MarginRect());
    DrawLyrics(canvas, &changed);
    canvas->PopClip();
    if (!changed.IsEmpty())
        InvalidateRect(changed);
}

// --- context menu ----------------------------------------------------------------------------------------

bool CLyricShowTextEditObj::OnRButtonUp(uint32_t, int32_t x, int32_t y) {
    POINT point{x, y};
    if (m_window)
        m_window->ClientToScreen(point);
    ShowContextMenu(point.x, point.y);
    return true;
}

void CLyricShowTextEditObj::ShowContextMenu(int x, int y) {
    if (!m_window)
        return;
    CTSMenu menu;
    if (!menu.LoadMenu(kContextMenuId))
        return;
    const bool selected = HasTextSelected();
    menu.EnableItem(40220, selected);
    menu.EnableItem(40217, selected);
    menu.EnableItem(40218, GetUndoMgr().CanUndo());
    menu.EnableItem(40219, GetUndoMgr().CanRedo());
    menu.TrackPopupMenuEx(x, y, kContextSubMenu, m_window);
}

// --- find and replace ------------------------------------------------------------------------------------

void CLyricShowTextEditObj::ShowFindReplace(bool find) {
    // An open dialog is brought forward as it is, whichever of find or replace is asked for.
    if (m_findReplace.GetHwnd() && IsWindow(m_findReplace.GetHwnd())) {
        m_findReplace.ShowWindow(SW_SHOW);
        m_findReplace.SetForegroundWindow();
        return;
    }
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        m_findReplace.findText = profile->GetDefSectionString(L"FindWhat", L"");
        if (!find)
            m_findReplace.replaceText = profile->GetDefSectionString(L"ReplaceWith", L"");
    }
    m_findReplace.Create(m_window, this, !find);
}

void CLyricShowTextEditObj::NotFound(const std::wstring& text) {
    if (!m_window)
        return;
    m_window->MessageBox((TranslateText(L"Can't find") + L" \"" + text + L"\"").c_str(),
                         MB_ICONINFORMATION | MB_OK);
}

namespace {

// Searching down sets a flag and searching up is its absence. Down with match case gives both
// bits.
uint32_t FindFlags(const CDlgFindReplace& dialog) {
    return (dialog.searchUp ? 0u : uint32_t(CLyrEditHandler::kFindDown)) |
           (dialog.matchCase ? uint32_t(CLyrEditHandler::kFindMatchCase) : 0u);
}

} // namespace

void CLyricShowTextEditObj::FindNext() {
    if (!Find(m_findReplace.findText, FindFlags(m_findReplace)))
        NotFound(m_findReplace.findText);
}

void CLyricShowTextEditObj::OnFindReplace(int code) {
    CDlgFindReplace& dialog = m_findReplace;
    switch (code) {
    case kFindNext: FindNext(); break;
    case kReplace:
        // Without a selection the press only finds; the next one replaces what was found and moves
        // on to the following match.
        if (HasTextSelected()) {
            ReplaceSel(dialog.replaceText);
            Find(dialog.findText, FindFlags(dialog));
        } else if (!Find(dialog.findText, FindFlags(dialog))) {
            NotFound(dialog.findText);
        }
        break;
    // Goes down whatever direction the dialog has chosen.
    case kReplaceAll: ReplaceAll(dialog.findText, dialog.replaceText, FindFlags(dialog) | kFindDown); break;
    case kDestroyed:
        if (CProfile* profile = ProgramWide<CProfile>::Find()) {
            profile->WriteDefSectionString(L"FindWhat", dialog.findText.c_str());
            profile->WriteDefSectionString(L"ReplaceWith", dialog.replaceText.c_str());
        }
        break;
    default: break;
    }
}
