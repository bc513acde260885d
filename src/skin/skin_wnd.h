#pragma once

// One top-level skinned window, built from a "skinwnd" element of the skin. It has no system caption
// or frame and owns the root container of its tree of UI objects, into which it turns window messages:
// mouse input (with capture by one object), keys to the focused object, Tab navigation, timers that
// objects register, tool tips and skin commands. Every object paints into the window's back buffer;
// the buffer reaches the screen by a plain copy or, with per-pixel translucency, as a layered window.
// User-interface thread only.

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color_alpha.h"
#include "base/win32/base_wnd.h"
#include "base/win_names.h"
#include "base/win32/cursor.h"
#include "base/win32/skin_tooltip.h"
#include "gfx/rect.h"
#include "skin/skin_wnd_drag.h"

class CRawGraph;
class CSFImage;
class CSkinContainer;
class CSkinFactory;
class CSkinFontProperty;
class CSkinRgn;
class CUIObject;
class CXmlNode;
class SjvmSkinWndEvent;

// Whether a command of a skin menu shows as checked; derived windows answer.
class IUICheckStatus {
public:
    virtual ~IUICheckStatus() = default;
    virtual bool GetCheckState(uint32_t cmdId) = 0;
    virtual bool GetRadioState(uint32_t cmdId) = 0;
};

// The record with which a control tells its window about something that happened to it; each kind of
// control derives its own record and answers for the control.
class IUIObjNotify {
public:
    IUIObjNotify(uint32_t commandId, CUIObject* sender, uint32_t notifyCode)
        : cmdId(commandId), control(sender), code(notifyCode) {}
    virtual ~IUIObjNotify() = default;
    virtual const wchar_t* GetClassName() const = 0;
    virtual bool IsKindOf(const wchar_t* kind) const = 0;

    uint32_t cmdId;
    CUIObject* control;
    uint32_t code;
};

// Where the keyboard focus is: the child indices from the root container down to the focused object.
// Following indices rather than keeping a pointer means a deleted object is never reached; a step out
// of range or into an object that is not a container cuts the path there.
class CUIFocusPath {
public:
    // The object the path leads to, cutting the path to what is valid; null when empty.
    CUIObject* Resolve(CSkinContainer* root);
    // The path to the object; false (and empty) when it is not in the tree.
    bool Set(CSkinContainer* root, CUIObject* object);
    void Clear() { m_indices.clear(); }
    bool IsEmpty() const { return m_indices.empty(); }

private:
    std::vector<size_t> m_indices;
};

// Window timers of the window itself; object timers count up from 121.
inline constexpr UINT kSkinTimerFade = 118;
inline constexpr UINT kSkinTimerMouseInactive = 119;
inline constexpr UINT kSkinMouseInactiveMs = 3000;
inline constexpr UINT kSkinFadeStepMs = 30;
inline constexpr uint32_t kSkinFadeMs = 1500;

class CSkinWnd : public CBaseWnd, public ISkinWndDragHost, public IUICheckStatus {
public:
    CSkinWnd();
    ~CSkinWnd() override;

