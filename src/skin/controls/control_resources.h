#pragma once

// Where a control's pictures come from: the resource manager of its window's factory.

#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

// Null while the object has no window or the window no factory; loading then fails and is logged.
inline CSkinResMgr* GetControlResMgr(const CUIObject& object) {
    CSkinWnd* window = object.GetSkinWnd();
    return window && window->GetFactory() ? window->GetFactory()->GetResMgr() : nullptr;
}
