#include "skin/ui_object.h"

#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/widget_localization.h"
#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

const NameValuePair kBlitModes[] = {{1, L"stretch"}, {2, L"tile"}, {0, L"copy"}, {0, nullptr}};
const NameValuePair kBlendModes[] = {
    {0x203, L"alpha_blend"}, {0x803, L"alpha_mask"}, {0x103, L"copy"}, {0, nullptr}};
const NameValuePair kAlignFlags[] = {
    {1, L"AT_CENTER"}, {2, L"AT_RIGHT"}, {0x24, L"AT_VCENTER"}, {8, L"AT_BOTTOM"}, {0, nullptr}};

// Edges are 32-bit; a hostile formula may reach the limits, and the sums must still be defined.
int32_t AddWrapped(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t SubWrapped(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The four formula attributes, by name.
CFormula* FindFormula(CUIObject& object, const wchar_t* name) {
    struct Row {
        const wchar_t* name;
        CFormula CUIObject::*formula;
    };
    static const Row rows[] = {{L"Left", &CUIObject::m_formLeft},
                               {L"Top", &CUIObject::m_formTop},
                               {L"Width", &CUIObject::m_formWidth},
                               {L"Height", &CUIObject::m_formHeight}};
    for (const Row& row : rows) {
        if (SkinNameEqual(row.name, name))
            return &(object.*row.formula);
    }
    return nullptr;
}

} // namespace

int32_t LookupBlitMode(const wchar_t* name) {
    return LookupValueByName(kBlitModes, name ? name : L"", 0);
}

int32_t LookupBlendMode(const wchar_t* name) {
    return LookupValueByName(kBlendModes, name ? name : L"", 0x103);
}

int32_t ParseAlignFlags(const wchar_t* text) {
    return ParseFlagNames(kAlignFlags, text ? text : L"");
}

CUIObject::CUIObject() = default;

CUIObject::~CUIObject() {
    ReleaseFromWindow();
}

void CUIObject::ReleaseFromWindow() {
    if (!m_window)
        return;
    if (m_window->GetCaptureObject() == this)
        m_window->ReleaseCapture(this);
    // Always: an entry left behind would show this object's text over whatever takes its place.
    if (m_objectNumber != 0)
        m_window->RemoveToolTip(static_cast<uint32_t>(m_objectNumber));
    m_window->UnregisterTimers(this);
    if (CSkinContainer* container = GetContainer()) {
        for (CUIObject* child : container->GetChildren())
            child->ReleaseFromWindow();
    }
}

void CUIObject::UpdateToolTip() {
    if (!m_window || m_toolTip.empty() || m_objectNumber == 0)
        return;
    m_window->RemoveToolTip(static_cast<uint32_t>(m_objectNumber));
    if (m_visible)
        m_window->AddToolTip(TranslateText(m_toolTip).c_str(), m_rect, static_cast<uint32_t>(m_objectNumber));
}

bool CUIObject::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (!name)
        return false;
    if (!value)
        value = L"";
    if (CFormula* formula = FindFormula(*this, name)) {
        formula->SetText(value);
        // A formula that fails at a plain size (a bad character, a division by zero) fails at every
        // size: the skin's author hears of it once, not at each layout.
        const FormulaVar plainSize[] = {{L'w', 100}, {L'h', 100}, {0, 0}};
        int32_t trial = 0;
        if (!formula->IsEmpty() && !formula->Evaluate(plainSize, trial))
            TS_LOG(kLogError, L"Analysis Value: %s = %s FAILED.", name, value);
        return true;
    }
    CSkinFactory* factory = m_window ? m_window->GetFactory() : nullptr;
    if (SkinNameEqual(name, L"ID")) {
        if (!factory)
            m_id = 0;
        else if (m_toolTip.empty())
            m_id = factory->GetCmdIdAndTip(value, m_toolTip);
        else
            m_id = factory->GetCmdId(value);
        return true;
    }
    struct FlagRow {
        const wchar_t* name;
        bool CUIObject::*flag;
    };
    static const FlagRow flags[] = {{L"Visible", &CUIObject::m_visible},
                                    {L"HideIfWndInactive", &CUIObject::m_hideIfWndInactive},
                                    {L"HideIfMouseInactive", &CUIObject::m_hideIfMouseInactive},
                                    {L"UseSkinBg", &CUIObject::m_useSkinBg},
                                    {L"TranslucencyWithSkin", &CUIObject::m_translucencyWithSkin}};
    for (const FlagRow& row : flags) {
        if (SkinNameEqual(row.name, name)) {
            this->*row.flag = ParseSkinBool(value);
            return true;
        }
    }
    if (SkinNameEqual(name, L"Name")) {
        m_name = value;
    } else if (SkinNameEqual(name, L"ToolTip")) {
        m_toolTip = value;
    } else if (SkinNameEqual(name, L"ImageMask")) {
        m_imageMaskFile = value;
        m_imageMask.Destroy();
        if (factory && !m_imageMaskFile.empty())
            m_imageMask.Load(factory->GetResMgr(), value);
    } else if (SkinNameEqual(name, L"ImageMaskRect")) {
        int32_t x = 0, y = 0, width = 0, height = 0;
        if (ParseRect(value, x, y, width, height) && width >= 0 && height >= 0)
            m_imageMask.SetView(x, y, width, height);
        else
            TS_LOG(kLogError, L"Analysis Value: %s = %s FAILED.", name, value);
    } else {
        return false;
    }
    return true;
}

