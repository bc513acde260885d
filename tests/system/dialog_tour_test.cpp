// Every dialog and preferences page of the staged library opened from its command, as a user's menu
// click sends it to the lyrics window, found by its caption, closed with Escape and gone afterwards: in
// English and in German. TS_TOUR_SHOTS=<folder> saves a picture of each open dialog there
// (tour-<language>-<case>.bmp).

#include "system_fixture.h"
#include "window_probe.h"

#include <commctrl.h>

#include <functional>
#include <map>

namespace {

// Menu items of the lyrics window's menus.
enum : UINT {
    kMenuAbout = 40013,
    kMenuPreferences = 40018,
    kMenuSearch = 40062,
    kMenuUpload = 40123,
    kMenuLoadEmbedded = 40128,
    kMenuSaveEmbedded = 40129,
    kMenuCopySong = 40138,
    kMenuLogin = 40172,
    kMenuRemoveEmbedded = 40174,
    kMenuLyricsInfo = 40176,
    kMenuRate = 40178,
    kMenuHue = 40224,
};
// Buttons of the preferences pages that open dialogs of their own.
constexpr UINT kHighlightFillButton = 1385;
constexpr UINT kConnectionTestButton = 132;
constexpr UINT kPrefTree = 1366;

struct TourCase {
    const char* name;
    UINT menu;
    // The preferences page to select, by its English tree title, and a button of it to press.
    const wchar_t* page;
    UINT button;
    // The caption of the dialog; null for the preferences' own.
    const wchar_t* english;
    const wchar_t* german;
};

const TourCase kCases[] = {
    {"Search", kMenuSearch, nullptr, 0, L"Search lyrics", L"Liedtext suchen"},
    {"Upload", kMenuUpload, nullptr, 0, L"Upload Lyrics", L"Liedtext hochladen"},
    {"Login", kMenuLogin, nullptr, 0, L"Login", L"Anmelden"},
    {"Rate", kMenuRate, nullptr, 0, L"Rate these lyrics", L"Diesen Liedtext bewerten"},
    {"About", kMenuAbout, nullptr, 0, L"About Tunestrand", L"Über Tunestrand"},
    {"Hue", kMenuHue, nullptr, 0, L"Adjust hue", L"Farbton anpassen"},
    {"LyricsInfo", kMenuLyricsInfo, nullptr, 0, L"Edit lyrics' information",
     L"Angaben zum Liedtext bearbeiten"},
    {"CopySong", kMenuCopySong, nullptr, 0, L"Copy song file and lyrics to...",
     L"Lieddatei und Liedtext kopieren nach..."},
    {"LoadEmbedded", kMenuLoadEmbedded, nullptr, 0, L"Load the embedded lyrics in the song file",
     L"Eingebetteten Liedtext der Lieddatei laden"},
    {"SaveEmbedded", kMenuSaveEmbedded, nullptr, 0, L"Save the lyrics into the song file",
     L"Liedtext in der Lieddatei speichern"},
    {"RemoveEmbedded", kMenuRemoveEmbedded, nullptr, 0, L"Remove embedded lyrics in the song file",
     L"Eingebetteten Liedtext aus der Lieddatei entfernen"},
    {"PageUserInterface", kMenuPreferences, L"User Interface", 0, nullptr, nullptr},
    {"PageSkins", kMenuPreferences, L"Skins", 0, nullptr, nullptr},
    {"PageThemes", kMenuPreferences, L"Themes", 0, nullptr, nullptr},
    {"PageLyricsDisplay", kMenuPreferences, L"Lyrics Display", 0, nullptr, nullptr},
    {"PageBackgroundPicture", kMenuPreferences, L"Lyrics Background Picture", 0, nullptr, nullptr},
    {"PageInternet", kMenuPreferences, L"Internet", 0, nullptr, nullptr},
    {"PageStartup", kMenuPreferences, L"Startup", 0, nullptr, nullptr},
    {"PageLyricsDownload", kMenuPreferences, L"Lyrics Download", 0, nullptr, nullptr},
    {"PageOutputPlugins", kMenuPreferences, L"Lyrics Output Plug-ins", 0, nullptr, nullptr},
    {"PageAdvanced", kMenuPreferences, L"Advanced", 0, nullptr, nullptr},
    {"Blending", kMenuPreferences, L"Lyrics Display", kHighlightFillButton,
     L"Blending options of lyrics text", L"Überblendung des Liedtexts"},
    {"ConnectionTest", kMenuPreferences, L"Internet", kConnectionTestButton, L"Internet Connection Test",
     L"Test der Internetverbindung"},
};

struct Language {
    const char* name;
    bool german;
};
const Language kLanguages[] = {{"en", false}, {"de", true}};

// The screen under the window, as a 24-bit BMP file.
void SaveShot(HWND wnd, const std::wstring& path) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rect = {};
    GetWindowRect(wnd, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER info{sizeof(info), width, height, 1, 24, BI_RGB};
    const DWORD stride = DWORD((width * 3 + 3) & ~3);
    std::string pixels(size_t(stride) * size_t(height), '\0');
    GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(info) + pixels.size()), 0, 0,
                          DWORD(sizeof(BITMAPFILEHEADER) + sizeof(info))};
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), std::streamsize(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Modal dialogs run their own message loops: a thread timer, which runs inside them, finds the awaited
// window, lets the test look at it and presses Escape in it.
class DialogCloser {
public:
    DialogCloser() {
        s_self = this;
        m_timer = SetTimer(nullptr, 0, 100, &DialogCloser::OnTimer);
    }
    ~DialogCloser() {
        KillTimer(nullptr, m_timer);
        s_self = nullptr;
    }
    void Await(const wchar_t* caption, std::function<void(HWND)> look) {
        m_caption = caption;
        m_look = std::move(look);
        m_found = nullptr;
        m_ticks = 0;
    }
    HWND Found() const { return m_found; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (!s_self)
            return;
        // Messages the dialogs show, such as the connection test's failure, are closed.
        EnumThreadWindows(GetCurrentThreadId(), &DialogCloser::CloseMessage, 0);
        // Until it is gone: Escape in it, or in what it shows above itself.
        if (s_self->m_found) {
            if (IsWindow(s_self->m_found) && ++s_self->m_ticks % 5 == 0)
                PressEscape(Topmost(s_self->m_found));
            return;
        }
        if (!s_self->m_caption)
            return;
        HWND wnd = WindowWithCaption(s_self->m_caption);
        // A few ticks after it shows, so that the screen holds all of it.
        if (wnd && ++s_self->m_ticks > 4) {
            s_self->m_found = wnd;
            s_self->m_caption = nullptr;
            s_self->m_ticks = 0;
            s_self->m_look(wnd);
            PressEscape(wnd);
        }
    }

    static BOOL CALLBACK CloseMessage(HWND wnd, LPARAM) {
        wchar_t name[16] = {}, title[16] = {};
        GetClassNameW(wnd, name, 16);
        GetWindowTextW(wnd, title, 16);
        if (IsWindowVisible(wnd) && wcscmp(name, L"#32770") == 0 && wcscmp(title, L"Tunestrand") == 0)
            PostMessageW(wnd, WM_CLOSE, 0, 0);
        return TRUE;
    }

public:
    // The window itself, or while it is disabled the modal window above it (a message box, say).
    static HWND Topmost(HWND wnd) {
        HWND active = GetActiveWindow();
        return !IsWindowEnabled(wnd) && active ? active : wnd;
    }
    static void PressEscape(HWND wnd) {
        HWND focus = GetFocus();
        HWND target = focus && (focus == wnd || IsChild(wnd, focus)) ? focus : wnd;
        PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    }

private:
    static inline DialogCloser* s_self = nullptr;
    const wchar_t* m_caption = nullptr;
    std::function<void(HWND)> m_look;
    HWND m_found = nullptr;
    int m_ticks = 0;
    UINT_PTR m_timer = 0;
};

class DialogTourTest : public SystemTest, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        if (HasFatalFailure())
            return;
        m_closer.Stop();
        if (GetParam().german)
            AddSettings(L"Language=tsde.ini\r\n");
        // The floating strip stays out of the pictures.
        AddSettings(L"FloatingLyr=0\r\n");
        wchar_t shots[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"TS_TOUR_SHOTS", shots, MAX_PATH))
            m_shots = shots;
    }

    void Shot(HWND wnd, const char* name) {
        if (!m_shots.empty())
            SaveShot(wnd, Join(m_shots, L"tour-" + Widen(GetParam().name) + L"-" + Widen(name) + L".bmp"));
    }

    std::wstring m_shots;
};

