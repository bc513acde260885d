#pragma once

// The base of every lyric display in a skin window: it shows the lines of the lyrics document,
// highlights the current line (and word) and moves as the song plays. A display style derives from it
// and draws the lyrics (DrawLyrics); the base gives settings, colours and fills, the painting of one
// line, line wrapping and right-to-left text, events, the position-tick repaint, keys, links and the
// adjustable anchor of the current line.
//
// Ticks repaint only what changed: a style draws into its container's canvas and reports the rectangle
// it touched, and only that reaches the screen.

#include "MPShared/display/lyr_text_fill.h"
#include "base/color_alpha.h"
#include "base/events.h"
#include "base/win32/cursor.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/rect.h"
#include "lyrics/album_art.h"
#include "lyrics/lyrics_line.h"
#include "skin/sf_image.h"
#include "skin/ui_object.h"

#include <memory>
#include <string>
#include <vector>

class CRawGraph;
class CTSData;

// The marker x of DrawLine and friends that asks for the aligned position.
inline constexpr int32_t kAlignedX = 0xFFFFFF;

// Segment flag of link text; the line's text holds the target.
inline constexpr uint32_t kSegLinkText = 128;

enum LyrDrawOpt : int32_t { LDO_NORMAL = 0, LDO_FADEIN = 1, LDO_FADEOUT = 2, LDO_NOT_GIVEN = 3 };
enum LyrAlign : int32_t { LA_LEFT = 0, LA_CENTER = 1, LA_RIGHT = 2 };
enum LineRole : int32_t { LR_BEFORE = 0, LR_CURRENT = 1, LR_AFTER = 2 };

// "normal" 0, "fadein" 1, "fadeout" 2; anything else "fadein". And back.
int32_t LyrDrawOptFromText(const wchar_t* text);
const wchar_t* LyrDrawOptToText(int32_t value);
// "left" 0, "right" 2, anything else 1.
int32_t LyrAlignFromText(const wchar_t* text);
// "TRUE" (any case) or "1".
bool IsTrueText(const wchar_t* text);

struct LyricLink {
    const LyricsLine* line = nullptr; // the key: one record per line
    std::wstring target;
    CRect rect;
};

// What the skin's attributes gave, for ApplySkinStyle.
struct SkinGivenStyle {
    LyrFillColorValue bgColor, tagColor, focusLineColor;
    bool outline = false;
    LyrTextFill hilight, lowlight; // kind LFK_NOT_GIVEN when the skin gave none
    int32_t fontHeight = -1;
    int32_t fontWeight = -1;
    int32_t drawOpt = LDO_NOT_GIVEN;
};

class CLyricShowObj : public CUIObject, public IEventHandler {
public:
    CLyricShowObj();
    ~CLyricShowObj() override;

    // CUIObject.
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void OnKeyDown(uint32_t key, uint32_t flags) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    void OnSize(int32_t width, int32_t height) override;
    void AdjustHue(float hue, float saturation, float lightness) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShow"; }

    // Added virtual operations, in slot order.
    // Draws what changed; changed is null for a full paint, else it starts as the object's rectangle
    // and comes back as what was touched (empty: nothing).
    virtual void DrawLyrics(CRawGraph* canvas, CRect* changed);
    virtual void OnPositionChanged();
    virtual void OnLyricsChanged();
    virtual void OnLyricsClosing() {}
    virtual void Relayout() { LayoutLines(); }
    virtual bool OnSettingChanged(const wchar_t* key, const wchar_t* value);
    virtual void LayoutLines();
    // Rows the window's height is fitted to; 0 for none.
    virtual int GetAutoFitRowCount() { return 0; }
    virtual void ApplySkinStyle(bool store);

    // IEventHandler.
    void OnEvent(IEvent* event) override;

    // For the styles.
    int32_t GetSegmentWidth(LyricsSegment& segment, CRawGraph* canvas);
    int32_t GetLineWidth(CRawGraph* canvas, LyricsLine& line);
    static void ClearSegmentWidthCache(std::vector<std::unique_ptr<LyricsLine>>& lines);
    int32_t GetAlignedX(CRawGraph* canvas, LyricsLine& line);
    int32_t GetAnchorY() const;
    int32_t GetLineFadeAlpha(const LyricsLine& line) const;
    bool IsKaraokeMode() const;
    // Background pictures. DrawBackground paints the picture under rect (the window's own background
    // when none shows), with the darkening band when asked for.
    void DrawBackground(CRawGraph* canvas, const CRect& rect);
    bool HasBackgroundPicture() const { return m_bgImage.IsValid(); }
    // Drops the picture and the song's pictures, and chooses again (a new song, folder or option).
    void ResetBackground();
    // One step of the slide show: album pictures first, then the folder's, then round again.
    void NextBackgroundPicture();
    void ScanBackgroundFolder();
    void DrawDarkenBand(CRawGraph* canvas, const CRect& rect);
    // Restarts the slide-show timer with m_SlideDelayTime, or stops it when folder pictures are off.
    void RestartSlideShow();
    // How many pictures were scaled for the background so far.
    uint32_t GetBackgroundScaleCount() const { return m_bgScaleCount; }
    const std::vector<std::wstring>& GetBackgroundFiles() const { return m_bgFiles; }
    // The picture shown: the folder file or album picture it came from, "" for none.
    const std::wstring& GetBackgroundSource() const { return m_bgSource; }
    const CSFImage& GetBackgroundImage() const { return m_bgImage; }
    uint32_t GetSlideShowTimer() const { return m_slideTimer; }
    // Line height + LineSpacing (+2 when outlined).
    int32_t GetLineStep() const;
    // The object's rectangle less the margins.
    CRect GetTextArea() const;
    // The document's current line among the display lines; -1 without a document or lines.
    int FindCurrentLine();
    // How the edges of the text fade out, and the colour they fade towards: over a picture on a window
    // that is not fully translucent they do not (there is no one colour to fade into); a translucent
    // window with no translucency value fades them towards transparency; others towards the window's
    // background colour.
    enum EdgeFade { EF_NONE, EF_TO_TRANSPARENT, EF_TO_COLOUR };
    EdgeFade GetEdgeFade(ColorAlpha& colour) const;