    // Window messages.
    void OnActivate(bool active) override;
    void OnCommand(int id, int code) override;
    void OnContextMenu(int x, int y) override;
    bool OnCreate() override;
    void OnDestroy() override;
    void OnDropFiles(HDROP drop) override;
    void OnKeyDown(UINT key, LPARAM keyData) override;
    void OnKeyUp(UINT key, LPARAM keyData) override;
    void OnChar(UINT ch) override;
    void OnLButtonUp(UINT keyFlags, int x, int y) override;
    void OnLButtonDown(UINT keyFlags, int x, int y) override;
    void OnLButtonDblClk(UINT keyFlags, int x, int y) override;
    void OnRButtonUp(UINT keyFlags, int x, int y) override;
    void OnRButtonDown(UINT keyFlags, int x, int y) override;
    void OnMouseMove(UINT keyFlags, int x, int y) override;
    void OnMouseWheel(int delta, UINT keyFlags, int x, int y) override;
    void OnMove(int x, int y) override;
    void OnPaint(ITSGraphicsBase* graphics) override;
    void OnKillFocus() override;
    void OnSetFocus() override;
    void OnSize(int cx, int cy) override;
    void OnSizeState(int state) override;
    void OnTimer(UINT_PTR id) override;
    void OnHScroll(int code, int position, IScrollBar* bar) override;
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnLanguageChanged() override;
    // With per-pixel translucency the tree is painted and pushed at once; otherwise InvalidateRect.
    void Invalidate(const RECT* rect, bool erase) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 when the window was created and built, 1 when not.
    virtual int CreateSkinWnd(const wchar_t* className, const wchar_t* windowName, CSkinFactory* factory,
                              const wchar_t* skinWndName);
    // ChangeSkin with the window's name; 13 without one.
    virtual int ReloadSkin();
    // Clears the window and builds it from the skin's element of that name (taken by value: the
    // window's own name is emptied on the way). 13 when the skin has no such element.
    virtual int ChangeSkin(std::wstring skinWndName);
    virtual void ClearSkin();
    // Repaints one object into the back buffer and that rectangle on the screen; nothing else is drawn.
    virtual void InvalidateUIObject(CUIObject* object);
    // A new back buffer of the window's size, the tree laid out again and repainted.
    virtual void ResetBackBuffer();
    virtual void OnSkinLoaded();
    virtual void RestoreWndRect();
    virtual void MoveWndRect(const RECT& rect, bool repaint);
    virtual void MoveWnd(int x, int y, int width, int height, bool repaint);
    // True when the script or a dynamic command handled the command.
    virtual bool OnSkinCommand(uint32_t cmdId);
    // Runs the command later, from the window's message queue.
    virtual void PostSkinCommand(uint32_t cmdId);
    virtual void OnCtrlNotify(const IUIObjNotify& event);
    virtual void OnUIObjectRemoved(CUIObject* object);
    virtual void OnUIObjectAdded(CUIObject* object);
    virtual void AdjustHue(float hue, float saturation, float lightness);
    // Client rectangle of the back buffer to the screen.
    virtual void UpdateScreenRect(const CRect& rect);
    // One attribute of the "skinwnd" element; false when the window does not know it.
    virtual bool SetProperty(std::wstring_view name, std::wstring_view value);
    // A "Property" child element; false for names other than "BgImage".
    virtual bool LoadPropertyElement(const CXmlNode& element);
    virtual void CreateFromXml(const CXmlNode& element);

    // Both from the factory; the docked windows only for the main window.
    void GetSnapWindows(std::vector<CBaseWnd*>& windows) override;
    void GetDockedWindows(std::vector<CBaseWnd*>& windows) override;
    bool GetCheckState(uint32_t cmdId) override;
    bool GetRadioState(uint32_t cmdId) override;

    const std::wstring& GetName() const { return m_name; }
    bool IsActive() const { return m_active; }
    CSkinFactory* GetFactory() const { return m_factory; }
    CSkinContainer* GetRootContainer() const;

    // Mouse capture for the window on behalf of an object; any object may release it.
    void SetCapture(CUIObject* object);
    CUIObject* GetCaptureObject() const { return m_captureObject; }
    void ReleaseCapture(CUIObject* object);

    void SetFocusUIObject(CUIObject* object);
    CUIObject* GetFocusUIObject();
    void FocusNext();
    void FocusPrev();
    // After an object went: moves the focus on when its position holds no focusable object.
    void CheckFocus();

    // A new window timer for the object; its id (121 first) comes back in the object's OnTimer.
    uint32_t RegisterTimer(CUIObject* object, uint32_t intervalMs);
    void UnregisterTimer(CUIObject* object, uint32_t timerId);
    void UnregisterTimers(CUIObject* object);
    size_t GetTimerCount() const { return m_timers.size(); }
    // A timer of the window's script, with an id from the same counter; its ticks reach the script sink.
    uint32_t RegisterScriptTimer(uint32_t intervalMs);
    // Stops only a script timer, so that a script cannot stop the objects' timers.
    void UnregisterScriptTimer(uint32_t timerId);

    // Removes the object from the tree; while a message or command runs, a deleted object goes only
    // when the outermost one returns.
    bool RemoveUIObject(CUIObject* object, bool deleteObject);
    CUIObject* FindUIObjectById(uint32_t cmdId, const wchar_t* kind = nullptr) const;
    CUIObject* FindUIObjectByKind(const wchar_t* kind) const;

