// The application's player-skin mode and skin change.

#include "MPShared/app/app_globals.h"
#include "MPShared/app/mp_player_app.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_floating_lyr_wnd.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "base/app_env.h"
#include "base/files.h"
#include "base/strings.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <array>

namespace {

constexpr const wchar_t* kSection = L"Tunestrand";
constexpr uint32_t kNoColour = 0xFF000000;

// The player's four colours: host index, key of "pledit.txt", display setting.
struct PlayerColour {
    intptr_t hostIndex;
    const wchar_t* iniKey;
    const wchar_t* setting;
};
constexpr std::array<PlayerColour, 4> kPlayerColours = {{
    {1, L"Current", L"FgColor"},
    {2, L"Normal", L"FgLowColor"},
    {3, L"NormalBG", L"BgColor"},
    {4, L"SelectedBG", L"FocusLineBgColor"},
}};

bool LoadsThemeOnSkinChange() {
    return ProgramWide<CProfile>::Get().GetInt(kSection, L"LoadSkinThemeOnSkinChanged", 1) != 0;
}

// An embedded window has no task-bar button: the tray icon stays the way back to it.
void ForceTrayIcon(CSkinWnd* main, bool forced) {
    if (auto* owner = dynamic_cast<CMPSkinMainWnd*>(main))
        owner->GetTrayIcon().SetForced(forced);
}

// The player's window, shown after the floating strip, would cover a strip that floats on top.
void KeepFloatingWndOnTop() {
    HWND hwnd = GetAppGlobals().floatingWnd->GetHwnd();
    if (hwnd && (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WritePlayerColour(const PlayerColour& row, uint32_t colour) {
    if (colour == kNoColour)
        return;
    wchar_t text[9];
    ColorToHtmlText(colour, text);
    WriteDisplaySetting(row.setting, text, true);
}

} // namespace

uint32_t ReadSkinIniColor(const wchar_t* section, const wchar_t* key, uint32_t defaultColour,
                          const wchar_t* file) {
    wchar_t text[257] = {};
    GetPrivateProfileStringW(section, key, L"", text, DWORD(std::size(text)), file);
    return text[0] ? ParseColorDef(text, defaultColour) : defaultColour;
}

int32_t CMPlayerAppBase::EnterPlayerSkinMode(bool reloadColours) {
    ProgramWide<CProfile>::Get().WriteInt(kSection, L"MPSkinMode", 0);
    m_ownSkinMode = false;
    CPlayer& player = *GetAppGlobals().player;
    if (player.GetPlayerKind() == kPlayerKindUnknown) {
        wchar_t name[260];
        player.GetPlayerName(name, std::size(name));
    }
    return player.GetPlayerKind() == PK_WINAMP2 ? LoadWinamp2Skin(reloadColours)
                                                : LoadEmbeddedPlayerSkin(reloadColours);
}

int32_t CMPlayerAppBase::LoadEmbeddedPlayerSkin(bool reloadColours) {
    const std::wstring folder = GetAppDir() + L"ts-gen-embedded-skin\\";
    const int32_t result = m_skinFactory.OpenSkin(L"ts-gen-embedded-skin", folder.c_str(), L"");
    if (result != 0)
        return result;
    CSkinWnd* main = GetMainWnd();
    HWND hwnd = main->GetHwnd();
    // A child window cannot be layered before Windows 8, and a player's window would not blend it anyway.
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);

    CPlayer& player = *GetAppGlobals().player;
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    HWND container =
        reinterpret_cast<HWND>(player.CallService(SVC_GET_EMBED_PARENT, reinterpret_cast<intptr_t>(&rect)));
    if (container && IsWindow(container))
        main->SetParentWnd(GetAppGlobals().handleMap->FromHandle(container));

    if (reloadColours && LoadsThemeOnSkinChange()) {
        for (const PlayerColour& row : kPlayerColours) {
            uint32_t colour = kNoColour;
            player.CallService(SVC_GET_SKIN_COLOR, row.hostIndex, reinterpret_cast<intptr_t>(&colour));
            WritePlayerColour(row, colour);
        }
    }
    if (GetParent(hwnd)) {
        main->GetDrag().SetEnabled(false);
        main->GetResizer().SetFixedWidth(true);
        main->GetResizer().SetFixedHeight(true);
        player.CallService(SVC_WND_EMBEDDED);
        KeepFloatingWndOnTop();
    }
    ForceTrayIcon(main, true);
    return 0;
}

int32_t CMPlayerAppBase::LoadWinamp2Skin(bool reloadColours) {
    wchar_t skinDir[260] = {};
    GetAppGlobals().player->GetSkinDir(skinDir, std::size(skinDir));
    std::wstring extra = skinDir;
    if (!extra.empty() && extra.back() != L'\\' && extra.back() != L'/')
        extra += L'\\';
    if (extra.empty() || !FileExists((extra + L"titlebar.bmp").c_str()))
        return ChangeSkin(L"Fantasy", true);

    const std::wstring folder = GetAppDir() + L"ts-winamp2-skin\\";
    const int32_t result = m_skinFactory.OpenSkin(L"ts-winamp2-skin", folder.c_str(), extra.c_str());
    if (result != 0)
        return result;
    wchar_t pledit[MAX_PATH] = {};
    if (reloadColours && LoadsThemeOnSkinChange() &&
        m_skinFactory.GetResMgr()->FindResourceFile(pledit, L"pledit.txt")) {
        for (const PlayerColour& row : kPlayerColours)
            WritePlayerColour(row, ReadSkinIniColor(L"Text", row.iniKey, kNoColour, pledit));
    }
    return 0;
}

void CMPlayerAppBase::LeavePlayerSkinMode() {
    if (m_ownSkinMode)
        return;
    m_ownSkinMode = true;
    CSkinWnd* main = GetMainWnd();
    if (main->GetHwnd() && GetParent(main->GetHwnd())) {
        main->ClearSkin();
        main->SetParentWnd(nullptr);
        GetAppGlobals().player->CallService(SVC_WND_DETACHED);
        main->GetDrag().SetEnabled(true);
        main->GetResizer().SetFixedWidth(false);
        main->GetResizer().SetFixedHeight(false);
    }
    ForceTrayIcon(main, false);
}

int32_t CMPlayerAppBase::ChangeSkin(const wchar_t* skinName, bool reset) {
    if (reset)
        ProgramWide<CProfile>::Get().WriteInt(skinName, L"Hue", 0);
    const int32_t result = m_skinFactory.OpenSkin(skinName, L"", L"");
    if (result != 0)
        return result;
    if (reset && LoadsThemeOnSkinChange())
        WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, L"LyrDispaly", L"ReloadSkinDefClrTheme",
                                    L"TRUE", true);
    return 0;
}
