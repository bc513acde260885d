/*
 * Turns the element names of a skin into new control objects. g_skinControlTable pairs each name
 * with an instantiation of NewSkinControl, and CreateSkinControl walks a table from the top and
 * runs the creator of the first row that matches. The walk knows no length and stops at a row
 * whose name is null, so that row has to stay last and new names go above it.
 */
#include "skin/controls/control_table.h"

#include "skin/controls/skin_filter_ctrl.h"
#include "skin/controls/skin_list_ctrl.h"
#include "skin/controls/skin_pic_text.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/controls/skin_scroll_bar_os_style.h"
#include "skin/controls/skin_static_text.h"
#include "skin/controls/skin_active_button.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_text_button.h"
#include "skin/controls/skin_caption.h"
#include "skin/controls/skin_decorative_container.h"
#include "skin/controls/skin_fade_area.h"
#include "skin/controls/skin_image.h"
#include "skin/controls/skin_menu_bar.h"
#include "skin/controls/skin_nstatus_image.h"
#include "skin/controls/skin_scale_image.h"
#include "skin/controls/skin_square.h"
#include "skin/controls/skin_toggle_ctrl_container.h"
#include "skin/controls/skin_wnd_resize_obj.h"
#include "skin/controls/skin_bar_frame.h"
#include "skin/controls/skin_rate_ctrl.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/controls/skin_tab_header.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/edit/skin_edit_ctrl.h"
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
    {L"NStatusButton", NewSkinControl<CSkinNStatusButton>},
    {L"Button", NewSkinControl<CSkinButton>},
    {L"ActiveButton", NewSkinControl<CSkinActiveButton>},
    {L"FocusButton", NewSkinControl<CSkinActiveButton>},
    {L"TextButton", NewSkinControl<CSkinTextButton>},
    {L"Image", NewSkinControl<CSkinImage>},
    {L"NStatusImage", NewSkinControl<CSkinNStatusImage>},
    {L"ActiveImage", NewSkinControl<CSkinActiveImage>},
    {L"FocusImage", NewSkinControl<CSkinActiveImage>},
    {L"HStretchImage", NewSkinControl<CSkinXScaleImage>},
    {L"XScaleImage", NewSkinControl<CSkinXScaleImage>},
    {L"VStretchImage", NewSkinControl<CSkinYScaleImage>},
    {L"YScaleImage", NewSkinControl<CSkinYScaleImage>},
    {L"CaptionImage", NewSkinControl<CSkinCaption>},
    {L"Square", NewSkinControl<CSkinSquare>},
    {L"WndResizer", NewSkinControl<CSkinWndResizeObj>},
    {L"FadeArea", NewSkinControl<CSkinFadeArea>},
    {L"DecorativeContainer", NewSkinControl<CSkinDecorativeContainer>},
    {L"ToggleCtrlContainer", NewSkinControl<CSkinToggleCtrlContainer>},
    {L"MenuBar", NewSkinControl<CSkinMenuBar>},
    {L"BarFrame", NewSkinControl<CSkinBarFrame>},
    {L"ContainerBar", NewSkinControl<CSkinContainerBar>},
    {L"BarFrameClientArea", NewSkinControl<CSkinBarFrameClientArea>},
    {L"RateButton", NewSkinControl<CSkinRateCtrl>},
    {L"SeekCtrl", NewSkinControl<CSkinSeekCtrl>},
    {L"TabHeader", NewSkinControl<CSkinTabHeader>},
    {L"Toolbar", NewSkinControl<CSkinToolbar>},
    {L"EditCtrl", NewSkinControl<CSkinEditCtrl>},
    {nullptr, nullptr},
};

// The table is a parameter, so another table can be searched as long as it ends the same way. The
// object comes from a plain new, and the caller has to take charge of it.
CUIObject* CreateSkinControl(const SkinControlRow* table, const wchar_t* elementName) {
    if (!table || !elementName)
        return nullptr;
    // The null name of the closing row ends the loop, so its null creator is never called.
    for (; table->elementName; ++table) {
        // Whole names are compared, not prefixes: "button" finds the row "Button", while
        // "NStatusButton" needs its own row. If a name stood in two rows, the upper one would win
        // and the lower one could not be reached.
        if (SkinNameEqual(table->elementName, elementName))
            return table->create();
    }
    // An unknown element name ends here, so callers must be ready for null from any name that a
    // skin may contain.
    return nullptr;
}
