/*
 * Drives CPictureEx and the CImgUrlCtrl link control with real GDI surfaces, windows and threads,
 * and judges them by pixels, reference counts and handle states. The PictureBase tests need no
 * window: a picture is painted through the context PreparePicture returns, drawn onto a white
 * Target and probed by pixel. CPlayingPicture adds a worker thread that watches the picture's stop
 * event, so that Stop and DestroyWindow can be seen to end it. PictureWndTest supplies the visible
 * parent for child windows.
 */
#include "base/win32/picture_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win32/resource.h"
#include "base/win32/window_test_support.h"

namespace {

using CMemoryDC = CHandleOwner<HDC, &::DeleteDC>;
using CBitmapOwner = CHandleOwner<HBITMAP, &::DeleteObject>;

// A memory context of the size, white.
struct Target {
    CMemoryDC dc{CreateCompatibleDC(nullptr)};
    CBitmapOwner bitmap;
    Target(int width, int height) {
        // The bitmap is made compatible with the screen, since one made from a fresh memory
        // context would be monochrome and lose the colours the tests compare.
        HDC screen = GetDC(nullptr);
        bitmap.Reset(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        SelectObject(dc.Get(), bitmap.Get());
        PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc.Get(), x, y); }
};

void Fill(HDC dc, int width, int height, COLORREF color) {
    CHandleOwner<HBRUSH, &::DeleteObject> brush(CreateSolidBrush(color));
    const RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush.Get());
}

// The frame thread of an owner: it runs until told to stop.
class CPlayingPicture : public CPictureEx {
public:
    // A copy of the thread's handle, for the test to look at after Stop closed the picture's.
    HANDLE StartFrames() {
        HANDLE thread = CreateThread(nullptr, 0, &Frames, this, 0, nullptr);
        HANDLE copy = nullptr;
        // The picture owns the original handle once it is adopted. The copy keeps the thread
        // object open for the test, which has to close it.
        DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        AdoptFrameThread(thread);
        SetPlaying(true);
        return copy;
    }
    HANDLE StopEvent() const { return GetStopEvent(); }

private:
    static DWORD WINAPI Frames(void* self) {
        auto* picture = static_cast<CPlayingPicture*>(self);
        // The wait is both the pause and the stop signal: a timeout after 10 ms starts another
        // round, a set event ends the loop at once.
        while (!picture->IsExiting() && WaitForSingleObject(picture->GetStopEvent(), 10) == WAIT_TIMEOUT) {
        }
        return 0;
    }
};

bool Ended(HANDLE thread) {
    // A thread handle is signalled once its thread has ended, and the zero timeout asks without
    // waiting.
    return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
}

