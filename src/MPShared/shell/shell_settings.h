#pragma once

// The settings the shell's windows share, read and written through the program's store (nothing
// happens without one), and the opacity rules of the window menus.

#include <string>

inline constexpr const wchar_t* kDefaultSection = L"Tunestrand";
inline constexpr const wchar_t* kFloatingSection = L"FloatingLyr";
inline constexpr const wchar_t* kDefaultSkinName = L"Fantasy";

std::wstring GetShellString(const wchar_t* section, const wchar_t* key, const wchar_t* def);
int GetShellInt(const wchar_t* section, const wchar_t* key, int def);
void WriteShellString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
void WriteShellInt(const wchar_t* section, const wchar_t* key, int value);

// The layered alpha of an opacity percent, which is held to 10..100.
int OpacityAlpha(int percent);
// The checked item of the opacity radio group (40143 for 100 % down to 40152 for 10 %).
unsigned OpacityRadioId(int percent);
