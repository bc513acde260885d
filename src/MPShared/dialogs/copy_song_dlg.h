#pragma once

// Copies the playing song into a folder the user picks and, if asked, its lyrics beside it under the
// song's name, where players look for them.

#include "base/win32/base_dialog.h"

#include <string>

class CDlgCopySongLyrics : public CBaseDialog {
public:
    CDlgCopySongLyrics();

    // Set before DoModal. lyricsLocation is a lyrics file, a "song://" locator or empty; lyrics from
    // anywhere but a file are written from the open document.
    std::wstring songFile;
    std::wstring lyricsLocation;

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;

private:
    // Into target (with its backslash); false when nothing was written.
    bool CopyLyrics(const std::wstring& target, bool rename);
};

// The document as LRC text with its tags, as UTF-16LE with its byte-order mark: without the mark a
// reader takes the bytes for 8-bit text.
bool WriteLyricsAsUnicodeText(const wchar_t* path);
