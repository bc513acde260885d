#pragma once

// The commands that the main and the floating lyrics window share: player transport, seeking by
// position and by line, lyrics files, display options and links. Each window owns one handler; the
// floating window's works on the floating display's settings section and announces its changes with
// that display's event.

#include "MPShared/host/skin_cmd_handler.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

class CMPCommonCmdHandler : public ISkinCmdHandler {
public:
    explicit CMPCommonCmdHandler(bool floating);
    ~CMPCommonCmdHandler() override;

    bool OnMenuCommand(uint32_t id) override;
    bool OnSkinCommand(uint32_t id) override;
    bool OnCtrlNotify(const IUIObjNotify& notification) override;
    bool GetCheckState(uint32_t id, bool& checked) override;
    bool GetRadioState(uint32_t groupFirstId, uint32_t& checkedId) override;

    const std::wstring& GetSection() const { return m_section; }

private:
    void WriteSetting(const wchar_t* key, const wchar_t* value);
    void ToggleSetting(const wchar_t* key);
    bool ChangeFontHeight(int delta);
    void ChangeHue(int delta);
    void ChangeLyricsOffset(int deltaMs);
    void JumpToLine(bool next);
    void ToggleMainWnd();
    void ToggleAntialias();
    void OpenWebLink(int index, const wchar_t* suffix = L"");
    void EditWithExternalEditor();
    void SaveLyrics();
    void RateLyrics();
    void EditLyricsInfo();
    void ShowResourceMenu(uint32_t resourceId, int subMenu);
    void OpenSearchDialog();
    void ChooseBgPicFolder();
    void ChooseAlbumArt();
    void LoadEmbeddedLyrics();
    void SaveEmbeddedLyrics();
    void RemoveEmbeddedLyrics();
    void ChooseColour(const wchar_t* key, uint32_t defaultColour);
    // True when the id is an item of the encoding menu.
    bool ChangeEncoding(uint32_t id);
    int Message(const wchar_t* english, UINT type = MB_ICONINFORMATION | MB_OK);
    HWND Hwnd() const;

    std::wstring m_section;
    uint32_t m_changeEvent;
};

class CSkinWnd;

// Saves the lyrics under a name the user chooses (advanced: and in an encoding); 1 saved or nothing to
// save, 0 cancelled or failed.
int SaveLyricsAs(CSkinWnd* parent, int fileType, bool advanced);
// The file type that holds the timing level: text for untimed lyrics, LRC otherwise.
int FileTypeOfTimingLevel(int timingLevel);
// The name proposed for saving: the document's file, else "artist - title" as one path component,
// with the file type's extension.
std::wstring ProposedLyricsName(const std::wstring& location, const std::wstring& artist,
                                const std::wstring& title, int fileType);
// The file an album-art picture is copied to: the song's folder, the album (or "Folder") as one path
// component, the picture's extension.
std::wstring AlbumArtTarget(const std::wstring& songPath, const std::wstring& album,
                            const std::wstring& pictureExt);
// The external editor's command-line parameter: the lyrics file, quoted.
std::wstring QuotedParameter(const std::wstring& path);

// The "Font" text ("face, height, weight, ...") with its height changed by delta; nothing when the new
// height falls outside [minHeight, maxHeight) or the text has no height.
std::optional<std::wstring> ChangeFontTextHeight(const std::wstring& font, int delta, int minHeight,
                                                 int maxHeight);
// Link index of the web-link table with suffix appended, when it may be opened (http, https and the
// contact's mailto); empty otherwise and when the link is not set.
std::wstring OpenableWebLink(int index, const wchar_t* suffix = L"");
// h + delta brought into [0, 360).
int WrapHue(int hue, int delta);
