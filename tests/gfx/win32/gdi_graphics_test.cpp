#include "gfx/win32/gdi_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_canvas.h"

namespace {

// Faces of clearly different widths, so that a run drawn or measured with the wrong face shows.
CTSFont TwoFaces() {
    CTSFont font;
    font.Create(L"Liberation Mono", L"WenQuanYi Micro Hei", 20, 400, 0, 0);
    return font;
}

std::string FaceOf(HFONT font) {
    LOGFONTA face = {};
    GetObjectA(font, sizeof(face), &face);
    return face.lfFaceName;
}

SIZE Measure(HDC dc, HFONT font, const std::wstring& text) {
    CSelectGuard select(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return size;
}

struct Piece {
    uint8_t key;
    std::wstring text;
};

class GdiGraphicsTest : public testing::Test {
protected:
    GdiGraphicsTest() {
        m_device.Attach(m_target.dc);
        m_device.SetFont(&m_font);
        m_device.SetTextColor(ColorAlpha(0xFFFFFF));
        m_device.SetBkTransparent(true);
    }

    CTSFont m_font = TwoFaces();
    DeviceCanvas m_target{300, 40};
    CGdiGraphics m_device;
};

TEST_F(GdiGraphicsTest, DrawsAndMeasuresEachRunWithItsFaceAfterTheRunBefore) {
    const struct Case {
        std::wstring text;
        std::vector<Piece> pieces;
    } cases[] = {
        {L"ab\x6F22\x5B57", {{1, L"ab"}, {134, L"\x6F22\x5B57"}}},
        {L"\x03B1\x03B2 ab", {{161, L"\x03B1\x03B2 "}, {1, L"ab"}}},
        {L"\x0416\x0436 ab", {{1, L"\x0416\x0436 ab"}}},
    };
    for (const Case& c : cases) {
        SIZE expected = {0, 0};
        m_target.Clear();
        int x = 3;
        for (const Piece& piece : c.pieces) {
            CSelectGuard select(m_target.dc, m_device.RunFont(piece.key));
            TextOutW(m_target.dc, x, 2, piece.text.c_str(), int(piece.text.size()));
            const SIZE size = Measure(m_target.dc, m_device.RunFont(piece.key), piece.text);
            x += size.cx;
            expected.cx += size.cx;
            expected.cy = std::max(expected.cy, size.cy);
        }
        const std::string byHand = m_target.Pixels();

        SIZE size;
        ASSERT_TRUE(m_device.GetTextExtent(c.text.c_str(), int(c.text.size()), &size));
        EXPECT_EQ(size.cx, expected.cx) << c.pieces.size();
        EXPECT_EQ(size.cy, expected.cy);
        m_target.Clear();
        ASSERT_TRUE(m_device.TextOut(3, 2, c.text.c_str(), -1));
        EXPECT_TRUE(m_target.Pixels() == byHand) << c.pieces.size();
        m_target.Clear();
        const RECT box = {3, 2, 300, 40};
        ASSERT_TRUE(m_device.DrawText(c.text.c_str(), -1, box));
        EXPECT_TRUE(m_target.Pixels() == byHand) << c.pieces.size();
    }
    // The faces really differ, and Cyrillic took the Latin one.
    EXPECT_EQ(FaceOf(m_device.RunFont(1)), "Liberation Mono");
    EXPECT_EQ(FaceOf(m_device.RunFont(134)), "WenQuanYi Micro Hei");
    EXPECT_NE(Measure(m_target.dc, m_device.RunFont(1), L"\x6F22").cx,
              Measure(m_target.dc, m_device.RunFont(134), L"\x6F22").cx);
}

TEST_F(GdiGraphicsTest, EmptyFacesAreTahomaAndAnEqualFontKeepsItsHandles) {
    CTSFont empty;
    empty.Create(L"", L"", 18, 700, 1, 0);
    m_device.SetFont(&empty);
    HFONT latin = m_device.RunFont(1);
    HFONT other = m_device.RunFont(134);
    EXPECT_EQ(FaceOf(latin), "Tahoma");
    EXPECT_EQ(FaceOf(other), "Tahoma");
    LOGFONTA face = {};
    GetObjectA(latin, sizeof(face), &face);
    EXPECT_EQ(face.lfHeight, 18);
    EXPECT_EQ(face.lfWeight, 700);
    EXPECT_EQ(face.lfItalic, 1);

    CTSFont same;
    same.Create(empty);
    m_device.SetFont(&same);
    EXPECT_EQ(m_device.RunFont(1), latin);
    EXPECT_EQ(m_device.RunFont(134), other);

    same.size = 19;
    m_device.SetFont(&same);
    EXPECT_NE(m_device.RunFont(1), latin);
    // The old handles are gone.
    EXPECT_EQ(GetObjectType(latin), 0u);
}

TEST_F(GdiGraphicsTest, RestoreClipPutsBackTheClipBeforeTheFirstSetClipRect) {
    const RECT kEarlier = {1, 1, 30, 30};
    for (bool hadClip : {false, true}) {
        CRegionOwner earlier(CreateRectRgnIndirect(&kEarlier));
        SelectClipRgn(m_target.dc, hadClip ? earlier.Get() : nullptr);
        m_device.SetClipRect({5, 5, 10, 10});
        m_device.SetClipRect({2, 2, 4, 4});
        RECT box;
        ASSERT_TRUE(m_device.GetClipBox(&box));
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.right, 4);
        m_device.RestoreClip();

        CRegionOwner now(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(GetClipRgn(m_target.dc, now.Get()), hadClip ? 1 : 0) << hadClip;
        ASSERT_TRUE(m_device.GetClipBox(&box));
        EXPECT_EQ(box.right, hadClip ? 30 : 300) << hadClip;
        EXPECT_EQ(box.bottom, hadClip ? 30 : 40) << hadClip;
    }
    SelectClipRgn(m_target.dc, nullptr);
    // An empty clip has no area.
    m_device.SetClipRect({4, 4, 4, 4});
    RECT box;
    EXPECT_FALSE(m_device.GetClipBox(&box));
    m_device.RestoreClip();
}

TEST_F(GdiGraphicsTest, DetachPutsBackWhatTheDeviceSelected) {
    HGDIOBJ font = GetCurrentObject(m_target.dc, OBJ_FONT);
    HGDIOBJ pen = GetCurrentObject(m_target.dc, OBJ_PEN);
    CTSPen red, blue;
    ASSERT_TRUE(red.Create(1, ColorAlpha(0x0000FF)));
    ASSERT_TRUE(blue.Create(3, ColorAlpha(0xFF0000)));
    {
        CGdiGraphics device;
        device.Attach(m_target.dc);
        device.SetCharsetRuns(false);
        device.SetFont(&m_font);
        EXPECT_EQ(device.SelectPen(red), pen);
        EXPECT_EQ(device.SelectPen(blue), red.GetHandle());
        // Without runs the Latin face is the context's font.
        EXPECT_EQ(GetCurrentObject(m_target.dc, OBJ_FONT), device.RunFont(1));
        EXPECT_TRUE(device.DrawLine(0, 5, 50, 5));
        device.SetClipRect({0, 0, 5, 5});
    }
    EXPECT_EQ(GetCurrentObject(m_target.dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(m_target.dc, OBJ_PEN), pen);
    CRegionOwner clip(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(m_target.dc, clip.Get()), 0);
    // The blue pen drew.
    EXPECT_EQ(m_target.canvas.GetRawBitmap().GetPixelPtr(20, 5)[0], 0xFF);
}

TEST_F(GdiGraphicsTest, OutlinedTextDrawsTheOutlineAroundTheText) {
    m_device.TextOutOutlined(10, 10, L"l", 1, ColorAlpha(0xFFFFFF), ColorAlpha(0x0000FF));
    const std::string outlined = m_target.Pixels();
    m_target.Clear();
    m_device.SetTextColor(ColorAlpha(0xFFFFFF));
    m_device.TextOut(10, 10, L"l", 1);
    const std::string plain = m_target.Pixels();
    // White where the plain text is, red (B, G 0) one pixel beside it.
    int white = 0, red = 0;
    for (size_t i = 0; i + 2 < plain.size(); i += 3) {
        const bool ink = plain[i] != 0;
        const bool outlineRed = outlined[i] == 0 && uint8_t(outlined[i + 2]) == 0xFF;
        white += ink && uint8_t(outlined[i]) == 0xFF;
        red += !ink && outlineRed;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(red, 0);
}

} // namespace
