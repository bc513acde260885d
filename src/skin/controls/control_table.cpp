#include "skin/controls/control_table.h"

#include "skin/controls/skin_active_button.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_text_button.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"

// One row per element name; several names may create one class.
const SkinControlRow g_skinControlTable[] = {
    {L"Container", NewSkinControl<CSkinContainer>},
    {L"NStatusButton", NewSkinControl<CSkinNStatusButton>},
    {L"Button", NewSkinControl<CSkinButton>},
    {L"ActiveButton", NewSkinControl<CSkinActiveButton>},
    {L"FocusButton", NewSkinControl<CSkinActiveButton>},
    {L"TextButton", NewSkinControl<CSkinTextButton>},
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
