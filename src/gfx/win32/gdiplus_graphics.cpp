/*
 * Draws and measures anti-aliased text through GDI+'s flat functions, which are looked up at run
 * time so that the program also starts without the library. The function tables are filled once
 * per process, and a table with a missing entry counts as absent. Attach creates the graphics and
 * a private string format, SetTextColor the brush and RunFont the fonts; m_ready guards their use,
 * so a failed setup makes the public text and clip calls return false. GDI+ must be started before
 * a device is attached and shut down after the last one is destroyed.
 */
#include "gfx/win32/gdiplus_graphics.h"

#include <cstring>
#include <cwchar>

#include "base/app_env.h"
#include "base/sys_helpers.h"

using namespace GdiplusFlat;

namespace {

// The flat API as GDI+ exports it (all __stdcall); enumerations are ints.
using GpStatus = int;
constexpr GpStatus kOk = 0;
// This and the structures below are passed to the library by pointer, so field order and sizes
// must match its own.
struct GpRectF {
    float x, y, width, height;
};
struct GpRect {
    INT x, y, width, height;
};
struct GpStartupInput {
    UINT32 version;
    void* debugEventCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};
constexpr int kCombineReplace = 0;
constexpr int kHintAntiAlias = 4;
constexpr int kAlignCenter = 1;
// NoClip lets text run outside its layout box; Attach turns it off and the two flags after it on.
constexpr INT kFormatNoClip = 0x4000;
constexpr INT kFormatMeasureTrailingSpaces = 0x800;
constexpr INT kFormatNoWrap = 0x1000;
enum : int { kTrimNone = 0, kTrimEllipsisCharacter = 3, kTrimEllipsisWord = 4, kTrimEllipsisPath = 5 };

struct StartupApi {
    GpStatus(WINAPI* startup)(ULONG_PTR*, const GpStartupInput*, void*) = nullptr;
    void(WINAPI* shutdown)(ULONG_PTR) = nullptr;
};

// Used just when each pointer was found, so callers test the table and not its members.
struct FlatApi {
    GpStatus(WINAPI* createFromHDC)(HDC, GpGraphics**);
    GpStatus(WINAPI* createFontFromLogfontA)(HDC, const LOGFONTA*, GpFont**);
    GpStatus(WINAPI* createFontFromDC)(HDC, GpFont**);
    GpStatus(WINAPI* createSolidFill)(UINT32, GpBrush**);
    GpStatus(WINAPI* genericTypographic)(GpStringFormat**);
    GpStatus(WINAPI* cloneStringFormat)(const GpStringFormat*, GpStringFormat**);
    GpStatus(WINAPI* deleteStringFormat)(GpStringFormat*);
    GpStatus(WINAPI* setFormatFlags)(GpStringFormat*, INT);
    GpStatus(WINAPI* getFormatFlags)(GpStringFormat*, INT*);
    GpStatus(WINAPI* deleteFont)(GpFont*);
    GpStatus(WINAPI* deleteBrush)(GpBrush*);
    GpStatus(WINAPI* deleteGraphics)(GpGraphics*);
    GpStatus(WINAPI* drawString)(GpGraphics*, const WCHAR*, INT, const GpFont*, const GpRectF*,
                                 const GpStringFormat*, const GpBrush*);
    GpStatus(WINAPI* getClipBoundsI)(GpGraphics*, GpRect*);
    GpStatus(WINAPI* setClipRectI)(GpGraphics*, INT, INT, INT, INT, int);
    GpStatus(WINAPI* resetClip)(GpGraphics*);
    GpStatus(WINAPI* setTextRenderingHint)(GpGraphics*, int);
    GpStatus(WINAPI* measureString)(GpGraphics*, const WCHAR*, INT, const GpFont*, const GpRectF*,
                                    const GpStringFormat*, GpRectF*, INT*, INT*);
    GpStatus(WINAPI* setFormatAlign)(GpStringFormat*, int);
    GpStatus(WINAPI* getFormatAlign)(GpStringFormat*, int*);
    GpStatus(WINAPI* setFormatLineAlign)(GpStringFormat*, int);
    GpStatus(WINAPI* getFormatLineAlign)(GpStringFormat*, int*);
    GpStatus(WINAPI* setFormatTrimming)(GpStringFormat*, int);
    GpStatus(WINAPI* getFormatTrimming)(GpStringFormat*, int*);
};

// A missing export stores null and returns false.
template <class Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    // Through the generic function type, which converts to any other without a warning.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return function != nullptr;
}

