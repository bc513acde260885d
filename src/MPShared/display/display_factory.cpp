/*
 * Maps an element name from a skin to a new display object by comparing it with each class's own
 * ClassName, in turn. The first match wins and each call makes a separate object.
 */
#include "MPShared/display/display_factory.h"

#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/display/lyric_show_horz_scroll.h"
#include "MPShared/display/lyric_show_multi_row.h"
#include "MPShared/display/lyric_show_two_row.h"
#include "MPShared/display/lyric_show_txt.h"
#include "MPShared/display/lyric_show_vob_sub.h"
#include "MPShared/display/lyric_show_single_row.h"
#include "skin/skin_values.h"

// The object comes from a plain new and nothing here keeps hold of it. A further display style
// needs its include above and a test of its own here.
CUIObject* CreateDisplayObject(CSkinWnd* /*window*/, const wchar_t* elementName) {
    if (elementName && SkinNameEqual(elementName, CLyricShowAgentObj::ClassName()))
        return new CLyricShowAgentObj;
    if (elementName && SkinNameEqual(elementName, CLyricShowMultiRowObj::ClassName()))
        return new CLyricShowMultiRowObj;
    if (elementName && SkinNameEqual(elementName, CLyricShowTwoRowObj::ClassName()))
        return new CLyricShowTwoRowObj;
    if (elementName && SkinNameEqual(elementName, CLyricShowTxtObj::ClassName()))
        return new CLyricShowTxtObj;
    if (elementName && SkinNameEqual(elementName, CLyricShowVobSub::ClassName()))
        return new CLyricShowVobSub;
    if (elementName && SkinNameEqual(elementName, CLyricShowHorzScrollObj::ClassName()))
        return new CLyricShowHorzScrollObj;
    if (elementName && SkinNameEqual(elementName, CLyricShowSingleRowObj::ClassName()))
        return new CLyricShowSingleRowObj;
    // A null name fails each test and ends here as well.
    return nullptr;
}
