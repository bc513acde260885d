/*
 * Tests the control wrappers against live controls of a dialog made from IDD_TEST_CONTROLS. The
 * fixture creates that dialog before each test, and the test then binds a wrapper to one of its
 * items with AttachDlgItem; the edit box is instead created as a new child. Many results are read
 * back with raw messages or common control macros, so that a wrapper does not merely agree with
 * itself. The event test uses a recording dialog of its own, and the image list test needs no
 * dialog.
 */
#include "base/win32/widget_ctrls.h"

#include <gtest/gtest.h>

#include <string>

#include "base/win32/base_dialog.h"
#include "base/win32/test_resource.h"
#include "base/win32/window_test_support.h"

namespace {

class WidgetCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create(IDD_TEST_CONTROLS, nullptr)); }
    // Runs after the test body has returned, so wrappers local to the test are gone before the
    // controls they were attached to.
    void TearDown() override { m_dialog.DestroyWindow(); }

    // Declared before the dialog, so it is constructed first and destroyed last.
    WindowTestEnv m_env;
    CBaseDialog m_dialog{IDD_TEST_CONTROLS};
};

// Item data holds pointers: all 64 bits come back.
const LPARAM kPointerData = static_cast<LPARAM>(sizeof(LPARAM) == 8 ? 0x123456789ABCLL : 0x12345678L);

TEST_F(WidgetCtrlsTest, MissingItemsLeaveTheWrapperEmpty) {
    CWidgetListCtrl list;
    EXPECT_FALSE(list.AttachDlgItem(&m_dialog, 4711));
    EXPECT_EQ(list.GetHwnd(), nullptr);
    EXPECT_EQ(list.GetItemCount(), 0);
    CWidgetTooltipListCtrl tips;
    EXPECT_FALSE(tips.AttachDlgItem(&m_dialog, 4711));
}

TEST_F(WidgetCtrlsTest, ListViewItemsChecksAndTexts) {
    CWidgetTooltipListCtrl list;
    ASSERT_TRUE(list.AttachDlgItem(&m_dialog, IDC_LIST));
    // The mask lets other extended styles be present; both bits of 0x420 must be set by the time
    // the attach returns.
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list) & 0x420, 0x420u);
    list.InsertColumn(0, L"Title", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Artist", LVCFMT_LEFT);
    EXPECT_EQ(list.InsertItemTip(0, L"Yesterday", 0), 0);
    EXPECT_EQ(list.InsertItem(1, L"Help"), 1);
    EXPECT_TRUE(list.SetItemTextTip(1, 1, L"The Beatles"));
    EXPECT_TRUE(list.SetItem(0, 0, LVIF_PARAM, nullptr, 0, 0, 0, kPointerData));
    // In a 64-bit build the value is 0x123456789ABC. A detour through a 32-bit integer would give
    // back 0x56789ABC and fail here.
    EXPECT_EQ(list.GetItemData(0), kPointerData);
    EXPECT_EQ(list.GetItemCount(), 2);

    // Longer than the first buffer.
    const std::wstring longText(2000, L'z');
    list.SetItemText(1, 0, longText.c_str());
    std::wstring text;
    EXPECT_EQ(list.GetItemTextStr(1, 0, text), 2000);
    EXPECT_EQ(text, longText);
    // Reuses the string that held 2000 characters, so a leftover tail would show in the
    // comparison.
    list.GetItemTextStr(1, 1, text);
    EXPECT_EQ(text, L"The Beatles");

    // The result has three values and is no plain bool: -1 without check boxes, 0 unchecked, 1
    // checked. Tested as a condition, -1 would count as checked.
    EXPECT_EQ(list.GetCheck(0), -1); // no check boxes yet
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.GetCheck(0), 0);
    list.SetCheck(0, true);
    EXPECT_EQ(list.GetCheck(0), 1);
    list.SetCheck(0, false);
    EXPECT_EQ(list.GetCheck(0), 0);

    // The argument is the item to search after. Starting with -1 and feeding each result back in
    // walks the selection until -1 comes back.
    EXPECT_EQ(list.GetNextSelected(-1), -1);
    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetNextSelected(-1), 1);
    EXPECT_EQ(list.GetNextSelected(1), -1);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(WidgetCtrlsTest, StoredColumnWidthsAreClamped) {
    TestLanguage settings;
    CWidgetListCtrl list;
    ASSERT_TRUE(list.AttachDlgItem(&m_dialog, IDC_LIST));
    for (int i = 0; i < 3; ++i)
        list.InsertColumn(i, L"Column", LVCFMT_LEFT, 77);
    // Nothing stored: nothing changes.
    EXPECT_TRUE(list.LoadColumnWidths(L"Clamp"));
    // A missing entry is no failure: the load returns true and the width stays as inserted.
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), 77);

    // Zero, negative and non-numeric entries become 10, and 1 to 499 are taken as they are. From
    // 500 on the width is replaced by 300, not cut to the limit: 499 stays 499, but 500 gives 300.
    const struct {
        const wchar_t* stored;
        int width;
    } cases[] = {
        {L"0", 10}, {L"-5", 10}, {L"wide", 10}, {L"1", 1}, {L"499", 499}, {L"500", 300}, {L"1000", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Only columns 0 and 1 are stored: column 2 keeps its width.
        settings.Profile().WriteDefSectionString(L"Clamp_0", c.stored);
        // The key is the name given to LoadColumnWidths, an underscore and the column index.
        settings.Profile().WriteDefSectionString(L"Clamp_1", L"42");
        EXPECT_TRUE(list.LoadColumnWidths(L"Clamp"));
        EXPECT_EQ(ListView_GetColumnWidth(list, 0), c.width);
        EXPECT_EQ(ListView_GetColumnWidth(list, 1), 42);
        EXPECT_EQ(ListView_GetColumnWidth(list, 2), 77);
    }
}

