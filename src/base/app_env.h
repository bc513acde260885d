#pragma once

#include <cstddef>
#include <string>

// The module handle type, declared as <windows.h> does so that this header does not need it.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

// The library's module handle; null until set.
HINSTANCE GetModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// The application folder, from which relative names of the settings file, the log, languages and help
// are resolved. It always ends with '\'. Unless set, it is the folder of the module (the program's,
// while no instance is set) on first use.
void SetAppDir(const wchar_t* folder);
std::wstring GetAppDir();
void GetAppDirCopy(wchar_t (&destination)[260]);

// Sets the module handle, opens the global settings store on settingsPath with the default section and
// starts the global log with logFileName (each only when it exists). Returns true.
bool InitAppEnv(HINSTANCE instance, const wchar_t* logFileName, const wchar_t* settingsPath,
                const wchar_t* defaultSection);
