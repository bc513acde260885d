#pragma once

#include <memory>
#include <vector>

// One undoable change. The undo manager (or the batch holding it) owns it.
class CUndoAction {
public:
    virtual ~CUndoAction() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

// Several actions that undo and redo as one step: undone last to first, redone first to last.
class CBatchUndoAction : public CUndoAction {
public:
    void Undo() override;
    void Redo() override;
    virtual void AddAction(std::unique_ptr<CUndoAction> action);
    bool IsEmpty() const { return m_actions.empty(); }

private:
    std::vector<std::unique_ptr<CUndoAction>> m_actions;
};

class IUndoMgrNotify {
public:
    enum { kCanUndo = 0, kCanRedo = 1 };
    enum { kUndone = 0, kRedone = 1, kAdded = 2 };

    // which: kCanUndo or kCanRedo; called only when the state differs from the one last reported.
    virtual void OnUndoStateChanged(int which, bool enabled) = 0;
    // what: kUndone, kRedone or kAdded.
    virtual void OnUndoAction(int what) = 0;

protected:
    ~IUndoMgrNotify() = default;
};

// The undo history of one editor: actions oldest first, the ones after the current position are the
// redo part and go when a new action is added.
class CUndoMgr {
public:
    CUndoMgr() = default;
    ~CUndoMgr();
    CUndoMgr(const CUndoMgr&) = delete;
    CUndoMgr& operator=(const CUndoMgr&) = delete;

    // Not owned; the owner sets it after construction.
    void SetNotify(IUndoMgrNotify* notify) { m_notify = notify; }

    // Goes into the open batch when there is one, else into the history. Null is ignored.
    virtual void AddAction(std::unique_ptr<CUndoAction> action);
    // Undo, Redo and Clear close an open batch first.
    virtual bool Undo();
    virtual bool Redo();
    virtual bool CanUndo() const;
    virtual bool CanRedo() const;
    virtual void Clear();

    // Opening closes an earlier batch; an empty batch leaves no step behind.
    void BeginBatch();
    void EndBatch();
    bool IsInBatch() const { return m_batch != nullptr; }

private:
    void Append(std::unique_ptr<CUndoAction> action);
    void UpdateStates();
    void Report(int which, bool now, bool& last);

    std::vector<std::unique_ptr<CUndoAction>> m_actions;
    int m_current = -1;
    IUndoMgrNotify* m_notify = nullptr;
    std::unique_ptr<CBatchUndoAction> m_batch;
    bool m_lastCanUndo = false;
    bool m_lastCanRedo = false;
};
