// The internet page: the HTTP proxy of the online services, and the connection test.

#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/secret_settings.h"
#include "base/base64.h"
#include "base/encoding.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/text_buf.h"

namespace {

constexpr int kProxyUseType = 4;
constexpr int kProxyNoneType = 1;
constexpr size_t kFieldMax = 256;
constexpr size_t kUserMax = 128;

class CPreferPageInternet : public CPreferencePageBase {
public:
    CPreferPageInternet() : CPreferencePageBase(IDD_PREF_INTERNET, L"Internet") {}

    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        for (int id : {IDC_NET_USER, IDC_NET_PASSWORD, IDC_NET_ADDRESS})
            m_localizer.ExcludeDlgItem(id);
        CProfile* profile = ProgramWide<CProfile>::Find();
        if (!profile)
            return true;
        std::wstring server;
        int port = 0;
        const bool useProxy = LoadProxySettings(server, port);
        CheckDlgButton(IDC_NET_USE_PROXY, useProxy);
        CheckDlgButton(IDC_NET_NO_PROXY, !useProxy);
        SetItem(IDC_NET_ADDRESS, profile->GetDefSectionString(L"ProxyServer", L""), kFieldMax);
        SetItem(IDC_NET_PORT, profile->GetDefSectionString(L"ProxyPort", L""), kFieldMax);
        SetItem(IDC_NET_USER, profile->GetDefSectionString(L"ProxyUser", L""), kFieldMax);
        SetItem(IDC_NET_PASSWORD, StoredPassword(*profile), kFieldMax);
        return true;
    }

    void OnCommand(int id, int code) override {
        switch (id) {
        case IDC_NET_NO_PROXY:
        case IDC_NET_USE_PROXY: WriteProxyType(IsDlgButtonChecked(IDC_NET_USE_PROXY)); break;
        case IDC_NET_FROM_IE: LoadSystemProxy(); break;
        case IDC_NET_TEST:
            SaveSettings();
            if (const auto& test = GetPreferenceServices().connectionTest)
                test(this);
            break;
        default: OnBindingCommand(id, code); break;
        }
    }

    void OnDestroy() override {
        SaveSettings();
        CPreferencePageBase::OnDestroy();
    }

private:
    static std::wstring StoredPassword(CProfile& profile) {
        const std::wstring section = profile.GetDefaultSection();
        wchar_t stored[1024] = {};
        profile.GetBase64String(section.c_str(), L"ProxyPassEnc", L"", stored, int(std::size(stored)));
        std::wstring password = UnprotectSecret(stored, SecretBytes::kUtf16);
        if (password.empty())
            password = profile.GetDefSectionString(L"ProxyPass", L"");
        return password;
    }

    void SetItem(int id, std::wstring text, size_t max) {
        text.resize(std::min(text.size(), max));
        SetDlgItemTextW(m_hwnd, id, text.c_str());
    }

    std::wstring Item(int id, size_t max) {
        std::wstring text;
        GetDlgItemText(id, text);
        text.resize(std::min(text.size(), max));
        return text;
    }

    static void WriteProxyType(bool use) {
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            profile->WriteDefSectionInt(L"ProxyType", use ? kProxyUseType : kProxyNoneType);
    }

    void LoadSystemProxy() {
        bool enabled = false;
        std::wstring host;
        int port = 0;
        const auto& systemProxy = GetPreferenceServices().systemProxy;
        if (!systemProxy || !systemProxy(enabled, host, port))
            return;
        CheckDlgButton(IDC_NET_USE_PROXY, enabled);
        CheckDlgButton(IDC_NET_NO_PROXY, !enabled);
        WriteProxyType(enabled);
        SetDlgItemTextW(m_hwnd, IDC_NET_ADDRESS, host.c_str());
        SetDlgItemTextW(m_hwnd, IDC_NET_PORT, std::to_wstring(unsigned(port)).c_str());
    }

    // The boxes are stored when the page goes and before a connection test.
    void SaveSettings() {
        CProfile* profile = ProgramWide<CProfile>::Find();
        if (!profile || !m_hwnd)
            return;
        const std::wstring section = profile->GetDefaultSection();
        const std::wstring user = Item(IDC_NET_USER, kUserMax);
        std::wstring password = Item(IDC_NET_PASSWORD, kUserMax);
        profile->WriteString(section.c_str(), L"ProxyServer", Item(IDC_NET_ADDRESS, kFieldMax).c_str());
        profile->WriteString(section.c_str(), L"ProxyPort", Item(IDC_NET_PORT, kFieldMax).c_str());
        profile->WriteString(section.c_str(), L"ProxyUser", user.c_str());
        profile->WriteBase64String(section.c_str(), L"ProxyPassEnc",
                                   ProtectSecret(password, SecretBytes::kUtf16).c_str());
        profile->WriteString(section.c_str(), L"ProxyPass", L"");
        // Without a user name no credentials are sent: the ones of a removed user go too.
        std::wstring credentials;
        if (!user.empty()) {
            std::wstring pair = user + L":" + password;
            pair.resize(std::min(pair.size(), kFieldMax));
            std::string bytes = WideToMultiByteStr(pair, kEncodingSystem);
            CTextBufA encoded;
            // On one line: it goes into a header.
            Base64Encode(bytes.data(), bytes.size(), encoded, true, false);
            std::wstring clear = MultiByteToWideStr(
                std::string_view(encoded.Data(), size_t(encoded.Length())), kEncodingSystem);
            credentials = ProtectSecret(clear, SecretBytes::kCodePage);
            WipeSecret(pair);
            WipeSecret(bytes);
            WipeSecret(clear);
            SecureZeroMemory(encoded.Data(), size_t(encoded.Length()));
        }
        WipeSecret(password);
        profile->WriteString(section.c_str(), L"Base64ProxyUserPass", credentials.c_str());
    }
};

} // namespace

PrefPagePtr CreatePageInternet(bool) {
    return std::make_unique<CPreferPageInternet>();
}
