#pragma once

// The folder of every writable file, the default display settings, and the web links. Deployment
// values (hosts and the contact address) come from section "online" of "install.ini" beside the
// library; none is built in, and a link whose host is not set is empty.

#include <cstdint>
#include <string>

// Computed once, then cached; ends with '\'.
std::wstring GetDataFolder();
void GetDataFolderBuf(wchar_t (&buffer)[260]);
// Forgets the cached folder (tests).
void ResetDataFolder();
// The root of per-user folders; the shell's application-data folder unless set (tests). Null resets.
void SetUserDataRoot(const wchar_t* folder);

// Registers the defaults of sections "LyrDispaly" and "FloatingLyr" where the store has no value.
void SetDisplayDefaults();
// Writes a key of "LyrDispaly" and, with notify, dispatches event 10.
bool WriteDisplaySetting(const wchar_t* key, const wchar_t* text, bool notify);

// A value of section "online" of install.ini (at most 259 characters); empty when not set.
std::wstring GetInstallValue(const wchar_t* key);

// 1 by default, 0 for users whose country code is "86"; selects the link set.
void SetBrandFlag(uint32_t flag);
uint32_t GetBrandFlag();
// Index 0-16 of the link table; empty for any other index and for a link whose host is not set.
std::wstring GetWebLink(int index);
