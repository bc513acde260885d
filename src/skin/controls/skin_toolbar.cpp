#include "skin/controls/skin_toolbar.h"

#include <cwctype>

#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "skin/controls/ctrl_util.h"
#include "skin/skin_env.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kBlend = 0x203;
constexpr uint32_t kFadeMs = 300;
constexpr uint32_t kFadeStepMs = 50;
constexpr uint32_t kFirstRepeatMs = 500;
constexpr uint32_t kRepeatMs = 100;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;

// Status columns are kept in 16 bits, as the strips' stored layouts are.
uint16_t Column16(const std::wstring& value, int32_t unit) {
    return static_cast<uint16_t>(static_cast<uint16_t>(ParseSkinInt(value)) * static_cast<uint16_t>(unit));
}

int32_t Times(const std::wstring& value, int32_t unit) {
    return ClampToCoord(int64_t{ParseSkinInt(value)} * unit);
}

// The N of "left_of_status_N": -1 unless the rest is all digits.
int32_t StatusOfAttribute(std::wstring_view name) {
    constexpr std::wstring_view kPrefix = L"left_of_status_";
    if (name.size() <= kPrefix.size() || !SkinNameEqual(name.substr(0, kPrefix.size()), kPrefix))
        return -1;
    int32_t status = 0;
    for (wchar_t c : name.substr(kPrefix.size())) {
        if (c < L'0' || c > L'9')
            return -1;
        status = std::min(status * 10 + (c - L'0'), 1000);
    }
    return status;
}

} // namespace

CSkinToolbar::CSkinToolbar() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON;
}

CSkinToolbar::~CSkinToolbar() {
    RemoveToolTips();
}

bool CSkinToolbar::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind);
}

bool CSkinToolbar::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (SkinNameEqual(name, L"Image"))
        return SetImageAttribute(m_window, m_image, m_imageFile, name, value);
    struct IntAttribute {
        const wchar_t* name;
        int32_t CSkinToolbar::*member;
    };
    static const IntAttribute kInts[] = {
        {L"units_x", &CSkinToolbar::m_unit},
        {L"blank_x", &CSkinToolbar::m_blankX},
        {L"blank_cx", &CSkinToolbar::m_blankWidth},
        {L"seperator_x", &CSkinToolbar::m_separatorX},
        {L"seperator_cx", &CSkinToolbar::m_separatorWidth},
        {L"ButtonSpacesCX", &CSkinToolbar::m_buttonSpacing},
        {L"MarginX", &CSkinToolbar::m_marginX},
        {L"MarginY", &CSkinToolbar::m_marginY},
    };
    if (ApplyNamedRow(kInts, name, [&](const IntAttribute& row) { this->*row.member = ParseCoord(value); }))
        return true;
    struct BoolAttribute {
        const wchar_t* name;
        bool CSkinToolbar::*member;
    };
    static const BoolAttribute kBools[] = {
        {L"enablehover", &CSkinToolbar::m_hoverEnabled},
        {L"FullStatusImage", &CSkinToolbar::m_fullStatusImage},
        {L"Fadein", &CSkinToolbar::m_fadeIn},
    };
    return ApplyNamedRow(kBools, name,
                         [&](const BoolAttribute& row) { this->*row.member = ParseSkinBool(value); });
}

bool CSkinToolbar::LoadFromXml(CSkinContainer* parent, const CXmlNode* element) {
    CUIObject::LoadFromXml(parent, element);
    if (element) {
        for (const auto& child : element->children) {
            if (SkinNameEqual(child->name, L"button"))
                ReadButton(child.get());
            else if (SkinNameEqual(child->name, L"seperator"))
                AddSeparator();
        }
    }
    return false;
}

