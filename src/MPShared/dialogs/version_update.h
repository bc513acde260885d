#pragma once

// Evaluates the version file once its download has ended, on the user-interface thread: a newer version
// gets the new-version dialog, a manual check that finds none says so.

#include "base/win32/base_dialog.h"

#include <string>

struct DownloadTask;

// How the dialog opens an address; the shell's "open" verb unless a test gives its own.
using PageOpener = void (*)(HWND owner, const wchar_t* address);

class CVersionUpdate {
public:
    explicit CVersionUpdate(PageOpener opener = nullptr) : m_opener(opener) {}
    virtual ~CVersionUpdate() = default;
    // Kind 1 evaluates quietly, kind 3 also reports "up to date"; other kinds are ignored.
    virtual void OnDownloadEnd(const DownloadTask& task);

private:
    PageOpener m_opener;
};

// What is new, and a button to the download page. The page comes from the server's file: only an http
// or https address is opened, anything else gives way to the product's web site (web link 0).
class CVersionUpdateDlg : public CBaseDialog {
public:
    CVersionUpdateDlg(const wchar_t* features, std::wstring downloadPage, PageOpener opener = nullptr);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    // Not owned.
    const wchar_t* m_features;
    std::wstring m_downloadPage;
    CDlgMenu m_menu;
    PageOpener m_opener;
};
