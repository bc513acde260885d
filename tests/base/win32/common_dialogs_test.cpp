/*
 * Runs the real folder, open, save and colour dialogs of Windows and operates them as a user
 * would. DoModal returns only when its dialog has closed, so a ModalDriver with the steps to take
 * is set up before the call. A step returns false to be tried again and true when it is done,
 * which lets the next one begin. NoDialog as a last step waits for the dialog to go. Afterwards
 * the tests compare what DoModal returned and what the dialog object kept.
 */
#include "base/win32/common_dialogs.h"

#include <gtest/gtest.h>

#include <colordlg.h>
#include <commctrl.h>
#include <dlgs.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"
#include "base/win32/modal_driver.h"
#include "base/win32/window_test_support.h"

namespace {

// The folder browser needs OLE on the thread.
class CommonDialogTest : public ::testing::Test {
protected:
    // SUCCEEDED also accepts S_FALSE, the answer when OLE was running on the thread already; that
    // call needs its OleUninitialize just the same.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override { OleUninitialize(); }

    TempFolder m_folder;
};

// A step that waits for the dialog and then acts on it once.
ModalDriver::Step OnDialog(std::function<void(HWND)> act) {
    // act is copied into the step because the step runs long after this function has returned.
    // What act itself captures by reference must live as long as the driver.
    return [act] {
        const HWND dialog = ActiveDialog();
        if (dialog)
            act(dialog);
        return dialog != nullptr;
    };
}

// Waits until no dialog of the thread is left.
bool NoDialog() {
    // #32770 is the window class of standard dialogs, message boxes included.
    return ThreadWindows(L"#32770").empty();
}

HWND FileNameBox(HWND dialog) {
    // The name field is a plain edit control or a combo box, depending on the form of dialog that
    // Windows shows.
    const HWND edit = GetDlgItem(dialog, edt1);
    return edit ? edit : GetDlgItem(dialog, cmb13);
}

// Picks a filter (from 0) as the user does, which tells the hook.
void PickFilter(HWND dialog, int position) {
    const HWND types = GetDlgItem(dialog, cmb1);
    SendMessageW(types, CB_SETCURSEL, position, 0);
    // CB_SETCURSEL does not notify the parent, so the notification that a real choice would cause
    // is sent by hand.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
}

// The text of the selected (or the root) item of the dialog's folder tree.
std::wstring FolderTreeText(HWND dialog, UINT which) {
    // Looks among the direct children only. While there is no tree yet, or no such item, the
    // function ends with an empty text, so a step can simply ask again.
    const HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    wchar_t text[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    // The start item may be null, since neither the root nor the selected item is looked up
    // relative to another one.
    item.hItem = TreeView_GetNextItem(tree, nullptr, which);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !TreeView_GetItem(tree, &item))
        return L"";
    return text;
}

// Dates the folder's last access an hour back, before its last write, as for a folder whose files
// changed since anyone looked: the next reading of it moves the time.
void MakeUnreadSinceWritten(const std::wstring& folder) {
    // CreateFile opens a folder only with FILE_FLAG_BACKUP_SEMANTICS, and the right to write
    // attributes is enough for SetFileTime.
    const FileHandle handle(CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(handle.Valid());
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // A FILETIME counts steps of 100 nanoseconds in two halves. Joined into 64 bits it can be
    // reckoned with: an hour is 3600 times 10,000,000 steps, more than 32 bits hold.
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= 3600ull * 10000000;
    const FILETIME hourAgo{time.LowPart, time.HighPart};
    // The null times, creation and last write, are left unchanged.
    ASSERT_TRUE(SetFileTime(handle.Get(), nullptr, &hourAgo, nullptr));
}

TEST_F(CommonDialogTest, FolderDialogStartsAtItsRootAndSelectsTheInitialFolderGivenWithABackslash) {
    const std::wstring chosen = m_folder / L"lyrics";
    ASSERT_TRUE(CreateDirectoryW(chosen.c_str(), nullptr));
    // The dialog's own reading of such folders must not lose the initial folder.
    for (const std::wstring& folder : {m_folder.Path(), chosen})
        ASSERT_NO_FATAL_FAILURE(MakeUnreadSinceWritten(folder));
    CFolderDialog dialog;
    // Rooted at the test's folder, so that the tree need not unfold the busy temporary folder.
    dialog.SetRootFolder(m_folder.Path().c_str());
    // The backslash at the end must not hinder the selection, and the path returned below comes
    // without it.
    dialog.SetInitialFolder((chosen + L"\\").c_str());
    dialog.SetTitle(L"Choose the lyrics folder");
    std::wstring shown, root;
    // OK takes whatever is selected at that moment, so the step holds back until "lyrics" is
    // selected. The texts are collected before the button is pressed, as the window is gone
    // afterwards.
    ModalDriver driver({[&] {
                            // The tree may take a while to unfold down to the folder.
                            const HWND window = ActiveDialog();
                            if (!window || FolderTreeText(window, TVGN_CARET) != L"lyrics")
                                return false;
                            shown = AllTexts(window);
                            root = FolderTreeText(window, TVGN_ROOT);
                            PressButton(window, IDOK);
                            return true;
                        },
                        NoDialog});
    EXPECT_TRUE(dialog.DoModal(nullptr));
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_STREQ(dialog.GetFolderPath(), chosen.c_str());
    EXPECT_NE(shown.find(L"Choose the lyrics folder\n"), std::wstring::npos) << shown;
    // The tree shows the root by its last path part, not by its full path.
    EXPECT_EQ(root, GetFileName(m_folder.Path().c_str()));
}

TEST_F(CommonDialogTest, FolderDialogWithoutATitleAsksInTheUsersLanguage) {
    TestLanguage language;
    // No title is set below, so the prompt has to come from the language chosen here.
    language.German();
    CFolderDialog dialog;
    dialog.SetRootFolder(m_folder.Path().c_str());
    std::wstring shown;
    ModalDriver driver({OnDialog([&](HWND window) {
                            shown = AllTexts(window);
                            PressButton(window, IDCANCEL);
                        }),
                        NoDialog});
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_NE(shown.find(L"Ordner ausw\u00E4hlen\n"), std::wstring::npos) << shown;
}

TEST_F(CommonDialogTest, FolderDialogWithAnUnknownRootShowsNothing) {
    CFolderDialog dialog;
    dialog.SetRootFolder((m_folder / L"missing").c_str());
    bool seen = false;
    // Only a guard: should a dialog open after all, it is noted and cancelled, and DoModal can
    // return. The step is expected to stay undone, which is why TimedOut is not asked here.
    ModalDriver driver({OnDialog([&](HWND window) {
        seen = true;
        PressButton(window, IDCANCEL);
    })});
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_FALSE(seen);
}

TEST_F(CommonDialogTest, OpenDialogGivesTheChosenFiles) {
    for (const wchar_t* name : {L"a.lrc", L"b.lrc"})
        WriteFileBytes(m_folder / name, "[00:01.00]x");
    // Pairs of description and pattern, each ended by a null; an empty string ends the list.
    const wchar_t* filters = L"LRC (*.lrc)\0*.lrc\0\0";
    {
        CFileOpenDlg dialog(L"Open lyrics", (m_folder / L"a.lrc").c_str(), filters, 1, false);
        ModalDriver driver({OnDialog([](HWND window) { PressButton(window, IDOK); }), NoDialog});
        EXPECT_EQ(dialog.DoModal(nullptr), 1);
        EXPECT_EQ(std::wstring(dialog.GetFileName()), m_folder / L"a.lrc");
    }
    {
        // The last argument allows several files. The start path serves only for its folder here,
        // because the step overwrites the name.
        CFileOpenDlg dialog(L"Open lyrics", (m_folder / L"x").c_str(), filters, 1, true);
        ModalDriver driver({OnDialog([](HWND window) {
                                // Several names are typed in quotes with a space between them.
                                SetWindowTextW(FileNameBox(window), L"\"a.lrc\" \"b.lrc\"");
                                PressButton(window, IDOK);
                            }),
                            NoDialog});
        EXPECT_EQ(dialog.DoModal(nullptr), 1);
        // With several files the buffer holds the folder, then each name, each ended by a null,
        // and an empty string at the end. The loop steps over a part and its null, so its first
        // step is the length of the folder plus 1.
        const wchar_t* names = dialog.GetFileName();
        std::vector<std::wstring> parts;
        for (; *names; names += parts.back().size() + 1)
            parts.emplace_back(names);
        EXPECT_EQ(parts, (std::vector<std::wstring>{m_folder.Path(), L"a.lrc", L"b.lrc"}));
    }
}

TEST_F(CommonDialogTest, SaveDialogNameFollowsTheFileType) {
    CFileSaveDlg dialog(L"Save lyrics", (m_folder / L"song.lrc").c_str(),
                        L"LRC (*.lrc)\0*.lrc\0Text (*.txt)\0*.txt\0All files\0*.*\0\0", 1);
    std::vector<std::wstring> names;
    ModalDriver driver({OnDialog([&](HWND window) {
                            // Positions count from 0: 1 is Text, 0 is LRC, 2 is All files. Only
                            // the first pick changes the name, from song.lrc to song.txt.
                            for (int filter : {1, 0, 2, 1}) {
                                PickFilter(window, filter);
                                // Can be read at once: the notification was sent, not posted, so
                                // it has been dealt with by now.
                                names.push_back(WindowText(FileNameBox(window)));
                            }
                            PressButton(window, IDOK);
                        }),
                        NoDialog});
    EXPECT_EQ(dialog.DoModal(nullptr), 1);
    // The first filter and a filter without an extension leave the name as it is.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"song.txt", L"song.txt", L"song.txt", L"song.txt"}));
    EXPECT_EQ(std::wstring(dialog.GetFileName()), m_folder / L"song.txt");
    // The extension comes with its dot and belongs to the filter picked last.
    EXPECT_EQ(dialog.GetFilterExt(), L".txt");
}

// Whatever name the user types, the question about replacing a file is about the file that will be
// written, extension included.
TEST_F(CommonDialogTest, SaveDialogAsksAboutTheFileThatWillBeWritten) {
    WriteFileBytes(m_folder / L"song.lrc", "[00:01.00]old");
    const struct {
        const wchar_t* typed;
        std::vector<int> answers; // to each question, in turn; IDCANCEL closes the save dialog
        const wchar_t* question;  // what a question says
        int result;
        const wchar_t* name;
    } cases[] = {
        {L"song", {IDNO, IDYES}, L"song.lrc already exists.", 1, L"song.lrc"},
        {L"song.lrc", {IDYES}, L"already exists", 1, L"song.lrc"}, // the dialog's own question
        {L"new", {}, L"", 1, L"new.lrc"},
        {L"song", {IDNO, IDCANCEL}, L"song.lrc already exists.", 2, L"start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CFileSaveDlg dialog(L"Save lyrics", (m_folder / L"start").c_str(), L"LRC (*.lrc)\0*.lrc\0\0", 1);
        // The question is a dialog as well, so the save dialog's handle is kept to tell the two
        // apart.
        HWND saveDialog = nullptr;
        size_t asked = 0;
        std::wstring questions;
        ModalDriver driver({OnDialog([&](HWND window) {
                                saveDialog = window;
                                SetWindowTextW(FileNameBox(window), c.typed);
                                PressButton(window, IDOK);
                            }),
                            [&] {
                                // Runs again and again until everything is closed. No active
                                // dialog means that the end may be reached, the save dialog alone
                                // means waiting, and any other dialog is a question to answer.
                                const HWND active = ActiveDialog();
                                if (!active)
                                    return NoDialog();
                                if (active == saveDialog)
                                    return false;
                                questions += AllTexts(active);
                                // A question beyond the expected ones is answered with No, and the
                                // count compared below then fails the row.
                                const int answer = asked < c.answers.size() ? c.answers[asked] : IDNO;
                                ++asked;
                                // To the question itself IDCANCEL is given as No; the cancelling
                                // is done on the save dialog afterwards.
                                PressButton(active, answer == IDCANCEL ? IDNO : answer);
                                // After a No the save dialog is still open. Pressing OK again
                                // brings the next question, so {IDNO, IDYES} makes two questions
                                // and ends with the file accepted.
                                if (answer == IDNO)
                                    PressButton(saveDialog, IDOK);
                                else if (answer == IDCANCEL)
                                    PressButton(saveDialog, IDCANCEL);
                                return false;
                            }});
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(asked, c.answers.size()) << questions;
        EXPECT_NE(questions.find(c.question), std::wstring::npos) << questions;
        // A cancelled dialog keeps the name it started with, without an added extension.
        EXPECT_EQ(std::wstring(dialog.GetFileName()), m_folder / c.name);
    }
}

TEST_F(CommonDialogTest, ColorDialogKeepsTheAlphaAndSharesTheCustomColors) {
    CDlgChooseColor first;
    // One driver serves both dialogs: the first two steps belong to the first, the last step to
    // the second.
    ModalDriver driver({OnDialog([](HWND window) {
                            // COLOR_MIX unfolds the part with the number fields. COLOR_ADD then
                            // stores the mixed colour among the custom ones, before OK takes it as
                            // the result.
                            SendMessageW(window, WM_COMMAND, COLOR_MIX, 0);
                            SetDlgItemInt(window, COLOR_RED, 10, FALSE);
                            SetDlgItemInt(window, COLOR_GREEN, 20, FALSE);
                            SetDlgItemInt(window, COLOR_BLUE, 30, FALSE);
                            SendMessageW(window, WM_COMMAND, COLOR_ADD, 0);
                            PressButton(window, IDOK);
                        }),
                        NoDialog, OnDialog([](HWND window) { PressButton(window, IDCANCEL); })});
    // A COLORREF has red in its lowest byte, so 0x0000FF is red. The dialog has no field for
    // alpha; the 128 can only come back if the class carries it past the dialog.
    EXPECT_EQ(first.DoModal(nullptr, {0x0000FF, 128}), 1);
    EXPECT_EQ(first.GetColor().color, RGB(10, 20, 30));
    EXPECT_EQ(first.GetColor().alpha, 128);
    EXPECT_EQ(CDlgChooseColor::CustomColors()[0], RGB(10, 20, 30));

    CDlgChooseColor second;
    // Cancelled: the colour passed in stays, and so does the custom colour that the first object
    // stored.
    EXPECT_EQ(second.DoModal(nullptr, first.GetColor()), 2);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(second.GetColor().color, RGB(10, 20, 30));
    EXPECT_EQ(CDlgChooseColor::CustomColors()[0], RGB(10, 20, 30));
}

} // namespace