void CUIObject::SetPropertyInt(const wchar_t* name, int32_t value) {
    SetProperty(name, std::to_wstring(value).c_str());
}

void CUIObject::SetProperties(const std::vector<std::wstring>& list) {
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        SetProperty(list[i].c_str(), list[i + 1].c_str());
}

bool CUIObject::CalcPosition(const FormulaVar* variables) {
    // An edge whose formula fails keeps its place; only evaluated edges are offset by the parent, so
    // that repeated layouts do not move it.
    const int32_t originX = m_parent ? m_parent->GetRect().left : 0;
    const int32_t originY = m_parent ? m_parent->GetRect().top : 0;
    int32_t value = 0;
    if (m_formLeft.Evaluate(variables, value))
        m_rect.left = AddWrapped(value, originX);
    if (m_formTop.Evaluate(variables, value))
        m_rect.top = AddWrapped(value, originY);
    if (m_formWidth.Evaluate(variables, value))
        m_rect.right = AddWrapped(m_rect.left, value);
    if (m_formHeight.Evaluate(variables, value))
        m_rect.bottom = AddWrapped(m_rect.top, value);
    OnSize(SubWrapped(m_rect.right, m_rect.left), SubWrapped(m_rect.bottom, m_rect.top));
    UpdateToolTip();
    return true;
}

void CUIObject::Invalidate() {
    if (!IsVisible() || !IsParentVisible())
        return;
    if (m_parent)
        m_parent->InvalidateChild(this);
    else if (m_window)
        m_window->InvalidateUIObject(this);
}

void CUIObject::DrawTranslucency(CRawGraph* canvas) {
    if (!canvas || !m_window || !IsTranslucencyWithSkin())
        return;
    const int alpha = m_window->GetCurrentAlpha();
    if (alpha == 255)
        return;
    if (alpha == 0) {
        canvas->FillRect(&m_rect, ColorAlpha(0, 0), 0x103);
        return;
    }
    const ColorAlpha colour(0, static_cast<uint32_t>(alpha));
    if (const CRawBitmap* mask = m_imageMask.GetBitmap()) {
        const CRect maskRect(m_imageMask.X(), m_imageMask.Y(), m_imageMask.X() + m_imageMask.Width(),
                             m_imageMask.Y() + m_imageMask.Height());
        canvas->FillRectMasked(&m_rect, mask, maskRect, colour, 0x803);
    } else {
        canvas->FillRect(&m_rect, colour, 0x803);
    }
}