    // Tool tips keyed by object number; rectangles in client coordinates.
    void AddToolTip(const wchar_t* text, const CRect& rect, uint32_t objectNumber);
    void RemoveToolTip(uint32_t objectNumber);
    CSkinToolTip& GetToolTip() { return *m_toolTip; }

    // 0 vertical, 1 horizontal: the element name of the scroll bars this window uses; "" otherwise.
    const wchar_t* GetScrollBarType(int type) const;
    void GetCursorClientPos(CPoint& point);
    void NotifyCtrlEvent(const IUIObjNotify& event);
    // An attribute of the element that the window did not handle, name in any ASCII case.
    bool GetPropertyValue(std::wstring_view name, std::wstring& value) const;
    void SetMainWnd(bool main) { m_mainWnd = main; }
    bool IsMainWnd() const { return m_mainWnd; }
    // The object deletes itself once its window is destroyed.
    void SetSelfDeleting(bool on) { m_selfDeleting = on; }
    void SetScriptSink(SjvmSkinWndEvent* sink) { m_scriptSink = sink; }
    SjvmSkinWndEvent* GetScriptSink() const { return m_scriptSink; }

    // Serial numbers: of inserted objects (also their tool-tip ids), and of controls made at run time.
    uint32_t NextObjectNumber() { return ++m_objectCounter; }
    uint32_t NextDynCtrlId() { return ++m_dynCtrlId; }
    bool IsMouseInactive() const { return m_mouseInactive; }
    bool IsSkinBuilt() const { return m_skinBuilt; }
    bool IsPainting() const { return m_painting; }
    const RECT& GetSavedRect() const { return m_savedRect; }
    // The last known rectangle; CreateSkinWnd creates the window there.
    void SetSavedRect(const RECT& rect) { m_savedRect = rect; }
    // Off screen: less than 20 pixels of it left and right, 10 at the top, 40 at the bottom of its
    // monitor.
    static bool IsRectOffScreen(const RECT& rect);

    CSkinWndDrag& GetDrag() { return m_drag; }
    CSkinWndResizer& GetResizer() { return m_resizer; }

    // Appearance.
    // The back buffer, made when missing; without pixels while the window has no size.
    CRawGraph* GetBackBuffer();
    // The background over the rectangle (clamped to the window), or over the whole window.
    void DrawBackground(CRawGraph* canvas, const CRect* rect, bool keepCanvasAlpha);
    // Whole-window translucency and click-through; nothing for a child window.
    void SetTranslucency(int alpha, bool useColorKey, COLORREF colorKey, bool clickThroughWhenInactive);
    CSkinFontProperty* GetWndFont() const;
    bool IsIndividualProperties() const { return m_individualProperties; }
    bool IsTranslucent() const { return m_perPixelTranslucency; }
    uint32_t GetBgColor() const { return m_bgColor; }
    // The colour and alpha that the background is filled with, and whether a picture lies over it.
    ColorAlpha GetBgFillColor() const { return ColorAlpha(m_bgFillColor, m_bgFillAlpha); }
    bool HasBgImage() const;
    uint32_t GetFgColor() const { return m_fgColor; }
    int GetSkinWidth() const { return m_skinWidth; }
    int GetSkinHeight() const { return m_skinHeight; }
    bool HasRegion() const { return m_hasRegion; }
    // The translucency alphas; -1 is unset. The current one moves between them as the window fades.
    int GetCurrentAlpha() const { return m_currentAlpha; }
    int GetAlpha() const { return m_alpha; }
    int GetAlphaOnActive() const { return m_alphaOnActive; }
    int GetAlphaOnHover() const { return m_alphaOnHover; }
    int GetHoverState() const { return m_hoverState; }
    const RECT& GetHoverRect() const { return m_hoverRect; }

    // Messages, commands and menus can run inside one another, and any of them may delete an object or
    // the window itself. While one runs, deletions wait until the outermost has returned.
    class CDispatchScope {
    public:
        explicit CDispatchScope(CSkinWnd& wnd);
        ~CDispatchScope();
        CDispatchScope(const CDispatchScope&) = delete;
        CDispatchScope& operator=(const CDispatchScope&) = delete;