// The library stays loaded for the life of the process once found; each is looked up once.
HMODULE Library() {
    static const HMODULE module = LoadGdiplusLibrary();
    return module;
}

const StartupApi* Startup() {
    static const StartupApi api = [] {
        StartupApi found;
        HMODULE module = Library();
        if (!module || !Bind(module, "GdiplusStartup", found.startup) ||
            !Bind(module, "GdiplusShutdown", found.shutdown))
            return StartupApi{};
        return found;
    }();
    return api.startup ? &api : nullptr;
}

const FlatApi* Flat() {
    static const FlatApi* const api = []() -> const FlatApi* {
        static FlatApi found;
        HMODULE module = Library();
        if (!module)
            return nullptr;
        FlatApi& f = found;
        // The plain & evaluates each operand, so all the names are looked up even after one is
        // missing, where && would stop at the first.
        const bool all =
            Bind(module, "GdipCreateFromHDC", f.createFromHDC) &
            Bind(module, "GdipCreateFontFromLogfontA", f.createFontFromLogfontA) &
            Bind(module, "GdipCreateFontFromDC", f.createFontFromDC) &
            Bind(module, "GdipCreateSolidFill", f.createSolidFill) &
            Bind(module, "GdipStringFormatGetGenericTypographic", f.genericTypographic) &
            Bind(module, "GdipCloneStringFormat", f.cloneStringFormat) &
            Bind(module, "GdipDeleteStringFormat", f.deleteStringFormat) &
            Bind(module, "GdipSetStringFormatFlags", f.setFormatFlags) &
            Bind(module, "GdipGetStringFormatFlags", f.getFormatFlags) &
            Bind(module, "GdipDeleteFont", f.deleteFont) & Bind(module, "GdipDeleteBrush", f.deleteBrush) &
            Bind(module, "GdipDeleteGraphics", f.deleteGraphics) &
            Bind(module, "GdipDrawString", f.drawString) &
            Bind(module, "GdipGetClipBoundsI", f.getClipBoundsI) &
            Bind(module, "GdipSetClipRectI", f.setClipRectI) & Bind(module, "GdipResetClip", f.resetClip) &
            Bind(module, "GdipSetTextRenderingHint", f.setTextRenderingHint) &
            Bind(module, "GdipMeasureString", f.measureString) &
            Bind(module, "GdipSetStringFormatAlign", f.setFormatAlign) &
            Bind(module, "GdipGetStringFormatAlign", f.getFormatAlign) &
            Bind(module, "GdipSetStringFormatLineAlign", f.setFormatLineAlign) &
            Bind(module, "GdipGetStringFormatLineAlign", f.getFormatLineAlign) &
            Bind(module, "GdipSetStringFormatTrimming", f.setFormatTrimming) &
            Bind(module, "GdipGetStringFormatTrimming", f.getFormatTrimming);
        return all ? &found : nullptr;
    }();
    return api;
}

