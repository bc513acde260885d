#include "skin/ui_object.h"

#include <gtest/gtest.h>

#include "base/xml.h"
#include "skin/skin_container.h"
#include "skin_test_support.h"

namespace {

using UIObjectTest = SkinLogTest;

TEST_F(UIObjectTest, CommonAttributes) {
    CUIObject object;
    EXPECT_TRUE(object.SetProperty(L"name", L"play"));
    EXPECT_EQ(object.GetName(), L"play");
    EXPECT_TRUE(object.SetProperty(L"TOOLTIP", L"Play"));
    EXPECT_EQ(object.GetToolTipText(), L"Play");
    EXPECT_TRUE(object.SetProperty(L"Width", L"w - 10 + 3"));
    EXPECT_EQ(object.m_formWidth.GetText(), L"w-7");
    EXPECT_FALSE(object.SetProperty(L"NoSuchAttribute", L"1"));

    struct Case {
        const wchar_t* value;
        bool visible;
    } visibility[] = {{L"true", true}, {L"1", true},  {L"TRUE", true},
                      {L"yes", false}, {L"0", false}, {L"", false}};
    for (const Case& c : visibility) {
        object.SetProperty(L"Visible", c.value);
        EXPECT_EQ(object.IsVisible(), c.visible) << testing::PrintToString(std::wstring(c.value));
    }
    object.SetPropertyInt(L"Visible", 1);
    EXPECT_TRUE(object.IsVisible());
    object.SetProperties({L"UseSkinBg", L"1", L"TranslucencyWithSkin", L"true", L"Name"});
    EXPECT_TRUE(object.IsUseSkinBg());
    EXPECT_TRUE(object.IsTranslucencyWithSkin());
    EXPECT_EQ(object.GetName(), L"play"); // a name without value is no pair

    EXPECT_TRUE(object.IsKindOf(L"uiobject"));
    EXPECT_FALSE(object.IsKindOf(L"Container"));
    EXPECT_FALSE(object.IsKindOf(nullptr));
}

TEST_F(UIObjectTest, BadMaskRectangleIsLoggedAndHandled) {
    CUIObject object;
    EXPECT_TRUE(object.SetProperty(L"ImageMaskRect", L"1, 2, 3"));
    EXPECT_TRUE(Logged("Analysis Value: ImageMaskRect = 1, 2, 3 FAILED."));
    EXPECT_TRUE(object.SetProperty(L"ImageMaskRect", L"1, 2, 30, 40"));
    EXPECT_EQ(object.GetImageMask().Width(), 30);
}

TEST_F(UIObjectTest, LoadsAttributesInDocumentOrder) {
    CXmlNode element(L"Probe");
    element.AddAttribute(L"Left", L"5");
    element.AddAttribute(L"Name", L"first");
    element.AddAttribute(L"Name", L"second");
    CSkinContainer parent;
    CUIObject object;
    EXPECT_FALSE(object.LoadFromXml(&parent, &element));
    EXPECT_EQ(object.GetParent(), &parent);
    EXPECT_EQ(object.GetName(), L"second");
    EXPECT_EQ(object.m_formLeft.GetText(), L"5");
}

TEST_F(UIObjectTest, LayoutAddsTheParentOriginToEvaluatedEdgesOnly) {
    CSkinContainer parent;
    parent.SetRect(CRect(10, 20, 210, 120));
    CUIObject object;
    object.SetParent(&parent);
    object.SetProperties({L"Left", L"w-30", L"Top", L"5", L"Width", L"20", L"Height", L"h-10"});
    const FormulaVar variables[] = {{L'w', 200}, {L'h', 100}, {0, 0}};
    object.CalcPosition(variables);
    EXPECT_EQ(object.GetRect(), CRect(180, 25, 200, 115));

    // Without "Width" the right edge stays where it was; without "Left" the left edge does not drift.
    CUIObject loose;
    loose.SetProperty(L"Left", L"w-30");
    loose.CalcPosition(variables);
    EXPECT_EQ(loose.GetRect(), CRect(170, 0, 50, 30));
    CUIObject unplaced;
    unplaced.SetParent(&parent);
    unplaced.SetProperty(L"Width", L"10");
    unplaced.CalcPosition(variables);
    unplaced.CalcPosition(variables);
    EXPECT_EQ(unplaced.GetRect(), CRect(0, 0, 10, 30));

    // Edges at the 32-bit limits wrap rather than overflow.
    CUIObject distant;
    distant.SetParent(&parent);
    distant.SetProperties({L"Left", L"2147483647", L"Width", L"2147483647"});
    distant.CalcPosition(variables);
    EXPECT_EQ(distant.GetRect().left, static_cast<int32_t>(2147483647u + 10u));
}

TEST_F(UIObjectTest, MaskDecidesHitsAndPointsOutsideItMiss) {
    ProbeObject object(L"masked", nullptr);
    object.Place(0, 0, 40, 40);
    EXPECT_TRUE(object.HitTest(30, 30));
    EXPECT_FALSE(object.HitTest(40, 10)); // right edge is exclusive

    // A 20 x 20 mask whose left half is opaque: smaller than the object on purpose.
    auto mask = std::make_unique<CRawBitmap>();
    ASSERT_TRUE(mask->Create(20, 20, 32));
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 10; ++x)
            mask->GetPixelPtr(x, y)[3] = 255;
    object.Mask().Attach(std::move(mask));
    struct Case {
        int32_t x, y;
        bool hit;
    } cases[] = {{0, 0, true},    {9, 19, true},  {10, 5, false},
                 {19, 19, false}, {25, 5, false}, {5, 25, false}};
    for (const Case& c : cases)
        EXPECT_EQ(object.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(SkinNameTables, UnknownNamesGiveTheDefaults) {
    EXPECT_EQ(LookupBlitMode(L"Stretch"), 1);
    EXPECT_EQ(LookupBlitMode(L"tile"), 2);
    EXPECT_EQ(LookupBlitMode(L"mirror"), 0);
    EXPECT_EQ(LookupBlendMode(L"ALPHA_BLEND"), 0x203);
    EXPECT_EQ(LookupBlendMode(L"alpha_mask"), 0x803);
    EXPECT_EQ(LookupBlendMode(L"other"), 0x103);
    EXPECT_EQ(LookupBlendMode(nullptr), 0x103);
    EXPECT_EQ(ParseAlignFlags(L"AT_CENTER | AT_VCENTER"), 0x25);
    EXPECT_EQ(ParseAlignFlags(L"AT_RIGHT|nonsense|AT_BOTTOM"), 10);
    EXPECT_EQ(ParseAlignFlags(nullptr), 0);
}

} // namespace
