/*
 * Reads and saves the lyric display's font, colours and text fills, and applies them to
 * CLyricShowObj. Values come from two sources: skin attributes arrive through SetProperty, which
 * also records many of them in m_skin, and saved values come from the profile section m_section
 * through LoadSettings. ApplySkinStyle later puts the recorded skin values over the current ones,
 * while OnSettingChanged takes single changes. Fill images are made for m_lineHeight + 1, so the
 * font has to be set before the fills are loaded. With m_UseSkinStyle on, LoadSettings and
 * OnSettingChanged change nothing.
 */
#include "MPShared/display/lyric_show_settings.h"

#include "MPShared/display/lyric_show_obj.h"
#include "base/events.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "gfx/raw_bitmap.h"
#include "skin/skin_container.h"
#include "skin/skin_font_property.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <cmath>

namespace {

// Without a program-wide CProfile the default comes back, so callers need no check of their own;
// the two writers below then do nothing.
std::wstring ReadString(const std::wstring& section, const wchar_t* key, const wchar_t* def) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    return profile ? profile->GetString(section.c_str(), key, def) : std::wstring(def);
}

int ReadInt(const std::wstring& section, const wchar_t* key, int def) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    return profile ? profile->GetInt(section.c_str(), key, def) : def;
}

void WriteString(const std::wstring& section, const wchar_t* key, const std::wstring& value) {
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        profile->WriteString(section.c_str(), key, value.c_str());
}

void WriteInt(const std::wstring& section, const wchar_t* key, int value) {
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        profile->WriteInt(section.c_str(), key, value);
}

// The profile and the skin share these names but not the format: the profile holds the kind as a
// number, the skin attribute holds an OBM_ name that FillKindFromName converts.
const wchar_t* FillKindKey(bool highlight) {
    return highlight ? L"HilightOBM" : L"LowlightOBM";
}

const wchar_t* PatternKey(bool highlight) {
    return highlight ? L"HilightPattern" : L"LowlightPattern";
}

int32_t FillKindFromName(const wchar_t* name) {
    static const struct {
        const wchar_t* name;
        int32_t kind;
    } kKinds[] = {
        {L"OBM_COLOR", LFK_COLOR}, {L"OBM_GRADIENT_COLOR", LFK_GRADIENT}, {L"OBM_PATTERN", LFK_PATTERN}};
    for (const auto& row : kKinds)
        if (SkinNameEqual(name, row.name))
            return row.kind;
    // An unknown name counts as not given, so ApplySkinStyle leaves the current kind alone.
    return LFK_NOT_GIVEN;
}

// Which fill colour a key names: highlight or not, and the colour's index; false for other keys.
bool FindFillColorKey(const wchar_t* key, bool& highlight, int& index) {
    // On a miss, highlight and index keep the values the caller gave them.
    for (const bool hi : {true, false}) {
        const wchar_t* const* keys = LyrFillColorKeys(hi);
        for (int i = 0; i < kLyrFillColorCount; ++i) {
            if (SkinNameEqual(key, keys[i])) {
                highlight = hi;
                index = i;
                return true;
            }
        }
    }
    return false;
}

// Whole degrees with the sign kept and full turns removed: 400.5 gives 40, -30 gives -30. Infinity
// and NaN give 0, because converting them to int would be undefined.
int HueDegrees(float hue) {
    return std::isfinite(hue) ? int(std::fmod(hue, 360.0f)) : 0;
}

} // namespace

// A missing or empty entry sets colour to 0 and counts as success, so the value the caller held is
// not kept. SetBgColor differs: empty text leaves its colour unchanged.
bool GetProfileColor(const wchar_t* section, const wchar_t* key, uint32_t& colour) {
    const std::wstring text = ReadString(section, key, L"");
    if (text.empty()) {
        colour = 0;
        return true;
    }
    return ParseColor(text, colour);
}

void LoadLyrFontSetting(const wchar_t* section, CFontInfo& font) {
    const std::wstring text = ReadString(section, L"Font", kDefaultLyrFont);
    CSkinFontProperty::ParseFontAttribute(text.c_str(), font);
}

