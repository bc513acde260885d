#pragma once

// Thin wrappers of the system's folder, open, save and colour dialogs. Each is constructed with its
// texts, run with DoModal over an owner window (or none) and asked for the result afterwards. A
// cancelled dialog leaves the results as they were before the call.

#include <windows.h>

#include <commdlg.h>

#include <span>
#include <string>
#include <vector>

#include "base/color_alpha.h"

class CBaseWnd;

// The system's folder browser. Needs COM on the thread.
class CFolderDialog {
public:
    virtual ~CFolderDialog() = default;

    // Selected when the dialog opens; one trailing backslash is dropped.
    void SetInitialFolder(const wchar_t* path);
    // Shown above the folder tree; "Select Folder" when none is set.
    void SetTitle(const wchar_t* text) { m_title = text ? text : L""; }
    // The tree starts at this folder; empty: the desktop.
    void SetRootFolder(const wchar_t* path) { m_rootFolder = path ? path : L""; }

    // True when a file-system folder was chosen. A root that cannot be parsed shows nothing and
    // gives false.
    bool DoModal(CBaseWnd* owner);
    // The folder chosen (after a cancel it may hold the display name of the last selection).
    const wchar_t* GetFolderPath() const { return m_folder; }

private:
    static int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM param, LPARAM data);

    std::wstring m_initialFolder;
    std::wstring m_rootFolder;
    std::wstring m_title;
    wchar_t m_folder[MAX_PATH] = {};
};

// A filter list as the dialogs take it: pairs of description and pattern, each NUL-terminated, ended
// by an empty string (see base/file_filters.h).
class CFileDialogFilters {
public:
    explicit CFileDialogFilters(const wchar_t* filters);
    // Null when no list was given.
    const wchar_t* Get() const { return m_list.empty() ? nullptr : m_list.data(); }

private:
    std::vector<wchar_t> m_list;
};

class CFileOpenDlg {
public:
    // filterIndex counts from 1. multiSelect lets the user choose several files in one folder.
    CFileOpenDlg(const wchar_t* title, const wchar_t* initialName, const wchar_t* filters, int filterIndex,
                 bool multiSelect);
    virtual ~CFileOpenDlg() = default;
    CFileOpenDlg(const CFileOpenDlg&) = delete;
    CFileOpenDlg& operator=(const CFileOpenDlg&) = delete;

    // 1 when a file was chosen, 2 otherwise. An initial name that the system rejects is dropped and the
    // dialog opened once more.
    int DoModal(CBaseWnd* owner);
    // The path chosen; with multi-select the folder and then the names, each NUL-terminated, ended by
    // an empty string (a single file comes as its full path).
    const wchar_t* GetFileName() const { return m_fileName.data(); }

private:
    std::wstring m_title;
    CFileDialogFilters m_filters;
    OPENFILENAMEW m_ofn = {};
    std::vector<wchar_t> m_fileName;
    bool m_multiSelect;
};

// The save dialog follows the file type: picking another filter gives the name in the file-name box
// that filter's extension. The name returned is the one the file will have: the chosen filter's
// extension is appended when it is missing, and an existing file of that name is replaced only when
// the user agrees.
class CFileSaveDlg {
public:
    CFileSaveDlg(const wchar_t* title, const wchar_t* initialName, const wchar_t* filters, int filterIndex);
    virtual ~CFileSaveDlg() = default;
    CFileSaveDlg(const CFileSaveDlg&) = delete;
    CFileSaveDlg& operator=(const CFileSaveDlg&) = delete;

    // 1 when a name was chosen, 2 otherwise.
    int DoModal(CBaseWnd* owner);
    const wchar_t* GetFileName() const { return m_fileName; }
    // The extension of the filter chosen last ("" when it names none), such as ".lrc".
    std::wstring GetFilterExt() const;

    static UINT_PTR CALLBACK HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::wstring m_title;
    CFileDialogFilters m_filters;
    OPENFILENAMEW m_ofn = {};
    wchar_t m_fileName[MAX_PATH] = {};
};

class CDlgChooseColor {
public:
    virtual ~CDlgChooseColor() = default;

    // The colour becomes the starting colour; 1 when a colour was chosen (it keeps the starting
    // alpha), 2 when cancelled.
    int DoModal(CBaseWnd* owner, ColorAlpha start);
    ColorAlpha GetColor() const { return m_color; }

    // The custom colours, shared by every colour dialog until the library is unloaded; not saved.
    static std::span<const COLORREF, 16> CustomColors();

private:
    ColorAlpha m_color{0xFFFFFF, 255};
};
