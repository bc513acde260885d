#include "skin/controls/control_table.h"

#include "skin/skin_container.h"
#include "skin/skin_values.h"

// One row per element name; several names may create one class.
const SkinControlRow g_skinControlTable[] = {
    {L"Container", NewSkinControl<CSkinContainer>},
    {nullptr, nullptr},
};

CUIObject* CreateSkinControl(const SkinControlRow* table, const wchar_t* elementName) {
    if (!table || !elementName)
        return nullptr;
    for (; table->elementName; ++table) {
        if (SkinNameEqual(table->elementName, elementName))
            return table->create();
    }
    return nullptr;
}
