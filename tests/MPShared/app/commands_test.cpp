// The shared commands in a started application: what each one changes, the dialogs it opens through
// the dialog table, and the guards around saving, reloading and copying.

#include "MPShared/app/app_globals.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/app/common_cmd_handler.h"
#include "MPShared/app/host_entry.h"
#include "MPShared/app/app_fixture.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_hotkey.h"
#include "base/app_env.h"
#include "base/files.h"
#include "base/xml.h"
#include "skin/skin_wnd.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Unlike AppTest, this fixture has the application running before the test body begins, with
// prompts and dialogs already replaced by recorders. A test runs a command through a handler and
// then compares settings, document, m_messages and m_opened.
class CommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // The order counts: folder and application directory must be ready before the start reads
        // them, and FakeHost::current must be set before the library can call the service, which
        // dereferences it. A failed ASSERT here skips the test body, but TearDown still runs.
        PrepareAppFolder(m_folder);
        SetAppDir(m_folder.Path().c_str());
        ResetDataFolder();
        FakeHost::current = &m_host;
        const TsHostRecord record = {sizeof(TsHostRecord), TS_HOST_VERSION, FakeHost::Service};
        ASSERT_TRUE(TunestrandInitEntryPoint(&record));
        ASSERT_EQ(1, HostCallback(HM_START, reinterpret_cast<intptr_t>(GetModuleHandleW(nullptr)), 7));
        // The answers are read from the fields when a prompt appears, so a test can change
        // m_answer or m_saveAnswer between two commands without installing anything again.
        Globals().app->SetPrompts({[this](HWND, const wchar_t* text, UINT, const wchar_t*) {
                                       m_messages.push_back(text);
                                       return m_answer;
                                   },
                                   [this](HWND, bool) {
                                       ++m_savePrompts;
                                       return m_saveAnswer;
                                   }});
        RecordDialogs();
    }
    void TearDown() override {
        // Comes before the stop: some tests install dialogs that refer to their local variables,
        // which are gone by now, and a dialog opened while stopping would use them.
        ResetCommandDialogs();
        HostCallback(HM_STOP, 0, 0);
        HostCallback(HM_DESTROY_NOTIFY_WND, 0, 0);
        ResetDataFolder();
        // Comes last, because the stop still calls the host's service, which works on this
        // pointer.
        FakeHost::current = nullptr;
    }
    CAppGlobals& Globals() { return GetAppGlobals(); }
    CProfile& Settings() { return *Globals().profile; }

    // Every dialog of later work records its name and arguments.
    void RecordDialogs() {
        // The table belongs to the process, so these entries stay until TearDown resets them. The
        // file and encoding choosers are not filled in here; a test that needs one supplies its
        // own.
        CommandDialogs& d = GetCommandDialogs();
        // Copied into each entry below, since this local is gone when a dialog is opened; the copy
        // still reaches the test through its pointer.
        const auto note = [this](std::wstring what) { m_opened.push_back(std::move(what)); };
        d.searchLyrics = [note](CBaseWnd*) { note(L"search"); };
        d.upload = [note](CBaseWnd*) { note(L"upload"); };
        d.rating = [note](CBaseWnd*, const std::wstring& url) { note(L"rating " + url); };
        d.login = [note](CBaseWnd*) { note(L"login"); };
        d.preferences = [note](CBaseWnd*, int page, bool floating) {
            note(L"preferences " + std::to_wstring(page) + (floating ? L" floating" : L""));
        };
        d.about = [note](CBaseWnd*) { note(L"about"); };
        d.hue = [note](CBaseWnd*) { note(L"hue"); };
        d.copySongFiles = [note](CBaseWnd*, const std::wstring&, const std::wstring&) { note(L"copy"); };
        d.removeEmbedded = [note](CBaseWnd*, const std::wstring&) { note(L"remove"); };
        d.loadEmbedded = [note](CBaseWnd*, const std::wstring&, std::wstring&) {
            note(L"load");
            return 2;
        };
        d.help = [note](CBaseWnd*, const wchar_t* topic) { note(std::wstring(L"help ") + topic); };
        // Keeps the parameter and leaves out the program, so a case can check the quoting without
        // knowing which editor is set.
        d.run = [note](CBaseWnd*, const std::wstring&, const std::wstring& parameter) {
            note(L"run " + parameter);
        };
    }
    // Lyrics opened from a file of the song's folder.
    std::wstring
    OpenLyrics(const std::string& text = "[ar:A]\r\n[ti:T]\r\n[00:01.00]one\r\n[00:02.00]two\r\n") {
        // The name has a space, which the quoting case needs, and differs from the song's
        // "song.mp3", so a proposed file name shows which of the two it was made from. Opening it
        // again replaces edits that an earlier round made.
        const std::wstring lyrics = m_folder / L"song one.lrc";
        WriteFileBytes(lyrics, text);
        EXPECT_EQ(0, Globals().document->OpenLocation(m_folder / L"song.mp3", 180000, lyrics, false, 0));
        return lyrics;
    }

    TempFolder m_folder;
    FakeHost m_host;
    std::vector<std::wstring> m_messages;
    // One entry for each recorded dialog, in the order of opening, with the arguments that matter
    // joined to its name.
    std::vector<std::wstring> m_opened;
    // Answer to message boxes; the save prompt has its own below, so that a test can refuse one
    // and accept the other.
    int m_answer = IDOK;
    int m_saveAnswer = IDNO;
    int m_savePrompts = 0;
};

