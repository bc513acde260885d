#pragma once

// Uploads lyrics files of a folder to the lyrics server: the list shows what became of earlier uploads,
// the fields what is sent for the selected file. Each file's exchange runs behind the waiting dialog;
// when the server already has the lyrics, a second dialog lists what it holds.

#include "MPShared/online/lrc_upload_db.h"
#include "MPShared/online/server_messages.h"
#include "base/win32/base_dialog.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/wnd_helper.h"
#include "base/win32/work_obj.h"

#include <string>
#include <vector>

// Writes the tags into the file, asks the server whether it has the lyrics, then sends the file, on the
// shared client session. Cancelling ends a stalled exchange at once.
class CUploadWorkObj : public CWorkObjBase {
public:
    CUploadWorkObj();
    ~CUploadWorkObj() override { Join(); }

    int DoWork() override;

    std::wstring artist;
    std::wstring title;
    std::wstring path;
    std::wstring album;
    std::wstring comment;
    std::wstring encodingName;
    // The encoding tag is written only when the user chose the encoding.
    bool encodingChosen = false;
    int result = 0;
    // What the server holds when it already has the lyrics (1042).
    std::vector<TSFileInfo> serverFiles;

private:
    void WriteTags() const;
};

class CLrcUploadExistDlg : public CBaseDialog {
public:
    explicit CLrcUploadExistDlg(const std::vector<TSFileInfo>& files);

    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    CTSWndHelper m_layout;
    CWidgetListCtrl m_list;
    const std::vector<TSFileInfo>& m_files;
};

class CLrcUploadDlg : public CBaseDialog {
public:
    CLrcUploadDlg();

    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnCommand(int id, int code) override;
    int OnCtrlEvent(const WidgetEvent& event) override;
    void OnSize(int cx, int cy) override;

    void FillFileList();
    void UploadSelected();
    void UploadFile(const std::wstring& fileName, int row, bool batch);
    // True when none of the three holds "[" or "]"; else the message names the first field that does.
    static bool CheckTags(const std::wstring& artist, const std::wstring& album, const std::wstring& title,
                          std::wstring& message);

private:
    void OnSelectionChanged();
    void SetStatus(int row, const std::wstring& text);
    void Inform(const std::wstring& text);

    CTSWndHelper m_layout;
    CWidgetListCtrl m_list;
    CLrcUploadDB m_records;
    std::wstring m_folder;
};

// Opens the upload dialog modally over the owner.
void ShowLrcUpload(CBaseWnd* owner);