// Changes only the given parts of the stored font. Not given means -1 for height and weight, 255
// or more for italic, and null or empty for the two face names. With nothing given it returns
// false and writes nothing.
bool SaveLyrFontSetting(uint32_t eventType, const wchar_t* section, int32_t height, int32_t weight,
                        int32_t italic, const wchar_t* faceName, const wchar_t* otherFaceName) {
    const bool face = faceName && *faceName;
    const bool otherFace = otherFaceName && *otherFaceName;
    if (height == -1 && weight == -1 && italic >= 255 && !face && !otherFace)
        return false;
    // The font is one text entry, so it is read whole, merged and written whole. With height 24
    // and the rest not given, the stored weight, italic and faces are written back beside the new
    // size.
    CFontInfo font;
    LoadLyrFontSetting(section, font);
    if (height != -1)
        font.size = height;
    if (weight != -1)
        font.weight = weight;
    if (italic < 255)
        font.italic = uint8_t(italic);
    if (face)
        font.faceName = faceName;
    if (otherFace)
        font.otherFaceName = otherFaceName;
    const std::wstring text = CSkinFontProperty::FormatFontText(font.faceName.c_str(), font.size, font.weight,
                                                                font.italic, font.otherFaceName.c_str());
    return WriteProfileStringAndNotify(eventType, section, L"Font", text.c_str(), true);
}

// Loads the kind and only the colours that kind needs. On return fill.kind is LFK_COLOR whenever
// there is no image, so a pattern or gradient kind means that fill.image is set.
void LoadLyrTextFill(const wchar_t* section, LyrTextFill& fill, int32_t height, bool highlight) {
    const wchar_t* const* keys = LyrFillColorKeys(highlight);
    GetProfileColor(section, keys[LFC_BORDER], fill.colors[LFC_BORDER].color.color);
    fill.kind = ReadInt(section, FillKindKey(highlight), LFK_COLOR);
    if (fill.kind == LFK_PATTERN) {
        // The old image goes first; otherwise an empty pattern name would leave the previous one
        // showing.
        fill.image.reset();
        fill.patternName = ReadString(section, PatternKey(highlight), L"");
        if (!fill.patternName.empty())
            fill.image = LoadPatternImage(fill.patternName);
    } else if (fill.kind == LFK_GRADIENT) {
        for (int i = LFC_GRADIENT1; i <= LFC_GRADIENT3; ++i)
            GetProfileColor(section, keys[i], fill.colors[i].color.color);
        fill.PrepareImage(height);
    } else {
        // Any other stored number ends up here too and is treated as a plain colour.
        fill.image.reset();
        fill.kind = LFK_COLOR;
    }
    // Also catches a pattern or gradient that yielded no image: the text falls back to the
    // foreground colour, which is read only in this case.
    if (!fill.image) {
        fill.kind = LFK_COLOR;
        GetProfileColor(section, keys[LFC_FOREGROUND], fill.colors[LFC_FOREGROUND].color.color);
    }
}