TEST_F(WidgetCtrlsTest, ColumnWidthsOutliveTheirList) {
    // Lives in the outer scope, so the same settings serve the save in the block and the load
    // after it.
    TestLanguage settings;
    const int widths[] = {120, 35, 260};
    {
        // Only the wrapper ends with this block. The list view belongs to the dialog and would
        // keep its columns, which is why they are deleted by hand.
        CWidgetListCtrl list;
        ASSERT_TRUE(list.AttachDlgItem(&m_dialog, IDC_LIST));
        for (int i = 0; i < 3; ++i)
            list.InsertColumn(i, L"Column", LVCFMT_LEFT, widths[i]);
        EXPECT_TRUE(list.SaveColumnWidths(L"Kept"));
        // From last to first, because deleting a column renumbers those behind it. Going upwards,
        // 0 and 1 would leave a single column with index 0, and deleting 2 would miss it.
        for (int i = 2; i >= 0; --i)
            ListView_DeleteColumn(list, i);
    }
    CWidgetListCtrl list;
    ASSERT_TRUE(list.AttachDlgItem(&m_dialog, IDC_LIST));
    // 60 is none of the saved widths, so a match below can come only from the load.
    for (int i = 0; i < 3; ++i)
        list.InsertColumn(i, L"Column", LVCFMT_LEFT, 60);
    EXPECT_TRUE(list.LoadColumnWidths(L"Kept"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ListView_GetColumnWidth(list, i), widths[i]);
    // A list view is attached to its dialog item, never made by its wrapper.
    EXPECT_FALSE(list.Create(L"", 0, 0, 10, 10, &m_dialog));
}

TEST_F(WidgetCtrlsTest, TreeItemsDataSelectionAndExpansion) {
    CWidgetTreeCtrl tree;
    ASSERT_TRUE(tree.AttachDlgItem(&m_dialog, IDC_TREE));
    HTREEITEM root = tree.InsertItem(nullptr, L"Root", kPointerData);
    HTREEITEM branch = tree.InsertItem(root, L"Branch", 2);
    HTREEITEM leaf = tree.InsertItem(branch, L"Leaf", 3);
    ASSERT_TRUE(root && branch && leaf);
    EXPECT_EQ(tree.GetItemData(root), kPointerData);
    EXPECT_EQ(tree.GetItemData(leaf), 3);
    auto expanded = [&](HTREEITEM item) {
        return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    tree.ExpandAll(true);
    EXPECT_TRUE(expanded(root));
    EXPECT_TRUE(expanded(branch));
    // Collapsing the root alone would hide the branch but leave it marked as expanded; the check
    // on the branch demands that every level is collapsed.
    tree.ExpandAll(false);
    EXPECT_FALSE(expanded(root));
    EXPECT_FALSE(expanded(branch));
    EXPECT_TRUE(tree.SelectItem(leaf));
    EXPECT_EQ(TreeView_GetSelection(tree), leaf);
}

// The selection and item notifications of the controls reach the dialog as WidgetEvent records.
class CEventDialog : public CRecording<CBaseDialog> {
public:
    CEventDialog() : CRecording<CBaseDialog>(IDD_TEST_CONTROLS) {}
};

TEST(WidgetEventTest, TreeAndListNotificationsBecomeEvents) {
    WindowTestEnv env;
    CEventDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_CONTROLS, nullptr));
    CWidgetTreeCtrl tree;
    ASSERT_TRUE(tree.AttachDlgItem(&dialog, IDC_TREE));
    HTREEITEM first = tree.InsertItem(nullptr, L"First", 0);
    HTREEITEM second = tree.InsertItem(nullptr, L"Second", 0);
    // An item without children does not expand, so the expansion events below depend on this
    // child.
    tree.InsertItem(second, L"Child", 0);
    tree.SelectItem(first);
    // Returns the control events logged since the last call and empties the log. Calls that ignore
    // the result just discard what the setup caused.
    auto events = [&] {
        std::vector<std::string> only;
        for (const std::string& entry : dialog.log)
            if (entry.rfind("OnCtrlEvent", 0) == 0)
                only.push_back(entry);
        dialog.log.clear();
        return only;
    };
    auto item = [](HTREEITEM handle) { return std::to_string(reinterpret_cast<uintptr_t>(handle)); };
    events();
    tree.SelectItem(second);
    const std::string tree_ = "OnCtrlEvent " + std::to_string(IDC_TREE) + " 1 ";
    // A selection change gives two events in a fixed order: 0x201 with the item that loses the
    // selection, then 0x202 with the one that gains it.
    EXPECT_EQ(events(),
              (std::vector<std::string>{tree_ + "0x201 " + item(first), tree_ + "0x202 " + item(second)}));
    TreeView_Expand(tree, second, TVE_EXPAND);
    EXPECT_EQ(events(),
              (std::vector<std::string>{tree_ + "0x203 " + item(second), tree_ + "0x204 " + item(second)}));

    CWidgetListCtrl list;
    ASSERT_TRUE(list.AttachDlgItem(&dialog, IDC_LIST));
    list.InsertColumn(0, L"Title", LVCFMT_LEFT, 80);
    list.InsertItem(0, L"Yesterday");
    events();
    list.SelectItem(0);
    const std::vector<std::string> changed = events();
    // One selection may raise several notifications, so their number is left open. Without this
    // check an empty list would pass the loop unnoticed.
    ASSERT_FALSE(changed.empty());
    for (const std::string& entry : changed)
        EXPECT_EQ(entry, "OnCtrlEvent " + std::to_string(IDC_LIST) + " 1 0x102 0");
    dialog.DestroyWindow();
}

