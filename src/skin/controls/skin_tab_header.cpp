/*
 * Shows a row of tabs cut from one image and switches between the page objects tied to them.
 * LoadFromXml collects the tabs from the button elements, and OnCreate, which needs them loaded,
 * restores the last active tab and shows only its page. CalcPosition, TabAt and Draw each walk the
 * tab widths from the left edge, so a change to the layout has to be made in all three. A button
 * press only takes the capture; the release posts the command and swaps the pages. The destructor
 * saves the active index for the next OnCreate.
 */
#include "skin/controls/skin_tab_header.h"

#include "base/profile.h"
#include "base/program_wide.h"
#include "base/xml.h"
#include "skin/controls/ctrl_util.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kBlend = 0x203;
constexpr uint32_t kCopy = 0x103;
constexpr uint32_t kCentred = 5;

} // namespace

CSkinTabHeader::CSkinTabHeader() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON;
}

CSkinTabHeader::~CSkinTabHeader() {
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        profile->WriteInt(profile->GetDefaultSection().c_str(), ActiveKey().c_str(), m_activeTab);
    for (const Tab& tab : m_tabs)
        RemoveToolTipArea(m_window, tab.toolTipId);
}

bool CSkinTabHeader::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind);
}

// A header named Main uses TabActiveBt_Main; headers with equal names share one saved index.
std::wstring CSkinTabHeader::ActiveKey() const {
    return L"TabActiveBt_" + m_name;
}

bool CSkinTabHeader::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (SetImageAttribute(m_window, m_image, m_imageFile, name, value))
        return true;
    struct IntAttribute {
        const wchar_t* name;
        int32_t CSkinTabHeader::*member;
    };
    static const IntAttribute kInts[] = {
        {L"ButtonFaceSize", &CSkinTabHeader::m_faceWidth},
        {L"ButtonBorderSize", &CSkinTabHeader::m_borderWidth},
        {L"TabHeight", &CSkinTabHeader::m_tabHeight},
        {L"ActiveButton", &CSkinTabHeader::m_activeTab},
    };
    if (ApplyNamedRow(kInts, name, [&](const IntAttribute& row) { this->*row.member = ParseCoord(value); }))
        return true;
    return m_font.SetProperty(name, value);
}

bool CSkinTabHeader::LoadFromXml(CSkinContainer* parent, const CXmlNode* element) {
    CUIObject::LoadFromXml(parent, element);
    if (element) {
        for (const auto& child : element->children) {
            if (SkinNameEqual(child->name, L"button"))
                ReadTab(child.get());
        }
    }
    // The result is false even when tabs were read, so it says nothing about success.
    return false;
}

void CSkinTabHeader::ReadTab(const CXmlNode* element) {
    Tab tab;
    tab.toolTipId = m_window ? m_window->NextObjectNumber() : 0;
    for (const XmlAttribute& attribute : element->attributes) {
        const wchar_t* value = attribute.value.c_str();
        if (SkinNameEqual(attribute.name, L"width")) {
            tab.width = ParseCoord(value);
        } else if (SkinNameEqual(attribute.name, L"ID")) {
            tab.cmdId = LookupCmdIdAndTip(m_window, value, tab.toolTip);
        } else if (SkinNameEqual(attribute.name, L"ToolTip")) {
            // Only a text that differs from the present one clears toolTipFromCmdTable. Attributes
            // are taken in document order, so an ID that follows hands this text to its lookup.
            if (tab.toolTip != attribute.value) {
                tab.toolTip = attribute.value;
                tab.toolTipFromCmdTable = false;
            }
        } else if (SkinNameEqual(attribute.name, L"Text")) {
            tab.text = attribute.value;
        } else if (SkinNameEqual(attribute.name, L"IDAssociatedObj")) {
            tab.associatedName = attribute.value;
            tab.associatedId = LookupCmdId(m_window, value);
        }
    }
    m_tabs.push_back(std::move(tab));
}

