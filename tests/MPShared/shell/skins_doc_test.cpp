// The skin author's page stays true: every XML example of docs/skins.md opens as a skin, every control
// in it is an element the program's factory makes and every attribute is one it reads, and the formula
// table gives the values the formulas have.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MPShared/host/stub_mp_app.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/mp_skin_wnd.h"
#include "MPShared/shell/shell_test_env.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/utf.h"
#include "base/win32/popup_menu.h"
#include "base/xml.h"
#include "skin/formula.h"
#include "skin/skin_values.h"

namespace {

std::string ReadDoc() {
    std::ifstream file(std::filesystem::u8path(TS_SKINS_DOC), std::ios::binary);
    std::stringstream doc;
    doc << file.rdbuf();
    return doc.str();
}

// The text of every fenced block of that kind.
std::vector<std::string> Blocks(const std::string& doc, const std::string& fence) {
    std::vector<std::string> blocks;
    const std::string open = "```" + fence + "\n";
    for (size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
        const size_t from = at + open.size();
        const size_t end = doc.find("```", from);
        if (end == std::string::npos)
            break;
        blocks.push_back(doc.substr(from, end - from));
        at = end + 3;
    }
    return blocks;
}

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// An example as the whole skin file it belongs in: a file as it stands, a window with the skin around
// it, templates beside an empty window, controls inside a window.
std::string AsSkinFile(const std::string& example) {
    if (example.starts_with("<?xml"))
        return example;
    if (example.starts_with("<skinwnd")) {
        CXmlDoc window;
        EXPECT_TRUE(window.LoadBuffer(example.data(), example.size(), true)) << example;
        const std::string name = window.Root() ? Utf16ToUtf8(window.Root()->GetAttribute(L"Name")) : "";
        return kDeclaration + ("<skin mainwnds=\"" + name + "\">\n") + example + "</skin>\n";
    }
    if (example.starts_with("<DynControls"))
        return kDeclaration + ("<skin mainwnds=\"main\">\n" + example) +
               "<skinwnd Name=\"main\"/>\n</skin>\n";
    return kDeclaration +
           ("<skin mainwnds=\"main\">\n<skinwnd Name=\"main\" Width=\"400\" Height=\"300\">\n" + example) +
           "</skinwnd>\n</skin>\n";
}

class CFakeApp : public CStubApp {
public:
    CSkinFactory* GetSkinFactory() override { return factory; }
    CSkinFactory* factory = nullptr;
};

class CTestFactory : public CMPSkinFactory {
public:
    void Quit() override {}
};

intptr_t TS_CDECL NoHost(intptr_t, intptr_t, intptr_t) {
    return 0;
}

class SkinsDocTest : public testing::Test, protected ShellTestEnv {
protected:
    SkinsDocTest() {
        m_profile->Open((m_folder / L"settings.ini").c_str(), L"Tunestrand");
        m_log->Start((m_folder / L"log.txt").c_str());
        m_player->SetService(NoHost);
        m_app.factory = &m_factory;
        m_factory.SetSkinRootDir((m_folder / L"skins").c_str());
    }
    ~SkinsDocTest() override {
        m_factory.CloseAllWnds();
        PumpPending();
        m_log->Close();
    }

    // The window element's attributes are the window's, and its controls are known.
    void CheckWindow(CSkinWnd* window, const CXmlNode& element, const std::string& where) {
        // Attributes the window keeps for others to read, rather than taking them itself.
        static const std::set<std::wstring> kept = {L"OnCreateCommand", L"LyrDisplayStylePropName"};
        // A window of its own: the attributes would rename and restyle the open one.
        CMPSkinWnd probe;
        for (const XmlAttribute& attribute : element.attributes)
            EXPECT_TRUE(kept.count(attribute.name) || probe.SetProperty(attribute.name, attribute.value))
                << "a window does not read " << Utf16ToUtf8(attribute.name) << " in " << where;
        CheckControls(window, element, where);
    }

    // Every control below the node is made by the factory and takes each of its attributes.
    void CheckControls(CSkinWnd* window, const CXmlNode& node, const std::string& where) {
        for (const std::unique_ptr<CXmlNode>& child : node.children) {
            const std::string name = Utf16ToUtf8(child->name);
            if (SkinNameEqual(child->name, L"Property")) {
                EXPECT_TRUE(window->LoadPropertyElement(*child)) << where;
                continue;
            }
            std::unique_ptr<CUIObject> object(m_factory.CreateUIObject(window, child->name.c_str()));
            ASSERT_NE(object, nullptr) << "no element " << name << " in " << where;
            // The display takes every attribute and hands what is not its own to the style it shows:
            // a style is asked instead.
            static const std::set<std::wstring> displayOwn = {L"LyrDisplayStyle", L"EnableStaticTextStyle",
                                                              L"EnableToolbar"};
            const bool display = child->name == L"LyricsShow";
            std::unique_ptr<CUIObject> style(display ? m_factory.CreateUIObject(window, L"LyricShowMultiRow")
                                                     : nullptr);
            for (const XmlAttribute& attribute : child->attributes) {
                CUIObject* reader = display && !displayOwn.count(attribute.name) ? style.get() : object.get();
                EXPECT_TRUE(reader->SetProperty(attribute.name.c_str(), attribute.value.c_str()))
                    << name << " does not read " << Utf16ToUtf8(attribute.name) << " in " << where;
            }
            // A toolbar's and a tab header's children are its buttons, not controls.
            if (object->IsContainer())
                CheckControls(window, *child, where);
        }
    }