TEST_P(DialogTourTest, EveryDialogOpensFromItsCommandAndClosesWithEscape) {
    // A song with lyrics of its own and embedded lyrics.
    ASSERT_TRUE(StartWith(FixtureSong(L"sylt", L"Synced Tag")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);
    const bool german = GetParam().german;
    // English tree titles; the German ones as the language file gives them.
    const std::map<std::wstring, std::wstring> kGermanPages = {
        {L"User Interface", L"Benutzeroberfläche"},
        {L"Skins", L"Skins"},
        {L"Themes", L"Themen"},
        {L"Lyrics Display", L"Liedtextanzeige"},
        {L"Lyrics Background Picture", L"Hintergrundbild des Liedtexts"},
        {L"Internet", L"Internet"},
        {L"Startup", L"Start"},
        {L"Lyrics Download", L"Liedtext laden"},
        {L"Lyrics Output Plug-ins", L"Ausgabe-Plug-ins"},
        {L"Advanced", L"Erweitert"},
    };

    DialogCloser closer;
    for (const TourCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const wchar_t* caption = german ? c.german : c.english;
        if (!c.page) {
            closer.Await(caption, [&](HWND wnd) { Shot(wnd, c.name); });
            PostMessageW(main, WM_COMMAND, c.menu, 0);
            EXPECT_TRUE(PumpUntil([&] { return closer.Found() && !IsWindow(closer.Found()); }, 10000))
                << Utf8(caption) << (closer.Found() ? " stays open" : " never opened");
            continue;
        }
        // The preferences are modeless: they are looked at from here.
        PostMessageW(main, WM_COMMAND, c.menu, 0);
        const wchar_t* prefsCaption = german ? L"Tunestrand-Einstellungen" : L"Tunestrand Preferences";
        HWND prefs = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (prefs = WindowWithCaption(prefsCaption)) != nullptr; }, 10000))
            << Utf8(prefsCaption) << " never opened";
        HWND tree = GetDlgItem(prefs, kPrefTree);
        const std::wstring title = german ? kGermanPages.at(c.page) : c.page;
        HTREEITEM item = FindTreeItem(tree, TreeView_GetRoot(tree), title.c_str());
        ASSERT_NE(item, nullptr) << "no page " << Utf8(title);
        TreeView_SelectItem(tree, item);
        PumpUntil([] { return false; }, 500);
        if (c.button) {
            closer.Await(caption, [&](HWND wnd) { Shot(wnd, c.name); });
            // The button of the page shown, pressed as a click sends it.
            HWND button = VisibleChild(prefs, c.button);
            ASSERT_NE(button, nullptr) << "no button " << c.button;
            PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), LPARAM(button));
            EXPECT_TRUE(PumpUntil([&] { return closer.Found() && !IsWindow(closer.Found()); }, 10000))
                << Utf8(caption) << (closer.Found() ? " stays open" : " never opened");
        } else {
            Shot(prefs, c.name);
        }
        // Escape again while it stays, in a message box it shows too.
        ULONGLONG pressed = 0;
        EXPECT_TRUE(PumpUntil(
            [&] {
                if (!IsWindow(prefs) || !IsWindowVisible(prefs))
                    return true;
                if (GetTickCount64() - pressed > 500) {
                    pressed = GetTickCount64();
                    DialogCloser::PressEscape(DialogCloser::Topmost(prefs));
                }
                return false;
            },
            10000))
            << "the preferences stay open";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTourTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.name; });

} // namespace