// Being called at all means the face exists. Returning 0 ends the enumeration at the first match.
int CALLBACK CountFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// GDI+ makes a font of some other family for a face that is not installed; ask GDI first.
bool FaceInstalled(HDC dc, const LOGFONTA& face) {
    LOGFONTA wanted = {};
    // DEFAULT_CHARSET together with a face name matches that face in whichever character set it
    // offers. The rest of the description stays zero, so size and weight play no part.
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(wanted.lfFaceName, face.lfFaceName, sizeof(wanted.lfFaceName));
    bool found = false;
    EnumFontFamiliesExA(dc, &wanted, &CountFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

} // namespace

// Tries the system's search order first, then the program's directory. Each success adds a
// reference to the module, which the caller keeps or gives back with FreeLibrary.
HMODULE LoadGdiplusLibrary() {
    if (HMODULE module = LoadLibraryW(L"Gdiplus.dll"))
        return module;
    wchar_t path[MAX_PATH];
    GetAppDirCopy(path);
    const size_t used = std::wcslen(path);
    constexpr wchar_t kName[] = L"Gdiplus.dll";
    // std::size(kName) is 12, counting the terminator, so with a MAX_PATH of 260 a directory of up
    // to 248 characters fits. No separator is inserted, so the directory has to end with one.
    if (used + std::size(kName) > std::size(path))
        return nullptr;
    std::wcscpy(path + used, kName);
    return LoadLibraryW(path);
}

bool StartupGdiplus(ULONG_PTR* token) {
    const StartupApi* api = Startup();
    if (!api)
        return false;
    // Interface version 1 with the library's own background thread. Since that thread is not
    // suppressed, the output argument may be null.
    const GpStartupInput input = {1, nullptr, FALSE, FALSE};
    return api->startup(token, &input, nullptr) == kOk;
}

// Does nothing when the entry points were not found. GDI+ objects must be deleted before this
// call.
void ShutdownGdiplus(ULONG_PTR token) {
    if (const StartupApi* api = Startup())
        api->shutdown(token);
}

// Tells whether the library can be loaded, not whether its functions are all present, so Attach
// can still fail after a true. The reference taken for the test is released again.
bool IsGdiplusAvailable() {
    if (GetOSVersionClass() <= 1)
        return false;
    HMODULE module = LoadGdiplusLibrary();
    if (!module)
        return false;
    FreeLibrary(module);
    return true;
}

CGdiplusGraphics::~CGdiplusGraphics() {
    // The fonts are deleted while the function table is at hand. The pointers are tested one by
    // one because Attach may have stopped halfway or no colour may have been set.
    m_fonts.Clear();
    if (const FlatApi* api = Flat()) {
        if (m_format)
            api->deleteStringFormat(m_format);
        if (m_brush)
            api->deleteBrush(m_brush);
        if (m_graphics)
            api->deleteGraphics(m_graphics);
    }
    DetachGdi();
}

void CGdiplusGraphics::DeleteFont(GpFont* font) {
    // No null test is needed: a font can only have been created through the same table.
    Flat()->deleteFont(font);
}

// Call it once per device, since the destructor frees a single graphics and format. The steps stop
// at the first failure and leave what was made for the destructor. No brush is made here, so
// SetTextColor must come before text is drawn.
bool CGdiplusGraphics::Attach(HDC dc) {
    const FlatApi* api = Flat();
    if (!api)
        return false;
    m_dc = dc;
    GpStringFormat* generic = nullptr;
    INT flags = 0;
    // The generic format may be shared by the process: the device changes a copy of its own.
    const bool made =
        api->createFromHDC(dc, &m_graphics) == kOk && api->genericTypographic(&generic) == kOk &&
        api->cloneStringFormat(generic, &m_format) == kOk && api->getFormatFlags(m_format, &flags) == kOk &&
        api->setFormatFlags(m_format,
                            (flags & ~kFormatNoClip) | kFormatMeasureTrailingSpaces | kFormatNoWrap) == kOk &&
        api->setFormatTrimming(m_format, kTrimNone) == kOk;
    m_ready = made;
    return made;
}

// Uses the run's face if GDI knows it and GDI+ can make it, and otherwise Tahoma with the same
// height, weight and style. The result is null when that fails too.
GpFont* CGdiplusGraphics::RunFont(uint8_t key) {
    return m_fonts.Get(key, [this](const LOGFONTA& face) {
        GpFont* font = nullptr;
        if (FaceInstalled(m_dc, face) && Flat()->createFontFromLogfontA(m_dc, &face, &font) == kOk)
            return font;
        LOGFONTA fallback = face;
        // The name fits easily in the 32 characters of lfFaceName.
        std::strcpy(fallback.lfFaceName, "Tahoma");
        font = nullptr;
        return Flat()->createFontFromLogfontA(m_dc, &fallback, &font) == kOk ? font : nullptr;
    });
}

void CGdiplusGraphics::SetFont(CTSFont* font) {
    m_font = font;
    // Updating the cache may delete fonts through the function table, hence the test. Unlike the
    // GDI device, nothing is selected into the context, so there is nothing to put back.
    if (font && Flat())
        m_fonts.Update(*font);
}

bool CGdiplusGraphics::SetTextColor(const ColorAlpha& colour) {
    if (!m_ready)
        return false;
    const FlatApi* api = Flat();
    if (m_brush)
        api->deleteBrush(m_brush);
    m_brush = nullptr;
    // GDI+ wants alpha, red, green, blue from the top byte down, the reverse of GDI's colour
    // order. Red 255, green 128 and blue 0 give 0xFFFF8000. Alpha is fixed at 255, so the colour's
    // own alpha is ignored.
    const UINT32 argb =
        0xFF000000u | (UINT32(colour.Red()) << 16) | (UINT32(colour.Green()) << 8) | colour.Blue();
    // A failure leaves no brush and clears m_ready, after which this method also returns false at
    // once: the device stays unusable.
    m_ready = api->createSolidFill(argb, &m_brush) == kOk;
    return m_ready;
}

// Shared by TextOut and DrawText, which have already checked m_ready. The status of the drawing
// calls is not passed on; the result is true.
bool CGdiplusGraphics::Draw(const wchar_t* text, int len, Layout layout) {
    const FlatApi* api = Flat();
    len = TextLength(text, len);
    GpRectF box = {layout.x, layout.y, layout.width, layout.height};
    if (!m_charsetRuns) {
        api->drawString(m_graphics, text, len, RunFont(GfxText::kLatinRunKey), &box, m_format, m_brush);
        return true;
    }
    GfxText::ForEachScriptRun(text, len, [&](const GfxText::ScriptRun& run) {
        GpFont* font = RunFont(run.key);
        // A run without a font is skipped and takes up no width.
        if (!font)
            return;
        api->drawString(m_graphics, text + run.start, run.length, font, &box, m_format, m_brush);
        // A size of zero means no limit to GDI+, so the full width of the run is measured even
        // where the box cuts it off.
        const GpRectF origin = {box.x, box.y, 0, 0};
        GpRectF bounds = {};
        if (api->measureString(m_graphics, text + run.start, run.length, font, &origin, m_format, &bounds,
                               nullptr, nullptr) == kOk)
            box.x += bounds.width;
    });
    return true;
}

bool CGdiplusGraphics::TextOut(int x, int y, const wchar_t* text, int len) {
    if (!m_ready || Flat()->setTextRenderingHint(m_graphics, kHintAntiAlias) != kOk)
        return false;
    // GDI+ needs a layout box even for text at a point. The format clips to it, so text beyond
    // 2000 by 300 units is cut.
    return Draw(text, len, {float(x), float(y), 2000, 300});
}

bool CGdiplusGraphics::DrawText(const wchar_t* text, int len, const RECT& rect) {
    if (!m_ready || Flat()->setTextRenderingHint(m_graphics, kHintAntiAlias) != kOk)
        return false;
    return Draw(
        text, len,
        {float(rect.left), float(rect.top), float(rect.right - rect.left), float(rect.bottom - rect.top)});
}

// Draws the text in one piece with the Latin font, even in run mode. Of the flags, just the two
// centring ones and the three ellipsis ones are read.
bool CGdiplusGraphics::DrawTextEx(const wchar_t* text, int len, const RECT& rect, UINT flags) {
    const FlatApi* api = Flat();
    if (!m_ready || api->setTextRenderingHint(m_graphics, kHintAntiAlias) != kOk)
        return false;
    // m_format also serves Draw and Measure, so its settings are read here and put back after
    // drawing; otherwise a centred call would shift all later text.
    int align = 0, lineAlign = 0, trimming = 0;
    api->getFormatAlign(m_format, &align);
    api->getFormatLineAlign(m_format, &lineAlign);
    api->getFormatTrimming(m_format, &trimming);
    if (flags & DT_CENTER)
        api->setFormatAlign(m_format, kAlignCenter);
    if (flags & DT_VCENTER)
        api->setFormatLineAlign(m_format, kAlignCenter);
    // One trimming mode can be active, so with several flags set the end ellipsis wins over the
    // word ellipsis, and that over the path ellipsis.
    api->setFormatTrimming(m_format, (flags & DT_END_ELLIPSIS)    ? kTrimEllipsisCharacter
                                     : (flags & DT_WORD_ELLIPSIS) ? kTrimEllipsisWord
                                     : (flags & DT_PATH_ELLIPSIS) ? kTrimEllipsisPath
                                                                  : kTrimNone);
    const GpRectF box = {float(rect.left), float(rect.top), float(rect.right - rect.left),
                         float(rect.bottom - rect.top)};
    api->drawString(m_graphics, text, TextLength(text, len), RunFont(GfxText::kLatinRunKey), &box, m_format,
                    m_brush);
    api->setFormatAlign(m_format, align);
    api->setFormatLineAlign(m_format, lineAlign);
    api->setFormatTrimming(m_format, trimming);
    return true;
}

// Expects m_ready to have been checked by GetTextExtent, which also zeroes the size, so a failure
// leaves 0 by 0.
bool CGdiplusGraphics::Measure(const wchar_t* text, int len, SIZE* size) {
    const FlatApi* api = Flat();
    len = TextLength(text, len);
    const GpRectF empty = {0, 0, 0, 0};
    if (!m_charsetRuns) {
        GpRectF bounds = {};
        if (api->measureString(m_graphics, text, len, RunFont(GfxText::kLatinRunKey), &empty, m_format,
                               &bounds, nullptr, nullptr) != kOk)
            return false;
        *size = {LONG(bounds.width), LONG(bounds.height)};
        return true;
    }
    // Summed as floats and cut once at the end: two runs of 10.6 give 21, where cutting each would
    // give 20. The height is that of the tallest run, and a run that cannot be measured adds
    // nothing.
    float width = 0, height = 0;
    GfxText::ForEachScriptRun(text, len, [&](const GfxText::ScriptRun& run) {
        GpRectF bounds = {};
        if (api->measureString(m_graphics, text + run.start, run.length, RunFont(run.key), &empty, m_format,
                               &bounds, nullptr, nullptr) != kOk)
            return;
        width += bounds.width;
        height = bounds.height > height ? bounds.height : height;
    });
    *size = {LONG(width), LONG(height)};
    return true;
}

bool CGdiplusGraphics::GetTextExtent(const wchar_t* text, int len, SIZE* size) {
    *size = {0, 0};
    return m_ready && Measure(text, len, size);
}

bool CGdiplusGraphics::GetClipBox(RECT* rect) {
    GpRect bounds = {};
    if (!m_ready || Flat()->getClipBoundsI(m_graphics, &bounds) != kOk)
        return false;
    *rect = {bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
    return true;
}

bool CGdiplusGraphics::SetClipRect(const RECT& rect) {
    if (!m_ready)
        return false;
    // Replaces the device's previous rectangle instead of intersecting with it. m_clipSet is
    // raised just on success, so RestoreClip has something to undo.
    if (Flat()->setClipRectI(m_graphics, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             kCombineReplace) == kOk)
        m_clipSet = true;
    return true;
}

void CGdiplusGraphics::RestoreClip() {
    // The graphics was made by this device without a clip of its own; the context's clip still applies.
    if (m_ready && m_clipSet)
        Flat()->resetClip(m_graphics);
    m_clipSet = false;
}
