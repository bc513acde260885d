/*
 * Three dialogs change how skins and lyrics look, and the blending and hue dialogs keep their
 * settings in the shared profile. The hue dialog writes and applies a new hue as soon as the
 * slider moves, so cancelling means applying the opening hue again. The font dialog wraps
 * ChooseFontW and hands its result back through getters, without touching the profile. The
 * blending dialog loads its colours and fill mode in OnInitDialog, then sends commands to handlers
 * that write a change and announce it. Its DoModal has to store the section and the highlight flag
 * first, because the key lookup and the profile access depend on them.
 */
#include "MPShared/dialogs/appearance_dlgs.h"

#include "MPShared/display/lyr_text_fill.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "base/events.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/common_dialogs.h"
#include "base/win32/widget_localization.h"
#include "gfx/raw_bitmap.h"
#include "gfx/raw_image.h"
#include "skin/skin_values.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstring>

namespace {

CProfile* Profile() {
    return ProgramWide<CProfile>::Find();
}

} // namespace

// Pictures that are not 24-bit give null. The bitmap is a new GDI object that is not released
// here, so it passes to the caller.
HBITMAP RawImageToBitmap(const CRawImage* image) {
    const CRawBitmap* raw = image ? image->GetBitmap() : nullptr;
    if (!raw || !raw->HasPixels() || raw->bpp != 24)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = raw->width;
    // A negative height makes the DIB top-down, so row y in memory is row y of the picture. With a
    // positive height the copy below would come out upside down.
    info.bmiHeader.biHeight = -raw->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // DIB rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes, and (15 + 3) &
    // ~3 gives 16. Only the 15 pixel bytes are copied per row, so the source may pad its rows
    // differently.
    const size_t stride = (size_t(raw->width) * 3 + 3) & ~size_t(3);
    for (int32_t y = 0; y < raw->height; ++y)
        std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * stride, raw->GetRowPtr(y),
                    size_t(raw->width) * 3);
    return bitmap;
}

CDlgAdjustHue::CDlgAdjustHue() : CBaseDialog(IDD_ADJUST_HUE) {}

bool CDlgAdjustHue::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_track.AttachDlgItem(this, IDC_HUE_TRACK);
    m_track.SetRange(0, 360);
    m_track.SetLineSize(10);
    m_track.SetPageSize(30);
    m_track.SetTicFreq(0);
    CMPSkinFactory* factory = GetMPSkinFactory();
    CProfile* profile = Profile();
    // Without a skin factory or a profile the opening hue stays 0, and that is also what Cancel
    // then applies.
    if (factory && profile)
        m_initialHue = float(profile->GetInt(factory->GetSkinName().c_str(), L"Hue", 0));
    m_hue = m_initialHue;
    m_track.SetPos(int(m_initialHue));
    return true;
}

void CDlgAdjustHue::OnCommand(int id, int code) {
    if (id == IDC_HUE_RESET) {
        // The slider is moved by code here, so the new hue is applied explicitly instead of
        // waiting for a scroll event.
        m_track.SetPos(0);
        Apply(0);
    } else {
        CBaseDialog::OnCommand(id, code);
    }
}

void CDlgAdjustHue::OnHScroll(int, int, IScrollBar*) {
    Apply(float(m_track.GetPos()));
}

void CDlgAdjustHue::OnCancel() {
    // Slider moves have already been written to the profile and shown, so the old hue must be
    // written and shown again before the dialog closes.
    Apply(m_initialHue);
    CBaseDialog::OnCancel();
}

void CDlgAdjustHue::Apply(float hue) {
    m_hue = hue;
    CMPSkinFactory* factory = GetMPSkinFactory();
    // The section name comes from the factory, so without one nothing is stored. A missing profile
    // only skips the write: the skins still change.
    if (!factory)
        return;
    if (CProfile* profile = Profile())
        profile->WriteInt(factory->GetSkinName().c_str(), L"Hue", int(hue));
    factory->AdjustHue(hue, 0.5f, 0.5f);
}

