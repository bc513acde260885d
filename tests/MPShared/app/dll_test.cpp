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

// A host that frees the library without stopping it first: the call returns, waits for no thread under
// the loader's lock, and leaves no window whose code has gone.
TEST(DllTest, FreeingItWithoutAStopIsSafe) {
    static TempFolder folder;
    PrepareAppFolder(folder);
    const std::wstring dll = folder / L"Tunestrand.dll";
    ASSERT_TRUE(CopyFileW(TS_DLL_PATH, dll.c_str(), FALSE));
    // Whatever of the library still runs may call the host until the process ends.
    static FakeHost host;
    FakeHost::current = &host;

    HMODULE module = LoadLibraryW(dll.c_str());
    ASSERT_NE(nullptr, module);
    auto entry = reinterpret_cast<TsInitEntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(module, TS_INIT_ENTRY_POINT_NAME)));
    ASSERT_NE(nullptr, entry);
    const TsHostRecord record = {sizeof(TsHostRecord), TS_HOST_VERSION, FakeHost::Service};
    const TsLibraryRecord* library = entry(&record);
    ASSERT_NE(nullptr, library);
    ASSERT_EQ(1, library->callback(HM_START, reinterpret_cast<intptr_t>(module), 0));
    HWND main = reinterpret_cast<HWND>(library->callback(HM_GET_MAIN_WND, 0, 0));
    ASSERT_TRUE(IsWindow(main));

    EXPECT_TRUE(FreeLibrary(module));
    // Every message of our windows still reaches code that is there.
    PumpPending();
    if (IsWindow(main)) {
        EXPECT_EQ(GetModuleHandleW(dll.c_str()), module);
        SendMessageW(main, WM_NULL, 0, 0);
    }
}

} // namespace
