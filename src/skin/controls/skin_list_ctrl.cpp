#include "skin/controls/skin_list_ctrl.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_resources.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"

namespace {

constexpr uint32_t kCopy = 0x103;
constexpr uint32_t kItemFormat = kTextVCenter | 0x20 /* single line */ | kTextEndEllipsis;
constexpr const wchar_t kCustomizedColor[] = L"CustomizedColor";
constexpr size_t kCustomizedColorLength = 15;

struct ColorAttribute {
    const wchar_t* name;
    int32_t index;
};

constexpr ColorAttribute kColorAttributes[] = {
    {L"BgColor", CSkinListCtrl::kColorBg},
    {L"BkColor", CSkinListCtrl::kColorBg},
    {L"SelBgColor", CSkinListCtrl::kColorSelBg},
    {L"SelBkColor", CSkinListCtrl::kColorSelBg},
    {L"SelTextColor", CSkinListCtrl::kColorSelText},
    {L"NowPlayBkColor", CSkinListCtrl::kColorNowPlayBg},
    {L"NowPlayTextColor", CSkinListCtrl::kColorNowPlayText},
};

// "CustomizedColor" N: true and the table index of the name.
bool ParseCustomizedColorName(const wchar_t* name, int64_t& index) {
    const std::wstring_view text(name);
    if (text.size() < kCustomizedColorLength || text[0] != L'C' ||
        !SkinNameEqual(text.substr(0, kCustomizedColorLength), kCustomizedColor))
        return false;
    index = CSkinListCtrl::kColorCustom + int64_t(ParseSkinInt(text.substr(kCustomizedColorLength)));
    return true;
}

} // namespace

void LC_ITEM::Draw(CSkinListCtrl* list, int32_t /*row*/, int32_t colorIndex, const CRect& rect,
                   CRawGraph* canvas) {
    if (!list || !canvas)
        return;
    CSkinFontProperty& font = list->GetFont();
    const ColorAlpha colour = *list->GetColor(colorIndex);
    const int32_t length = int32_t(std::min<size_t>(text.size(), INT32_MAX));
    if (font.IsOutlined()) {
        canvas->DrawTextEffect(text.c_str(), length, rect, colour, ColorAlpha(font.GetOutlineColor()),
                               kItemFormat);
    } else {
        canvas->SetTextColor(colour);
        canvas->DrawText(text.c_str(), length, rect, kItemFormat);
    }
}

CSkinListCtrlEventNotify::CSkinListCtrlEventNotify(CSkinListCtrl* list, uint32_t code)
    : IUIObjNotify(list ? int(list->GetId()) : 0, list, code) {}

const wchar_t* CSkinListCtrlEventNotify::GetClassName() const {
    return control ? control->GetClassName() : L"";
}

bool CSkinListCtrlEventNotify::IsKindOf(const wchar_t* kind) const {
    return control && control->IsKindOf(kind);
}

CSkinListCtrl::CSkinListCtrl() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_RBUTTON | UO_MSG_KEY | UO_MSG_MOUSEWHEEL;
    m_skinColors = {ColorAlpha(0xC0C0C0, 255), ColorAlpha(0, 255),        ColorAlpha(0x808080, 255),
                    ColorAlpha(0xFFFFFF, 255), ColorAlpha(0x00FF00, 255), ColorAlpha(0xFF0000, 255)};
    m_colors = m_skinColors;
}

CSkinListCtrl::~CSkinListCtrl() {
    // A bar the list made for itself goes with it; one named in the skin stays and forgets the list. A
    // bar that is gone already is not found.
    if (IScrollBar* bar = GetScrollBar()) {
        if (m_ownsScrollBar)
            m_window->RemoveUIObject(m_scrollBarObj, true);
        else
            bar->SetNotify(nullptr);
    }
}