void CSkinToolbar::ReadButton(const CXmlNode* element) {
    Button button;
    button.toolTipId = m_window ? m_window->NextObjectNumber() : 0;
    button.width = m_unit;
    for (const XmlAttribute& attribute : element->attributes) {
        const std::wstring& name = attribute.name;
        const std::wstring& value = attribute.value;
        if (SkinNameEqual(name, L"ID")) {
            button.cmdId = LookupCmdIdAndTip(m_window, value.c_str(), button.toolTip);
        } else if (SkinNameEqual(name, L"width")) {
            button.width = Times(value, m_unit);
        } else if (SkinNameEqual(name, L"Checked")) {
            button.status = ParseSkinBool(value) ? 1 : 0;
        } else if (SkinNameEqual(name, L"CanCheck")) {
            button.highestStatus = ParseSkinBool(value) ? 1 : 0;
        } else if (SkinNameEqual(name, L"left")) {
            button.columns[0] = Column16(value, m_unit);
        } else if (SkinNameEqual(name, L"checked_left")) {
            button.columns[1] = Column16(value, m_unit);
            button.highestStatus = std::max<uint8_t>(button.highestStatus, 1);
        } else if (SkinNameEqual(name, L"Enabled")) {
            button.enabled = ParseSkinBool(value);
        } else if (SkinNameEqual(name, L"disabled_left")) {
            button.disabledColumn = Times(value, m_unit);
        } else if (SkinNameEqual(name, L"ToolTip")) {
            if (button.toolTip != value) {
                button.toolTip = value;
                button.toolTipFromCmdTable = false;
            }
        } else if (SkinNameEqual(name, L"Continuous")) {
            button.continuous = ParseSkinBool(value);
        } else if (const int32_t status = StatusOfAttribute(name); status >= 0) {
            if (status >= kStatusCount)
                break; // the rest of this button's attributes are not read
            button.columns[status] = Column16(value, m_unit);
            button.highestStatus = std::max<uint8_t>(button.highestStatus, static_cast<uint8_t>(status));
        }
    }
    m_buttons.push_back(std::move(button));
}

void CSkinToolbar::AddSeparator() {
    Button separator;
    separator.separator = true;
    const bool ownCell = m_separatorX != -1;
    separator.columns[0] = static_cast<uint16_t>(ownCell ? m_separatorX : m_blankX);
    separator.disabledColumn = ownCell ? m_separatorX : m_blankX;
    separator.width = ownCell ? m_separatorWidth : m_blankWidth;
    m_buttons.push_back(separator);
}

int32_t CSkinToolbar::ColumnOf(const Button& button, int32_t status) {
    return button.columns[status >= 0 && status < kStatusCount ? status : 0];
}

CSkinToolbar::Button* CSkinToolbar::FindButton(uint32_t cmdId) {
    for (Button& button : m_buttons) {
        if (button.cmdId == cmdId)
            return &button;
    }
    return nullptr;
}

const CSkinToolbar::Button* CSkinToolbar::FindButton(uint32_t cmdId) const {
    return const_cast<CSkinToolbar*>(this)->FindButton(cmdId);
}

CSkinToolbar::Button* CSkinToolbar::CurrentButton() {
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_buttons.size()))
        return nullptr;
    return &m_buttons[static_cast<size_t>(m_current)];
}

bool CSkinToolbar::IsButtonChecked(uint32_t cmdId) const {
    const Button* button = FindButton(cmdId);
    return button && button->status == 1;
}

void CSkinToolbar::CheckButton(uint32_t cmdId, bool checked, bool repaint) {
    Button* button = FindButton(cmdId);
    if (!button)
        return;
    if (button->highestStatus >= 1)
        button->status = checked ? 1 : 0;
    if (repaint)
        Invalidate();
}

void CSkinToolbar::SetButtonStatus(uint32_t cmdId, int32_t status, bool repaint) {
    Button* button = FindButton(cmdId);
    if (!button)
        return;
    if (status >= 0 && status <= button->highestStatus)
        button->status = static_cast<uint8_t>(status);
    if (repaint)
        Invalidate();
}

int32_t CSkinToolbar::GetButtonStatus(uint32_t cmdId) const {
    const Button* button = FindButton(cmdId);
    return button ? button->status : 0;
}

void CSkinToolbar::EnableButton(uint32_t cmdId, bool enabled) {
    if (Button* button = FindButton(cmdId))
        button->enabled = enabled;
}

bool CSkinToolbar::HasButton(uint32_t cmdId) const {
    return FindButton(cmdId) != nullptr;
}

