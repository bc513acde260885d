#pragma once

// Every dialog that the lyrics windows' commands open, each one replaceable function in this one
// table. Tests give their own; the built-in functions run the system's and the program's dialogs.

#include "base/color_alpha.h"
#include "lyrics/lyrics_tags.h"

#include <functional>
#include <string>

class CBaseWnd;

struct SaveFileChoice {
    std::wstring title;
    std::wstring initialPath;
    const wchar_t* filters = nullptr; // pairs, NUL-separated (base/file_filters.h)
    int filterIndex = 1;
};

struct CommandDialogs {
    std::function<void(CBaseWnd* owner)> searchLyrics;
    std::function<void(CBaseWnd* owner)> upload;
    std::function<void(CBaseWnd* owner, const std::wstring& rateUrl)> rating;
    std::function<void(CBaseWnd* owner)> login;
    // The connection settings' "Test Connection", once they are saved.
    std::function<void(CBaseWnd* owner)> connectionTest;
    std::function<void(CBaseWnd* owner, int pageId, bool floating)> preferences;
    std::function<void(CBaseWnd* owner)> about;
    std::function<void(CBaseWnd* owner)> hue;
    // True on OK, with the tags as the user left them.
    std::function<bool(CBaseWnd* owner, LyricsTags& tags)> lyricsInfo;
    std::function<void(CBaseWnd* owner, const std::wstring& song, const std::wstring& lyrics)> copySongFiles;
    // 1 with a chosen location inside the song file.
    std::function<int(CBaseWnd* owner, const std::wstring& song, std::wstring& location)> loadEmbedded;
    std::function<void(CBaseWnd* owner, const std::wstring& song, int encodingIndex)> saveEmbedded;
    std::function<void(CBaseWnd* owner, const std::wstring& song)> removeEmbedded;
    std::function<void(CBaseWnd* owner, const wchar_t* topic)> help;

    // Dialogs that stand. True on OK.
    std::function<bool(CBaseWnd* owner, const std::wstring& text, int& encoding)> selectEncoding;
    std::function<bool(CBaseWnd* owner, const std::wstring& initial, std::wstring& folder)> chooseFolder;
    std::function<bool(CBaseWnd* owner, const SaveFileChoice& choice, std::wstring& path)> saveFile;
    std::function<bool(CBaseWnd* owner, const std::wstring& title, const wchar_t* filters,
                       std::wstring& path)>
        openFile;
    std::function<bool(CBaseWnd* owner, ColorAlpha& colour)> chooseColor;
    // Starts a program with its command-line parameter (the shell's "open").
    std::function<void(CBaseWnd* owner, const std::wstring& program, const std::wstring& parameter)> run;
};

// The table in use; ResetCommandDialogs brings back the built-in functions.
CommandDialogs& GetCommandDialogs();
void ResetCommandDialogs();
