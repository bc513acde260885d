#include "skin/skin_font_property.h"

#include "gfx/raw_bmp_font.h"

CSkinFontProperty::CSkinFontProperty() = default;
CSkinFontProperty::~CSkinFontProperty() = default;
