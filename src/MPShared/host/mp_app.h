#pragma once

// What displays, windows and services ask of the application. The application object implements it and
// registers itself for its lifetime; tests bring their own. Everything here runs on the user-interface
// thread.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CSkinFactory;
class CSkinWnd;
class ISkinCmdHandler;

class IMPApp {
public:
    IMPApp(const IMPApp&) = delete;
    IMPApp& operator=(const IMPApp&) = delete;

    // Null while no application lives.
    static IMPApp* Find() { return s_current; }

    // The factory's first skin window, or the placeholder main window; never null.
    virtual CSkinWnd* GetMainWnd() = 0;
    // The program's skin factory (the application's own factory type).
    virtual CSkinFactory* GetSkinFactory() = 0;
    // Owned by the main window; caption null gives "Tunestrand". Returns the pressed button.
    virtual int MsgBox(const wchar_t* text, UINT type, const wchar_t* caption = nullptr) = 0;
    // False when the user cancelled; asked before any change of the shown lyrics.
    virtual bool QuerySaveLyrics() = 0;
    virtual void NewLyrics() = 0;
    // A result code (0 success).
    virtual int OpenLyricsForSong(const std::wstring& songKey, const std::wstring& location) = 0;
    virtual bool IsRateInfoForCurrentSong() = 0;
    virtual std::wstring GetRateFileId() = 0;
    virtual void SetRateInfo(const std::wstring& songKey, const std::wstring& fileId) = 0;
    // "%s %d.%d.%d for %s"; "Undefined!" until start-up wrote it.
    virtual std::wstring GetVersionText() = 0;
    // Set when a song change hid all skin windows for want of lyrics.
    virtual bool IsHiddenForNoLyrics() = 0;
    virtual void SetHiddenForNoLyrics(bool hidden) = 0;
    virtual bool IsOwnSkinMode() = 0;
    // "ch_common" and "ch_floating_lyr"; null for any other name.
    virtual std::unique_ptr<ISkinCmdHandler> CreateCmdHandler(std::wstring_view name) = 0;
    // The floating lyrics window's top-level window, or null while it is closed.
    virtual CSkinWnd* GetFloatingWnd() = 0;
    virtual void ShowFloatingWnd(bool show) = 0;
    virtual void OnLanguageChanged() = 0;
    // Bit 0: the host player has skins of its own.
    virtual uint32_t GetHostFlags() const { return 0; }
    // Player-skin mode and the change of own skin (result codes, 0 success); the skin menus' commands.
    virtual int32_t EnterPlayerSkinMode(bool /*reloadColours*/) { return 1; }
    virtual void LeavePlayerSkinMode() {}
    virtual int32_t ChangeSkin(const wchar_t* /*skinName*/, bool /*reset*/) { return 1; }

protected:
    IMPApp() : m_hidden(s_current) { s_current = this; }
    virtual ~IMPApp() { s_current = m_hidden; }

private:
    static inline IMPApp* s_current = nullptr;
    IMPApp* m_hidden;
};
