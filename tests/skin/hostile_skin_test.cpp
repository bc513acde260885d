// Skins from strangers: each hostile skin opens in a real window (or fails with its result code), is
// laid out, painted and clicked, and leaves its trace in the log.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/result_codes.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/skin_test_support.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Computes the CRC-32 that PNG chunks carry, one bit at a time. The mask 0u - (crc & 1) is all
// ones when the low bit is set and zero otherwise, so the polynomial is mixed in only for a set
// bit, without a branch.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Most significant byte first, as PNG stores its integers: 100000 is 0x000186A0 and becomes 00 01
// 86 A0.
std::string Be32(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG signature and header that claim 100000 x 100000 pixels, with no data after them.
std::string HugePngHeader() {
    // The explicit length 5 keeps the zero bytes; without it the string would end at the first of
    // them.
    const std::string header = "IHDR" + Be32(100000) + Be32(100000) + std::string("\x08\x06\x00\x00\x00", 5);
    // The length 13 counts only the data (4+4+5 bytes), while the checksum also covers the four
    // letters of the chunk type.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + header + Be32(Crc32(header));
}

// Containers nested deeper than any skin needs.
std::string DeepNesting(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<Container Left=\"0\" Top=\"0\" Width=\"w\" Height=\"h\">";
    xml += "<Square Left=\"0\" Top=\"0\" Width=\"4\" Height=\"4\" BgColor=\"#FF0000\"/>";
    // Each opened container is closed again, so the document stays well formed and a failure to
    // read it can only come from its depth.
    for (int i = 0; i < depth; ++i)
        xml += "</Container>";
    return xml;
}

// The name has to match the defmainwnd and mainwnds attributes that Skin writes, or the window
// would not be the main one.
std::string Window(const std::string& body) {
    return "<skinwnd Name=\"main\" Width=\"200\" Height=\"120\" PaintBg=\"1\" BgColor=\"#203040\">" + body +
           "</skinwnd>";
}

struct HostileCase {
    const char* name;
    std::string skin;               // the whole file
    // With nullptr the log is not searched, and the case only has to open and survive.
    const char* logged;             // a part of what the log must hold
    // Anything but 0 also skips the moving, painting and clicking, since no window is expected
    // then.
    int32_t result = 0;             // of opening
    const wchar_t* click = nullptr; // the ID of an object to click, centred
};

const std::string kPrologue = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Two cases edit this result by offset, so its opening tag can't change alone. Inserting at
// kPrologue.size() + 5 lands just after "<skin", and the case without a main window overwrites 40
// characters, the exact length of the opening tag with both attributes.
std::string Skin(const std::string& inside) {
    return kPrologue + "<skin defmainwnd=\"main\" mainwnds=\"main\">" + inside + "</skin>";
}

// Raw strings let quotes and backslashes reach the skin file unchanged. The two nesting depths
// belong together: 250 levels must still open, while 3000 must be refused by the reader with a
// result code.
std::vector<HostileCase> Cases() {
    return {
        {"missing image",
         Skin(Window(R"(<Image Left="0" Top="0" Width="40" Height="20" Image="nothere.bmp"/>)")),
         "nothere.bmp"},
        {"huge image",
         Skin(Window(R"(<Image Left="0" Top="0" Width="40" Height="20" Image="huge.png" BltMode="tile"/>)")),
         "huge.png"},
        {"rectangle outside the picture",
         Skin(Window(
             R"(<Image Left="0" Top="0" Width="40" Height="20" Image="small.bmp" ImageRect="500,500,20,20"/>
                       <Button Left="50" Top="0" Width="30" Height="20" Image="small.bmp" ImageRect="-40,-40,90000,90000"/>)")),
         nullptr},
        {"zero sizes",
         Skin(Window(
             R"(<Image ID="zero" Left="0" Top="0" Width="40" Height="20" Image="small.bmp" ImageRect="0,0,0,0" BltMode="tile"/>
                       <Toolbar Left="0" Top="30" Width="100" Height="20" Image="small.bmp" units_x="0" blank_cx="0">
                         <button ID="t1" left="1"/></Toolbar>
                       <TabHeader Left="0" Top="60" Width="100" Height="18" Image="small.bmp" ButtonFaceSize="0"
                                  ButtonBorderSize="0" TabHeight="0"><button width="0"/></TabHeader>
                       <Square Left="0" Top="90" Width="0" Height="0" BgColor="#FFFFFF"/>)")),
         nullptr},
        {"a command that calls itself",
         Skin(
             R"(<DynCmds><cmd ID="CMD_LOOP" func="multi_cmd" param="CMD_LOOP, CMD_LOOP"/></DynCmds>)" +
             Window(
                 R"(<Button ID="loop" Left="0" Top="0" Width="30" Height="20" Image="small.bmp" IDCmd="CMD_LOOP" Fadein="FALSE"/>)")),
         "nest too deep", 0, L"loop"},
        {"paths that climb out",
         Skin(Window(R"(<Image Left="0" Top="0" Width="20" Height="20" Image="..\..\outside.bmp"/>
                       <Image Left="20" Top="0" Width="20" Height="20" Image="../../outside.bmp"/>
                       <Image Left="40" Top="0" Width="20" Height="20" Image="C:\windows\system.ini"/>
                       <Image Left="60" Top="0" Width="20" Height="20" Image="\\server\share\x.bmp"/>)")),
         "outside the skin folders"},
        {"an extra folder that climbs out",
         Skin(R"(<skinwnd Name="main" Width="100" Height="60"/>)")
             .replace(kPrologue.size() + 5, 0, " ExtraResouceFolder=\"..\\..\\\""),
         "leaves the skin root"},
        {"bad formulas",
         Skin(Window(
             R"(<Square Left="w/0" Top="((((" Width="99999999999*99999999999" Height="-h*h*h*h" BgColor="#FFFFFF"/>
                       <Square Left="w+" Top="1-*2" Width="abc" Height="h%0" BgColor="#FFFFFF"/>)")),
         "FAILED"},
        {"deep nesting", Skin(Window(DeepNesting(250))), nullptr},
        {"nesting deeper than a reader takes", Skin(Window(DeepNesting(3000))), "Failed to read skin file",
         RC_PARSE_XML_FAILED},
        {"not a skin at all", kPrologue + "<notskin/>", "not skin", RC_INVALID_FILE_FORMAT},
        {"not XML", "<skin <<<", "Failed to read skin file", RC_PARSE_XML_FAILED},
        {"no main window",
         Skin(Window("")).replace(kPrologue.size(), 40, "<skin>                                 "),
         "No mainwnds", RC_NOT_FOUND},
    };
}

class HostileSkinTest : public SkinLogTest {};

TEST_F(HostileSkinTest, EachIsLoggedAndSurvived) {
    GfxRaw::UseGdiGlyphBuilder();
    for (const HostileCase& hostile : Cases()) {
        SCOPED_TRACE(hostile.name);
        // Only text logged after this point is searched, so a message from an earlier case can't
        // satisfy a later one.
        const size_t logBefore = LogText().size();
        {
            // The fixture lives in a block of its own, so it is destroyed before the log is read
            // and messages from closing the skin count too.
            SkinWndFixture skin;
            skin.Factory().SetControlTable(g_skinControlTable);
            skin.WriteFile(L"Brightdeck.xml", hostile.skin);
            skin.WriteFile(L"huge.png", HugePngHeader());
            // The picture is 30 x 20 with two halves of 15 columns, so a source rectangle at
            // 500,500 or one 90000 wide reaches beyond it as the cases intend.
            skin.WriteFile(L"small.bmp",
                           MakeBmp24(30, 20, [](int x, int) { return x < 15 ? 0x0000FFu : 0x00FF00u; }));

            const int32_t result = skin.Factory().OpenSkin(L"test", L"", L"");
            // A mismatch doesn't end the case, so the log is still searched and printed.
            EXPECT_EQ(result, hostile.result);
            CSkinWnd* window = skin.Factory().GetFirstSkinWnd();
            if (hostile.result == 0) {
                // Must stop here on null, because the window is dereferenced below.
                ASSERT_NE(window, nullptr);
                // The declared size comes first, then a single pixel, where formulas give tiny or
                // negative results, then a size far larger than declared.
                for (auto [width, height] : {std::pair{200, 120}, {1, 1}, {900, 700}}) {
                    window->MoveWnd(400, 300, width, height, true);
                    PaintNow(window->GetHwnd());
                }
                if (hostile.click) {
                    // The window still has its last size, 900 x 700, but the button's rectangle is
                    // fixed: 30 x 20 at 0,0 gives the point 15,10.
                    const CRect rect =
                        window->FindUIObjectById(skin.Factory().GetCmdId(hostile.click))->GetRect();
                    const LPARAM at = MAKELPARAM(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
                    // SendMessageW returns only after the window has handled the message, so the
                    // press is complete before the release arrives.
                    SendMessageW(window->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                    SendMessageW(window->GetHwnd(), WM_LBUTTONUP, 0, at);
                }
                // Pending messages run before the check, so a window destroyed by posted work
                // would be noticed.
                PumpPending();
                EXPECT_TRUE(IsWindow(window->GetHwnd()));
            }
        }
        const std::string log = LogText().substr(logBefore);
        if (hostile.logged) {
            EXPECT_NE(log.find(hostile.logged), std::string::npos) << log;
        }
    }
    // The builder was chosen through a static call, so the choice would otherwise outlast this
    // test.
    GfxRaw::SetGlyphBuilderFactory(nullptr);
}

} // namespace
