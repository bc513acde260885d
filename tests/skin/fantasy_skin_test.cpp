// The shipped default skin, its floating window and the picture-free fallback skin: every file parses,
// every picture they name is there, every element becomes an object, and at any size no control runs
// out of the window or into another.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/test_data.h"
#include "base/utf.h"
#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/controls/skin_static_text.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// The shipped files lie in data/ beside tests/; the skin folders take no ".." in their paths.
std::wstring ShippedPath(const std::wstring& name) {
    // Cuts the test data suffix and appends the data folder: "X\tests\data\" with "sskin.xml"
    // gives "X\data\sskin.xml". The cut goes by length alone, so it relies on TestDataPath ending
    // in that suffix.
    std::wstring path = TestDataPath(L"");
    const std::wstring testData = L"tests\\data\\";
    if (path.size() >= testData.size())
        path.resize(path.size() - testData.size());
    path += L"data\\" + name;
    // Done after joining, so callers can write their names with forward slashes.
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

// Picture names are appended directly, hence the slash at the end.
const wchar_t* const kSkinFolder = L"skins/Fantasy/";

// Compares the ending without regard to case. The value must be longer than the ending: "Back.PNG"
// counts, a bare ".png" does not.
bool IsPictureName(const std::wstring& value) {
    static const wchar_t* const kEndings[] = {L".png", L".bmp", L".jpg", L".gif", L".cur", L".ico"};
    for (const wchar_t* ending : kEndings) {
        const size_t n = wcslen(ending);
        if (value.size() > n && _wcsicmp(value.c_str() + value.size() - n, ending) == 0)
            return true;
    }
    return false;
}

// Goes by the value and not the attribute's name, so a picture is found wherever an element
// mentions it. A picture named twice is listed twice.
void CollectPictures(const CXmlNode& node, std::vector<std::wstring>& pictures) {
    for (const XmlAttribute& attribute : node.attributes)
        if (IsPictureName(attribute.value))
            pictures.push_back(attribute.value);
    for (const auto& child : node.children)
        CollectPictures(*child, pictures);
}

// Stand-ins for the elements that only the application's factory knows, so that the whole window is
// built and drawn: the lyric display shows a few sample lines in the skin's colours.
class CSampleLyrics : public CSkinStaticText {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override {
        // The base class has first say; the two colours are looked at only when it turns the
        // attribute down.
        if (CSkinStaticText::SetProperty(name, value))
            return true;
        if (SkinNameEqual(name, L"FgColor"))
            ParseColor(value, m_current);
        else if (SkinNameEqual(name, L"FgLowColor"))
            ParseColor(value, m_other);
        return true; // the display takes every attribute
    }
    void Draw(CRawGraph* canvas) override {
        static const wchar_t* const kLines[] = {L"Across the quiet harbour", L"the lanterns drift and sway",
                                                L"I keep your song beside me", L"to light the longer way",
                                                L"and every line we left unsung"};
        // Set before measuring, because the text extent depends on the canvas's current font.
        canvas->SetFont(m_font.GetFont());
        CSize size;
        canvas->GetTextExtent(L"Ag", 2, &size);
        // As many lines as fit, the middle one current.
        const int lineHeight = std::max(1, size.cy * 8 / 5);
        // Setting the lowest bit makes the count odd, 2 to 3 and 4 to 5, so that one line is
        // exactly in the middle. The clamp keeps at least one line in a rectangle with no height.
        const int count = std::clamp(m_rect.Height() / lineHeight, 1, 5) | 1;
        // Centres the block of lines. With a height of 100 and lines of 24, four fit and five are
        // drawn, so top lies (100 - 120) / 2 = -10 from the rectangle's top.
        const int top = m_rect.top + (m_rect.Height() - lineHeight * count) / 2;
        for (int i = 0; i < count; ++i) {
            const CRect line(m_rect.left, top + lineHeight * i, m_rect.right, top + lineHeight * (i + 1));
            canvas->SetTextColor(ColorAlpha(i == count / 2 ? m_current : m_other));
            // The offset keeps the middle sample line current whatever the count: three lines use
            // indexes 1 to 3, a single line uses index 2.
            const wchar_t* text = kLines[i + (5 - count) / 2];
            canvas->DrawText(text, int32_t(wcslen(text)), line, 0x1 | 0x24);
        }
    }
    // Top and Height give out the formulas so that OpenFantasy can extend their text when it makes
    // room for the toolbar.
    const CFormula& Top() const { return m_formTop; }
    const CFormula& Height() const { return m_formHeight; }

private:
    uint32_t m_current = 0xFFFFFF, m_other = 0x808080;
};

class CFantasyFactory : public CTestFactory {
public:
    CUIObject* CreateUIObject(CSkinWnd* window, const wchar_t* elementName) override {
        if (CUIObject* object = CSkinFactory::CreateUIObject(window, elementName))
            return object;
        CUIObject* standIn = nullptr;
        if (SkinNameEqual(elementName, L"LyricsShow"))
            standIn = new CSampleLyrics;
        else if (SkinNameEqual(elementName, L"PlayingTimeText") ||
                 SkinNameEqual(elementName, L"LyricShowTextEdit"))
            standIn = new CSkinStaticText;
        if (standIn) {
            standIn->SetSkinWnd(window);
            standIn->SetParent(window ? window->GetRootContainer() : nullptr);
        }
        return standIn;
    }
};

// The floating lyrics window reads its own file from the skin's folders.
class CFloatingWnd : public CSkinWnd {
public:
    // Returns 0 on success, 13 when there is no factory or the file isn't found, and 8 when it
    // doesn't load; in both failures no object is built. The document is local, so its nodes are
    // gone once this returns.
    int ReloadSkin() override {
        wchar_t path[MAX_PATH] = {};
        if (!GetFactory() || !GetFactory()->GetResMgr()->FindResourceFile(path, L"floatinglyr.xml"))
            return 13;
        CXmlDoc doc;
        if (!doc.LoadFile(path))
            return 8;
        CreateFromXml(*doc.Root());
        return 0;
    }
};

class FantasySkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Real GDI glyphs, unlike the block glyphs of the edit tests, since these windows use the
        // fonts their skins name.
        GfxRaw::UseGdiGlyphBuilder();
        factory.SetSkinRootDir(ShippedPath(L"skins").c_str());
        factory.SetSkinFileName(L"tunestrand.xml");
        factory.SetCmdTable(kNoCommands);
    }
    void TearDown() override {
        // OpenFloating takes this window out of the factory's list, so the loop below wouldn't
        // reach it. It is self-deleting and must not be deleted here as well.
        if (floating)
            floating->DestroyWindow();
        factory.CloseSkin();
        // A copy, so that the loop isn't disturbed if destroying a window changes the factory's
        // own list.
        const std::vector<CSkinWnd*> windows = factory.GetSkinWnds();
        for (CSkinWnd* window : windows)
            window->DestroyWindow();
        // Lets pending messages of the destroyed windows run while the glyph builder is still
        // installed.
        PumpPending();
        GfxRaw::SetGlyphBuilderFactory(nullptr);
    }

    // Opens the skin, puts a toolbar where the lyrics begin and moves the lyrics down by its
    // height. Failures are recorded with EXPECT and returned as null, because ASSERT can't be used
    // in a function that returns a value; callers assert on the result. A missing toolbar still
    // returns the window, with the toolbar member left null.
    CSkinWnd* OpenFantasy() {
        const int32_t opened = factory.OpenSkin(L"Fantasy", L"", L"");
        EXPECT_EQ(opened, 0);
        if (opened != 0)
            return nullptr;
        CSkinWnd* window = factory.GetFirstSkinWnd();
        // What the display agent adds above the lyrics.
        auto* lyrics = dynamic_cast<CSampleLyrics*>(Object(window, L"lyrics"));
        EXPECT_NE(lyrics, nullptr);
        if (!lyrics)
            return nullptr;
        // Uses the lyrics' own top formula, so the toolbar starts exactly where the lyrics did.
        toolbar = factory.CreateDynControl(window->GetRootContainer(), L"Toolbar", L"normal", 11, L"1",
                                           lyrics->Top().GetText().c_str(), L"", L"");
        if (toolbar) {
            // The toolbar has to be laid out before its height is read for the formulas.
            window->GetRootContainer()->LayoutChild(toolbar);
            const std::wstring height = std::to_wstring(toolbar->GetRect().Height());
            // The height is added to the top and taken from the height, so the lyrics' bottom edge
            // stays put. With a toolbar of 24, a top of "40" becomes "40+24" and a height of "200"
            // becomes "200-24". As formula text, the change also holds after later resizes.
            lyrics->SetProperty(L"Top", (lyrics->Top().GetText() + L"+" + height).c_str());
            lyrics->SetProperty(L"Height", (lyrics->Height().GetText() + L"-" + height).c_str());
        }
        return window;
    }
    CSkinWnd* OpenFloating() {
        floating = new CFloatingWnd;
        // The window frees itself once destroyed, so TearDown only calls DestroyWindow on it.
        floating->SetSelfDeleting(true);
        if (floating->CreateSkinWnd(L"FloatingLyr", L"Floating Lyrics", &factory, L"FloatingLyr") != 0)
            return nullptr;
        // Not one of the factory's windows.
        factory.RemoveSkinWnd(floating);
        return floating;
    }
    // Turns the name into the factory's numeric id and looks that up. A null window gives null, so
    // a failed open shows up as a missing object.
    CUIObject* Object(CSkinWnd* window, const wchar_t* id) {
        return window ? window->FindUIObjectById(factory.GetCmdId(id)) : nullptr;
    }
    // The grip picture and its resizer: the one pair of objects that may meet.
    std::vector<std::pair<CUIObject*, CUIObject*>> GripPartners(CSkinWnd* window) {
        // The picture has no id of its own to look for; it is recognised as an Image that overlaps
        // the grip in the current layout. If none does, the pair holds a null, which matches no
        // object, and no overlap is excused.
        CUIObject* grip = Object(window, L"grip");
        CUIObject* picture = nullptr;
        for (CUIObject* child : window->GetRootContainer()->GetChildren())
            if (grip && child->IsKindOf(L"Image") && child->GetRect().Intersect(grip->GetRect()).Width())
                picture = child;
        return {{picture, grip}};
    }
    void Resize(CSkinWnd* window, int x, int y, int width, int height) {
        window->MoveWnd(x, y, width, height, true);
        // Messages caused by the move are handled before the caller reads any rectangle.
        PumpPending();
    }

    WindowTestEnv windows;
    // The order of members matters: envScope refers to env, and the factory after them is
    // destroyed first, while the environment is still in place.
    CFakeSkinEnv env;
    CSkinEnvScope envScope{env};
    CFantasyFactory factory;
    CUIObject* toolbar = nullptr;
    CSkinWnd* floating = nullptr;
};

