#include "base/win32/base_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/sys_helpers.h"
#include "base/win32/test_resource.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/window_test_support.h"
#include "base/win32/wnd_helper.h"

namespace {

constexpr UINT WM_TEST_ACTION = WM_APP + 1;

// A dialog that records its handlers and runs a test's action once its focus is set.
class CTestDialog : public CRecordingDialog {
public:
    using CRecordingDialog::CRecordingDialog;

    std::function<void(CTestDialog&)> action;

    bool OnInitDialog() override {
        const bool focus = CBaseDialog::OnInitDialog();
        if (action)
            PostMessageW(m_hwnd, WM_TEST_ACTION, 0, 0);
        return focus;
    }
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TEST_ACTION) {
            action(*this);
            return 0;
        }
        return CBaseDialog::DialogProc(message, wParam, lParam);
    }
};

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// To the edit box, where the focus starts; not to the focus itself, which another program on the desktop
// may take meanwhile.
void PostKeyToEdit(CTestDialog& dialog, UINT key) {
    PostMessageW(GetDlgItem(dialog, IDC_EDIT), WM_KEYDOWN, key, 1);
}

TEST(DialogTest, ModalDialogsEndThroughOnOKAndOnCancel) {
    WindowTestEnv env;
    const struct {
        const char* how;
        std::function<void(CTestDialog&)> action;
        INT_PTR result;
        const char* handler;
    } cases[] = {
        {"close box", [](CTestDialog& d) { PostMessageW(d, WM_CLOSE, 0, 0); }, IDCANCEL, "OnCancel"},
        {"Escape", [](CTestDialog& d) { PostKeyToEdit(d, VK_ESCAPE); }, IDCANCEL, "OnCancel"},
        {"Enter on the default button", [](CTestDialog& d) { PostKeyToEdit(d, VK_RETURN); }, IDOK, "OnOK"},
        {"OK clicked", [](CTestDialog& d) { PostMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }, IDOK,
         "OnOK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CTestDialog dialog(IDD_TEST_ANCHORS);
        dialog.action = c.action;
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_EQ(dialog.GetHwnd(), nullptr);
        int ends = 0;
        for (const std::string& entry : dialog.log)
            ends += entry == "OnOK" || entry == "OnCancel";
        EXPECT_EQ(ends, 1);
        EXPECT_NE(std::find(dialog.log.begin(), dialog.log.end(), c.handler), dialog.log.end());
    }
}

TEST(DialogTest, MissingTemplateFailsToRun) {
    WindowTestEnv env;
    CTestDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(nullptr), -1);
    EXPECT_FALSE(dialog.Create(999, nullptr));
}

TEST(DialogTest, ModelessDialogEndsByDestroyingItself) {
    WindowTestEnv env;
    for (UINT command : {IDOK, IDCANCEL}) {
        CTestDialog dialog(IDD_TEST_ANCHORS);
        ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
        EXPECT_FALSE(dialog.IsModal());
        HWND window = dialog.GetHwnd();
        PostMessageW(window, WM_COMMAND, command, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
        EXPECT_EQ(dialog.GetHwnd(), nullptr);
        const char* const end = command == IDOK ? "OnOK" : "OnCancel";
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), end), 1);
    }
}

TEST(DialogTest, DialogsDispatchTheirOwnMessageTable) {
    WindowTestEnv env;
    CTestDialog dialog(IDD_TEST_ANCHORS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> handlers;
    } cases[] = {
        {WM_MOVE, 0, MAKELPARAM(-5, 6), {"OnMove -5 6"}},
        {WM_TIMER, 3, 0, {"OnTimer 3"}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(1, 2), {"OnMouseWheel 120 0 1 2"}},
        {WM_TS_LANGUAGE_CHANGED, 0, 0, {"OnLanguageChanged"}},
        {WM_SIZE, SIZE_MINIMIZED, 0, {"OnSizeState 0"}},
        // Unlike a plain window, a dialog tells the new state before the new size.
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200), {"OnSizeState 2", "OnSize 300 200"}},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(400, 300), {"OnSizeState 1", "OnSize 400 300"}},
        // Left to the dialog manager.
        {WM_CHAR, 'a', 0, {}},
        {WM_RBUTTONDOWN, 0, 0, {}},
        {WM_DROPFILES, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        dialog.log.clear();
        SendMessageW(dialog, c.message, c.wParam, c.lParam);
        EXPECT_EQ(dialog.log, c.handlers);
    }
    dialog.DestroyWindow();
}