int32_t CSkinToolbar::ButtonAt(int32_t x, int32_t y) const {
    const int64_t start = int64_t{m_rect.left} + m_marginX;
    if (!(m_rect.top < y && y < m_rect.bottom && start < x && x < m_rect.right))
        return -1;
    int64_t end = start;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        end += int64_t{m_buttons[i].width} + m_buttonSpacing;
        if (end > x)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void CSkinToolbar::RegisterToolTips() {
    int64_t x = int64_t{m_rect.left} + m_marginX;
    for (const Button& button : m_buttons) {
        if (x >= m_rect.right)
            break;
        if (!button.toolTip.empty()) {
            const int64_t right = std::min<int64_t>(x + button.width, m_rect.right);
            SetToolTipArea(
                m_window, button.toolTipId, button.toolTip,
                CRect(static_cast<int32_t>(x), m_rect.top, static_cast<int32_t>(right), m_rect.bottom));
        }
        x += int64_t{button.width} + m_buttonSpacing;
    }
}

void CSkinToolbar::RemoveToolTips() {
    for (const Button& button : m_buttons) {
        if (!button.toolTip.empty())
            RemoveToolTipArea(m_window, button.toolTipId);
    }
}

bool CSkinToolbar::CalcPosition(const FormulaVar* variables) {
    m_toolTip.clear();
    CUIObject::CalcPosition(variables);
    if (IsVisible())
        RegisterToolTips();
    return true;
}

void CSkinToolbar::SetVisible(bool visible) {
    CUIObject::SetVisible(visible);
    if (visible)
        RegisterToolTips();
    else
        RemoveToolTips();
}

void CSkinToolbar::StartFade(int32_t row) {
    const Button* button = CurrentButton();
    if (!button)
        return;
    if (m_window)
        m_window->RegisterTimer(this, kFadeStepMs);
    m_fading = true;
    m_fadeStart = GetSkinEnv().GetTickCount();
    m_fadeFromColumn = ColumnOf(*button, button->status);
    m_fadeFromRow = row;
}

void CSkinToolbar::StopTimers() {
    if (m_window)
        m_window->UnregisterTimers(this);
}

bool CSkinToolbar::OnLButtonDown(uint32_t /*keys*/, int32_t x, int32_t y) {
    m_current = ButtonAt(x, y);
    const Button* button = CurrentButton();
    if (!button)
        return false;
    if (m_fadeIn && m_fullStatusImage) {
        StartFade(LookHover);
    } else if (button->continuous) {
        m_firstRepeatPending = true;
        if (m_window)
            m_window->RegisterTimer(this, kFirstRepeatMs);
    }
    m_pressed = true;
    if (m_hover)
        m_hover = false;
    else if (m_window)
        m_window->SetCapture(this);
    Invalidate();
    return true;
}

bool CSkinToolbar::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    const int32_t previous = m_current;
    if (HitTest(x, y)) {
        m_current = ButtonAt(x, y);
        if (!m_pressed) {
            if (keys & MK_LBUTTON) {
                m_pressed = true;
                if (m_hover)
                    m_hover = false;
                else if (m_window)
                    m_window->SetCapture(this);
                Invalidate();
                return true;
            }
            if (m_hoverEnabled && !m_hover) {
                m_hover = true;
                if (m_window)
                    m_window->SetCapture(this);
                Invalidate();
                return true;
            }
        }
    } else {
        m_current = -1;
        if (m_pressed || m_hover) {
            m_pressed = m_hover = false;
            if (m_window)
                m_window->ReleaseCapture(this);
            Invalidate();
            return true;
        }
    }
    if (m_current != previous)
        Invalidate();
    return true;
}

bool CSkinToolbar::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    StopTimers();
    m_fading = false;
    if (m_fadeIn && m_fullStatusImage)
        StartFade(LookPressed);
    m_pressed = false;
    if (m_window)
        m_window->ReleaseCapture(this);
    if (Button* button = CurrentButton()) {
        button->status = button->status < button->highestStatus ? button->status + 1 : 0;
        const uint32_t cmdId = button->cmdId;
        Invalidate();
        if (cmdId != 0 && m_window)
            m_window->PostSkinCommand(cmdId);
    }
    return true;
}

void CSkinToolbar::OnTimer(uint32_t /*timerId*/) {
    if (m_fading) {
        if (GetSkinEnv().GetTickCount() - m_fadeStart >= kFadeMs) {
            // Ends here too, in case no paint comes to end it.
            m_fading = false;
            StopTimers();
        }
        Invalidate();
        return;
    }
    if (!GetSkinEnv().IsKeyDown(VK_LBUTTON)) {
        StopTimers();
        return;
    }
    if (const Button* button = CurrentButton(); button && button->cmdId != 0 && m_window)
        m_window->PostSkinCommand(button->cmdId);
    if (m_firstRepeatPending) {
        StopTimers();
        if (m_window)
            m_window->RegisterTimer(this, kRepeatMs);
        m_firstRepeatPending = false;
    }
}

