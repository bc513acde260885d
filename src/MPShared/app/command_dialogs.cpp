/*
 * Fills a table of replaceable dialog functions with lambdas that run the real dialogs, and keeps
 * it as one shared object for the whole program. Callers fetch the table by reference and call a
 * slot, so assigning to a slot changes that dialog for every later caller until the table is
 * reset. Slots that hand a value back write it after the user has accepted; on cancel the caller's
 * variable keeps its old content. Opening the preferences first installs the callbacks through
 * which their pages reach the output plug-ins and the connection test.
 */
#include "MPShared/app/command_dialogs.h"

#include "MPShared/app/lyrics_out_plugin_mgr.h"
#include "MPShared/dialogs/app_dlgs.h"
#include "MPShared/dialogs/appearance_dlgs.h"
#include "MPShared/dialogs/copy_song_dlg.h"
#include "MPShared/dialogs/embedded_lyrics_dlg.h"
#include "MPShared/dialogs/inet_test_dlg.h"
#include "MPShared/dialogs/lrc_upload_dlg.h"
#include "MPShared/dialogs/login_dlg.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/rate_lyrics_dlg.h"
#include "MPShared/dialogs/search_lyrics_dlg.h"
#include "MPShared/dialogs/sel_encoding_dlg.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/win32/base_wnd.h"
#include "base/win32/common_dialogs.h"