// Takes one skin attribute; true means the name was known. The base class gets it first, then the
// background settings, so a name they accept does not reach the tables below.
bool CLyricShowObj::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    if (!value)
        value = L"";
    if (SetBackgroundProperty(name, value))
        return true;
    struct BoolRow {
        const wchar_t* name;
        bool CLyricShowObj::*flag;
    };
    static const BoolRow kBools[] = {
        {L"UseSkinStyle", &CLyricShowObj::m_UseSkinStyle},
        {L"Karaoke", &CLyricShowObj::m_Karaoke},
        {L"EnableAutoResize", &CLyricShowObj::m_EnableAutoResize},
        {L"EnableAdjustVertAlign", &CLyricShowObj::m_EnableAdjustVertAlignSkin},
    };
    for (const BoolRow& row : kBools) {
        if (SkinNameEqual(name, row.name)) {
            this->*row.flag = IsTrueText(value);
            return true;
        }
    }
    struct ColorRow {
        const wchar_t* name;
        ColorAlpha CLyricShowObj::*colour;
        LyrFillColorValue SkinGivenStyle::*given;
    };
    static const ColorRow kColors[] = {
        {L"TagColor", &CLyricShowObj::m_tagColor, &SkinGivenStyle::tagColor},
        {L"FocusLineBgColor", &CLyricShowObj::m_focusLineColor, &SkinGivenStyle::focusLineColor},
    };
    for (const ColorRow& row : kColors) {
        if (SkinNameEqual(name, row.name)) {
            ParseColor(value, (this->*row.colour).color);
            // Besides taking effect now, the colour is kept as given by the skin, so that
            // ApplySkinStyle can restore it after the settings have replaced it.
            m_skin.*row.given = {this->*row.colour, true};
            return true;
        }
    }
    bool highlight = false;
    int index = 0;
    if (FindFillColorKey(name, highlight, index)) {
        LyrFillColorValue& current = (highlight ? m_hilight : m_lowlight).colors[index];
        ParseColor(value, current.color.color);
        (highlight ? m_skin.hilight : m_skin.lowlight).colors[index] = {current.color, true};
        return true;
    }
    if (SkinNameEqual(name, L"LyrAlign")) {
        m_LyrAlign = LyrAlignFromText(value);
    } else if (SkinNameEqual(name, L"LyrDrawOpt")) {
        m_LyrDrawOpt = m_skin.drawOpt = LyrDrawOptFromText(value);
    } else if (SkinNameEqual(name, L"BgColor")) {
        SetBgColor(value);
        // Taken from m_bgColor after SetBgColor, so the record holds the parsed colour and not the
        // text.
        m_skin.bgColor = {m_bgColor, true};
    } else if (SkinNameEqual(name, L"LineSpacing")) {
        m_LineSpacing = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"XMargin")) {
        m_XMargin = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"Font")) {
        CFontInfo font;
        // Parsing the default first gives the attribute's own text a complete font to start from.
        CSkinFontProperty::ParseFontAttribute(kDefaultLyrFont, font);
        CSkinFontProperty::ParseFontAttribute(value, font);
        SetFont(font);
        // The highlight image must be one pixel higher than the line: a line height of 20 needs a
        // strip of 21. When the new font changes that, or there is no image, the fills are loaded
        // again. SetFont must come before this test, as it updates m_lineHeight.
        CRawBitmap* strip = m_hilight.image ? m_hilight.image->GetBitmap() : nullptr;
        if (!strip || strip->height != m_lineHeight + 1)
            LoadOutlineSettings();
        LayoutLines();
    } else if (SkinNameEqual(name, L"FontHeight")) {
        // Only recorded, like FontBold and the two OBM kinds below; they take effect through
        // ApplySkinStyle.
        m_skin.fontHeight = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"FontBold")) {
        m_skin.fontWeight = IsTrueText(value) ? 900 : 400;
    } else if (SkinNameEqual(name, L"OutlineLyrText")) {
        m_outline = m_skin.outline = IsTrueText(value);
    } else if (SkinNameEqual(name, L"HilightOBM")) {
        m_skin.hilight.kind = FillKindFromName(value);
    } else if (SkinNameEqual(name, L"LowlightOBM")) {
        m_skin.lowlight.kind = FillKindFromName(value);
    } else {
        return false;
    }
    return true;
}

// Null or empty text keeps the present colour. The window gets the same colour as its own BgColor
// property, so the two stay in step.
void CLyricShowObj::SetBgColor(const wchar_t* text) {
    if (!text || !*text)
        return;
    ParseColor(text, m_bgColor.color);
    if (m_window)
        m_window->SetProperty(L"BgColor", ColorToText(m_bgColor.color));
}

// m_lineHeight is set here from the new font, but the fill images are not rebuilt; callers that
// change the font reload them.
void CLyricShowObj::SetFont(const CFontInfo& font) {
    m_font.Create(font);
    m_lineHeight = m_font.GetGlyphHeight();
}

// Loads the whole section, unless the skin's style is in use, in which case the values set by
// SetProperty stay.
void CLyricShowObj::LoadSettings() {
    if (m_UseSkinStyle)
        return;
    const wchar_t* section = m_section.c_str();
    CFontInfo font;
    LoadLyrFontSetting(section, font);
    // Must precede LoadOutlineSettings, which sizes the fill images by the new line height.
    SetFont(font);
    SetBgColor(ReadString(m_section, L"BgColor", L"").c_str());
    // A floating display does not take these two colours from its section, nor the background
    // settings further down.
    if (!IsFloating()) {
        GetProfileColor(section, L"TagColor", m_tagColor.color);
        GetProfileColor(section, L"FocusLineBgColor", m_focusLineColor.color);
    }
    LoadOutlineSettings();
    m_LyrAlign = LyrAlignFromText(ReadString(m_section, L"LyrAlign", L"center").c_str());
    m_LyrDrawOpt = LyrDrawOptFromText(ReadString(m_section, L"LyrDrawOpt", L"fadein").c_str());
    m_LineSpacing = ReadInt(m_section, L"LineSpacing", 2);
    // The present value is the default, so a skin's Karaoke attribute holds until the profile has
    // an entry of its own.
    m_Karaoke = ReadInt(m_section, L"Karaoke", m_Karaoke) != 0;
    m_VertAlign = ReadInt(m_section, L"VertAlign", 1);
    // Only 0 to 2 are accepted; a stored 5, for example, becomes 1.
    if (m_VertAlign < 0 || m_VertAlign > 2)
        m_VertAlign = 1;
    m_VertAlignOffset = ReadInt(m_section, L"VertAlignOffset", 0);
    if (IsFloating())
        return;
    LoadBackgroundSettings();
    LoadOutlineSettings();
}