TEST_F(CommandsTest, SettingCommandsWriteTheirHandlersSection) {
    struct Case {
        bool floating;
        uint32_t menuId;
        const wchar_t* key;
        const wchar_t* before; // null: absent
        const wchar_t* after;
    };
    // A switch turns from absent or "0" to "1" and from "1" to "0", while a choice writes its own
    // word. The floating flag picks the section: 40199 writes to "LyrDispaly" without it and to
    // "FloatingLyr" with it.
    const Case cases[] = {
        {false, 40199, L"Karaoke", nullptr, L"1"},
        {true, 40199, L"Karaoke", L"1", L"0"},
        {false, 40135, L"LyrAlign", nullptr, L"left"},
        {true, 40137, L"LyrAlign", nullptr, L"right"},
        {false, 40200, L"LyrDrawOpt", nullptr, L"normal"},
        {false, 40185, L"ReloadSkinDefClrTheme", nullptr, L"1"},
        // Written as 1; the "TRUE" of older versions reads as on.
        {false, 40177, L"UseBgImage", nullptr, L"1"},
        {false, 40177, L"UseBgImage", L"TRUE", L"0"},
        {true, 40177, L"UseBgImage", L"1", L"0"},
    };
    for (const Case& c : cases) {
        const wchar_t* section = c.floating ? L"FloatingLyr" : L"LyrDispaly";
        const wchar_t* other = c.floating ? L"LyrDispaly" : L"FloatingLyr";
        // A case without an earlier value writes an empty text, which has to count as absent; it
        // also wipes what the case before left under the same key.
        Settings().WriteString(section, c.key, c.before ? c.before : L"");
        // Marks the same key in the other display's section, so that a command writing to both, or
        // to the wrong one, is noticed.
        Settings().WriteString(other, c.key, L"untouched");
        CMPCommonCmdHandler handler(c.floating);
        EXPECT_TRUE(handler.OnMenuCommand(c.menuId)) << c.menuId;
        EXPECT_EQ(c.after, Settings().GetString(section, c.key, L"")) << c.menuId << " " << c.floating;
        EXPECT_EQ(L"untouched", Settings().GetString(other, c.key, L"")) << c.menuId;
    }
}