bool CSkinTabHeader::CalcPosition(const FormulaVar* variables) {
    m_toolTip.clear();
    CUIObject::CalcPosition(variables);
    int64_t x = m_rect.left;
    for (const Tab& tab : m_tabs) {
        if (x >= m_rect.right)
            break;
        // The last area is cut at the header's edge: three tabs of 40 in a header from 0 to 100
        // give 0 to 40, 40 to 80 and 80 to 100.
        const int64_t right = std::min<int64_t>(x + tab.width, m_rect.right);
        if (!tab.toolTip.empty())
            SetToolTipArea(
                m_window, tab.toolTipId, tab.toolTip,
                CRect(static_cast<int32_t>(x), m_rect.top, static_cast<int32_t>(right), m_rect.bottom));
        x += tab.width;
    }
    return true;
}

void CSkinTabHeader::OnCreate() {
    CUIObject::OnCreate();
    m_font.SetParent(m_window);
    // The saved index overrides the ActiveButton attribute, which serves only as the default. It
    // may come from a skin with more tabs, so the check below turns, say, 4 with three tabs into
    // 0.
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        m_activeTab = profile->GetInt(profile->GetDefaultSection().c_str(), ActiveKey().c_str(), m_activeTab);
    if (m_activeTab < 0 || m_activeTab >= static_cast<int32_t>(m_tabs.size()))
        m_activeTab = 0;
    for (size_t i = 0; i < m_tabs.size(); ++i)
        ShowAssociated(m_tabs[i], static_cast<int32_t>(i) == m_activeTab);
}

// The page is looked up by id at each call and no pointer is kept, so a page that can't be found
// is simply passed over.
void CSkinTabHeader::ShowAssociated(const Tab& tab, bool show) {
    if (!m_window || tab.associatedId == 0)
        return;
    if (CUIObject* page = m_window->FindUIObjectById(tab.associatedId))
        page->SetVisible(show);
}

int32_t CSkinTabHeader::TabAt(int32_t x, int32_t y) const {
    if (!PtInRectXY(m_rect, x, y))
        return -1;
    int64_t right = m_rect.left;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        // right is the far edge of tab i. In a header from 0 to 100 with tabs of 40, x 50 passes
        // 40 and stops at 80, giving index 1; x 90 reaches 120, beyond the header, and gives -1.
        right += m_tabs[i].width;
        if (right > m_rect.right)
            return -1;
        if (right > x)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CSkinTabHeader::OnLButtonDown(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (TabAt(x, y) < 0)
        return false;
    m_pressed = true;
    if (m_window)
        m_window->SetCapture(this);
    Invalidate();
    return true;
}

bool CSkinTabHeader::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    const int32_t previous = m_hoverTab;
    if (HitTest(x, y)) {
        m_hoverTab = TabAt(x, y);
        // Entering with the left button already held counts as a press, so a drag that began
        // elsewhere can still pick a tab on release.
        if (!m_pressed && (keys & MK_LBUTTON)) {
            m_pressed = true;
            if (m_window)
                m_window->SetCapture(this);
            Invalidate();
            return true;
        }
    } else {
        m_hoverTab = -1;
        if (m_pressed) {
            // Leaving the header cancels the press and gives the capture back; coming back with
            // the button held starts it again above.
            m_pressed = false;
            if (m_window)
                m_window->ReleaseCapture(this);
            Invalidate();
            return true;
        }
    }
    if (m_hoverTab != previous)
        Invalidate();
    return true;
}

bool CSkinTabHeader::OnLButtonUp(uint32_t /*keys*/, int32_t x, int32_t y) {
    const int32_t index = TabAt(x, y);
    if (index < 0)
        return false;
    m_pressed = false;
    if (m_window)
        m_window->ReleaseCapture(this);
    // This reference points into m_tabs, so nothing may add or remove tabs before its last use
    // below.
    const Tab& tab = m_tabs[static_cast<size_t>(index)];
    if (tab.cmdId != 0 && m_window)
        m_window->PostSkinCommand(tab.cmdId);
    // Hiding comes before showing. In the other order, a click on the active tab, or on one that
    // shares its page, would leave that page hidden. The range test is needed because ActiveButton
    // can set any index.
    if (m_activeTab >= 0 && m_activeTab < static_cast<int32_t>(m_tabs.size()))
        ShowAssociated(m_tabs[static_cast<size_t>(m_activeTab)], false);
    ShowAssociated(tab, true);
    m_activeTab = index;
    if (m_window)
        m_window->Invalidate(nullptr, false);
    return true;
}

