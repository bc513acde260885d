/*
 * Keeps the undo history as a row of owned actions, with m_current on the last one still applied,
 * or -1 when there is none. A new action or a closed batch enters through Append; Undo and Redo
 * then move m_current by one. After each change the sink hears of the action first, and
 * UpdateStates then reports whether undo or redo became possible or impossible.
 */
#include "base/undo.h"

void CBatchUndoAction::Undo() {
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        (*it)->Undo();
}

void CBatchUndoAction::Redo() {
    for (auto& action : m_actions)
        action->Redo();
}

void CBatchUndoAction::AddAction(std::unique_ptr<CUndoAction> action) {
    if (action)
        m_actions.push_back(std::move(action));
}

CUndoMgr::~CUndoMgr() {
    // The owner is usually the sink and is already half destroyed here.
    m_notify = nullptr;
    // Dropped before Clear, whose EndBatch would otherwise append it only to delete it.
    m_batch.reset();
    Clear();
}

void CUndoMgr::AddAction(std::unique_ptr<CUndoAction> action) {
    if (!action)
        return;
    if (m_batch)
        m_batch->AddAction(std::move(action));
    else
        Append(std::move(action));
}

bool CUndoMgr::Undo() {
    EndBatch();
    if (!CanUndo())
        return false;
    m_actions[m_current]->Undo();
    --m_current;
    if (m_notify)
        m_notify->OnUndoAction(IUndoMgrNotify::kUndone);
    UpdateStates();
    return true;
}

bool CUndoMgr::Redo() {
    EndBatch();
    if (!CanRedo())
        return false;
    m_actions[m_current + 1]->Redo();
    ++m_current;
    if (m_notify)
        m_notify->OnUndoAction(IUndoMgrNotify::kRedone);
    UpdateStates();
    return true;
}

bool CUndoMgr::CanUndo() const {
    return m_current >= 0 && !m_actions.empty();
}

bool CUndoMgr::CanRedo() const {
    return !m_actions.empty() && m_current < static_cast<int>(m_actions.size()) - 1;
}

void CUndoMgr::Clear() {
    EndBatch();
    m_actions.clear();
    m_current = -1;
    UpdateStates();
}

void CUndoMgr::BeginBatch() {
    EndBatch();
    m_batch = std::make_unique<CBatchUndoAction>();
}

void CUndoMgr::EndBatch() {
    if (!m_batch)
        return;
    // m_batch is empty before Append notifies, so a sink that calls back finds no open batch.
    std::unique_ptr<CBatchUndoAction> batch = std::move(m_batch);
    if (!batch->IsEmpty())
        Append(std::move(batch));
}

void CUndoMgr::Append(std::unique_ptr<CUndoAction> action) {
    // Cuts off the redo part: with 5 actions and m_current 2, three stay, the new one makes four
    // and m_current becomes 3.
    m_actions.resize(m_current + 1);
    m_actions.push_back(std::move(action));
    m_current = static_cast<int>(m_actions.size()) - 1;
    if (m_notify)
        m_notify->OnUndoAction(IUndoMgrNotify::kAdded);
    UpdateStates();
}

void CUndoMgr::UpdateStates() {
    Report(IUndoMgrNotify::kCanRedo, CanRedo(), m_lastCanRedo);
    Report(IUndoMgrNotify::kCanUndo, CanUndo(), m_lastCanUndo);
}

void CUndoMgr::Report(int which, bool now, bool& last) {
    if (now == last)
        return;
    // Stored before the call, so a nested change made by the sink compares with the value being
    // reported.
    last = now;
    if (m_notify)
        m_notify->OnUndoStateChanged(which, now);
}