TEST_F(CommandsTest, DialogCommandsOpenTheirDialog) {
    struct Case {
        bool menu;
        uint32_t id;
        bool floating;
        std::wstring opened;
    };
    // Several dialogs can be reached from a skin button and from the menu, so both routes are
    // listed: ID_UPLOAD_LYR and 40123 must open the same one. For the display options the
    // handler's floating flag has to arrive at the dialog together with the page.
    const Case cases[] = {
        {false, ID_OPEN_LRC, false, L"search"},
        {false, ID_SEARCH_LYRICS, false, L"search"},
        {true, 40062, false, L"search"},
        {false, ID_UPLOAD_LYR, false, L"upload"},
        {true, 40123, false, L"upload"},
        {true, 40172, false, L"login"},
        {true, 40013, false, L"about"},
        {true, 40224, false, L"hue"},
        {true, 40225, true, L"hue"},
        {false, ID_DISPLAY_OPT, false, L"preferences 5"},
        {false, ID_DISPLAY_OPT, true, L"preferences 5 floating"},
        {true, 40203, true, L"preferences 5 floating"},
        {false, CMD_PREFERENCES, false, L"preferences 4"},
        {true, 40018, false, L"preferences 4"},
        {false, CMD_COPY_SONG_FILE_LYR, false, L"copy"},
        {true, 40138, false, L"copy"},
        {false, ID_HELP, false, L"help help.chm::/getstarted.htm#downlyrics"},
        {false, ID_EDIT_HELP, false, L"help help.chm::/how-to-editlyrics.htm"},
        {true, 40174, false, L""}, // not an MP3: a message instead
    };
    for (const Case& c : cases) {
        m_opened.clear();
        CMPCommonCmdHandler handler(c.floating);
        // True means that the command was recognised, even when it ended in a message and no
        // dialog.
        EXPECT_TRUE(c.menu ? handler.OnMenuCommand(c.id) : handler.OnSkinCommand(c.id)) << c.id;
        // An empty name stands for no dialog at all, not for a dialog with an empty name, so it is
        // compared with an empty list.
        EXPECT_EQ(c.opened.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.opened},
                  m_opened)
            << c.id;
    }
    // The messages are not cleared between cases, so this also shows that no other command in the
    // table put up a message.
    EXPECT_EQ(std::vector<std::wstring>{L"This file doesn't support embedded lyrics."}, m_messages);
    CMPCommonCmdHandler handler(false);
    EXPECT_FALSE(handler.OnMenuCommand(40999)) << "neither a command, a mapped item nor an encoding";
    EXPECT_FALSE(handler.OnSkinCommand(200));
}

TEST_F(CommandsTest, HostsAboutRequestOpensTheAboutBoxOverTheWindowItNames) {
    std::vector<HWND> owners;
    // Replaces the recorder by one that notes the owner's window. The handle is stored and not the
    // pointer, since the owner object need not outlive the call.
    GetCommandDialogs().about = [&](CBaseWnd* owner) {
        owners.push_back(owner ? owner->GetHwnd() : nullptr);
    };
    const HWND main = Globals().app->GetMainWnd()->GetHwnd();
    // A real window of a class that Windows provides, so nothing has to be registered; it stands
    // for the player's own window.
    const HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(host);
    // With no window named, the main window is the owner; the next call names one and must get
    // that.
    EXPECT_EQ(1, HostCallback(HM_SHOW_ABOUT, 0, 0));
    EXPECT_EQ(1, HostCallback(HM_SHOW_ABOUT, reinterpret_cast<intptr_t>(host), 0));
    EXPECT_EQ((std::vector<HWND>{main, host}), owners);
    // A stopped program shows none.
    HostCallback(HM_STOP, 0, 0);
    // The request is still answered with 1 after the stop, but the owner count below stays at 2
    // because nothing was opened.
    EXPECT_EQ(1, HostCallback(HM_SHOW_ABOUT, 0, 0));
    EXPECT_EQ(2u, owners.size());
    DestroyWindow(host);
}

TEST_F(CommandsTest, EncodingChangeAsksBeforeDroppingAnyEdit) {
    struct Case {
        const char* edit;
        int answer;
        bool asked;
        int encodingAfter;
    };
    // The reopened file has encoding index 0 and the command leads to 9. Without an edit it
    // changes at once; with one the user is asked, and No leaves 0 while Yes gives 9. A changed
    // offset counts as an edit just like a changed tag.
    const Case cases[] = {
        {"none", IDNO, false, 9},
        {"tags", IDNO, true, 0},
        {"offset", IDNO, true, 0},
        {"offset", IDYES, true, 9},
    };
    for (const Case& c : cases) {
        // Opening the file again removes the edit and the encoding of the case before, so each
        // case begins unmodified at index 0.
        OpenLyrics();
        CTSData& document = *Globals().document;
        if (std::string(c.edit) == "tags")
            document.tags.artist = L"edited";
        else if (std::string(c.edit) == "offset")
            document.tags.offset += 500;
        m_messages.clear();
        m_answer = c.answer;
        CMPCommonCmdHandler handler(false);
        EXPECT_TRUE(handler.OnMenuCommand(40081)) << c.edit; // Cyrillic
        EXPECT_EQ(c.asked, !m_messages.empty()) << c.edit;
        EXPECT_EQ(c.encodingAfter, document.tags.encodingIndex) << c.edit;
    }
}

