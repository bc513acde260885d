#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/thread.h"
#include "base/win32/base_wnd.h"
#include "base/win32/com_owner.h"
#include "base/win32/cursor.h"
#include "base/win32/handle_owner.h"

// A picture held in memory device contexts that its owner fills: the first holds what is shown, the
// second is for composing the frames of a moving picture. A frame thread, when the owner runs one,
// watches the stop event and the exit flag.
class CPictureBase {
public:
    CPictureBase();
    virtual ~CPictureBase();
    CPictureBase(const CPictureBase&) = delete;
    CPictureBase& operator=(const CPictureBase&) = delete;

    // Stops the frame thread.
    virtual void OnDestroy();
    // Copies the picture, or its source rectangle, to (0, 0) of the context; nothing without a picture.
    virtual void Draw(HDC dc);
    virtual void Redraw() = 0;
    virtual void SizeToPicture() = 0;

    // Signals the frame thread to end and waits for it at most 5 s; one that does not end by then is
    // abandoned.
    void Stop();
    // Stops, lets go of the pictures and the contexts; the background becomes white again. Harmless
    // when nothing is held.
    void Unload();

    // Unloads and makes both contexts with bitmaps of the size, compatible with the screen; returns the
    // first, for the owner to draw the picture on (null when it could not be made).
    HDC PreparePicture(int width, int height);
    HDC GetPictureDC() const { return m_shown.dc.Get(); }
    // The picture object and the frames are the owner's decoded picture; this one holds a reference
    // to each until it is unloaded.
    void SetPictureObject(IPicture* picture);
    void AddFrame(IPicture* picture);
    size_t GetFrameCount() const { return m_frames.size(); }

    // Empty: the whole picture.
    void SetSourceRect(const RECT& rect) { m_source = rect; }
    int GetPictureWidth() const { return m_width; }
    int GetPictureHeight() const { return m_height; }
    COLORREF GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(COLORREF color) { m_background = color; }
    bool IsPlaying() const { return m_playing; }

protected:
    // For the owner that runs a frame thread: the thread ends once the event is set or the exit flag
    // is raised. The handle is taken over and closed by Stop.
    void AdoptFrameThread(HANDLE thread) { m_frameThread.Reset(thread); }
    void SetPlaying(bool playing) { m_playing = playing; }
    HANDLE GetStopEvent() const { return static_cast<HANDLE>(m_stopEvent.GetHandle()); }
    bool IsExiting() const { return m_exit; }

private:
    // A memory context with the bitmap selected into it.
    struct Surface {
        CHandleOwner<HDC, &::DeleteDC> dc;
        CHandleOwner<HBITMAP, &::DeleteObject> bitmap;
        HGDIOBJ replaced = nullptr;

        bool Make(HDC screen, int width, int height);
        // Selects the replaced bitmap back, then deletes both.
        void Free();
    };
    struct Frame {
        CComOwner<IPicture> picture;
    };

    RECT m_source = {};
    int m_width = 0;
    int m_height = 0;
    COLORREF m_background = 0xFFFFFF;
    std::atomic<bool> m_playing = false;
    std::atomic<bool> m_exit = false;
    Surface m_shown;
    Surface m_composed;
    CHandleOwner<HANDLE, &::CloseHandle> m_frameThread;
    Event m_stopEvent{true, false};
    CComOwner<IPicture> m_picture;
    std::vector<Frame> m_frames;
};

// A window that shows its picture.
class CPictureEx : public CBaseWnd, public CPictureBase {
public:
    void OnDestroy() override;
    void OnPaint(ITSGraphicsBase* graphics) override;
    // The whole window, erased.
    void Redraw() override;
    // The window takes the picture's size where it is.
    void SizeToPicture() override;
};

// A picture window that opens a web address when clicked, with the link cursor over it. Its window
// class is its own, so that the cursor stays with these windows.
class CImgUrlCtrl : public CPictureEx {
public:
    bool Create(const wchar_t* windowName, int x, int y, int cx, int cy, CBaseWnd* parent, DWORD style,
                UINT_PTR idOrMenu) override;
    bool OnCreate() override;
    // Only http and https addresses are opened.
    void OnLButtonUp(UINT keyFlags, int x, int y) override;

    void SetAddress(const wchar_t* address) { m_address = address ? address : L""; }
    const std::wstring& GetAddress() const { return m_address; }
    const CCursor& GetLinkCursor() const { return m_cursor; }

protected:
    // Hands a checked web address to the shell.
    virtual void OpenAddress(const std::wstring& address);

private:
    std::wstring m_address;
    CCursor m_cursor;
};
