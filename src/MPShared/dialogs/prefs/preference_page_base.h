#pragma once

// The base of every preferences page: a child dialog framed by a group box, with generic bindings that
// show a setting in a control and write it (and, for a non-zero event type, dispatch the change) the
// moment the user changes the control. A page without a template is a group node of the page tree.

#include "base/win32/base_dialog.h"
#include "base/win32/wnd_helper.h"

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

struct PrefCheckBinding {
    uint32_t eventType = 0; // 0: the setting is only written
    std::wstring section;
    std::wstring key;
    std::wstring defaultText;
    int defaultInt = 0;
    int controlId = 0;
};

struct PrefComboBinding {
    uint32_t eventType = 0;
    std::wstring section;
    std::wstring key;
    // The default until the setting has been read, then the stored value.
    std::wstring currentText;
    int controlId = 0;
    // One per combo item, in item order.
    std::vector<std::wstring> itemValues;
};

// values holds the texts of a text group, ints those of an integer group; either parallel to controlIds.
struct PrefRadioBinding {
    uint32_t eventType = 0;
    std::wstring section;
    std::wstring key;
    std::wstring defaultText;
    int defaultInt = 0;
    std::vector<int> controlIds;
    std::vector<std::wstring> values;
    std::vector<int> ints;
};

class CPreferencePageBase : public CBaseDialog {
public:
    // templateId 0: a group node, only a tree item.
    CPreferencePageBase(uint16_t templateId, std::wstring title);

    // Before the page is hidden by a change of the tree selection.
    virtual void OnPageHide() {}
    // When the existing page window is shown again.
    virtual void OnPageShow() {}
    virtual void ClearBindings();

    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;

    void AddCheckBinding(uint32_t eventType, const wchar_t* section, const wchar_t* key, bool def,
                         int controlId);
    void AddComboBinding(PrefComboBinding binding) { m_combos.push_back(std::move(binding)); }
    // A record with ints is an integer group, else a text group.
    void AddRadioBinding(PrefRadioBinding binding);
    void AddCheckTextBinding(PrefCheckBinding binding) { m_checkTexts.push_back(std::move(binding)); }

    // Sets every bound control from the settings store.
    void LoadBindings();
    // For a command the page does not handle itself; true when the control is bound.
    bool OnBindingCommand(int id, int code);

    const std::wstring& GetTitle() const { return m_title; }
    CPreferencePageBase* GetParentPage() const { return m_parentPage; }
    void SetParentPage(CPreferencePageBase* parent) { m_parentPage = parent; }
    HTREEITEM GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(HTREEITEM item) { m_treeItem = item; }
    int GetPageId() const { return m_pageId; }
    void SetPageId(int id) { m_pageId = id; }

protected:
    CTSWndHelper m_layout;

private:
    std::vector<PrefComboBinding> m_combos;
    std::vector<PrefRadioBinding> m_radioTexts;
    std::vector<PrefRadioBinding> m_radioInts;
    std::vector<PrefCheckBinding> m_checkTexts;
    std::vector<PrefCheckBinding> m_checkInts;
    std::wstring m_title;
    CPreferencePageBase* m_parentPage = nullptr;
    HTREEITEM m_treeItem = nullptr;
    int m_pageId = 0;
};