// The image holds a left border, a face and a right border side by side, in rows for inactive,
// active and mask. The right border is drawn beyond the tab's width: at x 100 with width 60 and
// border 5, the left border covers 100 to 105, the face 105 to 160 and the right border 160 to
// 165, over the next tab's left border. Without a valid image the text isn't drawn either.
void CSkinTabHeader::DrawTab(CRawGraph* canvas, const Tab& tab, int32_t x, bool active) {
    if (!m_image.IsValid())
        return;
    const int32_t top = CoordRect(m_rect).top, w = tab.width, b = m_borderWidth, f = m_faceWidth,
                  h = m_tabHeight;
    const int32_t srcx = m_image.X(), srcy = m_image.Y() + (active ? h : 0);
    const CRect clip = canvas->GetClipRect();
    if (active && m_window && m_image.GetBitmap()) {
        // The window's background through the mask row, so that the active tab joins the page below.
        const ColorAlpha background(m_window->GetBgColor());
        // The mask is the third row: with a tab height of 24 it starts 48 below the image's top.
        // This fill must come before the active row, which is blended over it.
        const int32_t maskTop = m_image.Y() + 2 * h, imageWidth = m_image.Width();
        const CRawBitmap* mask = m_image.GetBitmap();
        auto fill = [&](int32_t left, int32_t width, int32_t maskLeft) {
            const CRect target(left, top, left + width, top + h);
            canvas->FillRectMasked(&target, mask, CRect(maskLeft, maskTop, maskLeft + width, maskTop + h),
                                   background, kCopy);
        };
        fill(x, b, srcx);
        TileRun(x + b, w - b, imageWidth - 2 * b, clip.left, clip.right,
                [&](int32_t cellX, int32_t cellWidth) { fill(cellX, cellWidth, srcx + b); });
        fill(x + w, b, srcx + imageWidth - b);
    }
    m_image.DrawPart(canvas, x, top, b, h, srcx, srcy, kBlend);
    TileRun(x + b, w - b, f, clip.left, clip.right, [&](int32_t cellX, int32_t cellWidth) {
        m_image.DrawPart(canvas, cellX, top, cellWidth, h, srcx + b, srcy, kBlend);
    });
    m_image.DrawPart(canvas, x + w, top, b, h, srcx + f + b, srcy, kBlend);
    if (tab.text.empty())
        return;
    const CRect textRect(x + b, top, x + w, top + h);
    const int32_t length = static_cast<int32_t>(tab.text.size());
    if (m_font.IsOutlined())
        canvas->DrawTextEffect(tab.text.c_str(), length, textRect, ColorAlpha(m_font.GetTextColor()),
                               ColorAlpha(m_font.GetOutlineColor()), kCentred);
    else
        canvas->DrawText(tab.text.c_str(), length, textRect, kCentred);
}

void CSkinTabHeader::Draw(CRawGraph* canvas) {
    // If neither condition holds, the canvas keeps the font it already has.
    if (m_font.GetParentFont() || (m_font.GetSetMask() & 63) == 63)
        canvas->SetFont(m_font.GetFont());
    canvas->SetTextColor(ColorAlpha(m_font.GetTextColor()));
    const CRect rect = CoordRect(m_rect);
    int64_t x = rect.left;
    int64_t activeX = 0;
    bool activeShown = false;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const Tab& tab = m_tabs[i];
        // A tab needs room for its right border too, so one that reaches the header's right edge
        // is left out, along with those after it.
        if (x + tab.width >= rect.right)
            break;
        // Together with the break above, this bounds x on both sides before it is cast to 32 bits.
        if (x < -kMaxCoord) {
            x += tab.width; // far off to the left
            continue;
        }
        if (static_cast<int32_t>(i) == m_activeTab) {
            activeX = x;
            activeShown = true;
        } else {
            DrawTab(canvas, tab, static_cast<int32_t>(x), false);
        }
        x += tab.width;
    }
    // Last, over its neighbours.
    if (activeShown)
        DrawTab(canvas, m_tabs[static_cast<size_t>(m_activeTab)], static_cast<int32_t>(activeX), true);
}
