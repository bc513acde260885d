#include "skin/controls/control_table.h"

#include "skin/controls/skin_bar_frame.h"
#include "skin/controls/skin_rate_ctrl.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/controls/skin_tab_header.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"

// One row per element name; several names may create one class.
const SkinControlRow g_skinControlTable[] = {
    {L"Container", NewSkinControl<CSkinContainer>},
    {L"BarFrame", NewSkinControl<CSkinBarFrame>},
    {L"ContainerBar", NewSkinControl<CSkinContainerBar>},
    {L"BarFrameClientArea", NewSkinControl<CSkinBarFrameClientArea>},
    {L"RateButton", NewSkinControl<CSkinRateCtrl>},
    {L"SeekCtrl", NewSkinControl<CSkinSeekCtrl>},
    {L"TabHeader", NewSkinControl<CSkinTabHeader>},
    {L"Toolbar", NewSkinControl<CSkinToolbar>},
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