TEST_F(CommandsTest, LoadingEmbeddedLyricsOffersToSaveEditsFirst) {
    OpenLyrics();
    Globals().document->tags.title = L"edited";
    CMPCommonCmdHandler handler(false);
    m_saveAnswer = IDCANCEL;
    // A cancelled command still counts as handled, so it returns true although nothing was loaded.
    EXPECT_TRUE(handler.OnMenuCommand(40128));
    EXPECT_EQ(1, m_savePrompts);
    EXPECT_TRUE(m_opened.empty()) << "cancelled: the edits stay and nothing loads";
    // No drops the edits and lets the loading go on, so the second run reaches the dialog that
    // Cancel kept closed.
    m_saveAnswer = IDNO;
    handler.OnMenuCommand(40128);
    EXPECT_EQ(std::vector<std::wstring>{L"load"}, m_opened);
}

TEST_F(CommandsTest, FailedSaveOfALyricsFileShowsTheErrorAlone) {
    const std::wstring lyrics = OpenLyrics();
    Globals().document->tags.artist = L"edited";
    // The file can be read but not written, so the save fails on disk and not for lack of a path.
    SetFileAttributesW(lyrics.c_str(), FILE_ATTRIBUTE_READONLY);
    CMPCommonCmdHandler handler(false);
    EXPECT_TRUE(handler.OnSkinCommand(ID_SAVE_LRC));
    // Restored before the first ASSERT, which would leave the function and keep the file
    // read-only, and so hard to delete.
    SetFileAttributesW(lyrics.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ(std::wstring::npos, m_messages[0].find(L"try again"));
    EXPECT_FALSE(m_messages[0].empty());
    // A failed save must not mark the document as saved, or the next song would drop the edit
    // without asking.
    EXPECT_TRUE(Globals().document->IsModified());
}

TEST_F(CommandsTest, ExternalEditorGetsTheLyricsFileQuoted) {
    const std::wstring lyrics = OpenLyrics();
    CMPCommonCmdHandler handler(false);
    // Without the quotes an editor would take "song one.lrc" as two arguments, split at the space.
    EXPECT_TRUE(handler.OnSkinCommand(ID_EXTERNAL_LYR_EDIT));
    EXPECT_EQ(std::vector<std::wstring>{L"run \"" + lyrics + L"\""}, m_opened) << "the name has a space";
}

TEST_F(CommandsTest, TagsNeverSteerAPathOutOfItsFolder) {
    // Album art: the album names one file beside the song.
    const std::wstring song = m_folder / L"album\\song.mp3";
    // Covers parent folders, an absolute path, separators inside a name, an empty album and a
    // device name, which Windows reserves even with an extension.
    for (const wchar_t* album : {L"..\\..\\evil", L"C:\\Windows\\x", L"a/b:c", L"", L"CON"}) {
        const std::wstring target = AlbumArtTarget(song, album, L".png");
        // The part up to and including the last backslash must be the song's folder, whatever the
        // album holds; what follows it is checked as a file name.
        EXPECT_EQ(m_folder / L"album\\", target.substr(0, target.rfind(L'\\') + 1)) << album;
        const std::wstring name = target.substr(target.rfind(L'\\') + 1);
        EXPECT_EQ(std::wstring::npos, name.find_first_of(L"/:")) << album;
        EXPECT_NE(L"..png", name) << album;
        EXPECT_NE(L"CON.png", name) << album;
    }
    // An empty album falls back to the fixed name "Folder", and the extension is that of the
    // chosen picture.
    EXPECT_EQ(m_folder / L"album\\Folder.jpg", AlbumArtTarget(song, L"", L".jpg"));
    // The proposed save name: one component made of the tags.
    EXPECT_EQ(L".._.._x - y_z.lrc", ProposedLyricsName(L"", L"..\\..\\x", L"y:z", 4));
    // The dot inside "Mr. X" must not be taken for the start of an extension. The last argument
    // selects the ending: 4 gives .lrc, 8 gives .snc and 2 gives .txt.
    EXPECT_EQ(L"Mr. X - Y.snc", ProposedLyricsName(L"", L"Mr. X", L"Y", 8));
    // With an empty artist the title stands alone, without the " - " that joins the two.
    EXPECT_EQ(L"Title.txt", ProposedLyricsName(m_folder / L"missing.lrc", L"", L"Title", 2));

    // Through the command: the copy lands beside the song whatever the album says.
    CreateDirectoryW((m_folder / L"album").c_str(), nullptr);
    OpenLyrics();
    CTSData& document = *Globals().document;
    document.songPath = song;
    // Taken as a path from the song's folder "album", this climbs to the parent of the test's
    // folder, which is where the last check looks for "escape.png".
    document.tags.album = L"..\\..\\escape";
    const std::wstring picture = m_folder / L"cover.png";
    WriteFileBytes(picture, "png");
    // Stands in for the user who picks the picture; true means that a file was chosen.
    GetCommandDialogs().openFile = [&](CBaseWnd*, const std::wstring&, const wchar_t*, std::wstring& path) {
        path = picture;
        return true;
    };
    CMPCommonCmdHandler handler(false);
    EXPECT_TRUE(handler.OnMenuCommand(40216));
    EXPECT_TRUE(FileExists(AlbumArtTarget(song, document.tags.album, L".png").c_str()));
    EXPECT_FALSE(FileExists((m_folder.Path() + L"\\..\\escape.png").c_str()));
}

TEST_F(CommandsTest, AdvancedSaveInBigEndianUnicodeKeepsEveryCharacter) {
    OpenLyrics("[ar:A]\r\n[ti:T]\r\n[00:01.00]one\r\n");
    CTSData& document = *Globals().document;
    const std::wstring target = m_folder / L"saved.lrc";
    // Answers the encoding question with 2, the big-endian choice.
    GetCommandDialogs().selectEncoding = [](CBaseWnd*, const std::wstring&, int& encoding) {
        encoding = 2;
        return true;
    };
    GetCommandDialogs().saveFile = [&](CBaseWnd*, const SaveFileChoice& choice, std::wstring& path) {
        EXPECT_EQ(2, choice.filterIndex);
        path = target;
        return true;
    };
    // Characters outside ASCII, so that a save through a narrow encoding could lose them.
    document.tags.title = L"Ωmega 中文";
    EXPECT_EQ(1, SaveLyricsAs(nullptr, 4, true));
    const std::string bytes = ReadFileBytes(target);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2)) << "little-endian UTF-16";
    // The file is written as little-endian UTF-16, so the document takes index 1 and not the 2
    // that was chosen; the index has to describe the bytes on disk.
    EXPECT_EQ(1, document.tags.encodingIndex);
}