    // The painter.
    bool DrawLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y, int32_t role);
    void DrawLineText(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y, const ColorAlpha& text,
                      const ColorAlpha& border);
    void DrawKaraokeLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y);
    void DrawCurrentLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y);
    void SetLinkRect(const LyricsLine& line, const std::wstring& target, int32_t x, int32_t y, int32_t width,
                     int32_t height);

    // Wrapping and right-to-left text.
    void WrapDisplayLines();
    void ReorderRtlLines();
    void AutoAdjustWndHeight(int rows);
    bool AutoAdjustWndWidth();

    // Settings.
    void LoadSettings();
    void LoadOutlineSettings();
    void LoadHilightFill();
    void LoadLowlightFill();
    void SetBgColor(const wchar_t* text);
    // Recreates the lyric font from the font text; the line height follows.
    void SetFont(const CFontInfo& font);

    const std::wstring& GetSection() const { return m_section; }
    uint32_t GetSettingsEvent() const { return m_settingsEvent; }
    bool IsFloating() const { return m_settingsEvent == ET_FLOATING_DISPLAY_SETTING_CHANGED; }
    CTSData* GetDocument() const { return m_document; }
    void SetDocument(CTSData* document) { m_document = document; }
    std::vector<std::unique_ptr<LyricsLine>>& GetDisplayLines() { return m_lines; }
    CRawBmpFont& GetFont() { return m_font; }
    int32_t GetLineHeight() const { return m_lineHeight; }
    int32_t GetVertMargin() const { return m_vertMargin; }
    const std::vector<LyricLink>& GetLinks() const { return m_links; }

    // Members: the styles read and set them directly.
    int32_t m_XMargin = 5;
    int32_t m_vertMargin = 2;
    CRawBmpFont m_font;
    int32_t m_lineHeight = 0;
    float m_hue = 0;
    bool m_outline = false;
    ColorAlpha m_bgColor{0x6E584F};
    ColorAlpha m_tagColor{0x4080FF};
    ColorAlpha m_focusLineColor{0x584740, 255};
    LyrTextFill m_hilight;
    LyrTextFill m_lowlight;
    SkinGivenStyle m_skin;
    bool m_UseSkinStyle = false;
    int32_t m_LyrDrawOpt = LDO_FADEOUT;
    bool m_Karaoke = false;
    bool m_UseAlbumArtAsBg = false;
    bool m_UseBgImage = false;
    bool m_DarkenLyrBg = true;
    std::wstring m_BgPicFolder;
    int32_t m_SlideDelayTime = 10; // seconds
    CCurMediaAlbumArt m_albumArt;
    float m_bandAbove = 1.25f;
    float m_bandBelow = 1.25f;
    ColorAlpha m_darkenColor{0x7B3C18, 128};
    int32_t m_LyrAlign = LA_CENTER;
    int32_t m_LineSpacing = 2;
    bool m_EnableAutoResize = true;
    std::vector<LyricLink> m_links;
    CCursor m_linkCursor;
    CCursor m_dragCursor;
    bool m_EnableAdjustVertAlignSkin = true;
    bool m_EnableAdjustVertAlignUser = false;
    int32_t m_VertAlign = 1;
    int32_t m_VertAlignOffset = 0;
    int32_t m_dragStart = -1;
    std::wstring m_section = L"LyrDispaly";
    uint32_t m_settingsEvent = ET_MAIN_DISPLAY_SETTING_CHANGED;
    CTSData* m_document = nullptr;
    std::vector<std::unique_ptr<LyricsLine>> m_lines;
    bool m_wrapEnabled = true;
    int32_t m_userWndLeft = 0;
    int32_t m_lastAutoWndLeft = INT32_MIN;
    bool m_registered = false;

protected:
    bool SetBackgroundProperty(const wchar_t* name, const wchar_t* value);
    void LoadBackgroundSettings();

    // The document's timed lines deep-copied into the display lines, right-to-left text reordered.
    void CopyDocumentLines();
    bool OnLinkMouse(int32_t x, int32_t y, bool click);
    bool IsOverAnchor(int32_t y) const;

private:
    // The folder's pictures, and where the slide show stands: the picture position counts album
    // pictures first, the file position is the next folder picture (kept across runs).
    std::vector<std::wstring> m_bgFiles;
    int32_t m_bgPicturePos = 0;
    int32_t m_bgFilePos = 0;
    // Already scaled to the object's size.
    CSFImage m_bgImage;
    std::wstring m_bgSource;
    uint32_t m_bgScaleCount = 0;
    uint32_t m_slideTimer = 0;
    // Laid out at least once. Windows create their objects before they lay them out: a picture chosen
    // earlier would be scaled for nothing and use up the step that the first layout shows.
    bool m_sized = false;
    // The display lines as the document's line search takes them; refilled in place on every search.
    std::vector<LyricsLine*> m_lineRefs;
};
