/*
 * Edits the look of one of two displays, normal or floating, through the same controls. LoadMode
 * sets the section and event type that later writes use, rebuilds the bindings and refreshes the
 * colours and fill previews. Combo boxes and check boxes store through bindings, whereas colours,
 * fonts and fills have their own paths in OnCommand. A colour can also be taken from the screen: a
 * press on a picker square starts it, mouse moves sample the pixel under the pointer, and the
 * release stores the result.
 */
#include "MPShared/dialogs/prefs/ppage_lyr_display.h"

#include "MPShared/dialogs/appearance_dlgs.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/display/lyr_text_fill.h"
#include "MPShared/display/lyric_show_settings.h"
#include "base/app_env.h"
#include "base/events.h"
#include "base/font_info.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/widget_localization.h"
#include "gfx/raw_bitmap.h"
#include "gfx/raw_image.h"
#include "skin/skin_values.h"

#include <cstdlib>
#include <span>

namespace {

// The text is translated for display; the value is what the binding gets, so it stays the same in
// every language.
struct ComboItem {
    const wchar_t* text;
    const wchar_t* value;
};

// A combo box of the page: the setting it stands for and its items, in item order.
struct ComboRow {
    int controlId;
    const wchar_t* key;
    bool styleEvent; // the display style is announced as a setting of the window, not of the display
    const wchar_t* defaultValue;
    std::span<const ComboItem> items;
};

constexpr ComboItem kStyleItems[] = {
    {L"Vertical scrolling", L"LyricShowMultiRow"},
    {L"Double lines", L"LyricShowTwoRow"},
    {L"Single line", L"LyricShowSingleRow"},
    {L"Horizontal scrolling", L"LyricShowHorzScroll"},
    {L"Static text", L"LyricShowTxt"},
    {L"Movie subtitle", L"LyricShowVobSub"},
};
constexpr ComboItem kAlignItems[] = {{L"Left", L"left"}, {L"Center", L"center"}, {L"Right", L"right"}};
constexpr ComboItem kDrawOptItems[] = {
    {L"Normal", L"normal"}, {L"Fade in lyrics", L"fadein"}, {L"Fade out background", L"fadeout"}};

const ComboRow kCombos[] = {
    {IDC_LYR_STYLE, L"LyrDisplayStyle", true, L"LyricShowMultiRow", kStyleItems},
    {IDC_LYR_ALIGN, L"LyrAlign", false, L"center", kAlignItems},
    {IDC_LYR_DRAW_OPT, L"LyrDrawOpt", false, L"fadein", kDrawOptItems},
};

// The colour records: key, control, default for the main and for the floating display (0xRRGGBB).
struct ColorRow {
    const wchar_t* key;
    int controlId;
    uint32_t mainDefault;
    uint32_t floatingDefault;
};
// Rows are matched to m_records by index, so a new colour needs a row here and a higher
// kRecordCount.
constexpr ColorRow kColors[CPPageLyrDisplay::kRecordCount] = {
    {L"HilightBorderColor", IDC_LYR_HILIGHT_BORDER, 0xFF0000, 0x0000FF},
    {L"LowlightBorderColor", IDC_LYR_LOWLIGHT_BORDER, 0x0000FF, 0x8080FF},
    {L"BgColor", IDC_LYR_BG_COLOR, 0x4F586E, 0x4F586E},
};

// Swaps red and blue, because a COLORREF keeps red in the low byte: 0x4F586E becomes 0x6E584F.
constexpr uint32_t ToColorRef(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Inserting at an explicit index keeps the table's order even in a sorting combo box. The order
// matters because the bindings list their values by the same index.
void FillCombo(HWND combo, std::span<const ComboItem> items) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < items.size(); ++i)
        SendMessageW(combo, CB_INSERTSTRING, i,
                     reinterpret_cast<LPARAM>(TranslateText(items[i].text).c_str()));
}

} // namespace

PrefPagePtr CreatePageLyrDisplay(bool floating) {
    return std::make_unique<CPPageLyrDisplay>(floating);
}

CPPageLyrDisplay::CPPageLyrDisplay(bool floating)
    : CPreferencePageBase(IDD_PPAGE_LYR_DISPLAY, L"Lyrics Display"), m_floatingAtStart(floating) {}