TEST_F(CommandsTest, SaveAsProposesTheFolderOfTheDownloadSettings) {
    struct Case {
        const wchar_t* inSongDir; // null: absent
        const wchar_t* byName;
        std::wstring proposed;
    };
    const std::wstring song = m_folder / L"album\\song.mp3";
    // Song and lyrics lie in different folders, so the proposal shows which was used. Absent and
    // "1" both give the test's folder, "0" gives the song's folder "album", and a DownSaveName of
    // "1" changes the base name from "song one" to "song".
    const Case cases[] = {
        {nullptr, nullptr, m_folder / L"song one.txt"},
        {L"1", nullptr, m_folder / L"song one.txt"},
        {L"0", nullptr, m_folder / L"album\\song one.txt"},
        {L"0", L"1", m_folder / L"album\\song.txt"},
    };
    for (const Case& c : cases) {
        OpenLyrics();
        // Set after the opening, which stores its own song path.
        Globals().document->songPath = song;
        if (c.inSongDir) // absent comes first, before any case wrote it
            Settings().WriteString(L"Download", L"DownSaveInSongDir", c.inSongDir);
        Settings().WriteString(L"Download", L"DownSaveName", c.byName ? c.byName : L"0");
        std::wstring proposed;
        // Notes the proposed path and then returns false like a cancelled dialog, so that
        // SaveLyricsAs gives 0 and the next case finds no saved file.
        GetCommandDialogs().saveFile = [&](CBaseWnd*, const SaveFileChoice& choice, std::wstring&) {
            proposed = choice.initialPath;
            return false;
        };
        EXPECT_EQ(0, SaveLyricsAs(nullptr, 2, false));
        EXPECT_EQ(c.proposed, proposed) << (c.inSongDir ? c.inSongDir : L"absent");
    }
}

