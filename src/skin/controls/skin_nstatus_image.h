#pragma once

// A passive picture showing one of N images, chosen by a status number that the skin or the program
// sets. It takes no input and sends no commands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinNStatusImage : public CUIObject {
public:
    struct Status {
        std::wstring file;
        CSFImage image;
    };

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"NStatusImage"; }

    int32_t GetStatus() const { return m_curStatus; }
    // A status that exists becomes current and repaints; others are ignored.
    void SetStatus(int32_t status);
    int32_t GetStatusCount() const { return static_cast<int32_t>(m_statuses.size()); }
    // Null for a status that does not exist.
    Status* GetStatusRecord(int32_t status) const;
    uint32_t GetBlendMode() const { return m_blendMode; }

protected:
    std::vector<std::unique_ptr<Status>> m_statuses;
    int32_t m_curStatus = 0;
    // "copy" 0, "stretch" 1, "tile" 2.
    int32_t m_blitMode = 0;
    uint32_t m_blendMode = 0x203;
};