// Inside the client area, and overlapping nothing else but the partner it is drawn with.
void ExpectTidyLayout(CSkinWnd* window, const std::vector<std::pair<CUIObject*, CUIObject*>>& partners) {
    RECT client;
    window->GetClientRect(client);
    const CRect area(0, 0, client.right, client.bottom);
    const std::vector<CUIObject*>& objects = window->GetRootContainer()->GetChildren();
    auto name = [](const CUIObject* o) {
        return Utf16ToUtf8(o->GetClassName()) + " at " + std::to_string(o->GetRect().left) + "," +
               std::to_string(o->GetRect().top);
    };
    // Each pair is compared once, since j starts after i. Rectangles are read afresh on every
    // call, so the check describes the layout after the latest resize.
    for (size_t i = 0; i < objects.size(); ++i) {
        const CRect r = objects[i]->GetRect();
        // An empty rectangle would pass both checks below unnoticed, so it is reported by itself.
        EXPECT_FALSE(r.IsEmpty()) << name(objects[i]);
        // Clipping to the client area changes a rectangle unless it lies wholly inside: one from
        // 400 to 430 in a client 420 wide is cut to 420 and fails.
        EXPECT_EQ(r.Intersect(area), r) << name(objects[i]) << " leaves the window";
        for (size_t j = i + 1; j < objects.size(); ++j) {
            bool partnered = false;
            // Partners match in either order, so callers needn't know which of the two was added
            // first.
            for (auto [a, b] : partners)
                partnered |= (a == objects[i] && b == objects[j]) || (a == objects[j] && b == objects[i]);
            if (!partnered) {
                EXPECT_TRUE(r.Intersect(objects[j]->GetRect()).IsEmpty())
                    << name(objects[i]) << " overlaps " << name(objects[j]);
            }
        }
    }
}