    CFakeApp m_app;
    CTestFactory m_factory;
};

TEST_F(SkinsDocTest, EveryXmlExampleOpensAndUsesOnlyWhatTheProgramReads) {
    const std::string doc = ReadDoc();
    ASSERT_FALSE(doc.empty()) << TS_SKINS_DOC;
    const std::vector<std::string> examples = Blocks(doc, "xml");
    ASSERT_GE(examples.size(), 10u);

    const std::set<std::wstring> rootParts = {L"skinwnd", L"DynControls", L"DynCmds", L"Menus", L"AdjustHue"};
    int index = 0;
    for (const std::string& example : examples) {
        const std::string where = "example " + std::to_string(++index) + ":\n" + example;
        const std::string file = AsSkinFile(example);
        CXmlDoc skin;
        ASSERT_TRUE(skin.LoadBuffer(file.data(), file.size())) << where;
        const std::wstring folder = L"doc" + std::to_wstring(index);
        CreateDirectories((m_folder / L"skins" + L"\\" + folder).c_str());
        WriteFileBytes(m_folder / L"skins" + L"\\" + folder + L"\\tunestrand.xml", file);
        ASSERT_EQ(m_factory.OpenSkin(folder.c_str(), L"", L""), 0) << where;
        PumpPending();
        auto* window = dynamic_cast<CMPSkinWnd*>(m_factory.GetFirstSkinWnd());
        ASSERT_NE(window, nullptr) << where;

        for (const std::unique_ptr<CXmlNode>& part : skin.Root()->children) {
            EXPECT_TRUE(rootParts.count(part->name)) << Utf16ToUtf8(part->name) << " in " << where;
            if (part->name == L"skinwnd") {
                CheckWindow(window, *part, where);
            } else if (part->name == L"DynControls") {
                CheckControls(window, *part, where);
            } else if (part->name == L"Menus") {
                for (const std::unique_ptr<CXmlNode>& menu : part->children) {
                    std::unique_ptr<CTSMenu> built;
                    EXPECT_TRUE(m_factory.CreateSkinMenu(window, built, menu->GetAttribute(L"Name").c_str()))
                        << where;
                }
            }
        }
        m_factory.CloseAllWnds();
        PumpPending();
    }
}

// The shipped skins hold nothing that nothing reads: a misspelt attribute would silently do nothing.
TEST_F(SkinsDocTest, TheShippedSkinsUseOnlyWhatTheProgramReads) {
    CreateDirectories((m_folder / L"skins\\plain").c_str());
    const std::string plain =
        std::string(kDeclaration) + "<skin mainwnds=\"main\"><skinwnd Name=\"main\"/></skin>";
    WriteFileBytes(m_folder / L"skins\\plain\\tunestrand.xml", plain);
    ASSERT_EQ(m_factory.OpenSkin(L"plain", L"", L""), 0);
    CSkinWnd* window = m_factory.GetFirstSkinWnd();
    ASSERT_NE(window, nullptr);

    std::wstring data = Utf8ToUtf16(TS_SKINS_DOC);
    data.resize(data.size() - std::wstring_view(L"docs/skins.md").size());
    data += L"data/";
    for (const wchar_t* name :
         {L"skins/Fantasy/tunestrand.xml", L"skins/Fantasy/floatinglyr.xml", L"sskin.xml"}) {
        CXmlDoc skin;
        ASSERT_TRUE(skin.LoadFile((data + name).c_str())) << Utf16ToUtf8(name);
        const std::string where = Utf16ToUtf8(name);
        const CXmlNode* root = skin.Root();
        if (root->name == L"skinwnd")
            CheckWindow(window, *root, where);
        for (const std::unique_ptr<CXmlNode>& part : root->children) {
            if (part->name == L"skinwnd")
                CheckWindow(window, *part, where);
            else if (part->name == L"DynControls")
                CheckControls(window, *part, where);
        }
    }
}

TEST(SkinsDoc, TheFormulaTableGivesTheValuesFormulasHave) {
    const std::string doc = ReadDoc();
    const size_t section = doc.find("\n## Layout formulas\n");
    ASSERT_NE(section, std::string::npos);
    const size_t end = doc.find("\n## ", section + 1);
    std::istringstream lines(doc.substr(section, end - section));
    const FormulaVar variables[] = {{'w', 300}, {'h', 200}, {0, 0}};
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        // | `formula` | value |
        if (!line.starts_with("| `"))
            continue;
        const size_t close = line.find('`', 3);
        ASSERT_NE(close, std::string::npos) << line;
        CFormula formula;
        formula.SetText(Utf8ToUtf16(line.substr(3, close - 3)));
        std::string expected = line.substr(line.find('|', close) + 1);
        expected = expected.substr(expected.find_first_not_of(' '));
        expected = expected.substr(0, expected.find(' '));
        int32_t value = 0;
        if (expected == "fails") {
            EXPECT_FALSE(formula.Evaluate(variables, value)) << line;
        } else {
            ASSERT_TRUE(formula.Evaluate(variables, value)) << line;
            EXPECT_EQ(std::to_string(value), expected) << line;
        }
        ++rows;
    }
    EXPECT_GE(rows, 8);

    // The page says how a formula with trailing terms is kept.
    CFormula folded;
    folded.SetText(L"w - 10 + 3");
    EXPECT_EQ(folded.GetText(), L"w-7");
}

} // namespace