void CLyricShowObj::LoadOutlineSettings() {
    const wchar_t* section = m_section.c_str();
    // With no stored entry, the outline flag keeps its present value.
    m_outline = ReadInt(m_section, L"OutlineLyrText", m_outline) != 0;
    GetProfileColor(section, L"HilightBorderColor", m_hilight.colors[LFC_BORDER].color.color);
    GetProfileColor(section, L"LowlightBorderColor", m_lowlight.colors[LFC_BORDER].color.color);
    LoadHilightFill();
    LoadLowlightFill();
}

void CLyricShowObj::LoadHilightFill() {
    LoadLyrTextFill(m_section.c_str(), m_hilight, m_lineHeight + 1, true);
}

void CLyricShowObj::LoadLowlightFill() {
    LoadLyrTextFill(m_section.c_str(), m_lowlight, m_lineHeight + 1, false);
}

// Applies one changed setting and repaints; false means that the key is null or unknown.
bool CLyricShowObj::OnSettingChanged(const wchar_t* key, const wchar_t* value) {
    // The change is reported as handled but ignored, so the skin's look stays.
    if (m_UseSkinStyle)
        return true;
    if (!key)
        return false;
    if (!value)
        value = L"";
    if (SkinNameEqual(key, L"BgColor")) {
        SetBgColor(value);
        // The background belongs to the whole window, so the window is invalidated and not just
        // this object.
        if (m_window)
            m_window->Invalidate(nullptr, false);
        return true;
    }
    if (SkinNameEqual(key, L"ReloadSkinDefClrTheme")) {
        ApplySkinStyle(true);
        if (m_window)
            m_window->Invalidate(nullptr, false);
        return true;
    }
    bool highlight = false;
    int index = 0;
    // These keys, and the fill colours below, are handled here and not passed on to SetProperty,
    // which would also record the new value in m_skin as if the skin had given it.
    if (SkinNameEqual(key, L"TagColor")) {
        ParseColor(value, m_tagColor.color);
    } else if (SkinNameEqual(key, L"FocusLineBgColor")) {
        ParseColor(value, m_focusLineColor.color);
    } else if (SkinNameEqual(key, L"OutlineLyrText")) {
        m_outline = IsTrueText(value);
    } else if (SkinNameEqual(key, L"HilightOBM")) {
        // The value is not used: the fill is read from the profile again, so the new kind must be
        // stored there before this call.
        LoadHilightFill();
    } else if (SkinNameEqual(key, L"LowlightOBM")) {
        LoadLowlightFill();
    } else if (SkinNameEqual(key, L"HilightPattern") || SkinNameEqual(key, L"LowlightPattern")) {
        LyrTextFill& fill = SkinNameEqual(key, L"HilightPattern") ? m_hilight : m_lowlight;
        // With another kind in use the new name is ignored here; LoadLyrTextFill reads it from the
        // profile once the kind is a pattern.
        if (fill.kind == LFK_PATTERN) {
            fill.patternName = value;
            fill.image = LoadPatternImage(fill.patternName);
            if (!fill.image)
                fill.kind = LFK_COLOR;
        }
    } else if (SkinNameEqual(key, L"EnableAdjustVertAlign")) {
        // Sets the user's flag, whereas the skin attribute of the same name sets
        // m_EnableAdjustVertAlignSkin. The key must therefore be caught before the fall-through to
        // SetProperty.
        m_EnableAdjustVertAlignUser = IsTrueText(value);
    } else if (FindFillColorKey(key, highlight, index)) {
        LyrTextFill& fill = highlight ? m_hilight : m_lowlight;
        ParseColor(value, fill.colors[index].color.color);
        // The gradient image is drawn from these colours, so it has to be prepared again; a border
        // or foreground colour needs no new image.
        if (index >= LFC_GRADIENT1 && index <= LFC_AUTO_GRADIENT)
            fill.PrepareImage(m_lineHeight + 1);
    } else if (!SetProperty(key, value)) {
        return false;
    }
    Invalidate();
    return true;
}

