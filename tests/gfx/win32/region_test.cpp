#include "gfx/win32/region.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_bytes.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"

namespace {

std::string Le32(int32_t value) {
    std::string b;
    for (int i = 0; i < 4; ++i)
        b.push_back(char(uint32_t(value) >> (8 * i)));
    return b;
}

std::string Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Le32(left) + Le32(top) + Le32(right) + Le32(bottom);
}

class Region : public testing::Test {
protected:
    Region() { m_log->Start((m_folder / L"log.txt").c_str()); }
    ~Region() override { m_log->Close(); }

    std::wstring Write(const wchar_t* name, const std::string& bytes) {
        const std::wstring path = m_folder / name;
        WriteFileBytes(path, bytes);
        return path;
    }
    std::string Log() { return ReadFileBytes(m_log->GetPath()); }

    TempFolder m_folder;
    ProgramWide<CLog> m_log;
};

TEST_F(Region, LoadsEachFormat) {
    struct Case {
        const wchar_t* name;
        std::string bytes;
        RECT box;
        POINT inside, outside;
    };
    const Case cases[] = {
        {L"a.trg", "txtregion\n0,0,100,100\n10, 20, 30, 40\n", {10, 20, 40, 60}, {10, 20}, {40, 60}},
        {L"b.TRG", "txtregion\n0,0,50,50\n0,0,10,10\n20,0,10,10\n", {0, 0, 30, 10}, {25, 5}, {15, 5}},
        {L"c.rgn",
         "RG" + Le32(32) + Le32(1) + Le32(2) + Le32(32) + Rect(0, 0, 30, 10) + Rect(0, 0, 10, 10) +
             Rect(20, 0, 30, 10),
         {0, 0, 30, 10},
         {25, 5},
         {15, 5}},
        {L"d.rgn",
         "PL" + Le32(0) + Le32(0) + Le32(40) + Le32(0) + Le32(0) + Le32(40) + "xyz",
         {0, 0, 40, 40},
         {5, 5},
         {30, 30}},
    };
    for (const Case& c : cases) {
        CRegion region;
        ASSERT_TRUE(region.LoadRegionData(Write(c.name, c.bytes).c_str())) << c.name;
        RECT box{};
        EXPECT_NE(region.GetRgnBox(&box), ERROR) << c.name;
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.name;
        EXPECT_TRUE(region.PtInRegion(c.inside.x, c.inside.y)) << c.name;
        EXPECT_FALSE(region.PtInRegion(c.outside.x, c.outside.y)) << c.name;
    }
}

TEST_F(Region, RefusesBadFilesAndKeepsTheRegionHeld) {
    struct Case {
        const wchar_t* name;
        std::string bytes;
        const char* logged;
    };
    const std::string header = "RG" + Le32(32) + Le32(1);
    const Case cases[] = {
        {L"one.trg", "txtregion\n0,0,1,1\n", "less than 2 rect in region data: "},
        {L"tag.trg", "region\n0,0,1,1\n0,0,1,1\n", "file tag not equal!"},
        {L"empty.trg", "", "Can't read file tag!"},
        {L"lying.rgn", header + Le32(1000) + Le32(16000) + Rect(0, 0, 9, 9) + Rect(0, 0, 9, 9),
         "has no valid region data!"},
        {L"cut.rgn", header + Le32(1) + Le32(16) + Rect(0, 0, 9, 9) + "1234", "has no valid region data!"},
        {L"short.rgn", "RG", "has no valid region data!"},
        {L"bare.rgn", "PL", "has no valid polygon!"},
        {L"other.rgn", "BM" + std::string(40, '\0'), "is not a region Data File!"},
    };
    CRegion region;
    ASSERT_TRUE(region.CreatePolygon(std::data<POINT>({{0, 0}, {10, 0}, {0, 10}}), 3));
    const HRGN held = region.Get();
    for (const Case& c : cases) {
        EXPECT_FALSE(region.LoadRegionData(Write(c.name, c.bytes).c_str())) << c.name;
        EXPECT_NE(Log().find(c.logged), std::string::npos) << c.name;
        EXPECT_EQ(region.Get(), held) << c.name;
    }
    EXPECT_FALSE(region.LoadRegionData((m_folder / L"missing.rgn").c_str()));
    EXPECT_NE(Log().find("Load Region Data, Open file: "), std::string::npos);
    EXPECT_FALSE(region.LoadFromFile((m_folder / L"missing.trg").c_str()));
    EXPECT_NE(Log().find("CRegion::LoadFromFile, Open file: "), std::string::npos);
    EXPECT_EQ(region.Get(), held);
}

TEST_F(Region, EmptyObject) {
    CRegion region;
    RECT box{};
    EXPECT_EQ(region.GetRgnBox(&box), ERROR);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    ASSERT_TRUE(region.CreatePolygon(std::data<POINT>({{0, 0}, {10, 0}, {0, 10}}), 3));
    region.DeleteRegion();
    EXPECT_EQ(region.Get(), nullptr);
}

} // namespace
