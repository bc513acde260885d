#pragma once

// The UI object that holds others. It owns its children (first = bottom-most), lays them out with its
// own width and height as "w" and "h", routes input to them in a fixed order, passes repaint requests
// up to the window and finds objects by command id or kind. Iterations over the children survive
// children being added or removed by the calls they make.

#include <memory>
#include <string>
#include <vector>

#include "skin/ui_object.h"

class CTSMenu;

class CSkinContainer : public CUIObject {
public:
    CSkinContainer();
    ~CSkinContainer() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool OnSysKeyDown(uint32_t key, uint32_t flags) override;
    bool OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnSize(int32_t width, int32_t height) override;
    void AdjustHue(float hue, float saturation, float lightness) override;
    void OnFontChanged() override;
    bool LoadFromXml(CSkinContainer* parent, const CXmlNode* element) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    bool IsContainer() const override { return true; }
    CSkinContainer* GetContainer() override { return this; }

    static const wchar_t* ClassName() { return L"Container"; }

    // Virtual operations the container adds, in their slot order.
    // A command chosen in a menu: the context menu first, then every child container.
    virtual bool OnMenuCommand(uint32_t commandId);
    virtual void InvalidateChild(CUIObject* child);
    virtual void InvalidateRect(const CRect& rect, CUIObject* child);
    // Rebuilds the context menu, then every child takes the new language.
    void OnLanguageChanged() override;
    // The parent's canvas; at the root the window's back buffer.
    virtual CRawGraph* GetCanvas();

    // Append (AddChild) or insert in front of `before` (at the end when it is not a child); false for
    // null. The object gets the next object number and is registered with the window.
    bool AddChild(CUIObject* object);
    bool InsertChild(CUIObject* before, CUIObject* object);
    // From this container or a nested one; deleted when asked (after the outermost dispatch). False
    // when it is nowhere in the subtree.
    bool RemoveChild(CUIObject* object, bool deleteIt);
    // Removes and deletes every child and the context menu.
    void RemoveAll();
    void LayoutChild(CUIObject* object);
    void RelayoutChildren();
    // Depth-first in list order. An object whose id matches but that is not of `kind` (when given) ends
    // the search with null.
    CUIObject* FindUIObjectById(uint32_t commandId, const wchar_t* kind = nullptr);
    CUIObject* FindUIObjectByKind(const wchar_t* kind);
    // First-time OnCreate of the subtree.
    void CreateAll();

    const std::vector<CUIObject*>& GetChildren() const { return m_children; }
    bool IsChild(const CUIObject* object) const;
    CTSMenu* GetContextMenu() const { return m_contextMenu.get(); }

protected:
    // The variables of this container's layout: {'w', width}, {'h', height}, end.
    void GetLayoutVars(FormulaVar (&variables)[3]) const;
    void DeleteContextMenu();
    void BuildContextMenu();

    // Owned; raw so that a child may be looked up while a call it made changes the list.
    std::vector<CUIObject*> m_children;
    std::wstring m_contextMenuName;
    std::unique_ptr<CTSMenu> m_contextMenu;
};