TEST(PictureBase, DrawsThePictureOrItsSourceRectangleAndNothingOnceUnloaded) {
    CPlayingPicture picture;
    HDC dc = picture.PreparePicture(4, 3);
    ASSERT_NE(dc, nullptr);
    Fill(dc, 4, 3, RGB(255, 0, 0));
    SetPixel(dc, 2, 1, RGB(0, 0, 255));
    EXPECT_EQ(picture.GetPictureWidth(), 4);
    EXPECT_EQ(picture.GetPictureHeight(), 3);

    Target whole(8, 8);
    picture.Draw(whole.dc.Get());
    EXPECT_EQ(whole.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(whole.At(3, 2), RGB(255, 0, 0));
    EXPECT_EQ(whole.At(4, 0), RGB(255, 255, 255));
    EXPECT_EQ(whole.At(0, 3), RGB(255, 255, 255));

    Target part(8, 8);
    // Left, top, right, bottom: 2 by 1 pixels, drawn at the target's origin. Picture pixel (2,1),
    // blue, lands on (0,0) and (3,1), red, on (1,0); the rest stays white.
    picture.SetSourceRect({2, 1, 4, 2});
    picture.Draw(part.dc.Get());
    EXPECT_EQ(part.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(part.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(part.At(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(part.At(0, 1), RGB(255, 255, 255));

    picture.SetBackgroundColor(RGB(1, 2, 3));
    picture.Unload();
    picture.Unload();
    EXPECT_EQ(picture.GetPictureDC(), nullptr);
    EXPECT_EQ(picture.GetPictureWidth(), 0);
    EXPECT_EQ(picture.GetBackgroundColor(), RGB(255, 255, 255));
    Target after(8, 8);
    picture.Draw(after.dc.Get());
    EXPECT_EQ(after.At(0, 0), RGB(255, 255, 255));
}

TEST(PictureBase, UnloadingReleasesThePictureAndEveryFrame) {
    CBitmapOwner bitmap(CreateBitmap(2, 2, 1, 32, nullptr));
    PICTDESC description = {sizeof(description), PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.Get();
    IPicture* object = nullptr;
    // FALSE leaves the bitmap with its CBitmapOwner; the picture object does not delete it.
    ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPicture, FALSE, reinterpret_cast<void**>(&object)),
              S_OK);
    auto references = [object] {
        // Release returns the count after its own decrement, so the pair reads the count and
        // leaves it as it was.
        object->AddRef();
        return object->Release();
    };
    const ULONG alone = references();
    {
        CPlayingPicture picture;
        picture.SetPictureObject(object);
        picture.AddFrame(object);
        picture.AddFrame(object);
        EXPECT_EQ(picture.GetFrameCount(), 2u);
        // One reference for the picture object and one for each of the two frames, even though all
        // three are the same object.
        EXPECT_EQ(references(), alone + 3);
        picture.Unload();
        EXPECT_EQ(picture.GetFrameCount(), 0u);
        EXPECT_EQ(references(), alone);
        // Left in place so that the destructor has a reference to give back.
        picture.AddFrame(object);
    }
    // And going does it too.
    EXPECT_EQ(references(), alone);
    object->Release();
}

TEST(PictureBase, StopEndsTheFrameThreadAndReadiesTheEventAgain) {
    CPlayingPicture picture;
    const HANDLE thread = picture.StartFrames();
    EXPECT_TRUE(picture.IsPlaying());
    EXPECT_FALSE(Ended(thread));
    picture.Stop();
    // Ended does not wait, so Stop must itself have waited for the thread.
    EXPECT_TRUE(Ended(thread));
    EXPECT_FALSE(picture.IsPlaying());
    // A stop event still set would end the next frame thread in its first round.
    EXPECT_EQ(WaitForSingleObject(picture.StopEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // Nothing runs any more: a second stop returns at once.
    picture.Stop();
    CloseHandle(thread);
}

class PictureWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create(L"Picture test", 150, 150, 300, 200, nullptr, WS_POPUP | WS_VISIBLE, 0));
    }
    void TearDown() override {
        if (m_parent.IsWindow())
            m_parent.DestroyWindow();
    }

    WindowTestEnv m_env;
    DcOnlyGraphics m_graphics;
    CBaseWnd m_parent;
};

TEST_F(PictureWndTest, TheWindowTakesThePicturesSizeShowsItAndStopsWhenDestroyed) {
    CPlayingPicture picture;
    // Starts at 100 by 100, so the 30 by 20 checked below has to come from SizeToPicture, which
    // must keep the position.
    ASSERT_TRUE(picture.Create(L"", 10, 20, 100, 100, &m_parent, WS_CHILD | WS_VISIBLE, 0));
    Fill(picture.PreparePicture(30, 20), 30, 20, RGB(0, 0, 255));
    picture.SizeToPicture();
    RECT rect;
    picture.GetWindowRect(rect);
    m_parent.ScreenToClientRect(rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    picture.Redraw();
    UpdateWindow(picture);
    EXPECT_EQ(CountPixels(picture, RGB(0, 0, 255)), 30 * 20);

    const HANDLE thread = picture.StartFrames();
    picture.DestroyWindow();
    EXPECT_TRUE(Ended(thread));
    EXPECT_EQ(picture.GetHwnd(), nullptr);
    CloseHandle(thread);
}

// Notes what it would open instead of starting a browser.
class CNotingImgUrl : public CImgUrlCtrl {
public:
    std::vector<std::wstring> opened;

protected:
    void OpenAddress(const std::wstring& address) override { opened.push_back(address); }
};

TEST_F(PictureWndTest, APictureLinkOpensWebAddressesUnderTheLinkCursorOfItsOwnClass) {
    CNotingImgUrl link;
    ASSERT_TRUE(link.Create(L"", 0, 0, 40, 40, &m_parent, WS_CHILD | WS_VISIBLE, 0));
    // LoadCursorW returns the same handle for a resource already loaded, so comparing handles is
    // enough.
    const auto linkCursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LINK_CURSOR));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(link, GCLP_HCURSOR)), linkCursor);
    // Other framework windows keep the arrow.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(m_parent, GCLP_HCURSOR)),
              LoadCursorW(nullptr, IDC_ARROW));

    // No address is set yet, so the click has nothing to open. SendMessageW returns after the
    // click was handled, and the list can be read right away.
    SendMessageW(link, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(link.opened.empty());
    link.SetAddress(L"file:///C:/windows/notepad.exe");
    SendMessageW(link, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(link.opened.empty());
    link.SetAddress(L"http://www.tunestrand.example/cover.jpg");
    SendMessageW(link, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(link.opened, std::vector<std::wstring>{L"http://www.tunestrand.example/cover.jpg"});
}

} // namespace