// Puts the skin's recorded values over the current ones, leaving alone those it did not give. The
// store flag governs only the colours: font, outline, fill kind and draw option are written to the
// profile either way.
void CLyricShowObj::ApplySkinStyle(bool store) {
    if (m_skin.bgColor.given) {
        const std::wstring text = ColorToText(m_skin.bgColor.color.color);
        SetBgColor(text.c_str());
        if (store)
            WriteString(m_section, L"BgColor", text);
    }
    // Goes to the stored font only, with 255 and the null names leaving italic and faces as they
    // are; m_font is not recreated here.
    if (m_skin.fontHeight != -1 || m_skin.fontWeight != -1)
        SaveLyrFontSetting(m_settingsEvent, m_section.c_str(), m_skin.fontHeight, m_skin.fontWeight, 255,
                           nullptr, nullptr);
    struct ColorRow {
        const wchar_t* key;
        ColorAlpha CLyricShowObj::*colour;
        LyrFillColorValue SkinGivenStyle::*given;
    };
    static const ColorRow kColors[] = {
        {L"TagColor", &CLyricShowObj::m_tagColor, &SkinGivenStyle::tagColor},
        {L"FocusLineBgColor", &CLyricShowObj::m_focusLineColor, &SkinGivenStyle::focusLineColor},
    };
    for (const ColorRow& row : kColors) {
        const LyrFillColorValue& given = m_skin.*row.given;
        if (!given.given)
            continue;
        this->*row.colour = given.color;
        if (store)
            WriteString(m_section, row.key, ColorToText(given.color.color));
    }
    // False also stands for "not given", so the skin can switch the outline on here but not off.
    if (m_skin.outline) {
        m_outline = true;
        WriteInt(m_section, L"OutlineLyrText", 1);
    }
    for (const bool highlight : {true, false}) {
        LyrTextFill& fill = highlight ? m_hilight : m_lowlight;
        const LyrTextFill& skin = highlight ? m_skin.hilight : m_skin.lowlight;
        const wchar_t* const* keys = LyrFillColorKeys(highlight);
        for (int i = 0; i < kLyrFillColorCount; ++i) {
            if (!skin.colors[i].given)
                continue;
            fill.colors[i].color = skin.colors[i].color;
            if (store)
                WriteString(m_section, keys[i], ColorToText(skin.colors[i].color.color));
        }
        if (skin.kind != LFK_NOT_GIVEN) {
            WriteInt(m_section, FillKindKey(highlight), skin.kind);
            fill.kind = skin.kind;
        }
    }
    // Done after the loop because the images depend on both the kind and the colours just set.
    m_hilight.PrepareImage(m_lineHeight + 1);
    m_lowlight.PrepareImage(m_lineHeight + 1);
    if (m_skin.drawOpt != LDO_NOT_GIVEN) {
        m_LyrDrawOpt = m_skin.drawOpt;
        WriteString(m_section, L"LyrDrawOpt", LyrDrawOptToText(m_skin.drawOpt));
    }
}

// Shifts the colours and fill images by an absolute hue, not relative to the previous call.
void CLyricShowObj::AdjustHue(float hue, float /*saturation*/, float /*lightness*/) {
    // Earlier shifts were made in place, so stored values are read again first. Going from 30 to
    // 50 thus shifts the reloaded colours by 50 and does not add up to 80.
    if (m_hue != 0) {
        SetBgColor(ReadString(m_section, L"BgColor", L"").c_str());
        if (!IsFloating()) {
            GetProfileColor(m_section.c_str(), L"TagColor", m_tagColor.color);
            GetProfileColor(m_section.c_str(), L"FocusLineBgColor", m_focusLineColor.color);
        }
        LoadOutlineSettings();
    }
    m_hue = hue;
    const int degrees = HueDegrees(hue);
    // Hue 0 ends here, after the reload above has undone the earlier shift.
    if (hue == 0)
        return;
    ShiftColorHue(m_tagColor.color, degrees);
    ShiftColorHue(m_focusLineColor.color, degrees);
    ShiftColorHue(m_bgColor.color, degrees);
    // The shift changed m_bgColor directly, without SetBgColor, so the window has to be told
    // separately.
    if (m_window)
        m_window->SetProperty(L"BgColor", ColorToText(m_bgColor.color));
    // The image holds its own pixels, so shifting the fill's colours does not reach it; both are
    // shifted by the same angle to keep them matching.
    for (LyrTextFill* fill : {&m_hilight, &m_lowlight}) {
        for (LyrFillColorValue& value : fill->colors)
            ShiftColorHue(value.color.color, degrees);
        if (fill->image)
            ShiftRawBitmapHue(fill->image->GetBitmap(), degrees);
    }
}
