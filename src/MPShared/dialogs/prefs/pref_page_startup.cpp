// The startup page: the update check, and in which players the program runs.

#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/host/media_player_plugin.h"
#include "base/name_tables.h"
#include "base/profile.h"
#include "base/program_wide.h"

namespace {

// The keys are the names that the hosts report; the start-up reads the one of its host.
constexpr CodeTextPair kPlayers[] = {
    {IDC_RUN_WINAMP2, L"Winamp2"},
    {IDC_RUN_WINAMP5, L"Winamp5"},
    {IDC_RUN_WMP, L"Windows Media Player"},
    {IDC_RUN_FOOBAR, L"Foobar2000"},
    {IDC_RUN_REALPLAYER, L"RealPlayer"},
    {IDC_RUN_QCD, L"Quintessential Player"},
    {IDC_RUN_ITUNES, L"iTunes"},
    {IDC_RUN_SILVERJUKE, L"Silverjuke"},
    {IDC_RUN_MEDIAMONKEY, L"MediaMonkey"},
    {IDC_RUN_KMPLAYER, L"KMPlayer"},
    {IDC_RUN_JETAUDIO, L"JetAudio"},
    {IDC_RUN_YAHOO, L"Yahoo! Music Jukebox"},
    {IDC_RUN_BSPLAYER, L"Bsplayer"},
    {IDC_RUN_JRIVER, L"Media Jukebox"},
    {IDC_RUN_XMPLAY, L"XMPlay"},
    {IDC_RUN_AIMP2, L"AIMP2"},
    {IDC_RUN_VLC, L"VLC Media Player"},
    {0, L""},
};

class CPPageStartup : public CPreferencePageBase {
public:
    CPPageStartup() : CPreferencePageBase(IDD_PREF_STARTUP, L"Startup") {}

    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        AddCheckBinding(0, L"Tunestrand", L"CheckNewVer", true, IDC_START_CHECK_VERSION);
        LoadBindings();
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            for (const CodeTextPair* row = kPlayers; *row->text; ++row)
                CheckDlgButton(int(row->code), profile->GetInt(Section(*profile).c_str(), row->text, 1) != 0);
        return true;
    }

    void OnCommand(int id, int code) override {
        const std::wstring key = LookupTextByCode(kPlayers, uint32_t(id), L"");
        CProfile* profile = ProgramWide<CProfile>::Find();
        if (key.empty() || !profile)
            OnBindingCommand(id, code);
        else
            profile->WriteInt(Section(*profile).c_str(), key.c_str(), IsDlgButtonChecked(id) ? 1 : 0);
    }

    // The media player runs the program's plug-in by its own registry value, written each time the page
    // goes; only when the installation names the plug-in.
    void OnDestroy() override {
        WriteMediaPlayerRunning(IsDlgButtonChecked(IDC_RUN_WMP));
        CPreferencePageBase::OnDestroy();
    }

private:
    static std::wstring Section(CProfile& profile) { return profile.GetDefaultSection(); }
};

} // namespace

PrefPagePtr CreatePageStartup(bool) {
    return std::make_unique<CPPageStartup>();
}