void CUIObject::SetVisible(bool visible) {
    if (visible != m_visible && m_window && !m_toolTip.empty() && m_objectNumber != 0) {
        if (visible)
            m_window->AddToolTip(TranslateText(m_toolTip).c_str(), m_rect,
                                 static_cast<uint32_t>(m_objectNumber));
        else
            m_window->RemoveToolTip(static_cast<uint32_t>(m_objectNumber));
    }
    m_visible = visible;
    if (!m_window)
        return;
    CUIObject* focused = m_window->GetFocusUIObject();
    if (visible ? !focused : (!focused || !focused->IsVisible() || !focused->IsParentVisible()))
        m_window->FocusNext();
}

bool CUIObject::HitTest(int32_t x, int32_t y) {
    if (!PtInRectXY(m_rect, x, y))
        return false;
    const CRawBitmap* mask = m_imageMask.GetBitmap();
    if (!mask || !mask->HasPixels())
        return true;
    // The mask is read at the window point itself; beyond its picture nothing is hit.
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height)
        return false;
    uint8_t pixel[4] = {};
    mask->GetPixel(pixel, x, y);
    return pixel[3] != 0;
}

bool CUIObject::LoadFromXml(CSkinContainer* parent, const CXmlNode* element) {
    m_parent = parent;
    if (!element)
        return false;
    for (const XmlAttribute& attribute : element->attributes)
        SetProperty(attribute.name.c_str(), attribute.value.c_str());
    return false;
}

bool CUIObject::IsKindOf(const wchar_t* kind) const {
    return kind && SkinNameEqual(kind, ClassName());
}

bool CUIObject::IsVisible() const {
    if (!m_visible)
        return false;
    if (m_window && m_hideIfWndInactive && !m_window->IsActive())
        return false;
    if (m_window && m_hideIfMouseInactive && m_window->IsMouseInactive())
        return false;
    return true;
}

bool CUIObject::IsParentVisible() const {
    for (const CSkinContainer* parent = m_parent; parent; parent = parent->GetParent()) {
        if (!parent->IsVisible())
            return false;
    }
    return true;
}

std::wstring CUIObject::GetStateKey(const wchar_t* suffix) const {
    std::wstring key;
    if (m_window) {
        key = m_window->GetName();
        if (CSkinFactory* factory = m_window->GetFactory())
            key += factory->GetCmdName(m_id);
    }
    if (suffix)
        key += suffix;
    return key;
}

namespace {

// The settings store and the current skin's section, or null without either.
CProfile* StateStore(const CSkinWnd* window, std::wstring& section) {
    CSkinFactory* factory = window ? window->GetFactory() : nullptr;
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!factory || !profile || factory->GetSkinName().empty())
        return nullptr;
    section = factory->GetSkinName();
    return profile;
}

} // namespace

int32_t CUIObject::GetStateInt(const wchar_t* suffix, int32_t def) const {
    std::wstring section;
    CProfile* profile = StateStore(m_window, section);
    return profile ? profile->GetInt(section.c_str(), GetStateKey(suffix).c_str(), def) : def;
}

std::wstring CUIObject::GetStateString(const wchar_t* suffix, const wchar_t* def) const {
    std::wstring section;
    CProfile* profile = StateStore(m_window, section);
    if (!def)
        def = L"";
    return profile ? profile->GetString(section.c_str(), GetStateKey(suffix).c_str(), def) : def;
}

void CUIObject::WriteStateInt(const wchar_t* suffix, int32_t value) const {
    std::wstring section;
    if (CProfile* profile = StateStore(m_window, section))
        profile->WriteInt(section.c_str(), GetStateKey(suffix).c_str(), value);
}
