// The advanced page: many small options as rows of option and value, narrowed by a search box, each
// changed through the actions of a popup menu.

#include "MPShared/dialogs/prefs/pref_items.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "base/strings.h"
#include "base/win32/handle_owner.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/widget_localization.h"

namespace {

constexpr UINT_PTR kFilterTimer = 1;
constexpr UINT kFilterDelayMs = 500;
constexpr int kFirstActionId = 3000;
constexpr int kMarkChanged = 0;
constexpr int kMarkDefault = 1;

class CPreferPageAdvanced : public CPreferencePageBase {
public:
    CPreferPageAdvanced() : CPreferencePageBase(IDD_PREF_ADVANCED, L"Advanced") {}

    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        m_list.AttachDlgItem(this, IDC_ADV_LIST);
        m_list.InsertColumn(0, TranslateText(L"Option").c_str(), LVCFMT_LEFT, 300);
        m_list.InsertColumn(1, TranslateText(L"Value").c_str(), LVCFMT_LEFT, 150);
        if (m_images.Load(IDB_PREF_ITEM_MARKS, 16, RGB(255, 255, 255)))
            m_list.SetImageList(m_images.GetHandle(), LVSIL_SMALL);
        m_items = MakeAdvancedItems(this, [this] { RefreshValues(); });
        FillList();
        return true;
    }

    void OnDestroy() override {
        KillTimer(kFilterTimer);
        m_list.Detach();
        CPreferencePageBase::OnDestroy();
    }

    void OnCommand(int id, int code) override {
        CPreferencePageBase::OnCommand(id, code);
        if (id == IDC_ADV_SEARCH) {
            SetTimer(kFilterTimer, kFilterDelayMs);
        } else if (id == IDC_ADV_CUSTOMIZE) {
            RECT button;
            if (GetDlgItemRect(IDC_ADV_CUSTOMIZE, button))
                ShowItemMenu(button.left, button.top);
        } else if (m_firstActionId && id >= m_firstActionId && id < m_nextActionId) {
            if (CPreferItem* item = GetSelectedItem()) {
                item->DoAction(id - m_firstActionId);
                RefreshRow(m_list.GetNextSelected(-1));
            }
        } else if (m_firstActionId && id == m_nextActionId) {
            for (int row = m_list.GetNextSelected(-1); row >= 0; row = m_list.GetNextSelected(row)) {
                ItemOfRow(row)->ResetToDefault();
                RefreshRow(row);
            }
        }
    }

    int OnCtrlEvent(const WidgetEvent& event) override {
        if (event.controlId != IDC_ADV_LIST)
            return 1;
        if (event.code == kWidgetItemChanged) {
            EnableWindow(GetDlgItem(m_hwnd, IDC_ADV_CUSTOMIZE), m_list.GetSelectedCount() > 0);
        } else if (event.code == kWidgetDblClk) {
            POINT at;
            GetCursorPos(&at);
            ShowItemMenu(at.x, at.y);
        }
        return 1;
    }

    void OnTimer(UINT_PTR id) override {
        if (id == kFilterTimer)
            ApplyFilter();
    }

    // Every shown row's value and mark again.
    void RefreshValues() {
        for (int row = 0; row < int(m_shown.size()); ++row)
            RefreshRow(row);
    }

private:
    CPreferItem* ItemOfRow(int row) const {
        return row >= 0 && size_t(row) < m_shown.size() ? m_shown[size_t(row)] : nullptr;
    }

    // The item of the first selected row; none without a selection.
    CPreferItem* GetSelectedItem() const { return ItemOfRow(m_list.GetNextSelected(-1)); }

    void AddRow(CPreferItem* item) {
        const int row = int(m_shown.size());
        m_shown.push_back(item);
        m_list.InsertItemTip(row, TranslateText(item->GetLabel()).c_str(),
                             item->IsDefault() ? kMarkDefault : kMarkChanged);
        m_list.SetItemTextTip(row, 1, item->GetValueText().c_str());
    }

    void RefreshRow(int row) {
        CPreferItem* item = ItemOfRow(row);
        if (!item)
            return;
        m_list.SetItem(row, 0, LVIF_IMAGE, nullptr, item->IsDefault() ? kMarkDefault : kMarkChanged, 0, 0, 0);
        m_list.SetItemTextTip(row, 1, item->GetValueText().c_str());
    }

    void FillList() {
        m_list.DeleteAllItems();
        m_shown.clear();
        for (const auto& item : m_items)
            AddRow(item.get());
    }

    // The rows whose translated text holds every word of the search box, in any letter case.
    void ApplyFilter() {
        KillTimer(kFilterTimer);
        std::wstring text;
        GetDlgItemText(IDC_ADV_SEARCH, text);
        if (ToLowerStr(text) == ToLowerStr(m_filter))
            return;
        m_filter = text;
        std::vector<std::wstring> words;
        SplitToVector(text, L' ', words);
        TrimAllStr(words);
        if (words.empty() || (words.size() == 1 && words[0].empty())) {
            FillList();
            return;
        }
        m_list.DeleteAllItems();
        m_shown.clear();
        for (const auto& item : m_items) {
            const std::wstring label = TranslateText(item->GetLabel());
            bool all = true;
            for (const std::wstring& word : words)
                all = all && StrStrNoCaseW(label.c_str(), word.c_str());
            if (all)
                AddRow(item.get());
        }
    }

    void ShowItemMenu(int x, int y) {
        const int selected = m_list.GetSelectedCount();
        if (selected == 0)
            return;
        CMenuOwner menu(CreatePopupMenu());
        m_firstActionId = m_nextActionId = kFirstActionId;
        bool resetAllowed = false;
        int checked = -1;
        if (selected == 1) {
            CPreferItem* item = GetSelectedItem();
            std::vector<std::wstring> actions;
            item->FillActions(actions, checked);
            for (const std::wstring& action : actions) {
                if (action.empty())
                    AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
                else
                    AppendMenuW(menu.Get(), MF_STRING, UINT_PTR(m_nextActionId++), action.c_str());
            }
            AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
            resetAllowed = !item->IsDefault();
        } else {
            for (int row = m_list.GetNextSelected(-1); row >= 0; row = m_list.GetNextSelected(row))
                resetAllowed = resetAllowed || !ItemOfRow(row)->IsDefault();
        }
        AppendMenuW(menu.Get(), MF_STRING | (resetAllowed ? 0 : MF_GRAYED), UINT_PTR(m_nextActionId),
                    TranslateText(L"Reset Selected Settings").c_str());
        if (checked != -1)
            CheckMenuRadioItem(menu.Get(), UINT(m_firstActionId), UINT(m_nextActionId - 1),
                               UINT(m_firstActionId + checked), MF_BYCOMMAND);
        // The choice arrives as a command of the page.
        TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hwnd, nullptr);
    }

    std::vector<std::unique_ptr<CPreferItem>> m_items;
    std::vector<CPreferItem*> m_shown;
    int m_firstActionId = 0;
    int m_nextActionId = 0;
    CWidgetTooltipListCtrl m_list;
    std::wstring m_filter;
    CImgList m_images;
};

} // namespace

PrefPagePtr CreatePageAdvanced(bool) {
    return std::make_unique<CPreferPageAdvanced>();
}
