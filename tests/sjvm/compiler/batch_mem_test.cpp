#include "sjvm/compiler/batch_mem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Piece {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

// Requests around the block's size, each filled with a pattern of its own: every piece lies inside one
// block, is aligned for any type and is intact after all the others were written.
TEST(BatchMemTest, RequestsAtTheBlockEdgeStayInsideTheirBlocks) {
    CBatchMem arena;
    const size_t block = CBatchMem::kDefaultBlockSize;
    std::vector<Piece> pieces;
    for (const size_t size : {size_t(1), size_t(3), block - 8, block - 3, block - 1, block, size_t(5),
                              block + 1, size_t(16), block - 4, size_t(0), 3 * block}) {
        auto* p = static_cast<unsigned char*>(arena.Alloc(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
        EXPECT_TRUE(arena.Contains(p, size)) << size;
        const auto fill = static_cast<unsigned char>(pieces.size() + 1);
        std::memset(p, fill, size);
        pieces.push_back({p, size, fill});
    }
    for (const Piece& piece : pieces)
        for (size_t i = 0; i < piece.size; ++i)
            ASSERT_EQ(piece.p[i], piece.fill) << piece.size;
    arena.FreeAll();
    EXPECT_FALSE(arena.Contains(pieces.front().p, 1));
}

// The element type's size is not its alignment on every target, so a block's elements must cover the
// bytes it records: the pattern test above writes past a short block without noticing.
TEST(BatchMemTest, ABlockHoldsEveryByteItRecords) {
    constexpr size_t unit = sizeof(std::max_align_t);
    for (const size_t bytes : {size_t(1), alignof(std::max_align_t), unit, unit + 1, size_t(8184),
                               size_t(8188), size_t(8192), size_t(8200), size_t(24608)}) {
        EXPECT_GE(CBatchMem::BlockUnits(bytes) * unit, bytes) << bytes;
        EXPECT_LT(CBatchMem::BlockUnits(bytes) * unit, bytes + unit) << bytes;
    }
}

TEST(BatchMemTest, ALargeRequestLeavesTheCurrentBlockCurrent) {
    CBatchMem arena;
    auto* first = static_cast<unsigned char*>(arena.Alloc(16));
    EXPECT_NE(arena.Alloc(CBatchMem::kDefaultBlockSize + 1), nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(arena.Alloc(16)), first + 16);
}

TEST(BatchMemTest, AnImpossibleRequestFailsWithoutThrowing) {
    CBatchMem arena;
    EXPECT_EQ(arena.Alloc(SIZE_MAX - 4), nullptr);
    EXPECT_NE(arena.Alloc(8), nullptr);
}

} // namespace
