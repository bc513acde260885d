#include "sjvm/compiler/batch_mem.h"

#include <new>

namespace {

size_t RoundUp(size_t size) {
    const size_t rounded = (size + CBatchMem::kAlignment - 1) & ~(CBatchMem::kAlignment - 1);
    return rounded == 0 ? CBatchMem::kAlignment : rounded;
}

} // namespace

size_t CBatchMem::BlockUnits(size_t bytes) {
    // The unit is the type's size, which may exceed its alignment (32 and 16 on x86_64, 24 and 8 on
    // i686): rounding down would leave the block short of the bytes it records.
    return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}

bool CBatchMem::MakeBlock(Block& block, size_t size) {
    block.space.reset(new (std::nothrow) std::max_align_t[BlockUnits(size)]);
    block.size = block.space ? size : 0;
    block.used = 0;
    return block.space != nullptr;
}

void* CBatchMem::Alloc(size_t size) {
    if (size > size_t(-1) / 2)
        return nullptr;
    const bool own = size > m_blockSize;
    size = RoundUp(size);
    try {
        if (own) {
            Block block;
            if (!MakeBlock(block, size))
                return nullptr;
            m_retired.push_back(std::move(block));
            return m_retired.back().space.get();
        }
        if (!m_current.space || m_current.used + size > m_current.size) {
            Block fresh;
            if (!MakeBlock(fresh, RoundUp(m_blockSize)))
                return nullptr;
            if (m_current.space)
                m_retired.push_back(std::move(m_current));
            m_current = std::move(fresh);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    void* p = reinterpret_cast<std::byte*>(m_current.space.get()) + m_current.used;
    m_current.used += size;
    return p;
}

void CBatchMem::FreeAll() {
    m_retired.clear();
    m_current = Block();
}

bool CBatchMem::Contains(const void* p, size_t size) const {
    const auto inside = [p, size](const Block& block) {
        const auto* begin = reinterpret_cast<const std::byte*>(block.space.get());
        const auto* at = static_cast<const std::byte*>(p);
        return block.space && at >= begin && at <= begin + block.size &&
               size <= size_t(begin + block.size - at);
    };
    if (inside(m_current))
        return true;
    for (const Block& block : m_retired)
        if (inside(block))
            return true;
    return false;
}