TEST_F(WidgetCtrlsTest, ListAndComboTextsAreReadWhole) {
    // Longer than any fixed buffer the texts were once read into.
    const std::wstring longText(3000, L'q');
    CWidgetListBox listBox;
    ASSERT_TRUE(listBox.AttachDlgItem(&m_dialog, IDC_LISTBOX));
    EXPECT_EQ(listBox.AddString(L"Short"), 0);
    EXPECT_EQ(listBox.AddString(longText.c_str()), 1);
    // Inserting at 0 moves the others down: "First" is 0, "Short" 1 and the long text 2, the
    // indices used below.
    EXPECT_EQ(listBox.InsertString(0, L"First"), 0);
    std::wstring text;
    EXPECT_TRUE(listBox.GetText(2, text));
    EXPECT_EQ(text, longText);
    EXPECT_FALSE(listBox.GetText(7, text));
    // A failed read empties the string instead of leaving the 3000 characters of the read before.
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(listBox.GetCurSel(), LB_ERR);
    // Matches by prefix; -1 starts the search at the first item.
    EXPECT_EQ(listBox.SelectString(-1, L"Sh"), 1);
    EXPECT_EQ(listBox.GetCurSel(), 1);
    listBox.ResetContent();
    EXPECT_FALSE(listBox.GetText(0, text));

    CWidgetComboBox combo;
    ASSERT_TRUE(combo.AttachDlgItem(&m_dialog, IDC_COMBO));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Short"));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    text = L"old";
    EXPECT_FALSE(combo.GetSelectedText(text));
    EXPECT_TRUE(text.empty());
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(combo.GetSelectedText(text));
    EXPECT_EQ(text, longText);
}

