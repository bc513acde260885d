#include "skin/controls/skin_menu.h"

#include <string_view>

#include "base/name_tables.h"
#include "base/win32/widget_localization.h"
#include "base/xml.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

const NameValuePair kTypes[] = {{CSkinMenu::kTypeItem, L"item"},
                                {CSkinMenu::kTypePopup, L"popup"},
                                {CSkinMenu::kTypeSeparator, L"seperator"},
                                {0, nullptr}};
const NameValuePair kActions[] = {
    {CSkinMenu::kActionAppend, L"Append"}, {CSkinMenu::kActionRemove, L"Remove"}, {0, nullptr}};

// Skin attribute names compare without regard to ASCII case.
const std::wstring& SkinAttr(const CXmlNode& element, std::wstring_view name) {
    static const std::wstring empty;
    for (const XmlAttribute& attribute : element.attributes) {
        if (SkinNameEqual(attribute.name, name))
            return attribute.value;
    }
    return empty;
}

CSkinMenu::Item ParseItem(const CXmlNode& element, CSkinFactory* factory) {
    CSkinMenu::Item item;
    item.position = ParseSkinInt(SkinAttr(element, L"Position"));
    item.type = static_cast<uint32_t>(LookupValueByName(kTypes, SkinAttr(element, L"Type").c_str(), 0));
    item.action = static_cast<uint32_t>(LookupValueByName(kActions, SkinAttr(element, L"Action").c_str(), 0));
    item.canCheck = ParseSkinBool(SkinAttr(element, L"CanCheck"));
    item.name = SkinAttr(element, L"Name");
    if (factory) {
        item.cmdId = factory->GetCmdId(SkinAttr(element, L"IDCmd").c_str());
        item.isCheckedCmdId = factory->GetCmdId(SkinAttr(element, L"IsCheckedCmd").c_str());
    }
    item.menuId = item.cmdId ? item.cmdId + CSkinMenu::kMenuIdBase : 0;
    return item;
}

} // namespace

CSkinMenu::CSkinMenu() : m_alive(std::make_shared<const bool>(true)) {}

CSkinMenu::~CSkinMenu() = default;

const CSkinMenu::Item* CSkinMenu::GetItemCmd(UINT menuId) const {
    if (menuId == 0)
        return nullptr;
    for (const Item& item : m_items) {
        if (item.menuId == menuId)
            return &item;
    }
    return nullptr;
}

int32_t CSkinMenu::LoadFromXml(const CXmlNode* element, int32_t insertPosition, CSkinFactory* factory) {
    if (!element)
        return 13;
    if (!GetMenu())
        CreatePopup();
    m_insertPosition = insertPosition;
    m_factory = factory;
    for (const auto& child : element->children) {
        if (!SkinNameEqual(child->name, L"Item"))
            continue;
        Item item = ParseItem(*child, factory);
        if (item.action == kActionAppend) {
            if (InsertItem(m_insertPosition, item.menuId, TranslateText(item.name).c_str()))
                ++m_insertPosition;
        } else if (item.action == kActionRemove) {
            if (DeleteItem(item.position) && item.position < m_insertPosition)
                --m_insertPosition;
        }
        m_items.push_back(std::move(item));
    }
    return 0;
}

bool CSkinMenu::UpdateCheckMarks(CBaseWnd* owner) {
    if (!m_factory)
        return true;
    auto* window = dynamic_cast<CSkinWnd*>(owner);
    // The commands may change the list, or delete the menu: work from a copy and a weak reference.
    const std::vector<Item> items = m_items;
    const std::weak_ptr<const bool> alive = m_alive;
    CSkinFactory* factory = m_factory;
    for (const Item& item : items) {
        if (!item.canCheck || item.isCheckedCmdId == 0)
            continue;
        const bool checked = factory->ExecuteDynamicCmd(item.isCheckedCmdId, window) == 0;
        if (alive.expired())
            return false;
        CheckItem(item.menuId, checked);
    }
    return true;
}

BOOL CSkinMenu::TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude) {
    if (!UpdateCheckMarks(owner))
        return FALSE;
    return CTSMenu::TrackPopupMenu(x, y, owner, exclude);
}

BOOL CSkinMenu::TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude) {
    if (!UpdateCheckMarks(owner))
        return FALSE;
    return CTSMenu::TrackPopupMenuEx(x, y, subMenu, owner, exclude);
}

bool CSkinMenu::OnItemCommand(CBaseWnd* window, UINT itemId) {
    const Item* item = GetItemCmd(itemId);
    if (!item || item->cmdId == 0 || !m_factory)
        return false;
    // The command may delete this menu: nothing of it is touched afterwards.
    const uint32_t cmdId = item->cmdId;
    CSkinFactory* factory = m_factory;
    // A skin window runs every kind of command, those of the application's table too; the factory
    // alone knows only the skin's dynamic commands.
    if (auto* skinWnd = dynamic_cast<CSkinWnd*>(window))
        skinWnd->OnSkinCommand(cmdId);
    else
        factory->ExecuteDynamicCmd(cmdId, nullptr);
    return true;
}