TEST(DialogTest, TopLevelDialogsAreCentredAndPagesStayWhereTheyArePut) {
    WindowTestEnv env;
    CTestDialog dialog(IDD_TEST_ANCHORS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    RECT rect, monitor;
    dialog.GetWindowRect(rect);
    GetMonitorRect(rect, &monitor);
    EXPECT_LE(std::abs((rect.left + rect.right) - (monitor.left + monitor.right)), 1);
    EXPECT_LE(std::abs((rect.top + rect.bottom) - (monitor.top + monitor.bottom)), 1);

    CTestDialog page(IDD_TEST_PAGE);
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &dialog));
    EXPECT_TRUE(page.IsChildWnd());
    RECT pageRect;
    page.GetWindowRect(pageRect);
    dialog.ScreenToClientRect(pageRect);
    EXPECT_EQ(pageRect.left, 0);
    EXPECT_EQ(pageRect.top, 0);
    dialog.DestroyWindow();
    EXPECT_EQ(page.GetHwnd(), nullptr);
}

// The dialog manager would pass a page's context menu and wheel on to the dialog that holds it.
TEST(DialogTest, APageMessageReachesThePageAlone) {
    WindowTestEnv env;
    CTestDialog dialog(IDD_TEST_ANCHORS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    CTestDialog page(IDD_TEST_PAGE);
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &dialog));
    const struct {
        UINT message;
        WPARAM wParam;
        std::string handler;
    } cases[] = {
        {WM_CONTEXTMENU, 0, "OnContextMenu 1 2"},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), "OnMouseWheel 120 0 1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        dialog.log.clear();
        page.log.clear();
        SendMessageW(page, c.message, c.wParam, MAKELPARAM(1, 2));
        EXPECT_EQ(page.log, std::vector<std::string>{c.handler});
        EXPECT_EQ(dialog.log, std::vector<std::string>{});
    }
    dialog.DestroyWindow();
}

TEST(DialogTest, DialogsFromBuiltTemplates) {
    WindowTestEnv env;
    CTestDialog dialog(0);
    const std::wstring longTitle(2000, L'T');
    ASSERT_TRUE(dialog.CreateIndirect(longTitle.c_str(), 0, 0, 120, 60, nullptr,
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"MS Shell Dlg",
                                      8));
    wchar_t title[1000] = {};
    GetWindowTextW(dialog, title, 1000);
    EXPECT_GE(wcslen(title), 255u);
    EXPECT_EQ(title[0], L'T');
    dialog.DestroyWindow();

    CTestDialog modal(0);
    modal.action = [](CTestDialog& d) { PostMessageW(d, WM_COMMAND, IDOK, 0); };
    EXPECT_EQ(modal.DoModalIndirect(L"Built", 0, 0, 120, 60, nullptr, WS_POPUP | WS_CAPTION, nullptr, 0),
              IDOK);
}

// The module whose code is the window's procedure.
HMODULE ProcedureModule(HWND window) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(GetWindowLongPtrW(window, GWLP_WNDPROC)), &module);
    return module;
}

// Our dialogs get the version 6 controls whatever the program's own manifest says (the test program
// has none): their buttons are the common controls' and no longer the system's.
TEST(DialogTest, ControlsAreVersionSix) {
    WindowTestEnv env;
    HWND plain = CreateWindowExW(0, L"BUTTON", L"Plain", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                 GetModuleInstance(), nullptr);
    EXPECT_EQ(ProcedureModule(plain), GetModuleHandleW(L"user32.dll"));
    DestroyWindow(plain);
    CTestDialog dialog(IDD_TEST_CONTROLS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_CONTROLS, nullptr));
    HMODULE controls = ProcedureModule(GetDlgItem(dialog, IDC_LIST));
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(ProcedureModule(GetDlgItem(dialog, IDOK)), controls);
    EXPECT_EQ(ProcedureModule(GetDlgItem(dialog, IDC_EDIT)), controls);
    dialog.DestroyWindow();
}

// The test dialog as a resizable dialog of the program would lay it out.
class CAnchoredDialog : public CBaseDialog {
public:
    CAnchoredDialog() : CBaseDialog(IDD_TEST_ANCHORS) {}