TEST_F(WidgetCtrlsTest, TrackBarRangeAndPosition) {
    CWidgetTrackBar track;
    ASSERT_TRUE(track.AttachDlgItem(&m_dialog, IDC_TRACK));
    track.SetRange(-10, 90);
    track.SetLineSize(3);
    track.SetPageSize(20);
    track.SetTicFreq(10);
    track.SetPos(40);
    EXPECT_EQ(track.GetPos(), 40);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), -10);
    EXPECT_EQ(SendMessageW(track, TBM_GETPAGESIZE, 0, 0), 20);
    // Beyond the range of -10 to 90, so the position stops at 90.
    track.SetPos(500);
    EXPECT_EQ(track.GetPos(), 90);
}

TEST_F(WidgetCtrlsTest, EditTextIsAppendedAtTheEndWhereverTheCaretWas) {
    CWidgetEditBox edit;
    ASSERT_TRUE(edit.Create(L"", 0, 0, 200, 100, &m_dialog));
    EXPECT_EQ(GetWindowLongPtrW(edit, GWL_STYLE) & 0x503010C4, 0x503010C4);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x100000);
    EXPECT_TRUE(edit.SetTextScrollEnd(L"first line\r\n"));
    // Puts the caret at the start. An append that wrote at the caret would yield "second" before
    // "first line".
    SendMessageW(edit, EM_SETSEL, 0, 0);
    edit.AppendText(L"second");
    std::wstring text;
    text.resize(64);
    // The call returns the length without the terminator, 18 here, and the second resize drops the
    // unused rest of the 64 characters.
    text.resize(GetWindowTextW(edit, text.data(), 64));
    EXPECT_EQ(text, L"first line\r\nsecond");
    // The append has to go in as an edit. Setting the whole text anew would reset the control's
    // undo state.
    EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));

    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    edit.SetOwnedFont(font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
}

TEST(ImageListTest, ABitmapStripBecomesImagesOfTheGivenWidth) {
    WindowTestEnv env;
    CImgList images;
    EXPECT_FALSE(images.Load(4711, 16, RGB(255, 0, 255)));
    EXPECT_EQ(images.GetHandle(), nullptr);
    ASSERT_TRUE(images.Load(IDB_TEST_IMAGES, 16, RGB(255, 0, 255)));
    EXPECT_EQ(ImageList_GetImageCount(images.GetHandle()), 2);
    // Loads the same strip into the same object: halving the width from 16 to 8 doubles the images
    // from 2 to 4. The second load replaces the first; adding to it would not give 4.
    ASSERT_TRUE(images.Load(IDB_TEST_IMAGES, 8, RGB(255, 0, 255)));
    EXPECT_EQ(ImageList_GetImageCount(images.GetHandle()), 4);
}

} // namespace
