#pragma once

// What the small skin controls share: reading image attributes, drawing an image through the object's
// mask, and the window services (capture, timers, commands) that an object may ask for before it has
// a window. Controls without a window draw and parse, and their requests to the window do nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/color_alpha.h"
#include "gfx/rect.h"
#include "skin/ui_object.h"

class CRawGraph;
class CSFImage;
class CSkinFactory;
class CSkinFontProperty;

// "S" (upper case), one decimal digit and "_": the status and the rest of the name. False for any other
// name, so a status number read here is always 0 to 9.
bool ParseStatusAttr(const wchar_t* name, int32_t& status, const wchar_t*& suffix);

// Loads through the window's factory; without one the image stays empty.
bool LoadObjectImage(const CUIObject& object, CSFImage& image, const wchar_t* fileName);
// "x, y, width, height" into the image's source rectangle. Bad text, or a negative size, is logged and
// leaves the rectangle; either way the attribute counts as handled.
void SetImageRectAttr(CSFImage& image, const wchar_t* name, const wchar_t* value);

// Unscaled at (x, y) with the blend flags, through the object's mask when one is loaded.
void DrawObjectImage(const CUIObject& object, CRawGraph* canvas, const CSFImage& image, int32_t x, int32_t y,
                     uint32_t flags);

// The canvas takes the property's font when the property inherits from a window or sets all six font
// attributes itself; otherwise the canvas keeps its font.
void SelectPropertyFont(CRawGraph* canvas, CSkinFontProperty& font);
// Text in the rectangle with the DrawText flags, outlined or plain in the given colours.
void DrawObjectText(CRawGraph* canvas, const std::wstring& text, const CRect& rect, uint32_t flags,
                    bool outlined, uint32_t textColour, uint32_t outlineColour);

// The colour of a "#rrggbb" attribute as an opaque colour with alpha; bad text leaves it.
void ParseColorAttr(const wchar_t* value, ColorAlpha& colour);

// Window services for an object; nothing (or 0, false) while it has no window.
void CaptureMouse(CUIObject& object);
void ReleaseMouse(CUIObject& object);
uint32_t StartObjectTimer(CUIObject& object, uint32_t intervalMs);
void StopObjectTimers(CUIObject& object);
void StopObjectTimer(CUIObject& object, uint32_t timerId);
void PostObjectCommand(CUIObject& object, uint32_t commandId);
bool IsObjectWndActive(const CUIObject& object);
CSkinFactory* GetObjectFactory(const CUIObject& object);
uint32_t GetObjectCmdId(const CUIObject& object, const wchar_t* name);
