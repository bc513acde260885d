#pragma once

// The arena of parse trees: memory comes from large blocks and is released all at once when a build
// ends; nothing is freed on its own. Whatever lives in it must be trivially destructible.

#include <cstddef>
#include <memory>
#include <vector>

class CBatchMem {
public:
    // The size of the arena that parses use.
    static constexpr size_t kDefaultBlockSize = 8188;
    // Every allocation is aligned for any type.
    static constexpr size_t kAlignment = alignof(std::max_align_t);

    explicit CBatchMem(size_t blockSize = kDefaultBlockSize) : m_blockSize(blockSize) {}
    CBatchMem(const CBatchMem&) = delete;
    CBatchMem& operator=(const CBatchMem&) = delete;
    ~CBatchMem() = default;

    // Uninitialised memory for size bytes, or null when the heap is exhausted. A request that does not
    // fit a fresh block gets a block of its own, and the current block stays current.
    void* Alloc(size_t size);
    // Releases every block; the arena is ready for new allocations.
    void FreeAll();

    // Whether the range lies inside one of the arena's blocks.
    bool Contains(const void* p, size_t size) const;
    // The number of max_align_t elements that a block of that many bytes is made of.
    static size_t BlockUnits(size_t bytes);

private:
    struct Block {
        std::unique_ptr<std::max_align_t[]> space;
        size_t size = 0;
        size_t used = 0;
    };
    static bool MakeBlock(Block& block, size_t size);

    size_t m_blockSize;
    std::vector<Block> m_retired;
    Block m_current;
};
