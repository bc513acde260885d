/*
 * Keeps a text element's font and colour settings and resolves them against a parent such as the
 * window's font. Attributes write into m_font or the colour fields and mark a bit in m_setMask; a
 * clear bit means the value comes from the parent. GetFont builds the bitmap font on demand from
 * the merged description and builds it again once that description differs from the one last
 * built. Colours are kept twice, as the skin wrote them and after the hue shift, so a new hue
 * source starts from the original values.
 */
#include "skin/skin_font_property.h"

#include <iterator>

#include "base/strings.h"
#include "gfx/raw_bmp_font.h"
#include "skin/skin_factory.h"
#include "skin/skin_res_mgr.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr int32_t kDefaultHeight = 13;
// Parent chains are a window's font and its controls'; a longer one is a loop.
constexpr int kMaxChain = 16;

// Just two words are recognised; an empty field, "normal" or a number such as "700" all give 400.
int32_t WeightOfWord(std::wstring_view word) {
    if (SkinNameEqual(word, L"bold"))
        return 700;
    if (SkinNameEqual(word, L"thin"))
        return 100;
    return 400;
}

std::wstring_view TrimSpaces(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The "Font" text, read field by field with CSV rules: blanks before a field are skipped, a field may
// be quoted (a doubled quote inside is one quote), an unquoted one ends at the next comma.
class FontTextReader {
public:
    // The reader keeps a view, so the text must outlive it. m_at never passes the end of the text,
    // which keeps substr from throwing; reading past the last field yields empty fields.
    explicit FontTextReader(std::wstring_view text) : m_text(text) {}

    std::wstring Field() {
        SkipSpaces();
        std::wstring field;
        if (m_at < m_text.size() && m_text[m_at] == L'"') {
            // A doubled quote adds one quote and skips its partner, so "A ""B""" in quotes reads
            // as A "B". Without a closing quote the field runs to the end of the text.
            for (++m_at; m_at < m_text.size(); ++m_at) {
                if (m_text[m_at] == L'"') {
                    if (m_at + 1 < m_text.size() && m_text[m_at + 1] == L'"') {
                        field += L'"';
                        ++m_at;
                        continue;
                    }
                    ++m_at;
                    break;
                }
                field += m_text[m_at];
            }
            // Drops whatever stands between the closing quote and the next comma.
            SkipPastComma();
            return field;
        }
        const size_t comma = m_text.find(L',', m_at);
        // Blanks before the comma stay in the field, which is why ParseFontAttribute trims the
        // names and the weight word.
        field =
            m_text.substr(m_at, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - m_at);
        m_at = comma == std::wstring_view::npos ? m_text.size() : comma + 1;
        return field;
    }

    // A decimal integer with an optional '-' and the rest of its field; without one the position stays.
    bool Number(int32_t& value) {
        SkipSpaces();
        // The comparison adds 1 when there is a minus sign, so start is where the first digit must
        // be.
        const size_t start = m_at + (m_at < m_text.size() && m_text[m_at] == L'-');
        if (start >= m_text.size() || !IsDigit(m_text[start]))
            return false;
        // Without a further comma, npos - m_at is still more than what is left, and substr cuts it
        // to the rest of the text.
        const std::wstring number(m_text.substr(m_at, m_text.find(L',', m_at) - m_at));
        value = ParseSignedIntW(number.c_str());
        SkipPastComma();
        return true;
    }

private:
    void SkipSpaces() {
        while (m_at < m_text.size() && m_text[m_at] == L' ')
            ++m_at;
    }
    void SkipPastComma() {
        const size_t comma = m_text.find(L',', m_at);
        m_at = comma == std::wstring_view::npos ? m_text.size() : comma + 1;
    }

    std::wstring_view m_text;
    size_t m_at = 0;
};

// A face name as a field that reads back the same.
std::wstring QuotedField(std::wstring_view name) {
    if (name.find_first_of(L",\"") == std::wstring_view::npos && TrimSpaces(name) == name)
        return std::wstring(name);
    std::wstring field = L"\"";
    for (wchar_t c : name)
        field.append(c == L'"' ? 2 : 1, c);
    return field + L"\"";
}

} // namespace

CSkinFontProperty::CSkinFontProperty() = default;
CSkinFontProperty::~CSkinFontProperty() = default;

