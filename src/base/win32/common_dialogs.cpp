#include "base/win32/common_dialogs.h"

#include <cderr.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cwchar>
#include <memory>
#include <optional>

#include "base/app_env.h"
#include "base/file_filters.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/language.h"
#include "base/strings.h"
#include "base/win32/base_wnd.h"
#include "base/win32/com_owner.h"
#include "base/win32/widget_localization.h"

namespace {

HWND OwnerHwnd(CBaseWnd* owner) {
    return owner ? owner->GetHwnd() : nullptr;
}

const wchar_t* TextOrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

// Item lists that the shell allocated, given back to its allocator.
struct ItemListFree {
    IMalloc* shellMalloc;
    void operator()(ITEMIDLIST* list) const { shellMalloc->Free(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

// Under Wine the dialog finds the initial folder among its tree's items by comparing item lists byte
// for byte, last access time included, and reading a folder that was written since it was last read
// moves that time. Our lists and the tree's are made at different moments with readings in between, so
// the match could fail by chance: reading each folder on the path first keeps the times still.
void ReadFoldersOnPath(const std::wstring& path) {
    for (size_t end = path.find(L'\\'); end != std::wstring::npos; end = path.find(L'\\', end + 1))
        CTSFileFind().FindFirst(path.substr(0, end + 1).c_str());
    if (!path.empty())
        CTSFileFind().FindFirst(path.c_str());
}

} // namespace

void CFolderDialog::SetInitialFolder(const wchar_t* path) {
    m_initialFolder = path ? path : L"";
    // "C:\" keeps its backslash: without it the drive's current folder would be meant.
    if (m_initialFolder.size() > 1 && m_initialFolder.back() == L'\\' &&
        m_initialFolder[m_initialFolder.size() - 2] != L':')
        m_initialFolder.pop_back();
}

bool CFolderDialog::DoModal(CBaseWnd* owner) {
    IMalloc* rawMalloc = nullptr;
    if (FAILED(SHGetMalloc(&rawMalloc)) || !rawMalloc)
        return false;
    const CComOwner<IMalloc> shellMalloc(rawMalloc);
    const ItemListFree freeList{rawMalloc};
    IShellFolder* rawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&rawDesktop)) || !rawDesktop)
        return false;
    const CComOwner<IShellFolder> desktop(rawDesktop);
    const auto parse = [&](const std::wstring& path) {
        wchar_t name[MAX_PATH];
        StrCopyW(name, path.c_str());
        ITEMIDLIST* list = nullptr;
        if (FAILED(desktop.Get()->ParseDisplayName(OwnerHwnd(owner), nullptr, name, nullptr, &list, nullptr)))
            list = nullptr;
        return ItemList(list, freeList);
    };
    ReadFoldersOnPath(m_rootFolder);
    ReadFoldersOnPath(m_initialFolder);

    ItemList root(nullptr, freeList);
    if (!m_rootFolder.empty() && !(root = parse(m_rootFolder)))
        return false;
    // Wine compares the initial folder with the tree's items byte for byte, and the tree starts with
    // the very bytes of the root's list; a path parsed anew by the dialog would hold the times of the
    // folders above the root as they are by then, which other programs change.
    ItemList initial(nullptr, freeList);
    if (!m_initialFolder.empty())
        initial = parse(m_initialFolder);
    if (initial && root && ILIsParent(root.get(), initial.get(), FALSE))
        initial.reset(ILCombine(root.get(), ILFindChild(root.get(), initial.get())));

    BROWSEINFOW info = {};
    info.hwndOwner = OwnerHwnd(owner);
    info.pidlRoot = root.get();
    info.pszDisplayName = m_folder;
    const std::wstring title = m_title.empty() ? TranslateText(L"Select Folder") : m_title;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &CFolderDialog::BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(initial.get());
    const ItemList chosen(SHBrowseForFolderW(&info), freeList);
    return chosen && SHGetPathFromIDListW(chosen.get(), m_folder);
}