TEST_F(FantasySkinTest, EveryFileParsesAndItsPicturesExist) {
    struct Case {
        const wchar_t* file;
        const wchar_t* root;
        bool pictures;
    };
    static const Case kCases[] = {
        {L"skins/Fantasy/tunestrand.xml", L"skin", true},
        {L"skins/Fantasy/floatinglyr.xml", L"skinwnd", true},
        {L"sskin.xml", L"skin", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.file));
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(ShippedPath(c.file).c_str()));
        EXPECT_EQ(doc.Root()->name, c.root);
        std::vector<std::wstring> pictures;
        CollectPictures(*doc.Root(), pictures);
        // Works both ways: the Fantasy files must name at least one picture, the fallback skin
        // none.
        EXPECT_EQ(!pictures.empty(), c.pictures);
        for (const std::wstring& picture : pictures)
            EXPECT_TRUE(FileExists(ShippedPath(kSkinFolder + picture).c_str())) << Utf16ToUtf8(picture);
    }
}

TEST_F(FantasySkinTest, TheMainWindowBuildsEveryElementAndStaysTidyAtAnySize) {
    // OpenFantasy also adds the toolbar, which the child count and the overlap checks below take
    // in.
    CSkinWnd* window = OpenFantasy();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(toolbar, nullptr) << "the lyrics toolbar template";
    const CXmlNode* element = factory.FindSkinWndElement(L"Lyrics");
    ASSERT_NE(element, nullptr);
    // Every element but the background property is an object, and the toolbar came on top.
    EXPECT_EQ(window->GetRootContainer()->GetChildren().size(), element->children.size());
    for (const wchar_t* id : {L"ID_MENU", L"ID_TOPMOST", L"ID_MINIMIZE", L"ID_MAXIMIZE", L"ID_CLOSE",
                              L"ID_SEEK", L"ID_STOP", L"ID_PREVIOUS", L"ID_PLAYPAUSE", L"ID_NEXT", L"grip"})
        EXPECT_NE(Object(window, id), nullptr) << Utf16ToUtf8(id);
    EXPECT_NE(factory.GetMenusElement(), nullptr);
    std::wstring handler;
    EXPECT_TRUE(window->GetPropertyValue(L"CmdHandler", handler));
    EXPECT_EQ(handler, L"ch_common");

    // The grip picture lies under its resizer; nothing else may touch.
    const auto partners = GripPartners(window);
    // The partners were found once, before resizing; they are pointers to the same objects, so
    // they hold at each size. Only the first size spells out the pair type, and the braced ones
    // after it take theirs from it.
    for (auto [width, height] : {std::pair{420, 540}, {320, 260}, {960, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Resize(window, 100, 100, width, height);
        ExpectTidyLayout(window, partners);
    }
}

TEST_F(FantasySkinTest, TheFloatingWindowIsTranslucentAndNamesItsHandler) {
    CSkinWnd* window = OpenFantasy();
    ASSERT_NE(window, nullptr);
    // Opened second because it finds its file through the factory, whose skin folders are known
    // after OpenSkin.
    CSkinWnd* strip = OpenFloating();
    ASSERT_NE(strip, nullptr);
    for (const wchar_t* id : {L"lyrics", L"ID_CLOSE", L"ID_CLICK_THROUGH", L"ID_MENU", L"grip"})
        EXPECT_NE(Object(strip, id), nullptr) << Utf16ToUtf8(id);
    std::wstring value;
    EXPECT_TRUE(strip->GetPropertyValue(L"CmdHandler", value));
    EXPECT_EQ(value, L"ch_floating_lyr");
    EXPECT_TRUE(strip->GetPropertyValue(L"LyrDisplayStylePropName", value));
    EXPECT_EQ(value, L"FloatingLyrDispStyle");
    // The layered style is what Windows requires for a translucent top-level window.
    EXPECT_TRUE(GetWindowLongPtrW(strip->GetHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    // The picture behind the resizer is allowed to meet it, and the lyrics lie under the buttons.
    const auto& children = strip->GetRootContainer()->GetChildren();
    // Holds the lyrics paired with each child, and each Image paired with the grip. The lyrics
    // paired with themselves do no harm, as the layout check never compares an object with itself.
    std::vector<std::pair<CUIObject*, CUIObject*>> partners;
    for (CUIObject* a : children)
        for (CUIObject* b : children)
            if (a == Object(strip, L"lyrics") || (a->IsKindOf(L"Image") && b == Object(strip, L"grip")))
                partners.emplace_back(a, b);
    for (auto [width, height] : {std::pair{640, 150}, {300, 90}, {1000, 200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Resize(strip, 0, 560, width, height);
        ExpectTidyLayout(strip, partners);
    }

    // Both windows for a look: main at the left, the strip below it.
    Resize(window, 20, 20, 420, 540);
    Resize(strip, 460, 60, 520, 130);
    window->Invalidate(nullptr, false);
    PaintNow(window->GetHwnd());
    // Active, the strip shows its background.
    SetForegroundWindow(strip->GetHwnd());
    PumpPending();
    // Runs only when the variable is set. The condition is never true, so the windows stay up and
    // responsive for the whole timeout, given in milliseconds.
    if (const char* hold = std::getenv("TS_HOLD_WINDOW_MS"))
        PumpUntil([] { return false; }, static_cast<DWORD>(std::atoi(hold)));
}

// The editor window: its command (the main window's button, the main menu's item and the hotkey all run
// it) opens and closes it; every element is built, the toolbar's buttons all fit, and at any size no
// control runs out of the window or into another.
TEST_F(FantasySkinTest, TheEditorWindowOpensByItsCommandAndStaysTidyAtAnySize) {
    CSkinWnd* window = OpenFantasy();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(Object(window, L"ID_LYR_EDITOR"), nullptr) << "the main window's button";
    // Looks two levels down, menus and then their items, and accepts the command in any of them.
    bool inMenu = false;
    for (const auto& menu : factory.GetMenusElement()->children)
        for (const auto& item : menu->children)
            for (const XmlAttribute& attribute : item->attributes)
                inMenu |= attribute.name == L"IDCmd" && attribute.value == L"ID_LYR_EDITOR";
    EXPECT_TRUE(inMenu) << "the main menu's item";

    // The same command runs twice in this test: the first run opens the editor, the second closes
    // it.
    const uint32_t command = factory.GetCmdId(L"ID_LYR_EDITOR");
    ASSERT_EQ(factory.ExecuteDynamicCmd(command, window), 0);
    CSkinWnd* editor = factory.FindSkinWnd(L"LyricsEditor");
    ASSERT_NE(editor, nullptr);
    const CXmlNode* element = factory.FindSkinWndElement(L"LyricsEditor");
    ASSERT_NE(element, nullptr);
    // One child element yields no object. The main window hides the same difference because its
    // added toolbar makes up for it; nothing is added here.
    EXPECT_EQ(editor->GetRootContainer()->GetChildren().size(), element->children.size() - 1);
    for (const wchar_t* id :
         {L"menubar", L"ID_TOOLBAR", L"editor", L"ID_PLAYPAUSE", L"ID_SEEK", L"time", L"ID_CLOSE", L"grip"})
        EXPECT_NE(Object(editor, id), nullptr) << Utf16ToUtf8(id);
    // Hides the fixture's member of the same name, which is the main window's lyrics toolbar.
    auto* toolbar = dynamic_cast<CSkinToolbar*>(Object(editor, L"ID_TOOLBAR"));
    ASSERT_NE(toolbar, nullptr);

    const auto partners = GripPartners(editor);
    for (auto [width, height] : {std::pair{560, 620}, {500, 320}, {1000, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Resize(editor, 40, 40, width, height);
        ExpectTidyLayout(editor, partners);
        // Probes the bar's last pixel column at half height. A button there would reach the edge
        // or run past it, so -1, no button, means the last one ends earlier.
        const CRect bar = toolbar->GetRect();
        EXPECT_EQ(toolbar->ButtonAt(bar.right - 1, (bar.top + bar.bottom) / 2), -1) << "a button is cut off";
    }

    EXPECT_EQ(factory.ExecuteDynamicCmd(command, window), 0);
    // Closing may finish through posted messages, so these run before the editor is looked up
    // again.
    PumpPending();
    EXPECT_EQ(factory.FindSkinWnd(L"LyricsEditor"), nullptr);
}

TEST_F(FantasySkinTest, TheFallbackSkinOpensWithoutPictures) {
    // Parses the file directly instead of going through OpenSkin, then creates the main window by
    // name. The factory lists that window, so TearDown destroys it.
    ASSERT_EQ(factory.ParseSkinXml(ShippedPath(L"sskin.xml").c_str()), 0);
    CSkinWnd* window = nullptr;
    ASSERT_EQ(factory.CreateMainWnd(L"Tunestrand", L"Tunestrand", L"", &window), 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), L"Tunestrand");
    const CXmlNode* element = factory.FindSkinWndElement(L"Tunestrand");
    // No correction is needed: each child element becomes an object, and no toolbar is added.
    EXPECT_EQ(window->GetRootContainer()->GetChildren().size(), element->children.size());
    for (const wchar_t* id : {L"ID_CLOSE", L"ID_MINIMIZE", L"ID_PLAYPAUSE", L"lyrics", L"time"})
        EXPECT_NE(Object(window, id), nullptr) << Utf16ToUtf8(id);
}

} // namespace