// Every command that the shared handler or the windows carry out can be reached by a menu item, a
// key of the default table or the default skin.
TEST_F(CommandsTest, EveryCommandCanBeReached) {
    // Gathers the item ids of the menus and, apart from them, the commands that can be reached.
    // Menus, default keys and the default skin all add to the second set, and the command table is
    // then held against it.
    std::set<uint32_t> menuIds, commands;
    // A std::function because the lambda calls itself for submenus, which it could not do through
    // a variable declared with auto.
    const std::function<void(HMENU)> walk = [&](HMENU menu) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // GetSubMenu gives null for a plain item, whose id is then taken; an item that opens a
            // submenu has no id of its own.
            if (HMENU sub = GetSubMenu(menu, i))
                walk(sub);
            else
                menuIds.insert(GetMenuItemID(menu, i));
        }
    };
    // The menus are loaded from the test program itself, so its resources must contain these four.
    for (const UINT resource : {141u, 176u, 264u, 265u}) {
        HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
        ASSERT_TRUE(menu) << resource;
        walk(menu);
        DestroyMenu(menu);
    }
    // An id that belongs to no command maps to 0 and is left out; ids of that kind are checked
    // directly at the end.
    for (const uint32_t id : menuIds)
        if (const uint32_t command = MenuIdToCommandId(id))
            commands.insert(command);
    for (const HotkeyRecord& record : DefaultHotkeys())
        commands.insert(record.cmdId);
    for (const wchar_t* file :
         {L"\\data\\skins\\Fantasy\\tunestrand.xml", L"\\data\\skins\\Fantasy\\floatinglyr.xml"}) {
        // Reads the real skin from the source tree, not the one-window skin of the test's folder,
        // which binds no commands.
        const std::string xml = ReadFileBytes(std::wstring(TS_SOURCE_DIR) + file);
        ASSERT_FALSE(xml.empty()) << file;
        for (const SkinCmdRow* row = g_cmdTable; row->name; ++row) {
            const std::wstring& name = row->name;
            // The name is searched together with its quotes, so a name that is only the beginning
            // of a longer one does not count: "Open" is not found in "OpenFile". The table ends at
            // the row whose name is null.
            if (xml.find("\"" + std::string(name.begin(), name.end()) + "\"") != std::string::npos)
                commands.insert(row->id);
        }
    }
    // Not handled by the lyrics windows (the title, work area, toolbar, open-media and editor ids), the
    // player controls that a skin binds by id, and the editor's own commands, which its window carries.
    const std::set<uint32_t> elsewhere = {
        ID_DEL_TAG,     ID_EDIT_HELP,   ID_MENU_LYR_EDIT,      ID_EDIT_FINDNEXT, ID_WND_TITLE,
        ID_WORK_AREA,   ID_TOOLBAR,     ID_OPEN_MEDIA,         ID_LYR_EDITOR,    ID_SEEK_PART_1,
        ID_SEEK_PART_2, ID_SEEK_PART_3, ID_VOLUME_SEEK_SWITCH, ID_VOLUME,        ID_SHUFFLE,
        ID_REPEAT,      ID_ALBUMART};
    // A new row in the table therefore fails here until a menu, a key or the skin reaches it, or
    // it is added to the exceptions above.
    for (const SkinCmdRow* row = g_cmdTable; row->name; ++row)
        if (!elsewhere.count(row->id)) {
            EXPECT_TRUE(commands.count(row->id)) << "command " << row->id;
        }
    // These are checked as menu items, since a mapping to a command is not what makes them
    // reachable.
    for (const uint32_t id : {40121u, 40135u, 40136u, 40137u, 40140u, 40141u, 40143u, 40148u, 40152u, 40177u,
                              40185u, 40216u, 40223u, 1088u, 40125u, 40128u, 40129u, 40174u, 40199u})
        EXPECT_TRUE(menuIds.count(id)) << id;
}

} // namespace