bool CSkinListCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    for (const ColorAttribute& attribute : kColorAttributes) {
        if (SkinNameEqual(name, attribute.name)) {
            uint32_t colour = m_skinColors[attribute.index].color;
            ParseColor(value, colour);
            SetColor(attribute.index, ColorAlpha(colour, m_skinColors[attribute.index].alpha));
            return true;
        }
    }
    int64_t customIndex = 0;
    if (SkinNameEqual(name, L"UseSkinBgClr")) {
        m_useSkinBgColor = ParseSkinBool(value);
    } else if (ParseCustomizedColorName(name, customIndex)) {
        if (customIndex < 0 || customIndex > kMaxColorIndex) {
            TS_LOG(3, L"Colour index out of range: %s", name);
            return true;
        }
        uint32_t colour = 0;
        ParseColor(value, colour);
        SetColor(int32_t(customIndex), ColorAlpha(colour, 255));
    } else if (m_font.SetProperty(name, value)) {
        // A font attribute.
    } else if (SkinNameEqual(name, L"ImageList")) {
        m_imageListFile = value;
        m_imageList.Destroy();
        m_imageList.Load(GetControlResMgr(*this), value, kImageCellWidth);
    } else if (SkinNameEqual(name, L"ScrollbarId")) {
        m_scrollBarId = (m_window && m_window->GetFactory()) ? m_window->GetFactory()->GetCmdId(value) : 0;
    } else {
        return false;
    }
    return true;
}

ColorAlpha* CSkinListCtrl::GetColor(int32_t index) {
    if (index < 0 || size_t(index) >= m_colors.size())
        return &m_colors[kColorBg];
    if (index == kColorText)
        m_colors[kColorText].color = m_font.GetTextColor();
    return &m_colors[index];
}

void CSkinListCtrl::SetColor(int32_t index, const ColorAlpha& colour) {
    if (index < 0 || index > kMaxColorIndex)
        return;
    if (size_t(index) >= m_colors.size()) {
        m_colors.resize(size_t(index) + 1, ColorAlpha(0, 255));
        m_skinColors.resize(m_colors.size(), ColorAlpha(0, 255));
    }
    if (index == kColorText)
        m_font.SetProperty(L"TextColor", ColorToText(colour.color).c_str());
    m_skinColors[index] = colour;
    m_colors[index] = colour;
    ShiftHue(m_colors[index]);
}

int32_t CSkinListCtrl::AddColumn(const wchar_t* title, int32_t width) {
    m_columns.push_back({title ? title : L"", std::max(0, width)});
    return int32_t(m_columns.size()) - 1;
}

int32_t CSkinListCtrl::GetColumnWidth(int32_t column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[column].width : 0;
}

const wchar_t* CSkinListCtrl::GetItemText(int32_t row, int32_t column) const {
    if (row < 0 || row >= GetRowCount() || column < 0 || size_t(column) >= m_rows[row]->items.size())
        return nullptr;
    return m_rows[row]->items[column]->text.c_str();
}

intptr_t CSkinListCtrl::GetItemData(int32_t row) const {
    return row >= 0 && row < GetRowCount() ? m_rows[row]->data : 0;
}

bool CSkinListCtrl::IsSelected(int32_t row) const {
    return row >= 0 && row < GetRowCount() && (m_rows[row]->state & kSelected);
}

bool CSkinListCtrl::SetItemText(int32_t row, int32_t column, const wchar_t* text) {
    if (row < 0 || row >= GetRowCount() || column < 0 || size_t(column) >= m_rows[row]->items.size())
        return false;
    m_rows[row]->items[column]->text = text ? text : L"";
    return true;
}