    bool OnInitDialog() override {
        CBaseDialog::OnInitDialog();
        m_helper.SetOwner(this);
        m_helper.AnchorRight(IDC_EDIT, false);
        m_helper.AnchorRight(IDC_OPEN, true);
        m_helper.AnchorRightBottom(IDC_LIST, false, false);
        m_helper.AnchorBottom(IDC_SAVE, true);
        m_helper.AddCenteredCtrl(IDC_SAVE, false);
        m_helper.AnchorBottom(IDC_CHECK, true);
        m_helper.AnchorRightBottom(IDOK, true, true);
        m_helper.AnchorRightBottom(IDCANCEL, true, true);
        m_helper.AnchorRight(12345, true); // no such item
        return true;
    }
    void OnSize(int, int) override { m_helper.Relayout(); }

    RECT ItemRect(int id) {
        RECT rect = {};
        GetDlgItemRect(id, rect);
        ScreenToClientRect(rect);
        return rect;
    }
    void Resize(int dx, int dy) {
        RECT rect;
        GetWindowRect(rect);
        SetWindowPos(m_hwnd, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CTSWndHelper m_helper;
};

TEST(DialogAnchorTest, ControlsFollowTheEdgesTheyAreAnchoredTo) {
    WindowTestEnv env;
    CAnchoredDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    const int ids[] = {IDC_LABEL, IDC_EDIT, IDC_OPEN, IDC_LIST, IDC_SAVE, IDC_CHECK, IDOK, IDCANCEL};
    std::vector<RECT> before;
    for (int id : ids)
        before.push_back(dialog.ItemRect(id));

    // How each edge moves when the dialog grows by (dx, dy); width change dx is even, so the centred
    // button moves by exactly half of it.
    const struct {
        int id;
        bool leftMoves, rightMoves, topMoves, bottomMoves;
        bool leftHalf;
    } expected[] = {
        {IDC_LABEL, false, false, false, false, false}, {IDC_EDIT, false, true, false, false, false},
        {IDC_OPEN, true, true, false, false, false},    {IDC_LIST, false, true, false, true, false},
        {IDC_SAVE, true, true, true, true, true},       {IDC_CHECK, false, false, true, true, false},
        {IDOK, true, true, true, true, false},          {IDCANCEL, true, true, true, true, false},
    };
    const int dx = 120, dy = 70;
    // The second resize to the same size must leave everything where the first put it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        dialog.Resize(round == 0 ? dx : 0, round == 0 ? dy : 0);
        for (size_t i = 0; i < std::size(ids); ++i) {
            SCOPED_TRACE(ids[i]);
            const RECT now = dialog.ItemRect(ids[i]);
            const auto& e = expected[i];
            EXPECT_EQ(now.left - before[i].left, e.leftHalf ? dx / 2 : e.leftMoves ? dx : 0);
            EXPECT_EQ(now.right - before[i].right, e.leftHalf ? dx / 2 : e.rightMoves ? dx : 0);
            EXPECT_EQ(now.top - before[i].top, e.topMoves ? dy : 0);
            EXPECT_EQ(now.bottom - before[i].bottom, e.bottomMoves ? dy : 0);
        }
    }
    dialog.Resize(-dx, -dy);
    for (size_t i = 0; i < std::size(ids); ++i) {
        const RECT now = dialog.ItemRect(ids[i]);
        EXPECT_TRUE(EqualRect(&now, &before[i])) << ids[i];
    }
    dialog.DestroyWindow();
}

TEST(DialogAnchorTest, AControlAnchoredToAnotherFollowsThatControl) {
    WindowTestEnv env;
    CTestDialog dialog(IDD_TEST_ANCHORS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    CTSWndHelper helper;
    helper.SetOwner(&dialog);
    // The check box's right edge keeps its distance from the label's; its bottom from the list's.
    helper.AddAnchoredCtrl(IDC_CHECK, true, false, true, true, IDC_LABEL);
    helper.AddAnchoredCtrl(IDC_SAVE, false, true, true, false, IDC_LIST);
    RECT check, save, label, list;
    dialog.GetDlgItemRect(IDC_CHECK, check);
    dialog.GetDlgItemRect(IDC_SAVE, save);
    dialog.GetDlgItemRect(IDC_LABEL, label);
    dialog.GetDlgItemRect(IDC_LIST, list);
    dialog.ScreenToClientRect(label);
    dialog.ScreenToClientRect(list);
    MoveWindow(GetDlgItem(dialog, IDC_LABEL), label.left + 25, label.top, label.right - label.left,
               label.bottom - label.top, TRUE);
    MoveWindow(GetDlgItem(dialog, IDC_LIST), list.left, list.top, list.right - list.left,
               list.bottom - list.top + 15, TRUE);
    helper.Relayout();
    RECT checkNow, saveNow;
    dialog.GetDlgItemRect(IDC_CHECK, checkNow);
    dialog.GetDlgItemRect(IDC_SAVE, saveNow);
    EXPECT_EQ(checkNow.left - check.left, 25);
    EXPECT_EQ(checkNow.right - check.right, 25);
    EXPECT_EQ(checkNow.top, check.top);
    // Without keep height the bottom edge stretches.
    EXPECT_EQ(saveNow.top, save.top);
    EXPECT_EQ(saveNow.bottom - save.bottom, 15);
    EXPECT_EQ(saveNow.left, save.left);
    dialog.DestroyWindow();
}

// The anchored dialog with its list's columns and a text the dialog sets itself.
class CTranslatedDialog : public CAnchoredDialog {
public:
    bool OnInitDialog() override {
        m_list.AttachDlgItem(this, IDC_LIST);
        m_list.InsertColumn(0, L"Title", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, L"Artist", LVCFMT_LEFT, 100);
        m_list.InsertItem(0, L"Yesterday");
        CAnchoredDialog::OnInitDialog();
        m_localizer.ExcludeDlgItem(IDC_CHECK);
        SetDlgItemTextW(m_hwnd, IDC_CHECK, L"3 files");
        return true;
    }

    CWidgetListCtrl m_list;
};

TEST(DialogLanguageTest, ALanguageChangeTranslatesFromTheCapturedEnglish) {
    WindowTestEnv env;
    TestLanguage language;
    CTranslatedDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    const struct {
        int id; // 0: the dialog's title
        const wchar_t* english;
        const wchar_t* german;
    } texts[] = {
        {0, L"Lyrics Editor", L"Liedtext-Editor"},
        {IDC_LABEL, L"Font size", L"Schriftgröße"},
        {IDC_OPEN, L"Open", L"Öffnen"},
        {IDC_SAVE, L"Save", L"Speichern"},
        {IDCANCEL, L"Close", L"Schließen"},
        {IDOK, L"OK", L"OK"},                // no translation
        {IDC_CHECK, L"3 files", L"3 files"}, // excluded
    };
    auto check = [&](bool german) {
        for (const auto& t : texts) {
            const std::wstring text = TextOf(t.id ? GetDlgItem(dialog, t.id) : dialog.GetHwnd());
            EXPECT_EQ(text, german ? t.german : t.english) << t.id;
        }
        wchar_t title[64] = {};
        LVCOLUMNW column = {LVCF_TEXT};
        column.pszText = title;
        column.cchTextMax = 64;
        SendMessageW(dialog.m_list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
        EXPECT_STREQ(title, german ? L"Interpret" : L"Artist");
        std::wstring item;
        dialog.m_list.GetItemTextStr(0, 0, item);
        EXPECT_EQ(item, L"Yesterday");
    };
    check(false);
    for (bool german : {true, false, true, false}) {
        if (german)
            language.German();
        else
            language.English();
        SendMessageW(dialog, WM_TS_LANGUAGE_CHANGED, 0, 0);
        check(german);
    }
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_OPEN, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
    dialog.DestroyWindow();
}

TEST(DialogLanguageTest, ListColumnWidthsPersistInTheSettings) {
    WindowTestEnv env;
    TestLanguage language;
    const int widths[] = {80, 135, 60};
    {
        CTranslatedDialog dialog;
        ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
        dialog.m_list.InsertColumn(2, L"Album", LVCFMT_LEFT, 50);
        for (int i = 0; i < 3; ++i)
            ListView_SetColumnWidth(dialog.m_list, i, widths[i]);
        EXPECT_TRUE(dialog.m_list.SaveColumnWidths(L"SearchResult"));
        dialog.DestroyWindow();
    }
    // Read back from the file, as the next start would.
    CProfile reread;
    reread.Open((language.Folder() + L"\\settings.ini").c_str(), L"Tunestrand");
    ASSERT_TRUE(reread.LoadFile());
    EXPECT_EQ(reread.GetDefSectionString(L"SearchResult_1", L""), L"135");

    CTranslatedDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    dialog.m_list.InsertColumn(2, L"Album", LVCFMT_LEFT, 50);
    EXPECT_TRUE(dialog.m_list.LoadColumnWidths(L"SearchResult"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ListView_GetColumnWidth(dialog.m_list, i), widths[i]) << i;
    dialog.DestroyWindow();
}

} // namespace