void CSkinToolbar::DrawBlank(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h) {
    m_image.DrawPart(canvas, x, y, w, h, m_image.X() + m_blankX, m_image.Y(), kBlend);
}

void CSkinToolbar::DrawCell(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t column,
                            int32_t look, bool separator) {
    const int32_t srcx = m_image.X() + column;
    if (m_fullStatusImage) {
        m_image.DrawPart(canvas, x, y, w, h, srcx, m_image.Y() + h * look, kBlend);
        return;
    }
    if (look == LookPressed)
        m_image.DrawPart(canvas, x + 1, y + 1, w - 1, h - 1, srcx, m_image.Y(), kBlend);
    else
        m_image.DrawPart(canvas, x, y, w, h, srcx, m_image.Y(), kBlend);
    const int64_t l = x, r = int64_t{x} + w - 1;
    if (look == LookPressed || look == LookHover) {
        // Raised for hover, sunken for pressed.
        const bool hover = look == LookHover;
        DrawEdge(canvas, l, int64_t{y} + m_marginY, r, int64_t{y} + h - m_marginY - 1, hover ? kWhite : kGrey,
                 hover ? kGrey : kWhite);
    }
    if (separator) {
        const int64_t t = int64_t{y} + m_marginY, b = int64_t{y} + h - m_marginY;
        const int64_t middle = (l + r) / 2;
        FillBox(canvas, middle, t, middle + 1, b, kGrey);
        FillBox(canvas, middle + 1, t, middle + 2, b, kWhite);
    }
}

void CSkinToolbar::Draw(CRawGraph* canvas) {
    if (!m_image.IsValid())
        return;
    const CRect rect = CoordRect(m_rect);
    const int32_t top = rect.top, right = rect.right, h = rect.bottom - rect.top;
    const bool hasBlank = m_blankX != -1;
    if (hasBlank)
        DrawBlank(canvas, rect.left, top, m_marginX, h);
    const uint32_t now = GetSkinEnv().GetTickCount();
    if (m_fading && now - m_fadeStart >= kFadeMs) {
        m_fading = false;
        StopTimers();
    }
    int64_t x = int64_t{rect.left} + m_marginX;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& button = m_buttons[i];
        const bool current = static_cast<int32_t>(i) == m_current;
        int32_t column = ColumnOf(button, button.status);
        int32_t look = LookNormal;
        if (current && m_pressed)
            look = LookPressed;
        else if (current && m_hover)
            look = LookHover;
        if (!button.enabled && button.disabledColumn != -1) {
            column = button.disabledColumn;
            look = LookNormal;
        }
        if (button.separator)
            look = LookNormal;
        const int32_t cellX = ClampToInt32(x);
        const int32_t width = x + button.width > right ? ClampToInt32(right - x) : button.width;
        if (current && m_fading) {
            const uint32_t alpha = canvas->GetAlpha() & 0xFF;
            const uint32_t a = (now - m_fadeStart) * 255 / kFadeMs;
            canvas->SetAlpha((255 - a) * alpha / 255);
            DrawCell(canvas, cellX, top, width, h, m_fadeFromColumn, m_fadeFromRow, button.separator);
            canvas->SetAlpha(alpha * a / 255);
            DrawCell(canvas, cellX, top, width, h, column, look, button.separator);
            canvas->SetAlpha(alpha);
        } else {
            DrawCell(canvas, cellX, top, width, h, column, look, button.separator);
        }
        x += int64_t{button.width} + m_buttonSpacing;
        if (x >= right)
            break;
        if (m_buttonSpacing > 0 && hasBlank)
            DrawBlank(canvas, ClampToInt32(x - m_buttonSpacing), top, m_buttonSpacing, h);
    }
    if (x < right && hasBlank) {
        const CRect clip = canvas->GetClipRect();
        TileRun(ClampToInt32(x), ClampToInt32(right - x), m_blankWidth, clip.left, clip.right,
                [&](int32_t cellX, int32_t cellWidth) { DrawBlank(canvas, cellX, top, cellWidth, h); });
    }
}