bool CSkinFontProperty::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (!name || !value)
        return false;
    using Self = CSkinFontProperty;
    struct Attribute {
        const wchar_t* name;
        void (*apply)(Self& self, const wchar_t* value);
    };
    // The first matching row handles the attribute. The result tells whether the name is known,
    // not whether the value was usable.
    static const Attribute kAttributes[] = {
        {L"CustomizedFont", [](Self& self, const wchar_t* v) { self.m_customized = ParseSkinBool(v); }},
        {L"Font", [](Self& self, const wchar_t* v) { self.SetFontText(v); }},
        {L"FontName",
         [](Self& self, const wchar_t* v) {
             self.m_font.faceName = v;
             // An empty name clears the bit, so the face is inherited again.
             self.SetBit(kFaceName, *v != 0);
         }},
        {L"FontNameOthers",
         [](Self& self, const wchar_t* v) {
             self.m_font.otherFaceName = v;
             self.SetBit(kOtherFaceName, *v != 0);
         }},
        {L"FontHeight",
         [](Self& self, const wchar_t* v) {
             self.m_font.size = ParseSkinInt(v);
             // Heights 8 to 254 count as set. With "5" the bit is cleared and GetHeight falls back
             // to the parent's size, or to 13 without a parent.
             self.SetBit(kHeight, self.m_font.size >= 8 && self.m_font.size < 255);
         }},
        {L"FontBold",
         [](Self& self, const wchar_t* v) {
             self.m_font.weight = ParseSkinBool(v) ? 700 : 400;
             self.SetBit(kWeight, true);
         }},
        {L"FontWeight",
         [](Self& self, const wchar_t* v) {
             self.m_font.weight = WeightOfWord(v);
             self.SetBit(kWeight, true);
         }},
        {L"FontItalic",
         [](Self& self, const wchar_t* v) {
             self.m_font.italic = uint8_t(ParseSkinInt(v));
             self.SetBit(kItalic, true);
         }},
        {L"FontUnderLine",
         [](Self& self, const wchar_t* v) {
             self.m_font.underline = uint8_t(ParseSkinInt(v));
             self.SetBit(kUnderline, true);
         }},
        {L"TextOutlined",
         [](Self& self, const wchar_t* v) {
             self.m_outlined = ParseSkinBool(v);
             self.SetBit(kOutlined, true);
         }},
        {L"TextColor",
         [](Self& self, const wchar_t* v) {
             ParseColor(v, self.m_skinTextColor);
             self.AdjustHue();
             self.SetBit(kTextColor, true);
         }},
        {L"TextOutlinedColor",
         [](Self& self, const wchar_t* v) {
             ParseColor(v, self.m_skinOutlineColor);
             self.AdjustHue();
             self.SetBit(kOutlineColor, true);
         }},
    };
    for (const Attribute& attribute : kAttributes) {
        if (SkinNameEqual(name, attribute.name)) {
            attribute.apply(*this, value);
            return true;
        }
    }
    return false;
}

// Field order is face, height, weight word, italic, an ignored field, other face: "Arial, 12,
// bold, 0, 0, Tahoma" gives size 12 and weight 700. In "Arial, bold" the height is missing, so
// Number leaves the position alone, the old size stays and "bold" is still read as the weight.
// Underline has no field here and keeps its value.
void CSkinFontProperty::ParseFontAttribute(const wchar_t* text, CFontInfo& font) {
    FontTextReader reader(text ? text : L"");
    const std::wstring face(TrimSpaces(reader.Field()));
    int32_t height = font.size;
    reader.Number(height);
    const int32_t weight = WeightOfWord(TrimSpaces(reader.Field()));
    const auto italic = uint8_t(int8_t(ParseSkinInt(reader.Field())));
    reader.Field(); // read and not used
    const std::wstring other(TrimSpaces(reader.Field()));
    font.Set(face.c_str(), other.c_str(), height, weight, italic, font.underline);
}

void CSkinFontProperty::SetFontText(const wchar_t* text) {
    ParseFontAttribute(text, m_font);
    // Marks the whole group, so fields the text left out also stop being inherited.
    m_setMask |= kFontBits;
}

void CSkinFontProperty::SetBit(uint32_t bit, bool on) {
    m_setMask = on ? m_setMask | bit : m_setMask & ~bit;
}

void CSkinFontProperty::SetParent(CSkinWnd* window) {
    CSkinFactory* factory = window ? window->GetFactory() : nullptr;
    SetParentFont(window ? window->GetWndFont() : nullptr, factory ? factory->GetResMgr() : nullptr);
}

// The parent is not copied but read at each later query, so it must stay alive while it is set. A
// font given as its own parent gets none, which would otherwise make GetFont call itself
// endlessly.
void CSkinFontProperty::SetParentFont(CSkinFontProperty* parent, const CSkinResMgr* hueSource) {
    m_parent = parent == this ? nullptr : parent;
    m_hueSource = hueSource;
    AdjustHue();
}

void CSkinFontProperty::AdjustHue() {
    // Starting from the skin's colours keeps repeated calls from adding one shift on top of
    // another.
    m_textColor = m_skinTextColor;
    m_outlineColor = m_skinOutlineColor;
    if (m_hueSource) {
        m_hueSource->AdjustColorHue(m_textColor);
        m_hueSource->AdjustColorHue(m_outlineColor);
    }
}