bool CPPageLyrDisplay::OnInitDialog() {
    CPreferencePageBase::OnInitDialog();
    m_mode.AttachDlgItem(this, IDC_LYR_MODE);
    FillModeCombo(m_floatingAtStart);
    m_style.AttachDlgItem(this, IDC_LYR_STYLE);
    m_drawOpt.AttachDlgItem(this, IDC_LYR_DRAW_OPT);
    m_align.AttachDlgItem(this, IDC_LYR_ALIGN);
    // The colour buttons must be subclassed before LoadMode, which sets their colours.
    for (int i = 0; i < kRecordCount; ++i) {
        ColorRecord& record = m_records[i];
        record.key = kColors[i].key;
        record.controlId = kColors[i].controlId;
        record.button.SubclassDlgItem(this, record.controlId);
        // The picker square sits just left of its button, as high as the button is.
        RECT button = {};
        GetDlgItemRect(record.controlId, button);
        ScreenToClientRect(button);
        // The square's side is the button's height, with a gap of 3 pixels. A button with left
        // 100, top 20 and bottom 40 gets a square from x 77 to 97.
        const int side = button.bottom - button.top;
        record.picker = {button.left - 3 - side, button.top, button.left - 3, button.bottom};
    }
    m_hilightFill.SubclassDlgItem(this, IDC_LYR_HILIGHT_FILL);
    m_lowlightFill.SubclassDlgItem(this, IDC_LYR_LOWLIGHT_FILL);
    LoadMode(m_floatingAtStart);
    m_picked = kNoRecord;
    m_pickerCursor.Load(IDC_PICKER_CURSOR);
    // Until this is set, OnLanguageChanged refills nothing, so it cannot touch controls that are
    // not attached yet.
    m_started = true;
    return true;
}

void CPPageLyrDisplay::FillModeCombo(bool floating) {
    // Index 0 is normal and index 1 floating, which OnCommand relies on. The values are empty
    // because this box selects a section and has no binding.
    const ComboItem modes[] = {{L"Normal lyrics mode settings", L""},
                               {L"Floating lyrics mode settings", L""}};
    FillCombo(m_mode, modes);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so callers have to run LoadMode themselves.
    SendMessageW(m_mode, CB_SETCURSEL, floating ? 1 : 0, 0);
}

// The combo boxes' items are the page's own texts: they are filled anew in the new language.
void CPPageLyrDisplay::OnLanguageChanged() {
    CPreferencePageBase::OnLanguageChanged();
    if (!m_started)
        return;
    FillModeCombo(IsFloating());
    LoadMode(IsFloating());
}

// Reads everything again, so values changed elsewhere while the page was hidden show up.
void CPPageLyrDisplay::OnPageShow() {
    LoadMode(IsFloating());
}

void CPPageLyrDisplay::LoadMode(bool floating) {
    m_eventType = floating ? kFloatingEvent : kMainEvent;
    m_section = floating ? L"FloatingLyr" : L"LyrDispaly";
    // The old bindings belong to the previous section; without this, each reload would add another
    // set beside them.
    ClearBindings();
    for (const ComboRow& row : kCombos) {
        FillCombo(GetDlgItem(m_hwnd, row.controlId), row.items);
        PrefComboBinding binding;
        binding.eventType = row.styleEvent ? uint32_t(ET_SETTING_CHANGED) : m_eventType;
        binding.section = m_section;
        binding.key = row.key;
        binding.currentText = row.defaultValue;
        binding.controlId = row.controlId;
        for (const ComboItem& item : row.items)
            binding.itemValues.push_back(item.value);
        AddComboBinding(std::move(binding));
    }
    AddCheckBinding(m_eventType, m_section.c_str(), L"Karaoke", false, IDC_LYR_KARAOKE);
    AddCheckBinding(m_eventType, m_section.c_str(), L"OutlineLyrText", false, IDC_LYR_SHADOW);
    for (int i = 0; i < kRecordCount; ++i) {
        ColorRecord& record = m_records[i];
        record.defaultColor = ToColorRef(floating ? kColors[i].floatingDefault : kColors[i].mainDefault);
        // An absent key shows black; only a text that is no colour leaves the default.
        uint32_t color = record.defaultColor;
        GetProfileColor(m_section.c_str(), record.key, color);
        record.color = ColorAlpha(color, 255);
        record.button.SetColor(record.color);
        record.button.Invalidate(nullptr, true);
    }
    // Comes after the last binding is added, so that the combo boxes and check boxes all take
    // their values from the new section.
    LoadBindings();
    LoadFillPreview(true);
    LoadFillPreview(false);
    Invalidate(nullptr, true);
}

// Shows the fill's image, or a plain rectangle in its foreground colour when it has none. Both
// previews take their size from the highlight button.
void CPPageLyrDisplay::LoadFillPreview(bool highlight) {
    RECT size = {};
    m_hilightFill.GetClientRect(size);
    LyrTextFill fill;
    LoadLyrTextFill(m_section.c_str(), fill, size.right, highlight);
    // Declared outside the block below because image may point to it until the button has been
    // given its bitmap.
    CRawImage solid;
    const CRawImage* image = fill.image.get();
    if (!image) {
        auto bitmap = std::make_unique<CRawBitmap>();
        // At least 1 by 1, so a button without an area does not ask for an empty bitmap.
        if (bitmap->Create(std::max<LONG>(size.right, 1), std::max<LONG>(size.bottom, 1), 24)) {
            const ColorAlpha& color = fill.Foreground();
            FillRawBitmap(bitmap.get(), color.Red(), color.Green(), color.Blue(), 255);
            solid.Attach(std::move(bitmap));
            image = &solid;
        }
    }
    CWidgetImageButton& button = highlight ? m_hilightFill : m_lowlightFill;
    button.SetImage(RawImageToBitmap(image));
    button.Invalidate(nullptr, true);
}

