#include "MPShared/app/app_fixture.h"

#include <gtest/gtest.h>

namespace {

// The built library, loaded as a player loads it, from a folder that keeps its files to itself.
TEST(DllTest, LoadsExportsStartsStopsAndUnloads) {
    TempFolder folder;
    PrepareAppFolder(folder);
    FakeHost host;
    FakeHost::current = &host;

    const auto [module, library] = LoadDll(folder);
    ASSERT_NE(nullptr, module);
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(1, library->callback(HM_START, reinterpret_cast<intptr_t>(module), 0));
    EXPECT_NE(0, library->callback(HM_GET_MAIN_WND, 0, 0));
    EXPECT_EQ(1, library->callback(HM_STOP, 0, 0));
    EXPECT_EQ(1, library->callback(HM_DESTROY_NOTIFY_WND, 0, 0));
    EXPECT_EQ(1, host.calls[SVC_PLUGIN_EXIT]);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FileExists((folder / L"Tunestrand.ini").c_str()) ||
                FileExists((folder / L"log.txt").c_str()));
    FakeHost::current = nullptr;
}

} // namespace
