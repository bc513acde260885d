#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/app/host_entry.h"
#include "MPShared/host/data_folder.h"
#include "base/app_env.h"
#include "base/win32/widget_ctrls.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

// The test plug-in, copied into the application folder's "Plugins" under the given name; it records
// every call in "<name>.log" beside itself.
void InstallPlugin(const TempFolder& folder, const std::wstring& name) {
    CreateDirectoryW((folder / L"Plugins").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(TS_PLUGIN_PATH, (folder / (L"Plugins\\" + name)).c_str(), FALSE));
}

std::string Record(const TempFolder& folder, const std::wstring& plugin) {
    const std::wstring log = folder / (L"Plugins\\" + plugin.substr(0, plugin.size() - 4) + L".log");
    return FileExists(log.c_str()) ? ReadFileBytes(log) : std::string("(none)");
}

// The library as a player loads it, with the plug-in beside it: every notice arrives, and the host
// interface gives the lyrics back. One line from 1000 to 3000 ms: 1500 is the line change only, 2000
// the second half, 2500 nothing new.
TEST(OutputPluginTest, PluginBesideTheLibraryHearsSongLyricsLinesHalvesAndPositions) {
    TempFolder folder;
    PrepareAppFolder(folder);
    InstallPlugin(folder, L"TSP_Recorder.dll");
    InstallPlugin(folder, L"Recorder.dll");
    const std::wstring song = folder / L"song.mp3";
    WriteFileBytes(song, "");
    WriteFileBytes(folder / L"song.lrc", "[00:01.00]one\r\n[00:03.00]two\r\n[00:05.00]\r\n");
    FakeHost host;
    FakeHost::current = &host;

    const auto [module, library] = LoadDll(folder);
    ASSERT_NE(nullptr, library);
    ASSERT_EQ(1, library->callback(HM_START, reinterpret_cast<intptr_t>(module), 0));
    const auto recorded = [&] { return Record(folder, L"TSP_Recorder.dll"); };
    EXPECT_EQ("init\n", recorded());

    host.path = song;
    const TsSongRecord info = {song.c_str(), L"Band", L"Tune", nullptr, 200000};
    library->callback(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&info));
    ASSERT_TRUE(PumpUntil([&] { return recorded().find("song ") != std::string::npos; }));
    std::string expected = "init\n";
    expected += "lyrics 3 [one] 1000 3000 window 1 song " + std::string(song.begin(), song.end()) + "\n";
    expected += "song Band - Tune 200000\n";
    for (int position : {1500, 2000, 2500, 3200}) {
        library->callback(HM_POSITION, position, 0);
        const std::string line = "position " + std::to_string(position) + "\n";
        ASSERT_TRUE(PumpUntil([&] { return recorded().find(line) != std::string::npos; })) << recorded();
        expected += line;
        if (position == 1500)
            expected += "line 0 1000 3000 one\n";
        if (position == 2000)
            expected += "half 0\n";
        if (position == 3200)
            expected += "line 1 3000 5000 two\n";
    }
    EXPECT_EQ(1, library->callback(HM_STOP, 0, 0));
    expected += "quit\n";
    EXPECT_EQ(expected, recorded());
    EXPECT_EQ("(none)", Record(folder, L"Recorder.dll")) << "a name without \"tsp_\" is not loaded";

    library->callback(HM_DESTROY_NOTIFY_WND, 0, 0);
    EXPECT_TRUE(FreeLibrary(module));
    FakeHost::current = nullptr;
}

class OutputPluginAppTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        GetAppGlobals().app->SetPrompts({[this](HWND, const wchar_t* text, UINT type, const wchar_t*) {
                                             m_messages.push_back(text);
                                             return (type & MB_YESNO) ? IDYES : IDOK;
                                         },
                                         nullptr});
    }

    // The preferences' list of plug-ins, in a window of its own.
    static void MakeList(CBaseWnd& dialog, CWidgetListCtrl& list, DWORD style = 0) {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(dialog.Create(L"Output", 0, 0, 400, 200, nullptr, WS_OVERLAPPEDWINDOW, 0));
        ASSERT_TRUE(CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT | style, 0, 0, 300, 150,
                                    dialog.GetHwnd(), reinterpret_cast<HMENU>(100), nullptr, nullptr));
        ASSERT_TRUE(list.AttachDlgItem(&dialog, 100));
        list.InsertColumn(0, L"Plug-in", LVCFMT_LEFT, 250);
    }

    std::vector<std::wstring> m_messages;
};