int32_t CSkinListCtrl::InsertItem(int32_t index, const wchar_t* text, int32_t imageIndex, intptr_t itemData,
                                  bool redraw) {
    auto row = std::make_unique<Row>();
    const size_t items = std::max<size_t>(1, m_columns.size());
    for (size_t i = 0; i < items; ++i)
        row->items.push_back(std::make_unique<LC_ITEM>());
    row->items[0]->text = text ? text : L"";
    row->image = imageIndex;
    row->data = itemData;
    if (index < 0 || index >= GetRowCount())
        index = GetRowCount();
    m_rows.insert(m_rows.begin() + index, std::move(row));
    UpdateScrollRange(redraw);
    if (redraw && m_topRow <= index && index <= m_topRow + GetVisibleRows())
        Invalidate();
    return index;
}

void CSkinListCtrl::DeleteAllItems(bool redraw) {
    m_rows.clear();
    m_anchorRow = m_caretRow = m_highlightedRow = -1;
    if (redraw)
        Invalidate();
    if (IScrollBar* bar = GetScrollBar()) {
        bar->SetScrollPos(0, redraw);
        bar->Reset();
    }
}

IScrollBar* CSkinListCtrl::GetScrollBar() const {
    // The bar is another object of the window, which a skin command may have removed meanwhile.
    if (!m_scrollBar || !m_window || !m_window->GetRootContainer() ||
        m_window->FindUIObjectById(m_scrollBarObjId) != m_scrollBarObj)
        return nullptr;
    return m_scrollBar;
}

int32_t CSkinListCtrl::GetVisibleRows() const {
    return m_rect.Height() / m_rowHeight;
}

void CSkinListCtrl::OnCreate() {
    m_font.SetParent(m_window);
    // A font of negative or no height still gives rows a height.
    m_rowHeight = std::max(1, m_font.GetHeight() + 2);
    CreateScrollBar();
}

void CSkinListCtrl::CreateScrollBar() {
    if (!m_window)
        return;
    if (m_scrollBarId != 0) {
        m_scrollBarObj = m_window->FindUIObjectById(int(m_scrollBarId), L"VScrollBar");
        m_ownsScrollBar = false;
    } else if (m_parent && m_window->GetFactory()) {
        m_scrollBarObj =
            m_window->GetFactory()->CreateDynControl(m_parent, L"VScrollBar", L"", 0, L"", L"", L"", L"");
        m_ownsScrollBar = m_scrollBarObj != nullptr;
    }
    m_scrollBar = dynamic_cast<IScrollBar*>(m_scrollBarObj);
    if (!m_scrollBar) {
        // The list works on without scrolling.
        TS_LOG(2, L"Can NOT create the scroll bar of list control.");
        if (m_ownsScrollBar)
            m_window->RemoveUIObject(m_scrollBarObj, true);
        m_scrollBarObj = nullptr;
        m_ownsScrollBar = false;
        return;
    }
    m_scrollBarObjId = m_scrollBarObj->GetId();
    if (m_ownsScrollBar) {
        CUIObject& bar = *m_scrollBarObj;
        if (IsTranslucencyWithSkin())
            bar.SetProperty(L"TranslucencyWithSkin", L"TRUE");
        const std::wstring barWidth = bar.m_formWidth.GetText();
        bar.SetProperty(L"Left",
                        (m_formLeft.GetText() + L"+" + m_formWidth.GetText() + L"-" + barWidth).c_str());
        bar.SetProperty(L"Top", m_formTop.GetText().c_str());
        m_formWidth.SetText(m_formWidth.GetText() + L"-" + barWidth);
        bar.SetProperty(L"Height", m_formHeight.GetText().c_str());
        m_parent->LayoutChild(&bar);
        m_parent->LayoutChild(this);
    }
    m_scrollBar->SetNotify(this);
}

void CSkinListCtrl::UpdateScrollRange(bool redraw) {
    if (IScrollBar* bar = GetScrollBar())
        bar->SetScrollInfo(0, GetRowCount() - 1, std::max(1, GetVisibleRows() - 1), m_topRow, 1, redraw);
}

void CSkinListCtrl::Notify(uint32_t code) {
    if (m_window)
        m_window->NotifyCtrlEvent(CSkinListCtrlEventNotify(this, code));
}