int CALLBACK CFolderDialog::BrowseCallback(HWND window, UINT message, LPARAM param, LPARAM data) {
    // data: the item list of the initial folder, or null.
    if (message == BFFM_INITIALIZED && data) {
        SendMessageW(window, BFFM_SETSELECTIONW, FALSE, data);
    } else if (message == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH];
        if (SHGetPathFromIDListW(reinterpret_cast<ITEMIDLIST*>(param), path))
            SendMessageW(window, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

CFileDialogFilters::CFileDialogFilters(const wchar_t* filters) {
    if (!filters)
        return;
    const wchar_t* end = filters;
    while (*end)
        end += std::wcslen(end) + 1;
    m_list.assign(filters, end + 1);
}

CFileOpenDlg::CFileOpenDlg(const wchar_t* title, const wchar_t* initialName, const wchar_t* filters,
                           int filterIndex, bool multiSelect)
    : m_title(title ? title : L""), m_filters(filters), m_fileName(multiSelect ? 10240 : MAX_PATH, L'\0'),
      m_multiSelect(multiSelect) {
    if (initialName)
        StrCopyW(m_fileName.data(), m_fileName.size(), initialName);
    m_ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    m_ofn.hInstance = GetModuleInstance();
    m_ofn.lpstrFilter = m_filters.Get();
    m_ofn.nFilterIndex = filterIndex;
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.lpstrTitle = TextOrNull(m_title);
    m_ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | (m_multiSelect ? OFN_ALLOWMULTISELECT : 0);
}

int CFileOpenDlg::DoModal(CBaseWnd* owner) {
    m_ofn.hwndOwner = OwnerHwnd(owner);
    if (GetOpenFileNameW(&m_ofn))
        return 1;
    if (CommDlgExtendedError() != FNERR_INVALIDFILENAME)
        return 2;
    m_fileName[0] = 0;
    return GetOpenFileNameW(&m_ofn) ? 1 : 2;
}

namespace {

// The file a save dialog's choice stands for.
std::wstring CompletedChoice(const OPENFILENAMEW& ofn) {
    return CompleteFileName(ofn.lpstrFile,
                            FindFilterExt(ofn.lpstrFilter, int(ofn.nFilterIndex)).value_or(L""));
}

// The file-name box of the dialog that holds the hook's child dialog.
HWND FileNameBox(HWND hookDialog) {
    const HWND dialog = GetParent(hookDialog);
    const HWND edit = GetDlgItem(dialog, edt1);
    return edit ? edit : GetDlgItem(dialog, cmb13);
}

// Whether the dialog may close with this choice: the completed name fits, and when it is not the name
// the dialog itself checked, replacing an existing file of that name is what the user wants.
bool AcceptChoice(HWND hookDialog, const OPENFILENAMEW& ofn) {
    const std::wstring complete = CompletedChoice(ofn);
    if (complete.size() >= ofn.nMaxFile)
        return false;
    if (complete == ofn.lpstrFile || GetFileAttributesW(complete.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    const wchar_t* const english = L"%s already exists.\nDo you want to replace it?";
    std::wstring format = TranslateText(english);
    if (!SameFormatSpecifiers(format, english))
        format = english;
    const CFmtStr question(format.c_str(), complete.c_str());
    const HWND dialog = GetParent(hookDialog);
    wchar_t caption[256] = {};
    GetWindowTextW(dialog, caption, 256);
    return MessageBoxW(dialog, question, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

} // namespace

CFileSaveDlg::CFileSaveDlg(const wchar_t* title, const wchar_t* initialName, const wchar_t* filters,
                           int filterIndex)
    : m_title(title ? title : L""), m_filters(filters) {
    if (initialName)
        StrCopyW(m_fileName, initialName);
    m_ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    m_ofn.hInstance = GetModuleInstance();
    m_ofn.lpstrFilter = m_filters.Get();
    m_ofn.nFilterIndex = filterIndex;
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrTitle = TextOrNull(m_title);
    m_ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT;
    m_ofn.lpfnHook = &CFileSaveDlg::HookProc;
}

int CFileSaveDlg::DoModal(CBaseWnd* owner) {
    m_ofn.hwndOwner = OwnerHwnd(owner);
    // A choice that the hook turned down has been written into the buffer already.
    wchar_t before[MAX_PATH];
    StrCopyW(before, m_fileName);
    if (!GetSaveFileNameW(&m_ofn)) {
        StrCopyW(m_fileName, before);
        return 2;
    }
    // The hook made sure that the completed name fits and may be written.
    StrCopyW(m_fileName, CompletedChoice(m_ofn).c_str());
    return 1;
}

std::wstring CFileSaveDlg::GetFilterExt() const {
    return FindFilterExt(m_ofn.lpstrFilter, int(m_ofn.nFilterIndex)).value_or(L"");
}

UINT_PTR CALLBACK CFileSaveDlg::HookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY)
        return 0;
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    const OPENFILENAMEW& ofn = *notify->lpOFN;
    if (notify->hdr.code == CDN_TYPECHANGE) {
        const HWND box = FileNameBox(dialog);
        wchar_t name[MAX_PATH] = {};
        GetWindowTextW(box, name, MAX_PATH);
        if (const std::optional<std::wstring> renamed =
                RenameForFilter(name, ofn.lpstrFilter, int(ofn.nFilterIndex)))
            SetWindowTextW(box, renamed->c_str());
    } else if (notify->hdr.code == CDN_FILEOK) {
        // Non-zero keeps the dialog open.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, AcceptChoice(dialog, ofn) ? 0 : 1);
    }
    return 1;
}

namespace {

// Shared by all colour dialogs for the library's life.
COLORREF g_customColors[16];

} // namespace

int CDlgChooseColor::DoModal(CBaseWnd* owner, ColorAlpha start) {
    m_color = start;
    CHOOSECOLORW choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = OwnerHwnd(owner);
    choose.rgbResult = start.color;
    choose.lpCustColors = g_customColors;
    choose.Flags = CC_RGBINIT;
    if (!ChooseColorW(&choose))
        return 2;
    m_color.color = choose.rgbResult;
    return 1;
}

std::span<const COLORREF, 16> CDlgChooseColor::CustomColors() {
    return std::span<const COLORREF, 16>(g_customColors);
}