int CDlgChooseFont::DoModal(CBaseWnd* parent, const wchar_t* faceName, int height, int weight, int italic) {
    // Cancelled, the getters give what was passed in.
    m_faceName = std::wstring(faceName ? faceName : L"").substr(0, LF_FACESIZE - 1);
    m_height = height;
    m_weight = weight;
    m_italic = italic;
    LOGFONTW font = {};
    // The name was cut to 31 characters above and the structure is zeroed, so the terminator is
    // always in place.
    wcsncpy(font.lfFaceName, m_faceName.c_str(), LF_FACESIZE - 1);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = BYTE(italic);
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = FF_ROMAN;
    CHOOSEFONTW choice = {};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = parent ? parent->GetHwnd() : nullptr;
    choice.lpLogFont = &font;
    // CF_INITTOLOGFONTSTRUCT makes the dialog open on the font passed in; without it the fields
    // set above would be ignored.
    choice.Flags = CF_SCREENFONTS | CF_SCALABLEONLY | CF_NOVERTFONTS | CF_INITTOLOGFONTSTRUCT;
    // ChooseFontW returns zero both on cancel and on an error, so both end as 2 with the values
    // passed in.
    if (!ChooseFontW(&choice))
        return 2;
    m_faceName = font.lfFaceName;
    m_height = font.lfHeight;
    m_weight = font.lfWeight;
    m_italic = font.lfItalic;
    return 1;
}

namespace {

// The values are the row numbers of kBlendKeys, and the first four also index m_colors. Loops run
// from kGradient1 to kGradient3 or kOneColor, so the order must stay as it is.
enum BlendKey { kGradient1, kGradient2, kGradient3, kOneColor, kMode, kPattern };

// Highlighted text, normal text.
const wchar_t* const kBlendKeys[][2] = {
    {L"HilightGradient1", L"LowlightGradient1"},
    {L"HilightGradient2", L"LowlightGradient2"},
    {L"HilightGradient3", L"LowlightGradient3"},
    {L"FgColor", L"FgLowColor"},
    {L"HilightOBM", L"LowlightOBM"},
    {L"HilightPattern", L"LowlightPattern"},
};

} // namespace

CDlgLyrBlendingOpt::CDlgLyrBlendingOpt() : CBaseDialog(IDD_LYR_BLENDING) {}

INT_PTR CDlgLyrBlendingOpt::DoModal(CBaseWnd* parent, uint32_t eventType, const wchar_t* section,
                                    bool highlight) {
    m_eventType = eventType;
    m_section = section ? section : L"";
    m_highlight = highlight;
    return CBaseDialog::DoModal(parent);
}

// The row is the setting and the column the text state: kMode with m_highlight false picks row 4,
// column 1, "LowlightOBM".
const wchar_t* CDlgLyrBlendingOpt::Key(int which) const {
    return kBlendKeys[which][m_highlight ? 0 : 1];
}

bool CDlgLyrBlendingOpt::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_gradient.SubclassDlgItem(this, IDC_BLEND_GRADIENT_CTRL);
    m_pattern.SubclassDlgItem(this, IDC_BLEND_PATTERN_PREVIEW);
    CProfile* profile = Profile();
    for (int which = kGradient1; which <= kOneColor; ++which) {
        const std::wstring text = profile ? profile->GetString(m_section.c_str(), Key(which), L"") : L"";
        m_colors[which] = ColorAlpha(ParseColorDef(text, 0));
    }
    m_mode = profile ? profile->GetInt(m_section.c_str(), Key(kMode), kFillColor) : kFillColor;
    CheckGradient(m_mode != kFillPattern);
    // One colour shows as three equal stops, and those are the stops the dialog works on: the stored
    // gradient stays hidden and is written over by the first change.
    m_stopsStored = true;
    if (m_mode == kFillColor) {
        for (int which = kGradient1; which <= kGradient3; ++which) {
            // The comparison must come before the stop is overwritten. With stored stops red,
            // green and blue and white as the one colour, the flag turns false and the dialog
            // shows three white stops.
            m_stopsStored = m_stopsStored && m_colors[which].color == m_colors[kOneColor].color;
            m_colors[which] = m_colors[kOneColor];
        }
    }
    m_gradient.SetColors(m_colors[kGradient1], m_colors[kGradient2], m_colors[kGradient3]);
    LoadPreview();
    return true;
}

void CDlgLyrBlendingOpt::OnCommand(int id, int code) {
    switch (id) {
    case IDC_BLEND_GRADIENT_CTRL: GradientChanged(); break;
    // 330 degrees is a turn of 30 the other way round the colour circle.
    case IDC_BLEND_SHIFT_LEFT: ShiftHue(330); break;
    case IDC_BLEND_SHIFT_RIGHT: ShiftHue(30); break;
    // Equal stops count as one colour, so this button can write either of two modes.
    case IDC_BLEND_GRADIENT: WriteMode(AllStopsEqual() ? kFillColor : kFillGradient); break;
    case IDC_BLEND_PATTERN: WriteMode(kFillPattern); break;
    case IDC_BLEND_PATTERN_PREVIEW: BrowsePattern(); break;
    default: CBaseDialog::OnCommand(id, code);
    }
}