void CSkinListCtrl::Invalidate() {
    if (IScrollBar* bar = GetScrollBar(); bar && m_scrollBarObj)
        m_scrollBarObj->Invalidate();
    CUIObject::Invalidate();
}

int32_t CSkinListCtrl::HitRow(int32_t y, bool strict) const {
    if (strict && (y < m_rect.top || y >= m_rect.bottom))
        return -1;
    const int64_t row = (int64_t(y) - m_rect.top) / m_rowHeight + m_topRow;
    if (strict)
        return row >= 0 && row < GetRowCount() ? int32_t(row) : -1;
    return int32_t(std::clamp<int64_t>(row, 0, std::max(0, GetRowCount() - 1)));
}

bool CSkinListCtrl::ClearSelection() {
    bool any = false;
    for (auto& row : m_rows) {
        any = any || (row->state & kSelected);
        row->state &= ~kSelected;
    }
    return any;
}

void CSkinListCtrl::ToggleSelect(bool clearOthers, int32_t row) {
    if (clearOthers)
        ClearSelection();
    if (row >= 0 && row < GetRowCount())
        m_rows[row]->state ^= kSelected;
}

void CSkinListCtrl::SelectRange(int32_t from, int32_t to) {
    if (to == -1)
        return;
    ClearSelection();
    from = std::max(from, 0);
    const int32_t last = std::min(std::max(from, to), GetRowCount() - 1);
    for (int32_t row = std::max(0, std::min(from, to)); row <= last; ++row)
        m_rows[row]->state |= kSelected;
}

int32_t CSkinListCtrl::LastVisibleRow() const {
    return std::min(m_topRow + std::max(1, GetVisibleRows()) - 1, GetRowCount() - 1);
}

void CSkinListCtrl::EnsureVisible(int32_t row) {
    if (row >= m_topRow && row <= LastVisibleRow())
        return;
    if (row < m_topRow)
        m_topRow = row;
    else
        m_topRow = std::max(0, row - std::max(1, GetVisibleRows()) + 1);
    if (IScrollBar* bar = GetScrollBar())
        bar->SetScrollPos(m_topRow, true);
}

std::vector<bool> CSkinListCtrl::Selection() const {
    std::vector<bool> selected(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        selected[i] = m_rows[i]->state & kSelected;
    return selected;
}

template <class Change>
void CSkinListCtrl::Track(bool notifySelection, Change change) {
    const std::vector<bool> before = Selection();
    const int32_t topBefore = m_topRow;
    change();
    const bool selectionChanged = Selection() != before;
    if (selectionChanged && notifySelection)
        Notify(CSkinListCtrlEventNotify::kSelChanged);
    if (IScrollBar* bar = GetScrollBar(); bar && bar->GetScrollPos() != m_topRow)
        bar->SetScrollPos(m_topRow, true);
    if (selectionChanged || m_topRow != topBefore)
        Invalidate();
}

bool CSkinListCtrl::OnLButtonDown(uint32_t keys, int32_t /*x*/, int32_t y) {
    if (m_window)
        m_window->SetCapture(this);
    Track(true, [&] {
        m_caretRow = HitRow(y, true);
        if (!(keys & MK_SHIFT)) {
            m_anchorRow = m_caretRow;
            ToggleSelect(!(keys & MK_CONTROL), m_caretRow);
        } else {
            SelectRange(m_anchorRow, m_caretRow);
        }
        if (m_caretRow >= 0)
            EnsureVisible(m_caretRow);
    });
    return true;
}

void CSkinListCtrl::SelectClickedRow(uint32_t keys, int32_t y) {
    m_caretRow = m_anchorRow = HitRow(y, true);
    ToggleSelect(!(keys & MK_CONTROL), m_caretRow);
    if (m_caretRow >= 0)
        EnsureVisible(m_caretRow);
}

bool CSkinListCtrl::OnRButtonDown(uint32_t keys, int32_t /*x*/, int32_t y) {
    Track(true, [&] { SelectClickedRow(keys, y); });
    return false;
}

bool CSkinListCtrl::OnLButtonDblClk(uint32_t keys, int32_t /*x*/, int32_t y) {
    // The double click is the news: no selection notification besides.
    Track(false, [&] { SelectClickedRow(keys, y); });
    Notify(CSkinListCtrlEventNotify::kDblClk);
    return true;
}

bool CSkinListCtrl::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    if (m_window && m_window->GetCaptureObject() == this)
        m_window->ReleaseCapture(this);
    Invalidate();
    Notify(CSkinListCtrlEventNotify::kLButtonUp);
    return true;
}