namespace {

// Lets a command run without an owner: a null window becomes a null handle, which the shell
// helpers receive as the parent.
HWND HandleOf(CBaseWnd* window) {
    return window ? window->GetHwnd() : nullptr;
}

// The preferences reach the output plug-ins and the connection test through the application.
void InstallPreferenceServices() {
    // Runs before each opening of the preferences. Repeating it is harmless, because every
    // assignment replaces a function with an equal one.
    PreferenceServices& services = GetPreferenceServices();
    services.outputPlugins = [] {
        std::vector<std::wstring> texts;
        // The manager is looked up at each call instead of being captured, so no lambda holds a
        // pointer that could outlive it. Without a manager the list stays empty and the other
        // plug-in services do nothing.
        if (CLyricsOutPluginMgr* plugins = ProgramWide<CLyricsOutPluginMgr>::Find())
            plugins->FillPluginTexts(texts);
        return texts;
    };
    services.configurePlugin = [](int index, CBaseWnd* parent) {
        if (CLyricsOutPluginMgr* plugins = ProgramWide<CLyricsOutPluginMgr>::Find())
            plugins->ConfigurePlugin(index, parent);
    };
    services.pluginAbout = [](int index, CBaseWnd* parent) {
        if (CLyricsOutPluginMgr* plugins = ProgramWide<CLyricsOutPluginMgr>::Find())
            plugins->ShowPluginAbout(index, parent);
    };
    services.uninstallPlugin = [](int index, CBaseWnd* parent) {
        if (CLyricsOutPluginMgr* plugins = ProgramWide<CLyricsOutPluginMgr>::Find())
            plugins->UninstallPlugin(index, parent);
    };
    // Goes through the table at call time, so a replaced connectionTest is also the one the
    // preferences run.
    services.connectionTest = [](CBaseWnd* parent) { GetCommandDialogs().connectionTest(parent); };
}

// Builds a fresh table by value. The lambdas capture nothing, and apart from the shared
// preferences each dialog object is made inside its call, so no input carries over from one
// opening to the next.
CommandDialogs BuiltIn() {
    CommandDialogs d;
    d.searchLyrics = [](CBaseWnd* owner) { CDlgSearchLyrics().DoModal(owner); };
    d.upload = [](CBaseWnd* owner) { ShowLrcUpload(owner); };
    d.rating = [](CBaseWnd* owner, const std::wstring& rateUrl) {
        CDlgRateLyrics dialog;
        dialog.rateUrl = rateUrl;
        dialog.DoModal(owner);
    };
    d.login = [](CBaseWnd* owner) { CLoginDlg().DoModal(owner); };
    d.connectionTest = [](CBaseWnd* owner) { ShowConnectionTest(owner); };
    d.preferences = [](CBaseWnd* owner, int pageId, bool floating) {
        // The services must be in place before ShowPage, since the dialog's pages may ask for them
        // as soon as they are shown.
        InstallPreferenceServices();
        if (CPreferenceDlg* dialog = ProgramWide<CPreferenceDlg>::Find())
            dialog->ShowPage(owner, pageId, floating);
    };
    d.about = [](CBaseWnd* owner) { CDlgAbout().DoModal(owner); };
    d.hue = [](CBaseWnd* owner) { CDlgAdjustHue().DoModal(owner); };
    d.lyricsInfo = [](CBaseWnd* owner, LyricsTags& tags) {
        CTagInfoDlg dialog;
        // The dialog edits its own copy of the tags; the caller's are overwritten on OK alone.
        dialog.tags = tags;
        if (dialog.DoModal(owner) != IDOK)
            return false;
        tags = dialog.tags;
        return true;
    };
    d.copySongFiles = [](CBaseWnd* owner, const std::wstring& song, const std::wstring& lyrics) {
        CDlgCopySongLyrics dialog;
        dialog.songFile = song;
        dialog.lyricsLocation = lyrics;
        dialog.DoModal(owner);
    };
    d.loadEmbedded = [](CBaseWnd* owner, const std::wstring& song, std::wstring& location) {
        CDlgEmbeddedLyricsLoad dialog;
        // The dialog's own result is passed on, so the caller compares it with IDOK, which is 1.
        // The location is filled in for that result and otherwise left as it came.
        const int result = int(dialog.DoModal(owner, song));
        if (result == IDOK)
            location = dialog.GetLocation();
        return result;
    };
    d.saveEmbedded = [](CBaseWnd* owner, const std::wstring& song, int encodingIndex) {
        CDlgEmbeddedLyricsSave().DoModal(owner, song, encodingIndex);
    };
    d.removeEmbedded = [](CBaseWnd* owner, const std::wstring& song) {
        CDlgEmbeddedLyricsRemove().DoModal(owner, song);
    };
    d.help = [](CBaseWnd* owner, const wchar_t* topic) { ShowHelpTopic(HandleOf(owner), topic); };

    d.selectEncoding = [](CBaseWnd* owner, const std::wstring& text, int& encoding) {
        CDlgSelEncoding dialog;
        // The encoding travels both ways: it goes in as the preselected entry and comes out as the
        // user's choice.
        dialog.encoding = encoding;
        dialog.text = text;
        if (dialog.DoModal(owner) != IDOK)
            return false;
        encoding = dialog.encoding;
        return true;
    };
    d.chooseFolder = [](CBaseWnd* owner, const std::wstring& initial, std::wstring& folder) {
        CFolderDialog dialog;
        dialog.SetInitialFolder(initial.c_str());
        if (!dialog.DoModal(owner))
            return false;
        folder = dialog.GetFolderPath();
        return true;
    };
    d.saveFile = [](CBaseWnd* owner, const SaveFileChoice& choice, std::wstring& path) {
        // The dialog gets pointers into the caller's choice, so that object must live until the
        // modal call returns; the caller's stack variable does.
        CFileSaveDlg dialog(choice.title.c_str(), choice.initialPath.c_str(), choice.filters,
                            choice.filterIndex);
        if (dialog.DoModal(owner) != 1)
            return false;
        path = dialog.GetFileName();
        return true;
    };
    d.openFile = [](CBaseWnd* owner, const std::wstring& title, const wchar_t* filters, std::wstring& path) {
        CFileOpenDlg dialog(title.c_str(), L"", filters, 1, false);
        if (dialog.DoModal(owner) != 1)
            return false;
        path = dialog.GetFileName();
        return true;
    };
    d.chooseColor = [](CBaseWnd* owner, ColorAlpha& colour) {
        CDlgChooseColor dialog;
        if (dialog.DoModal(owner, colour) != 1)
            return false;
        colour = dialog.GetColor();
        return true;
    };
    d.run = [](CBaseWnd* owner, const std::wstring& program, const std::wstring& parameter) {
        ShellOpenWithParams(HandleOf(owner), program.c_str(), parameter.c_str());
    };
    return d;
}

CommandDialogs& Table() {
    // Built on the first call, so the table is ready even for a caller that runs while other
    // globals are still being constructed.
    static CommandDialogs table = BuiltIn();
    return table;
}

} // namespace

CommandDialogs& GetCommandDialogs() {
    return Table();
}

void ResetCommandDialogs() {
    // Assigns into the same object, so references obtained earlier stay valid and see the built-in
    // functions again.
    Table() = BuiltIn();
}
