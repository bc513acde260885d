/*
 * Checks the undo manager through one shared log. Actions write to it when they are undone, redone
 * or deleted, and the sink writes what the manager announces, so one comparison covers both the
 * calls and their order. Tests in the fixture add steps, drive the manager and use Take() to see
 * only what happened since the last look. Sink lines appear only after SetNotify.
 */
#include "base/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Action : public CUndoAction {
public:
    // The log is kept by reference and written to even by the destructor, so it must outlive the
    // action.
    Action(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~Action() override { m_log.push_back("~" + m_name); }
    void Undo() override { m_log.push_back("undo " + m_name); }
    void Redo() override { m_log.push_back("redo " + m_name); }

private:
    Log& m_log;
    std::string m_name;
};

class Sink : public IUndoMgrNotify {
public:
    explicit Sink(Log& log) : m_log(log) {}
    void OnUndoStateChanged(int which, bool enabled) override {
        m_log.push_back(std::string(which == kCanUndo ? "can-undo " : "can-redo ") +
                        (enabled ? "on" : "off"));
    }
    void OnUndoAction(int what) override {
        // what is used directly as the index, so the names must stand in the order of the values
        // 0, 1 and 2.
        static const char* const kNames[] = {"undone", "redone", "added"};
        m_log.push_back(kNames[what]);
    }

private:
    Log& m_log;
};

class UndoMgrTest : public testing::Test {
protected:
    void Add(const char* name) { mgr.AddAction(std::make_unique<Action>(log, name)); }
    Log Take() { return std::exchange(log, {}); }

    // Members are destroyed in reverse order: the manager goes first, and the actions it deletes
    // still find the log.
    Log log;
    Sink sink{log};
    CUndoMgr mgr;
};

TEST_F(UndoMgrTest, NewManagerHasNothingToUndoOrRedo) {
    mgr.SetNotify(&sink);
    EXPECT_FALSE(mgr.CanUndo());
    EXPECT_FALSE(mgr.CanRedo());
    EXPECT_FALSE(mgr.Undo());
    EXPECT_FALSE(mgr.Redo());
    EXPECT_EQ(log, Log{});
}

TEST_F(UndoMgrTest, AddingAfterUndoDropsTheRedoPart) {
    Add("a1");
    Add("a2");
    ASSERT_TRUE(mgr.Undo());
    EXPECT_TRUE(mgr.CanRedo());
    Add("a3");
    // a3 takes the place of the undone a2, which is deleted at that moment.
    EXPECT_EQ(Take(), (Log{"undo a2", "~a2"}));
    EXPECT_FALSE(mgr.CanRedo());

    EXPECT_TRUE(mgr.Undo());
    EXPECT_TRUE(mgr.Undo());
    EXPECT_FALSE(mgr.Undo());
    EXPECT_TRUE(mgr.Redo());
    EXPECT_EQ(Take(), (Log{"undo a3", "undo a1", "redo a1"}));
}

TEST_F(UndoMgrTest, BatchIsOneStep) {
    mgr.BeginBatch();
    Add("a1");
    Add("a2");
    mgr.EndBatch();
    Add("a3");
    ASSERT_TRUE(mgr.Undo());
    ASSERT_TRUE(mgr.Undo());
    EXPECT_FALSE(mgr.CanUndo());
    ASSERT_TRUE(mgr.Redo());
    // A batch is undone backwards and redone forwards: a2 before a1, then a1 before a2.
    EXPECT_EQ(Take(), (Log{"undo a3", "undo a2", "undo a1", "redo a1", "redo a2"}));
}

TEST_F(UndoMgrTest, EmptyBatchLeavesNoStep) {
    mgr.SetNotify(&sink);
    mgr.BeginBatch();
    mgr.EndBatch();
    mgr.BeginBatch();
    mgr.BeginBatch(); // closes the first, still empty
    mgr.Clear();
    EXPECT_FALSE(mgr.CanUndo());
    EXPECT_EQ(log, Log{});
}

TEST_F(UndoMgrTest, UndoClosesTheOpenBatchAndUndoesItWhole) {
    Add("a0");
    mgr.BeginBatch();
    Add("a1");
    Add("a2");
    EXPECT_TRUE(mgr.Undo());
    Add("a3"); // no batch is open any more: a step of its own
    EXPECT_TRUE(mgr.Undo());
    // Adding a3 drops the undone batch, whose actions are deleted in the order they were added.
    EXPECT_EQ(Take(), (Log{"undo a2", "undo a1", "~a1", "~a2", "undo a3"}));
}

TEST_F(UndoMgrTest, SinkHearsOfActionsAndStateChanges) {
    mgr.SetNotify(&sink);
    Add("a1");
    EXPECT_EQ(Take(), (Log{"added", "can-undo on"}));
    Add("a2");
    // Undo was possible already, so only the action is announced: state lines mark changes.
    EXPECT_EQ(Take(), Log{"added"});
    mgr.Undo();
    EXPECT_EQ(Take(), (Log{"undo a2", "undone", "can-redo on"}));
    mgr.Undo();
    EXPECT_EQ(Take(), (Log{"undo a1", "undone", "can-undo off"}));
    mgr.Redo();
    EXPECT_EQ(Take(), (Log{"redo a1", "redone", "can-undo on"}));
    mgr.Clear();
    // At this point a1 is done and a2 undone; both are deleted before the sink hears that redo and
    // undo are off.
    EXPECT_EQ(Take(), (Log{"~a1", "~a2", "can-redo off", "can-undo off"}));
}

TEST(UndoMgr, DestructorDeletesEverythingWithoutTellingTheSink) {
    Log log;
    Sink sink(log);
    {
        CUndoMgr mgr;
        mgr.SetNotify(&sink);
        mgr.AddAction(std::make_unique<Action>(log, "a1"));
        mgr.BeginBatch();
        mgr.AddAction(std::make_unique<Action>(log, "a2"));
        // Emptied inside the scope, so that the comparison sees nothing but the destructor's work,
        // with a2 still in an open batch.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"~a2", "~a1"}));
}

} // namespace