    private:
        CSkinWnd& m_wnd;
    };
    bool IsDispatching() const { return m_dispatchDepth > 0; }
    // Takes the object (already out of the tree) and deletes it now, or once dispatching ends.
    void DeleteUIObjectLater(CUIObject* object);

protected:
    // The skin's name and the window's element.
    CSkinFactory* m_factory = nullptr;
    std::wstring m_name;

private:
    struct ObjectTimer {
        CUIObject* object; // null for a script timer
        UINT intervalMs;
    };

    void LeaveDispatch();
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void RestartMouseInactive();
    void ShowSkinCursor();
    void MoveFocus(bool forward);

    // Appearance.
    void ResetAppearance();
    void ApplyRegion(int width, int height);
    void ReleaseCursor();
    void RecalcBgFill();
    void StartFade();
    void OnFadeTimer();
    int FadeTarget() const;
    void DrawNineGrid(CRawGraph* canvas, int width, int height);
    void PaintTree(CRawGraph* canvas);
    void UpdateLayered(CRawGraph* canvas);
    void CopyToDC(HDC dc, const CRect& rect);
    void ApplyLayeredStyle(bool layered);
    bool SetAlphaProperty(int& alpha, const wchar_t* value, bool fillActive, bool fillHover);

    std::unique_ptr<CSkinContainer> m_root;
    CUIFocusPath m_focus;
    CUIObject* m_captureObject = nullptr;
    uint32_t m_objectCounter = 1;
    UINT m_timerCounter = 120;
    std::map<UINT, ObjectTimer> m_timers;
    uint32_t m_dynCtrlId = 0xFFFFF;
    bool m_swallowChar = false;
    bool m_active = false;
    bool m_mainWnd = false;
    bool m_mouseInactive = false;
    bool m_hasMouseInactiveObjects = false;
    bool m_skinBuilt = false;
    bool m_painting = false;
    RECT m_savedRect = {0, 0, 0, 0};
    std::unique_ptr<CSkinToolTip> m_toolTip = std::make_unique<CSkinToolTip>();
    CSkinWndDrag m_drag;
    CSkinWndResizer m_resizer;
    std::vector<std::pair<std::wstring, std::wstring>> m_properties;
    SjvmSkinWndEvent* m_scriptSink = nullptr;
    bool m_selfDeleting = false;

    int m_dispatchDepth = 0;
    bool m_deleteWhenIdle = false;
    std::vector<std::unique_ptr<CUIObject>> m_retired;
    // The paint context while WM_PAINT runs without a drawing device.
    HDC m_paintDC = nullptr;

    // Appearance.
    int m_skinWidth = 0;
    int m_skinHeight = 0;
    bool m_hasRegion = false;
    std::wstring m_regionFile;
    std::unique_ptr<CSkinRgn> m_region;
    std::wstring m_cursorFile;
    CCursor m_cursor;
    // A cursor from a file is ours to destroy; system cursors are shared.
    bool m_cursorFromFile = false;
    std::wstring m_caption;
    bool m_windowsAppearance = false;
    bool m_individualProperties = false;
    bool m_paintBg = false;
    uint32_t m_bgColor = 0;
    uint32_t m_fgColor = 0xFFFFFF;
    // Colour and alpha byte; the canvas pre-multiplies when it fills.
    uint32_t m_bgFillColor = 0;
    uint8_t m_bgFillAlpha = 255;
    std::unique_ptr<CSFImage> m_bgImage;
    int m_horzExtend1 = 0, m_horzExtend2 = 0, m_vertExtend1 = 0, m_vertExtend2 = 0;
    std::unique_ptr<CSkinFontProperty> m_wndFont;
    bool m_perPixelTranslucency = false;
    bool m_layeredFeature = true;
    int m_alpha = -1;
    int m_alphaOnActive = -1;
    int m_alphaOnHover = -1;
    int m_currentAlpha = 255;
    uint32_t m_fadeStartTick = 0;
    int m_fadeStartAlpha = 0;
    int m_hoverState = 0;
    bool m_mouseInside = false;
    RECT m_hoverRect = {0, 0, 0, 0};
    uint8_t m_layeredAlpha = 255;
    uint32_t m_clickThroughWhenInactive = 0;
    bool m_useColorKey = false;
    COLORREF m_colorKey = 0;
    std::unique_ptr<CRawGraph> m_backBuffer;
};