void CSkinFontProperty::SetFont(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t height,
                                int32_t weight, uint8_t italic, uint8_t underline) {
    // Destroys the built font, so pointers obtained from GetFont earlier are no longer valid.
    m_built.reset();
    // Bits outside kFontBits are not set again below, so those properties are inherited from here
    // on.
    m_setMask = 0;
    m_font.faceName.clear();
    m_font.otherFaceName.clear();
    m_font.Set(faceName ? faceName : L"", otherFaceName, height, weight, italic, underline);
    m_setMask |= kFontBits;
    m_customized = true;
}

// With no bits left, GetFont hands out the parent's font although m_customized is true.
void CSkinFontProperty::Reset() {
    m_built.reset();
    m_setMask = 0;
    m_customized = true;
    m_font.faceName.clear();
    m_font.otherFaceName.clear();
}

// Looks one level up: the parent's m_font is taken as it stands, whatever the parent's own mask
// says.
CFontInfo CSkinFontProperty::GetBuildDescription() const {
    CFontInfo description;
    description.Assign(m_font);
    if (!m_parent)
        return description;
    const CTSFont& parent = m_parent->m_font;
    if (!(m_setMask & kFaceName))
        description.faceName = parent.faceName;
    if (!(m_setMask & kOtherFaceName))
        description.otherFaceName = parent.otherFaceName;
    if (!(m_setMask & kHeight))
        description.size = parent.size;
    if (!(m_setMask & kWeight))
        description.weight = parent.weight;
    if (!(m_setMask & kItalic))
        description.italic = parent.italic;
    if (!(m_setMask & kUnderline))
        description.underline = parent.underline;
    return description;
}

void CSkinFontProperty::BuildFont() {
    const CFontInfo description = GetBuildDescription();
    if (!m_built)
        m_built = std::make_unique<CRawBmpFont>();
    if (!m_built->Create(description)) {
        // A failed build leaves no font, so GetFont returns null and tries again on its next call.
        // m_builtFrom is recorded after success alone.
        m_built.reset();
        return;
    }
    m_builtFrom.Assign(description);
}

// The font stays owned by the property that built it. A later call may rebuild or drop it, so
// callers should ask again rather than keep the pointer.
CRawBmpFont* CSkinFontProperty::GetFont() {
    if (m_customized && (m_setMask & kFontBits)) {
        // Rebuilt whenever what it is made of has changed, here or in the parent.
        if (!m_built || !m_builtFrom.IsEqual(GetBuildDescription()))
            BuildFont();
        return m_built.get();
    }
    return m_parent ? m_parent->GetFont() : nullptr;
}

int32_t CSkinFontProperty::GetHeight() const {
    int32_t height = kDefaultHeight;
    if (m_setMask & kHeight)
        height = m_font.size;
    else if (m_parent)
        height = m_parent->m_font.size;
    // Rows and lines are measured by it.
    return std::max(height, 1);
}

// Finds the nearest property with the bit set, this one included. If none has it, the result is
// the end of the chain, or wherever a loop stood after 16 steps, so it is never null but may lack
// the bit.
const CSkinFontProperty* CSkinFontProperty::Inheriting(uint32_t bit) const {
    const CSkinFontProperty* property = this;
    for (int step = 0; step < kMaxChain; ++step) {
        if ((property->m_setMask & bit) || !property->m_parent)
            return property;
        property = property->m_parent;
    }
    return property;
}

bool CSkinFontProperty::IsOutlined() const {
    const CSkinFontProperty* from = Inheriting(kOutlined);
    // The bit is tested again because the search can end at a property that never set it; that
    // counts as not outlined.
    return (from->m_setMask & kOutlined) && from->m_outlined;
}

uint32_t CSkinFontProperty::GetTextColor() const {
    // The colour comes already shifted by the hue source of the property it was found in.
    return Inheriting(kTextColor)->m_textColor;
}

uint32_t CSkinFontProperty::GetOutlineColor() const {
    return Inheriting(kOutlineColor)->m_outlineColor;
}

// Writes the field order ParseFontAttribute reads, with 0 for the ignored field. Weights are
// reduced to three words, so 600 becomes "normal" and reads back as 400.
std::wstring CSkinFontProperty::FormatFontText(const wchar_t* faceName, int32_t height, int32_t weight,
                                               int32_t italic, const wchar_t* otherFaceName) {
    std::wstring text = QuotedField(faceName ? faceName : L"");
    text += L", " + std::to_wstring(height) + L", ";
    text += weight >= 700 ? L"bold, " : weight > 100 ? L"normal, " : L"thin, ";
    text += std::to_wstring(italic) + L", 0, ";
    text += QuotedField(otherFaceName ? otherFaceName : L"");
    return text;
}
