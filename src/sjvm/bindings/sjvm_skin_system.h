#pragma once

// The skin's scripts: one script engine per process with the classes through which scripts see skin
// windows ("SkinWnd", "UIObject", "SkinSystem") and the event classes they extend to hear of them
// ("SkinSystemEvent", "SkinWndEvent"). A skin's scripts are built and run when the skin opens; window
// and system events then reach the script objects that subscribed, and the engine is reset when the
// skin closes. Scripts come with downloaded skins: whatever they hand to the natives is checked, and a
// script that closes windows, unsubscribes or changes the skin in the middle of an event is survived.
// User-interface thread only.

#include "skin/skin_script_host.h"

class CSJVM;
class CSkinFactory;
class CSkinWnd;

// Creates the engine with the skin classes registered and sealed; the factory finds and commands the
// windows. A second call first frees what the first made.
void InitSjvmSkinSystem(CSkinFactory* factory);
// Deletes the engine; inside an event, once the outermost event has returned.
void FreeSjvmSkinSystem();
// Null before InitSjvmSkinSystem and after FreeSjvmSkinSystem.
CSJVM* GetSjvmSkinEngine();

// The host the skin factory is given (CSkinFactory::SetScriptHost). It does nothing without an engine,
// so it may outlive FreeSjvmSkinSystem.
ISkinScriptHost& GetSjvmSkinScriptHost();

// The skin's "Script" value: file names separated by ",", found in the skin's resource folders.
void LoadSkinScripts(const wchar_t* scriptFiles);
void CloseSkinScripts();
void NotifySkinWndCreateToScript(CSkinWnd* window);
void NotifySkinWndDestroyToScript(CSkinWnd* window);
