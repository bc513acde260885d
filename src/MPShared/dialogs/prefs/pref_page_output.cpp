// The lyrics output plug-ins page: the loaded plug-ins, to configure, see about or mark for removal.

#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/host/data_folder.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/widget_ctrls.h"

namespace {

// These buttons act on the selected row, so UpdateButtons enables and disables them together. The
// link for getting plug-ins is left out, since it needs no selection.
constexpr int kPluginButtons[] = {IDC_OUT_UNINSTALL, IDC_OUT_CONFIGURE, IDC_OUT_ABOUT};

class CPreferPageLyrOutput : public CPreferencePageBase {
public:
    CPreferPageLyrOutput() : CPreferencePageBase(IDD_PREF_OUTPUT, L"Lyrics Output Plug-ins") {}

    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        m_getPlugins.SubclassDlgItem(this, IDC_OUT_GET_PLUGINS, GetWebLink(3).c_str());
        m_list.AttachDlgItem(this, IDC_OUT_LIST);
        // With no function assigned the list simply stays empty. Inserting text i at row i keeps
        // row numbers equal to load order, and OnCommand relies on that when it passes the
        // selected row on as the plug-in index.
        if (const auto& plugins = GetPreferenceServices().outputPlugins) {
            const std::vector<std::wstring> texts = plugins();
            for (size_t i = 0; i < texts.size(); ++i)
                m_list.InsertString(int(i), texts[i].c_str());
        }
        UpdateButtons();
        return true;
    }

    void OnCommand(int id, int) override {
        const PreferenceServices& services = GetPreferenceServices();
        const int selected = m_list.GetCurSel();
        // A pointer to the service avoids copying the std::function and lets the buttons share the
        // one check below.
        const std::function<void(int, CBaseWnd*)>* action = nullptr;
        switch (id) {
        case IDC_OUT_LIST: UpdateButtons(); return;
        case IDC_OUT_CONFIGURE: action = &services.configurePlugin; break;
        case IDC_OUT_ABOUT: action = &services.pluginAbout; break;
        // The plug-in goes at the next start; until then it stays listed.
        case IDC_OUT_UNINSTALL: action = &services.uninstallPlugin; break;
        default: return;
        }
        // A negative selection means that no row is selected. The function itself is tested too,
        // because calling an empty std::function throws std::bad_function_call.
        if (selected >= 0 && *action)
            (*action)(selected, this);
    }

    void OnDestroy() override {
        m_list.Detach();
        CPreferencePageBase::OnDestroy();
    }

private:
    void UpdateButtons() {
        const bool selected = m_list.GetCurSel() >= 0;
        for (int id : kPluginButtons)
            EnableWindow(GetDlgItem(m_hwnd, id), selected);
    }

    CHyperLinkCtrl m_getPlugins;
    CWidgetListBox m_list;
};

} // namespace

PrefPagePtr CreatePageLyrOutput(bool) {
    return std::make_unique<CPreferPageLyrOutput>();
}
