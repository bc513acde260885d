// The preferences pages and the dialogs they open, as the user sees them: every control inside its
// page, none over another, every text within its control, in English and in German. With TS_SHOT_DIR
// set, each page is also saved as a picture (<dir>/<language>-<page>.bmp) of the whole dialog.

#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/dialogs/prefs/shortcut_key_dlg.h"
#include "base/file_bytes.h"
#include "base/language.h"
#include "base/profile.h"
#include "base/program_wide.h"

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A snapshot taken while the page is open: style and rect are copies, but TextNeed still asks the
// window for its text and font, so the dialog must outlive the list.
struct Control {
    HWND window;
    int id;
    std::wstring className;
    LONG style;
    RECT rect; // in the page's client coordinates
};

// Has the form of an EnumChildWindows callback, but Controls calls it directly and ignores the
// result. IsWindowVisible is also false when a parent is hidden, so a page that is not shown
// yields an empty list, which ExpectTidy reports as a failure.
BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto& controls = *reinterpret_cast<std::vector<Control>*>(param);
    HWND page = GetParent(child);
    if (!IsWindowVisible(child))
        return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    Control control{child, GetDlgCtrlID(child), name, LONG(GetWindowLongPtrW(child, GWL_STYLE)), {}};
    GetWindowRect(child, &control.rect);
    // A RECT is passed as its two corner points, hence the 2; the null window stands for screen
    // coordinates.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&control.rect), 2);
    controls.push_back(control);
    return TRUE;
}

// The direct children of a dialog; a combo box's own edit and list are not counted.
std::vector<Control> Controls(HWND dialog) {
    std::vector<Control> controls;
    // Walks siblings only. EnumChildWindows would descend into the combo boxes too, and
    // CollectChild would give those inner rects relative to the combo box instead of the page.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        CollectChild(child, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

bool IsGroupBox(const Control& control) {
    // Button types are numbers within the mask, not separate flags: BS_GROUPBOX (7) contains all
    // the bits of BS_AUTOCHECKBOX (3), so only a comparison after masking tells them apart.
    return control.className == L"Button" && (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsWrappingText(const Control& control) {
    // SS_LEFT is 0 and cannot be tested as a bit. Other static types, such as SS_LEFTNOWORDWRAP,
    // count as one line.
    const LONG type = control.style & SS_TYPEMASK;
    return control.className == L"Static" && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
}

// The size that the control's text needs, with the box of a check box or radio button: on one line, but
// a static text of several may wrap within its width.
SIZE TextNeed(const Control& control) {
    wchar_t text[512] = {};
    GetWindowTextW(control.window, text, 512);
    // A need of zero passes at any size: what an edit or combo box holds is content, not a label
    // that must fit.
    if (!text[0] || control.className == L"Edit" || control.className == L"ComboBox")
        return {0, 0};
    HDC dc = GetDC(control.window);
    // A fresh DC carries the system font, so the control's own must be selected or the measured
    // widths would be wrong.
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(control.window, WM_GETFONT, 0, 0)));
    // The control's width is the wrapping limit. With DT_WORDBREAK the text grows downwards, and
    // right goes past the limit only when a single word is wider; with DT_SINGLELINE right becomes
    // the full text width.
    RECT need = {0, 0, control.rect.right - control.rect.left, 0};
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | (IsWrappingText(control) ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control.window, dc);
    const LONG type = control.style & BS_TYPEMASK;
    const bool box = control.className == L"Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX ||
                                                        type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
    // Room beside the text: a text 60 pixels wide needs 76 in a group box, 68 in a push button, 60
    // in a static, and 64 plus the check mark's width in a check box.
    const int margin = box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : IsGroupBox(control) ? 16 : 0;
    const int width =
        need.right + margin + (control.className == L"Button" && !box && !IsGroupBox(control) ? 8 : 0);
    // The height matters only for wrapping text; 0 makes the height check in ExpectTidy pass for
    // the rest.
    return {width, IsWrappingText(control) ? need.bottom : 0};
}

void ExpectTidy(HWND dialog, const char* what) {
    RECT client;
    GetClientRect(dialog, &client);
    const std::vector<Control> controls = Controls(dialog);
    EXPECT_FALSE(controls.empty()) << what;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        RECT inside;
        // The intersection equals the control's rect only if nothing sticks out: in a client 300
        // wide, a control from 250 to 310 is cut to 250 to 300 and fails.
        IntersectRect(&inside, &control.rect, &client);
        EXPECT_TRUE(EqualRect(&inside, &control.rect))
            << what << ": control " << control.id << " leaves the page";
        const SIZE need = TextNeed(control);
        EXPECT_LE(need.cx, control.rect.right - control.rect.left)
            << what << ": the text of control " << control.id << " is clipped";
        EXPECT_LE(need.cy, control.rect.bottom - control.rect.top)
            << what << ": the text of control " << control.id << " needs more lines";
        // Starting at i + 1 takes each pair once. Group boxes are left out because they surround
        // other controls. Edges that merely touch pass, since right and bottom are exclusive: 10
        // to 50 and 50 to 90 share nothing.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& other = controls[j];
            RECT both;
            if (!IsGroupBox(control) && !IsGroupBox(other) &&
                IntersectRect(&both, &control.rect, &other.rect))
                ADD_FAILURE() << what << ": controls " << control.id << " and " << other.id << " overlap";
        }
    }
}

// Every item of the dialog's page tree shows its whole text.
void ExpectTreeTidy(HWND tree, const char* what) {
    RECT client;
    GetClientRect(tree, &client);
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item)) {
        RECT text;
        // The last TRUE asks for the text's rectangle alone; the whole row's would say nothing
        // about the text's width. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(TreeView_GetItemRect(tree, item, &text, TRUE)) << what;
        EXPECT_LE(text.right, client.right) << what << ": a tree item is clipped";
    }
}

