#include "sjvm/compiler/parse_tree.h"

#include <algorithm>
#include <cstring>

std::string_view ArenaText(CBatchMem& arena, std::string_view text) {
    auto* p = static_cast<char*>(arena.Alloc(text.size() + 1));
    if (!p)
        return {};
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return {p, text.size()};
}

uint16_t ListHeight(const Node* first) {
    uint16_t height = 0;
    for (const Node* node = first; node; node = node->next)
        height = std::max(height, node->height);
    return height;
}
