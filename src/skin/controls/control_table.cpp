#include "skin/controls/control_table.h"

#include "skin/controls/skin_filter_ctrl.h"
#include "skin/controls/skin_list_ctrl.h"
#include "skin/controls/skin_pic_text.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/controls/skin_scroll_bar_os_style.h"
#include "skin/controls/skin_static_text.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"

// One row per element name; several names may create one class.
const SkinControlRow g_skinControlTable[] = {
    {L"Container", NewSkinControl<CSkinContainer>},
    {L"VScrollBar", NewSkinControl<CSkinVScrollBar>},
    {L"HScrollBar", NewSkinControl<CSkinHScrollBar>},
    {L"VScrollBarOSStyle", NewSkinControl<CSkinVScrollBarOSStyle>},
    {L"HScrollBarOSStyle", NewSkinControl<CSkinHScrollBarOSStyle>},
    {L"ListCtrl", NewSkinControl<CSkinListCtrl>},
    {L"FilterCtrl", NewSkinControl<CSkinFilterCtrl>},
    {L"Text", NewSkinControl<CSkinStaticText>},
    {L"ScrollText", NewSkinControl<CSkinScrollText>},
    {L"PicText", NewSkinControl<CSkinPicText>},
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