// The window as the screen shows it, as a 24-bit picture file.
void SaveShot(HWND window, const std::string& name) {
    const char* folder = std::getenv("TS_SHOT_DIR");
    if (!folder)
        return;
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    // A positive height stores the rows bottom-up, as a bitmap file expects, and 24 bits need no
    // palette, so the pixels can follow the two headers unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen, so a window lying on top would be in the picture; callers therefore
    // make the dialog topmost and redraw it first.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch its drawing; the flush completes the copy before the bits are read directly.
    GdiFlush();
    // Rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, rounded up to 304.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    BITMAPFILEHEADER file = {0x4D42,
                             DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * height), 0,
                             0, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(BITMAPINFOHEADER));
    // The bits belong to the bitmap, so they are copied before DeleteObject.
    bytes.append(static_cast<const char*>(bits), stride * size_t(height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::wstring path;
    for (const char* c = folder; *c; ++c)
        path += wchar_t(*c);
    WriteFileBytes(path + L"\\" + std::wstring(name.begin(), name.end()) + L".bmp", bytes);
}

// Each page in English and in German, whose longer words show what a template leaves too narrow.
class LookPagesLayoutTest : public AppFixture, public testing::WithParamInterface<const char*> {
protected:
    // Compared as a string, because == on two char pointers would compare addresses.
    bool German() const { return std::string(GetParam()) == "de"; }
    std::string ShotName(const char* what) const { return std::string(GetParam()) + "-" + what; }
};

TEST_P(LookPagesLayoutTest, EveryControlFitsItsPageAndNoneCoversAnother) {
    CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/skins/Fantasy", m_folder / L"skins\\Fantasy");
    CopyFileW((std::wstring(TS_SOURCE_DIR) + L"/data/Themes.xml").c_str(), (m_folder / L"Themes.xml").c_str(),
              FALSE);
    CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/lang", m_folder / L"lang");
    ASSERT_EQ(1, Start());
    if (German()) {
        ProgramWide<CProfile>::Find()->WriteDefSectionString(L"Language", L"tsde.ini");
        CLanguageTool& language = *ProgramWide<CLanguageTool>::Find();
        language.Load();
        // Without this check a failed load would measure the English words again under German
        // names.
        ASSERT_FALSE(language.IsEnglish());
    }
    const struct {
        int pageId;
        const char* name;
    } pages[] = {
        {kPrefPageUI, "ui"},
        {kPrefPageSkin, "skin"},
        {kPrefPageThemes, "themes"},
        {kPrefPageLyrDisplay, "lyrics-display"},
        {kPrefPageDispBgPic, "background-picture"},
        {kPrefPageInternet, "internet"},
        {kPrefPageStartup, "startup"},
        {kPrefPageLyricsDownload, "download"},
        {kPrefPageLyrOutput, "output"},
        {kPrefPageAdvanced, "advanced"},
    };
    CPreferenceDlg& dialog = *GetAppGlobals().preferences;
    for (const auto& page : pages) {
        ASSERT_TRUE(dialog.ShowPage(nullptr, page.pageId, false)) << page.name;
        // The flags keep place and size, so the zeros are ignored.
        SetWindowPos(dialog.GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        CPreferencePageBase* shown = dialog.GetCurrentPage();
        ASSERT_NE(nullptr, shown) << page.name;
        // Makes sure the requested page is measured, not one left from the previous round.
        ASSERT_EQ(page.pageId, shown->GetPageId()) << page.name;
        RedrawWindow(dialog.GetHwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The condition never holds, so messages are handled until the time limit ends the wait.
        PumpUntil([] { return false; }, 200);
        ExpectTidy(shown->GetHwnd(), page.name);
        ExpectTreeTidy(GetDlgItem(dialog.GetHwnd(), IDC_PREF_TREE), page.name);
        SaveShot(dialog.GetHwnd(), ShotName(page.name));
    }
    // The dialogs that pages open: the theme items over the themes page, the shortcut over advanced.
    const auto tidyDialog = [&](const char* name) {
        // The name is captured by value because the inner function runs after tidyDialog has
        // returned.
        return [this, name](HWND open) {
            SetWindowPos(open, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            RedrawWindow(open, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ExpectTidy(open, name);
            SaveShot(open, ShotName(name));
        };
    };
    // The loop ended on the advanced page, so the themes page must be brought back before its
    // window is taken.
    dialog.ShowPage(nullptr, kPrefPageThemes, false);
    HWND themes = dialog.GetCurrentPage()->GetHwnd();
    ListView_SetItemState(GetDlgItem(themes, IDC_THEME_LIST), 0, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    DriveDialog(tidyDialog("theme-items"), IDCANCEL,
                [&] { return SendMessageW(themes, WM_COMMAND, MAKEWPARAM(IDC_THEME_LOAD, BN_CLICKED), 0); });
    dialog.ShowPage(nullptr, kPrefPageAdvanced, false);
    CDlgShortcutKey shortcut(TranslateText(L"Shortcut:"));
    // DoModal returns only once the dialog is closed, so the checks are passed in to run while it
    // is open.
    DriveDialog(tidyDialog("shortcut"), IDCANCEL, [&] { return shortcut.DoModal(dialog.GetCurrentPage()); });
}

INSTANTIATE_TEST_SUITE_P(Languages, LookPagesLayoutTest, testing::Values("en", "de"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Names the runs "en" and "de" instead of the default index.
                             return std::string(info.param);
                         });

} // namespace
