/*
 * Puts the chosen lyric display in the agent's place in the window and exchanges it when needed.
 * OnCreate reads the window's style setting, makes the toolbar and then the style object;
 * afterwards OnEvent reacts to changed settings and lyrics. Both go through CreateStyleObject,
 * which removes the old object, replays the stored skin attributes on the new one and places it
 * below the toolbar if there is one. m_styleName holds the chosen style, which may differ from the
 * one shown while untimed lyrics are loaded.
 */
#include "MPShared/display/lyric_show_agent.h"

#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/host/command_table.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr const wchar_t* kMultiRow = L"LyricShowMultiRow";
constexpr const wchar_t* kStaticText = L"LyricShowTxt";

// A style has to be listed here to be chosen: CreateStyleObject replaces any other name with the
// multi-row style.
const wchar_t* const kStyleNames[] = {
    kMultiRow,   L"LyricShowHorzScroll", L"LyricShowSingleRow", L"LyricShowTwoRow",
    kStaticText, L"LyricShowVobSub"};

bool IsStyleName(const std::wstring& name) {
    for (const wchar_t* style : kStyleNames)
        if (SkinNameEqual(name, style))
            return true;
    return false;
}

// Reading and writing both take their section from here, so they always meet in the same place.
const wchar_t* StyleSection(bool floating) {
    return floating ? L"FloatingLyr" : L"LyrDispaly";
}

// The toolbar takes the top of the agent's place: the style object starts below it.
void PlaceBelowToolbar(CUIObject& style, const CUIObject& agent, const std::wstring& toolbarHeight) {
    // Joins position expressions as text: a top of 10 and a height of 200 with a toolbar of 24
    // become "10+24" and "200-24".
    style.m_formTop.SetText(agent.m_formTop.GetText() + L"+" + toolbarHeight);
    style.m_formHeight.SetText(agent.m_formHeight.GetText() + L"-" + toolbarHeight);
}

} // namespace

void GetLyrDisplayStyleKey(CSkinWnd* window, bool& floating, std::wstring& key) {
    floating = false;
    if (!window || !window->GetPropertyValue(L"LyrDisplayStylePropName", key) || key.empty())
        key = L"LyrDisplayStyle";
    // Both kinds of window end up with the same key; only the floating flag, through StyleSection,
    // keeps their settings apart.
    if (SkinNameEqual(key, L"FloatingLyrDispStyle")) {
        floating = true;
        key = L"LyrDisplayStyle";
    }
}

void GetLyrDisplayStyle(CSkinWnd* window, std::wstring& value) {
    bool floating = false;
    std::wstring key;
    GetLyrDisplayStyleKey(window, floating, key);
    // Without a profile, value keeps what the caller put in.
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        value = profile->GetString(StyleSection(floating), key.c_str(), value.c_str());
}

void SetLyrDisplayStyle(CSkinWnd* window, const wchar_t* value) {
    bool floating = false;
    std::wstring key;
    GetLyrDisplayStyleKey(window, floating, key);
    // A null value is stored as an empty string, which CreateStyleObject later turns into the
    // multi-row style.
    WriteProfileStringAndNotify(ET_SETTING_CHANGED, StyleSection(floating), key.c_str(), value ? value : L"",
                                true);
}

CLyricShowAgentObj::CLyricShowAgentObj() = default;

CLyricShowAgentObj::~CLyricShowAgentObj() {
    // The dispatcher was given this object's address in OnCreate, so it must be taken out before
    // the object is gone.
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        events->UnregisterHandler(ET_SETTING_CHANGED, this);
        events->UnregisterHandler(ET_LYRICS_CHANGED, this);
    }
    // While the window tears its tree down the style object goes with it.
    if (m_style && m_window && m_parent && m_parent->IsChild(m_style))
        m_window->RemoveUIObject(m_style, true);
}

bool CLyricShowAgentObj::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return false;
    if (!value)
        value = L"";
    // The live style object gets every attribute at once, even those that the agent then keeps for
    // itself.
    if (m_style)
        m_style->SetProperty(name, value);
    if (CUIObject::SetProperty(name, value))
        return true;
    // Only stores the name; the shown style does not change here. Set before OnCreate, it serves
    // as the default when there is no saved setting.
    if (SkinNameEqual(name, L"LyrDisplayStyle") || SkinNameEqual(name, m_styleKey))
        m_styleName = value;
    else if (SkinNameEqual(name, L"EnableStaticTextStyle"))
        m_staticTextAllowed = ParseSkinBool(value);
    else if (SkinNameEqual(name, L"EnableToolbar"))
        m_toolbarEnabled = ParseSkinBool(value);
    else {
        // Names and values alternate in one list, which CreateStyleObject hands to each new style
        // object. Unknown names are therefore accepted as well, and the result is true.
        m_pending.emplace_back(name);
        m_pending.emplace_back(value);
    }
    return true;
}

void CLyricShowAgentObj::OnCreate() {
    GetLyrDisplayStyleKey(m_window, m_floating, m_styleKey);
    GetLyrDisplayStyle(m_window, m_styleName);
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        events->RegisterHandler(ET_SETTING_CHANGED, this);
        events->RegisterHandler(ET_LYRICS_CHANGED, this);
    }
    CProfile* profile = ProgramWide<CProfile>::Find();
    const bool hidden =
        profile && profile->GetInt(profile->GetDefaultSection().c_str(), L"HideToolbar", 0) != 0;
    // The toolbar comes before the style object, because CreateStyleObject looks at m_toolbar and
    // its height to place the style.
    if (m_toolbarEnabled && !hidden)
        ShowToolbar();
    CreateStyleObject(m_styleName.c_str(), false);
}