void CPPageLyrDisplay::OnCommand(int id, int code) {
    switch (id) {
    case IDC_LYR_MODE:
        if (code == CBN_SELCHANGE)
            LoadMode(SendMessageW(m_mode, CB_GETCURSEL, 0, 0) == 1);
        return;
    case IDC_LYR_LATIN_FONT: ChooseFont(true); return;
    case IDC_LYR_OTHER_FONT: ChooseFont(false); return;
    case IDC_LYR_HILIGHT_FILL:
    case IDC_LYR_LOWLIGHT_FILL: {
        const bool highlight = id == IDC_LYR_HILIGHT_FILL;
        CDlgLyrBlendingOpt().DoModal(this, m_eventType, m_section.c_str(), highlight);
        // The preview is loaded from the profile again however the dialog was closed.
        LoadFillPreview(highlight);
        return;
    }
    }
    // The colour buttons have no binding: the button's colour is copied into its record and stored
    // at once. Other ids go on to the bindings, then to the base class.
    for (ColorRecord& record : m_records)
        if (record.controlId == id) {
            record.color = record.button.GetColor();
            WriteColor(record);
            return;
        }
    if (!OnBindingCommand(id, code))
        CPreferencePageBase::OnCommand(id, code);
}

// Latin and other text have separate faces but share size, weight and italic, so choosing either
// font changes these for both.
void CPPageLyrDisplay::ChooseFont(bool latin) {
    CFontInfo font;
    LoadLyrFontSetting(m_section.c_str(), font);
    CDlgChooseFont dialog;
    const std::wstring& face = latin ? font.faceName : font.otherFaceName;
    if (dialog.DoModal(this, face.c_str(), font.size, font.weight, font.italic) != 1)
        return;
    const wchar_t* chosen = dialog.GetFaceName().c_str();
    // Only the chosen face is passed, with null for the other one. The height loses its sign: -16
    // is saved as 16.
    SaveLyrFontSetting(m_eventType, m_section.c_str(), std::abs(dialog.GetHeight()), dialog.GetWeight(),
                       dialog.GetItalic(), latin ? chosen : nullptr, latin ? nullptr : chosen);
}

void CPPageLyrDisplay::WriteColor(const ColorRecord& record) {
    WriteProfileStringAndNotify(m_eventType, m_section.c_str(), record.key,
                                ColorToText(record.color.color).c_str(), true);
}

// The picker being dragged gets the active icon. Icons are 16 by 16 at the square's top left
// corner, while clicks count in the whole square, which may be larger.
void CPPageLyrDisplay::OnPaint(ITSGraphicsBase* graphics) {
    HDC dc = HookGraphicsDC(graphics);
    if (!dc)
        return;
    const HINSTANCE module = GetModuleInstance();
    for (int i = 0; i < kRecordCount; ++i) {
        const int icon = i == m_picked ? IDI_PICKER_ACTIVE : IDI_PICKER_IDLE;
        // Shared icons of the module: never destroyed.
        if (HICON handle = HICON(LoadImageW(module, MAKEINTRESOURCEW(icon), IMAGE_ICON, 16, 16, LR_SHARED)))
            DrawIconEx(dc, m_records[i].picker.left, m_records[i].picker.top, handle, 16, 16, 0, nullptr,
                       DI_NORMAL);
    }
}

void CPPageLyrDisplay::OnLButtonDown(UINT, int x, int y) {
    const POINT point = {x, y};
    for (int i = 0; i < kRecordCount; ++i)
        if (PtInRect(&m_records[i].picker, point)) {
            // The capture keeps mouse moves coming when the pointer leaves the window, so any
            // place on the screen can be sampled.
            SetCapture();
            ApplyCursor(m_pickerCursor);
            // Tells the other mouse handlers that a pick is running. No colour is taken yet:
            // releasing without a move stores the colour the record already had.
            m_picked = i;
            Invalidate(nullptr, true);
            return;
        }
}

void CPPageLyrDisplay::OnMouseMove(UINT, int x, int y) {
    if (m_picked == kNoRecord)
        return;
    POINT point = {x, y};
    // The pixel is read from the whole screen's device context, so the client position has to be
    // converted first. It may be negative while the mouse is captured.
    ClientToScreen(point);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    // GetPixel found no pixel there, so the last good colour stays.
    if (color == CLR_INVALID)
        return;
    ColorRecord& record = m_records[m_picked];
    // Changes only the record and its button; the profile is written once, on release, not at
    // every move.
    record.color = ColorAlpha(color, 255);
    record.button.SetColor(record.color);
    record.button.Invalidate(nullptr, true);
}

void CPPageLyrDisplay::OnLButtonUp(UINT, int, int) {
    if (m_picked == kNoRecord)
        return;
    // The index is kept because m_picked is cleared first: from then on moves sample nothing and
    // the repaint draws the idle icon.
    const int picked = m_picked;
    m_picked = kNoRecord;
    ReleaseCapture();
    Invalidate(nullptr, true);
    WriteColor(m_records[picked]);
}
