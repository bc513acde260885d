#include "sjvm/runtime/engine_state.h"

#include <algorithm>

// Mark and sweep. Marking works through a list, not recursion, so a long chain of objects costs heap,
// not machine stack. Roots: the frames, the temporaries of expressions under evaluation, the static
// variables, the pinned handles and the thrown object.
void CSJVM::State::CollectGarbage() {
    diagnostics.Write(0, 0, "run Garbage Collect\n");
    auto& table = objects.Table();
    std::vector<bool> marked(table.size());
    std::vector<int32_t> work;
    const auto root = [&work](JValue value) {
        if (IsReferenceType(value.type) && value.value)
            work.push_back(value.value);
    };
    for (const JValue& value : values)
        root(value);
    for (const JValue& value : temps)
        root(value);
    for (const StaticVar& variable : statics)
        root({variable.value, variable.type});
    for (const auto& [handle, count] : pins)
        work.push_back(handle);
    if (thrownObject)
        work.push_back(thrownObject);
    while (!work.empty()) {
        const int32_t handle = work.back();
        work.pop_back();
        if (handle <= 0 || size_t(handle) >= marked.size() || marked[size_t(handle)])
            continue;
        marked[size_t(handle)] = true;
        if (const CJObject* object = table[size_t(handle)].get())
            for (const JValue& value : object->values)
                root(value);
    }

    // Destroyed after the table is consistent again: a host object's destructor may call the engine.
    std::vector<std::unique_ptr<CJObject>> doomed;
    auto& free = objects.FreeHandles();
    free.clear();
    const size_t kept = std::min(literalCount + 1, table.size());
    size_t end = kept;
    for (size_t handle = table.size(); handle > kept; --handle)
        if (marked[handle - 1]) {
            end = handle;
            break;
        }
    for (size_t handle = end; handle < table.size(); ++handle)
        if (table[handle])
            doomed.push_back(std::move(table[handle]));
    table.resize(end);
    for (size_t handle = kept; handle < end; ++handle)
        if (!marked[handle]) {
            if (table[handle])
                doomed.push_back(std::move(table[handle]));
            free.push_back(int32_t(handle));
        }
}