// Plug-ins that answer false stay loaded but unlisted, and the list sorts its rows the other way, so
// list rows and records part ways: each row still configures and uninstalls its own plug-in, and the
// next start deletes the uninstalled file.
TEST_F(OutputPluginAppTest, ListRowsReachTheirOwnPluginsPastUnlistedOnes) {
    const std::vector<std::wstring> names = {L"tsp_a_off.dll", L"tsp_b.dll", L"tsp_c_off.dll", L"tsp_d.dll",
                                             L"tsp_e_refuse.dll"};
    for (const std::wstring& name : names)
        InstallPlugin(m_folder, name);
    ASSERT_EQ(1, Start());
    CLyricsOutPluginMgr& plugins = *GetAppGlobals().outPlugins;
    ASSERT_EQ(4u, plugins.GetPluginCount());
    const std::wstring refused = m_folder / L"Plugins\\tsp_e_refuse.dll";
    EXPECT_EQ((std::vector<std::wstring>{L"Init lyrics output plugin: " + refused +
                                         L" FAILED!\r\nMaybe incorrect plugin version!"}),
              m_messages);
    EXPECT_EQ("refused\n", Record(m_folder, L"tsp_e_refuse.dll"));
    EXPECT_TRUE(DeleteFileW(refused.c_str())) << "a refusing plug-in is unloaded";

    CBaseWnd dialog;
    CWidgetListCtrl list;
    ASSERT_NO_FATAL_FAILURE(MakeList(dialog, list, LVS_SORTDESCENDING));
    plugins.FillPluginList(list);
    ASSERT_EQ(2, list.GetItemCount());

    std::wstring uninstalled;
    for (int row = 0; row < 2; ++row) {
        std::wstring text;
        list.GetItemTextStr(row, 0, text);
        const std::wstring name = text.find(L"tsp_b.dll") != std::wstring::npos ? L"tsp_b.dll" : L"tsp_d.dll";
        EXPECT_EQ(L"Recorder (" + name + L")", text);
        plugins.ConfigurePlugin(row, &dialog);
        EXPECT_EQ("init\nconfigure 1\n", Record(m_folder, name));
        m_messages.clear();
        plugins.UninstallPlugin(row, nullptr);
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(L"Are you sure you want to permanently uninstall this plug-in?\n"
                  L"Tunestrand will uninstall it at next restart.",
                  m_messages[0]);
        uninstalled = m_folder / (L"Plugins\\" + name);
        EXPECT_EQ(uninstalled,
                  GetAppGlobals().profile->GetString(L"Tunestrand", L"UninstLyrOutPluginFile", L""));
    }
    plugins.UninstallPlugin(2, nullptr);
    plugins.ConfigurePlugin(-1, nullptr);
    EXPECT_EQ(1u, m_messages.size()) << "rows beyond the list do nothing";
    DestroyWindow(dialog.GetHwnd());

    HostCallback(HM_STOP, 0, 0);
    ASSERT_EQ(1, Start());
    EXPECT_FALSE(FileExists(uninstalled.c_str()));
    EXPECT_EQ(L"", GetAppGlobals().profile->GetString(L"Tunestrand", L"UninstLyrOutPluginFile", L"-"));
    EXPECT_EQ(3u, plugins.GetPluginCount());
}

// What a plug-in answers is its own: a table with empty slots is refused like a wrong version, and
// a description without an end gives a bounded row.
TEST_F(OutputPluginAppTest, IncompleteTablesAreRefusedAndEndlessDescriptionsCut) {
    InstallPlugin(m_folder, L"tsp_hollow.dll");
    InstallPlugin(m_folder, L"tsp_long.dll");
    ASSERT_EQ(1, Start());
    CLyricsOutPluginMgr& plugins = *GetAppGlobals().outPlugins;
    ASSERT_EQ(1u, plugins.GetPluginCount());
    EXPECT_EQ(m_folder / L"Plugins\\tsp_long.dll", plugins.GetPluginPath(0));
    EXPECT_EQ(
        (std::vector<std::wstring>{L"Init lyrics output plugin: " + (m_folder / L"Plugins\\tsp_hollow.dll") +
                                   L" FAILED!\r\nMaybe incorrect plugin version!"}),
        m_messages);

    CBaseWnd dialog;
    CWidgetListCtrl list;
    ASSERT_NO_FATAL_FAILURE(MakeList(dialog, list));
    plugins.FillPluginList(list);
    ASSERT_EQ(1, list.GetItemCount());
    std::wstring text;
    list.GetItemTextStr(0, 0, text);
    EXPECT_EQ(std::wstring(256, L'x') + L" (tsp_long.dll)", text);
    DestroyWindow(dialog.GetHwnd());
}

// A manager that goes without UnloadAll is one destroyed as the library unloads, under the loader lock:
// it calls no plug-in and frees no library there.
TEST_F(OutputPluginAppTest, DestructionLeavesThePluginsAlone) {
    ASSERT_EQ(1, Start());
    CreateDirectoryW((m_folder / L"Solo").c_str(), nullptr);
    const std::wstring path = m_folder / L"Solo\\tsp_solo.dll";
    ASSERT_TRUE(CopyFileW(TS_PLUGIN_PATH, path.c_str(), FALSE));
    {
        CLyricsOutPluginMgr plugins;
        plugins.SetPluginFolder(m_folder / L"Solo\\");
        plugins.LoadPlugins();
        ASSERT_EQ(1u, plugins.GetPluginCount());
    }
    EXPECT_EQ("init\n", ReadFileBytes(m_folder / L"Solo\\tsp_solo.log"));
    HMODULE module = GetModuleHandleW(path.c_str());
    ASSERT_NE(nullptr, module) << "still loaded";
    FreeLibrary(module);
}

} // namespace
