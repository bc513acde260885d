// Crashes on purpose (an access violation, or a UBSan trap): the suite registers it as a test that must fail,
// which proves that a crash under the emulator is seen as a failure and not as a silent exit 0.
#include <cstdio>
#include <cstdint>
#include <cstring>

int main(int argc, char** argv) {
    volatile int* p = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(16));
    if (argc > 1 && std::strcmp(argv[1], "ubsan") == 0) {
        volatile int big = 0x7fffffff;
        std::printf("%d\n", big + argc); // signed overflow traps in test builds
        return 0;
    }
    *p = 1;
    return 0;
}