void CDlgLyrBlendingOpt::WriteColor(int which, uint32_t colour) {
    m_colors[which] = ColorAlpha(colour);
    WriteProfileStringAndNotify(m_eventType, m_section.c_str(), Key(which), ColorToText(colour).c_str(),
                                true);
}

void CDlgLyrBlendingOpt::WriteMode(int mode) {
    m_mode = mode;
    WriteProfileIntAndNotify(m_eventType, m_section.c_str(), Key(kMode), mode, true);
}

bool CDlgLyrBlendingOpt::AllStopsEqual() const {
    return m_colors[kGradient1].color == m_colors[kGradient2].color &&
           m_colors[kGradient2].color == m_colors[kGradient3].color;
}

void CDlgLyrBlendingOpt::CheckGradient(bool gradient) {
    ::CheckDlgButton(m_hwnd, IDC_BLEND_GRADIENT, gradient ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hwnd, IDC_BLEND_PATTERN, gradient ? BST_UNCHECKED : BST_CHECKED);
}

// Compares the control's stops with m_colors and writes those that differ. If the stored gradient
// was hidden behind one colour, all three are written. For example, white is shown over stored
// red, green and blue and the middle stop becomes black: writing only that one would leave red,
// black, blue in the profile.
void CDlgLyrBlendingOpt::GradientChanged() {
    ColorAlpha stops[3];
    m_gradient.GetColors(stops[0], stops[1], stops[2]);
    bool changed = false;
    for (int which = kGradient1; which <= kGradient3; ++which)
        changed = changed || stops[which].color != m_colors[which].color;
    if (!changed)
        return;
    for (int which = kGradient1; which <= kGradient3; ++which)
        if (!m_stopsStored || stops[which].color != m_colors[which].color)
            WriteColor(which, stops[which].color);
    m_stopsStored = true;
    int mode = kFillGradient;
    // WriteColor has updated m_colors by now, so this tests the new stops. The one colour is
    // written before the mode that makes use of it.
    if (AllStopsEqual()) {
        mode = kFillColor;
        WriteColor(kOneColor, m_colors[kGradient1].color);
    }
    // Changing a stop while a pattern is in use switches the fill back to colours, and the buttons
    // have to follow because the user clicked neither.
    if (mode != m_mode) {
        WriteMode(mode);
        CheckGradient(true);
    }
}

void CDlgLyrBlendingOpt::ShiftHue(int degrees) {
    ColorAlpha stops[3];
    m_gradient.GetColors(stops[0], stops[1], stops[2]);
    for (ColorAlpha& stop : stops)
        ShiftColorHue(stop.color, degrees);
    m_gradient.SetColors(stops[0], stops[1], stops[2]);
    m_gradient.Invalidate(nullptr, false);
    // The control was set by code, so the change is stored from here. If the shift left the
    // colours as they were, nothing is written.
    GradientChanged();
}

void CDlgLyrBlendingOpt::BrowsePattern() {
    static const wchar_t kFilters[] = L"All Picture Files\0*.jpg;*.gif;*.bmp;*.png\0";
    CProfile* profile = Profile();
    const std::wstring current = profile ? profile->GetString(m_section.c_str(), Key(kPattern), L"") : L"";
    CFileOpenDlg dialog(TranslateText(L"Browse pattern picture file").c_str(), current.c_str(), kFilters, 1,
                        false);
    if (dialog.DoModal(this) != 1)
        return;
    // Must come before LoadPreview, which reads the file name back from the profile. The fill mode
    // is not touched: only the pattern button writes that.
    WriteProfileStringAndNotify(m_eventType, m_section.c_str(), Key(kPattern), dialog.GetFileName(), true);
    LoadPreview();
    m_pattern.Invalidate(nullptr, true);
}

// An empty name, or a picture RawImageToBitmap refuses, leaves the button without an image. The
// loaded picture is a temporary that lives until the end of the statement, long enough for its
// pixels to be copied.
void CDlgLyrBlendingOpt::LoadPreview() {
    CProfile* profile = Profile();
    const std::wstring name = profile ? profile->GetString(m_section.c_str(), Key(kPattern), L"") : L"";
    m_pattern.SetImage(name.empty() ? nullptr : RawImageToBitmap(LoadPatternImage(name).get()));
}
