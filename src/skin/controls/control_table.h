#pragma once

// The element names of a skin and the classes they create: one row per name, in control_table.cpp.

#include "skin/ui_object.h"

using UIObjectCreator = CUIObject* (*)();

struct SkinControlRow {
    const wchar_t* elementName; // compared without regard to ASCII case
    UIObjectCreator create;
};

template <class T>
CUIObject* NewSkinControl() {
    return new T;
}

// Ended by a row whose name is null.
extern const SkinControlRow g_skinControlTable[];

// A new object of the class named by the element, or null for a name not in the table (or a null
// table).
CUIObject* CreateSkinControl(const SkinControlRow* table, const wchar_t* elementName);