void CSkinListCtrl::OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) {
    if (GetScrollBar())
        m_scrollBarObj->OnMouseWheel(delta, keys, x, y);
}

void CSkinListCtrl::OnScroll(int32_t /*code*/, int32_t position, int32_t /*barId*/) {
    if (position >= 0 && position < GetRowCount()) {
        m_topRow = position;
        Invalidate();
    }
}

void CSkinListCtrl::OnVScroll(int code, int position, IScrollBar* bar) {
    OnScroll(code, position, bar ? bar->GetId() : 0);
}

void CSkinListCtrl::OnKeyDown(uint32_t key, uint32_t /*flags*/) {
    if (m_rows.empty())
        return;
    ISkinEnv& env = GetSkinEnv();
    const bool ctrl = env.IsKeyDown(VK_CONTROL);
    switch (key) {
    case VK_RETURN: Notify(CSkinListCtrlEventNotify::kEnter); return;
    case VK_DELETE: Notify(CSkinListCtrlEventNotify::kDelete); return;
    case 'A':
        if (ctrl) {
            Track(false, [&] {
                for (auto& row : m_rows)
                    row->state |= kSelected;
            });
        }
        return;
    case 'I':
        if (ctrl) {
            Track(false, [&] {
                for (auto& row : m_rows)
                    row->state ^= kSelected;
            });
        }
        return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: Track(true, [&] { Navigate(key); }); return;
    default: return;
    }
}

void CSkinListCtrl::Navigate(uint32_t key) {
    const int32_t last = GetRowCount() - 1;
    const int32_t page = std::max(1, GetVisibleRows());
    int32_t caret = m_caretRow;
    if (caret < 0 && key != VK_HOME && key != VK_END) {
        caret = m_topRow;
    } else {
        switch (key) {
        case VK_UP: caret = std::max(caret - 1, 0); break;
        case VK_DOWN: caret = std::min(caret + 1, last); break;
        case VK_PRIOR:
            if (caret > 0) {
                if (caret == m_topRow) {
                    caret = m_topRow - page + 1;
                    if (caret == m_topRow)
                        --caret;
                } else {
                    caret = m_topRow;
                }
                caret = std::max(caret, 0);
            }
            break;
        case VK_NEXT:
            if (caret < last) {
                const int32_t lastVisible = LastVisibleRow();
                if (caret != lastVisible) {
                    caret = lastVisible;
                } else {
                    caret = lastVisible + page - 1;
                    if (caret == lastVisible)
                        ++caret;
                }
                caret = std::min(caret, last);
            }
            break;
        case VK_HOME:
            caret = 0;
            m_topRow = 0;
            break;
        case VK_END: caret = last; break;
        default: break;
        }
    }
    m_caretRow = std::clamp(caret, 0, last);
    if (GetSkinEnv().IsKeyDown(VK_SHIFT)) {
        SelectRange(m_anchorRow, m_caretRow);
    } else {
        m_anchorRow = m_caretRow;
        ClearSelection();
        m_rows[m_caretRow]->state |= kSelected;
    }
    if (key != VK_HOME)
        EnsureVisible(m_caretRow);
}