bool CLyricShowAgentObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

// Returns early when the wanted style is already shown, so callers may ask on every event without
// losing the live object.
void CLyricShowAgentObj::CreateStyleObject(const wchar_t* requested, bool layOutNow) {
    std::wstring name = requested ? requested : L"";
    if (m_style && SkinNameEqual(m_style->GetClassName(), name))
        return;
    if (m_style) {
        CLyricShowObj* old = m_style;
        // Cleared before the removal, so that nothing called meanwhile finds the object being
        // deleted.
        m_style = nullptr;
        if (m_window)
            m_window->RemoveUIObject(old, true);
    }
    // Only this fallback overwrites the chosen name. Showing static text for untimed lyrics leaves
    // m_styleName alone, so that the user's style can return.
    if (!IsStyleName(name) || (SkinNameEqual(name, kStaticText) && !m_staticTextAllowed)) {
        name = kMultiRow;
        m_styleName = name;
    }
    CSkinFactory* factory = m_window ? m_window->GetFactory() : nullptr;
    if (!factory || !m_parent)
        return;
    CUIObject* object = factory->CreateUIObject(m_window, name.c_str());
    // An object of another class is deleted here, as it has not yet been given to the parent.
    auto* style = dynamic_cast<CLyricShowObj*>(object);
    if (!style) {
        delete object;
        return;
    }
    style->m_formLeft.CopyText(m_formLeft);
    style->m_formWidth.CopyText(m_formWidth);
    if (m_toolbar) {
        PlaceBelowToolbar(*style, *this, m_toolbarHeight);
    } else {
        style->m_formTop.CopyText(m_formTop);
        style->m_formHeight.CopyText(m_formHeight);
    }
    style->SetProperties(m_pending);
    style->SetParent(m_parent);
    m_style = style;
    m_parent->InsertChild(this, style);
    if (layOutNow)
        m_parent->LayoutChild(style);
}

// Always builds a new toolbar, discarding the previous one, and then moves a live style object
// down to make room.
void CLyricShowAgentObj::ShowToolbar() {
    if (!m_toolbarEnabled || !m_parent || !m_window)
        return;
    if (m_toolbar) {
        CUIObject* old = m_toolbar;
        m_toolbar = nullptr;
        m_parent->RemoveChild(old, true);
    }
    CSkinFactory* factory = m_window->GetFactory();
    // The template's own height stays; only the width follows the agent.
    m_toolbar = factory ? factory->CreateDynControl(m_parent, L"Toolbar", L"normal", ID_TOOLBAR,
                                                    m_formLeft.GetText().c_str(), m_formTop.GetText().c_str(),
                                                    nullptr, nullptr)
                        : nullptr;
    if (!m_toolbar) {
        m_toolbarHeight = L"0";
        return;
    }
    m_toolbar->m_formWidth.CopyText(m_formWidth);
    m_parent->LayoutChild(m_toolbar);
    m_toolbar->Invalidate();
    // Kept as text, since PlaceBelowToolbar writes it into the style's expressions, also for
    // styles made later.
    m_toolbarHeight = m_toolbar->m_formHeight.GetText();
    if (m_style) {
        PlaceBelowToolbar(*m_style, *this, m_toolbarHeight);
        m_parent->LayoutChild(m_style);
        m_style->Invalidate();
    }
}

void CLyricShowAgentObj::OnEvent(IEvent* event) {
    if (!event)
        return;
    if (event->type == ET_SETTING_CHANGED) {
        // The event is matched by key only, which floating and other windows can share. Each agent
        // therefore reads its own section again, and nothing is rebuilt if its style is unchanged.
        if (SkinNameEqual(event->s1, m_styleKey)) {
            GetLyrDisplayStyle(m_window, m_styleName);
            CreateStyleObject(m_styleName.c_str(), true);
            if (m_window)
                m_window->Invalidate(nullptr, false);
        } else if (SkinNameEqual(event->s1, L"HideToolbar")) {
            // The setting says hide, so a false value shows the toolbar. Hiding gives the style
            // object the agent's own top and height back.
            if (!ParseSkinBool(event->s2)) {
                ShowToolbar();
            } else if (m_toolbar) {
                CUIObject* old = m_toolbar;
                m_toolbar = nullptr;
                if (m_parent)
                    m_parent->RemoveChild(old, true);
                if (m_style && m_parent) {
                    m_style->m_formTop.CopyText(m_formTop);
                    m_style->m_formHeight.CopyText(m_formHeight);
                    m_parent->LayoutChild(m_style);
                    m_style->Invalidate();
                }
            }
        }
    } else if (event->type == ET_LYRICS_CHANGED) {
        CTSData* document = ProgramWide<CTSData>::Find();
        // Only the multi-row style gives way to static text; other styles stay for untimed lyrics.
        // If the skin forbids static text, CreateStyleObject makes a multi-row object again.
        if (document && document->timingLevel == kTimingUntimed) {
            if (m_style && SkinNameEqual(m_style->GetClassName(), kMultiRow))
                CreateStyleObject(kStaticText, true);
        } else {
            // Timed lyrics, or no document at all, bring the chosen style back.
            CreateStyleObject(m_styleName.c_str(), true);
        }
        if (m_window)
            m_window->Invalidate(nullptr, false);
    }
}
