#pragma once

// An application that answers every question plainly, for tests of code that asks IMPApp::Find();
// a test overrides what its case looks at.

#include "MPShared/host/mp_app.h"
#include "MPShared/host/skin_cmd_handler.h"

#include <memory>
#include <string>

class CStubApp : public IMPApp {
public:
    CSkinWnd* GetMainWnd() override { return nullptr; }
    CSkinFactory* GetSkinFactory() override { return nullptr; }
    int MsgBox(const wchar_t*, UINT, const wchar_t*) override { return IDOK; }
    bool QuerySaveLyrics() override { return true; }
    void NewLyrics() override {}
    int OpenLyricsForSong(const std::wstring&, const std::wstring&) override { return 0; }
    bool IsRateInfoForCurrentSong() override { return false; }
    std::wstring GetRateFileId() override { return {}; }
    void SetRateInfo(const std::wstring&, const std::wstring&) override {}
    std::wstring GetVersionText() override { return L"Tunestrand 1.0.0 for Test Player"; }
    bool IsHiddenForNoLyrics() override { return false; }
    void SetHiddenForNoLyrics(bool) override {}
    bool IsOwnSkinMode() override { return true; }
    std::unique_ptr<ISkinCmdHandler> CreateCmdHandler(std::wstring_view) override { return nullptr; }
    CSkinWnd* GetFloatingWnd() override { return nullptr; }
    void ShowFloatingWnd(bool) override {}
    void OnLanguageChanged() override {}
};