uint32_t CSkinListCtrl::FillAlpha() const {
    if (IsTranslucencyWithSkin() && m_window)
        return uint32_t(std::clamp(m_window->GetCurrentAlpha(), 0, 255));
    return 255;
}

void CSkinListCtrl::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    canvas->SetFont(m_font.GetFont());
    const uint32_t alpha = FillAlpha();
    if (m_useSkinBgColor && m_window)
        m_window->DrawBackground(canvas, &m_rect, false);
    else
        canvas->FillRect(&m_rect, ColorAlpha(GetColor(kColorBg)->color, alpha), kCopy);
    canvas->SetTextColor(ColorAlpha(m_font.GetTextColor()));
    canvas->PushClip(m_rect);

    if (m_topRow >= GetRowCount())
        m_topRow = std::max(0, GetRowCount() - GetVisibleRows());
    const bool hasImages = m_imageList.IsValid();
    const int32_t textStart = m_rect.left + m_margin + (hasImages ? m_imageList.GetCellWidth() + 2 : 0);
    const int32_t textEnd = m_rect.right - m_margin;
    int64_t y = m_rect.top;
    for (int32_t index = m_topRow; index < GetRowCount() && y < m_rect.bottom; ++index, y += m_rowHeight) {
        Row& row = *m_rows[index];
        const int32_t top = int32_t(y);
        int32_t textColor = kColorText;
        const CRect rowRect(m_rect.left, top, m_rect.right, top + m_rowHeight);
        if (row.state & kSelected) {
            canvas->FillRect(&rowRect, ColorAlpha(GetColor(kColorSelBg)->color, alpha), kCopy);
            textColor = kColorSelText;
        } else if (index == m_highlightedRow) {
            canvas->FillRect(&rowRect, ColorAlpha(GetColor(kColorNowPlayBg)->color, alpha), kCopy);
            textColor = kColorNowPlayText;
        }
        if (hasImages)
            m_imageList.DrawCell(canvas, row.image, m_rect.left + m_margin, top);
        int64_t x = textStart;
        for (size_t column = 0; column < row.items.size() && column < m_columns.size(); ++column) {
            const int64_t right = std::min<int64_t>(x + m_columns[column].width, textEnd);
            const CRect itemRect(int32_t(x), top, int32_t(std::max<int64_t>(right, x)),
                                 top + m_rowHeight - 1);
            row.items[column]->Draw(this, index, textColor, itemRect, canvas);
            if (right >= textEnd)
                break;
            x += m_columns[column].width;
        }
    }
    canvas->PopClip();
}

void CSkinListCtrl::OnSize(int32_t width, int32_t height) {
    CUIObject::OnSize(width, height);
    UpdateScrollRange(true);
    const int32_t room = m_rect.Width() - 2 * m_margin;
    if (m_columns.size() == 1) {
        m_columns[0].width = std::max(0, room);
    } else if (m_columns.size() > 1) {
        int64_t sum = 0;
        for (const Column& column : m_columns)
            sum += column.width;
        if (sum < room)
            m_columns[0].width += int32_t(room - sum);
    }
    if (!m_columns.empty() && GetVisibleRows() >= GetRowCount())
        m_topRow = 0;
}

void CSkinListCtrl::ShiftHue(ColorAlpha& colour) const {
    if (m_window && m_window->GetFactory())
        m_window->GetFactory()->AdjustColorHue(colour.color);
}

void CSkinListCtrl::AdjustHue(float /*hue*/, float /*saturation*/, float /*lightness*/) {
    // From the skin's colours each time, so that shifts do not add up.
    for (size_t i = 0; i < m_colors.size(); ++i) {
        m_colors[i] = m_skinColors[i];
        ShiftHue(m_colors[i]);
    }
    m_font.AdjustHue();
}

bool CSkinListCtrl::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
