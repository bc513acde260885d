/*
 * Exercises how a container routes input to its children, lays them out, owns them and finds them.
 * The fixture puts two overlapping probes into a root container, and a probe writes its name and
 * the event into a shared journal, which shows who was asked and in what order. Tests steer the
 * routing through a probe's flags, visibility, answer and onCall hook. Later children lie on top
 * of earlier ones.
 */
#include "skin/skin_container.h"

#include <gtest/gtest.h>

#include "skin_test_support.h"

namespace {

class SkinContainerTest : public testing::Test {
protected:
    // Two overlapping probes in a container that spans (0, 0, 100, 100).
    SkinContainerTest() {
        // The size is set first, because adding a child lays it out at once against the size of
        // its container.
        m_root.SetRect(CRect(0, 0, 100, 100));
        m_lower = Add(L"lower", 0, 0, 60, 60);
        // Both probes cover 40 to 60 on each axis, so the point 50,50 hits both, while 99,5 hits
        // neither.
        m_upper = Add(L"upper", 40, 40, 60, 60);
    }
    // The container takes ownership of the probe; the returned pointer is only for the test to
    // steer it and goes stale once the child is deleted.
    ProbeObject* Add(const wchar_t* name, int32_t left, int32_t top, int32_t width, int32_t height,
                     uint32_t flags = UO_MSG_ALL) {
        auto* probe = new ProbeObject(name, &m_journal, flags);
        probe->Place(left, top, width, height);
        m_root.AddChild(probe);
        return probe;
    }

    // Declared before the container, so it outlives the probes that hold a pointer to it.
    std::vector<std::wstring> m_journal;
    CSkinContainer m_root;
    ProbeObject* m_lower;
    ProbeObject* m_upper;
};

using Journal = std::vector<std::wstring>;

TEST_F(SkinContainerTest, ClicksGoTopDownAndMovesBottomUp) {
    struct Case {
        bool (CSkinContainer::*call)(uint32_t, int32_t, int32_t);
        Journal expected;
    } cases[] = {
        {&CSkinContainer::OnLButtonDown, {L"upper:down"}},
        {&CSkinContainer::OnLButtonUp, {L"upper:up"}},
        {&CSkinContainer::OnLButtonDblClk, {L"upper:dblclk"}},
        {&CSkinContainer::OnRButtonDown, {L"upper:rdown"}},
        {&CSkinContainer::OnRButtonUp, {L"upper:rup"}},
        {&CSkinContainer::OnMouseMove, {L"lower:move"}},
    };
    for (const Case& c : cases) {
        m_journal.clear();
        // Both probes lie under the point and would accept, so the single entry shows which one
        // was asked first and that the walk ended there.
        EXPECT_TRUE((m_root.*c.call)(0, 50, 50));
        EXPECT_EQ(m_journal, c.expected);
    }
    // A child that declines passes the point on; nobody taking it is false.
    m_upper->answer = false;
    m_lower->answer = false;
    m_journal.clear();
    EXPECT_FALSE(m_root.OnLButtonDown(0, 50, 50));
    EXPECT_EQ(m_journal, (Journal{L"upper:down", L"lower:down"}));
    m_journal.clear();
    EXPECT_FALSE(m_root.OnLButtonDown(0, 99, 5)); // nobody there
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(SkinContainerTest, FlagsAndVisibilityDecideWhoIsAsked) {
    // With only the move flag left, the upper probe is passed over for buttons and the lower one
    // gets them.
    m_upper->SetMsgFlags(UO_MSG_MOUSEMOVE);
    m_root.OnLButtonDown(0, 50, 50);
    m_root.OnRButtonDown(0, 50, 50);
    EXPECT_EQ(m_journal, (Journal{L"lower:down", L"lower:rdown"}));
    m_journal.clear();
    m_lower->SetVisible(false);
    // The lower probe is hidden and the upper one takes no buttons, so nobody is left to accept.
    EXPECT_FALSE(m_root.OnLButtonDown(0, 50, 50));
    m_root.OnMouseMove(0, 50, 50);
    EXPECT_EQ(m_journal, (Journal{L"upper:move"}));
}

TEST_F(SkinContainerTest, WheelGoesToTheTopMostTakerWithoutHitTest) {
    Add(L"text", 0, 0, 10, 10, UO_MSG_LBUTTON); // no wheel flag
    // The point is outside every child, yet the wheel arrives. The text probe on top is skipped
    // for lack of the flag.
    m_root.OnMouseWheel(120, 0, 500, 500);
    EXPECT_EQ(m_journal, (Journal{L"upper:wheel"}));
    m_journal.clear();
    m_upper->SetMsgFlags(UO_MSG_MOUSEWHEEL); // the wheel also needs the left-button flag
    m_root.OnMouseWheel(120, 0, 500, 500);
    EXPECT_EQ(m_journal, (Journal{L"lower:wheel"}));
}

TEST_F(SkinContainerTest, SystemKeysGoToMnemonicTakers) {
    m_lower->SetMsgFlags(UO_MSG_SYSKEY);
    m_upper->SetMsgFlags(UO_MSG_LBUTTON);
    // The upper probe lies on top but lacks the key flag, so the lower one is asked.
    EXPECT_TRUE(m_root.OnSysKeyDown('F', 0));
    EXPECT_EQ(m_journal, (Journal{L"lower:syskey"}));
}

TEST_F(SkinContainerTest, WalksSurviveChildrenRemovedAndAddedMeanwhile) {
    bool lowerDeleted = false;
    m_lower->deleted = &lowerDeleted;
    // Declining makes the walk go on to where the lower probe was, which is the step under test.
    m_upper->answer = false;
    // Runs inside the upper probe's handler, in the middle of the walk. The next child to be asked
    // is deleted here, so a walk that kept its plain pointer would call a dead object.
    m_upper->onCall = [&] {
        m_root.RemoveChild(m_lower, true);
        Add(L"late", 0, 0, 100, 100);
    };
    EXPECT_FALSE(m_root.OnLButtonDown(0, 50, 50));
    EXPECT_TRUE(lowerDeleted);
    // The walk saw neither the removed child nor the added one (which could not take the removed one's
    // address while the walk ran).
    EXPECT_EQ(m_journal, (Journal{L"upper:down"}));
    ASSERT_EQ(m_root.GetChildren().size(), 2u);
    EXPECT_EQ(m_root.GetChildren()[1]->GetName(), L"late");
}

TEST_F(SkinContainerTest, LaysChildrenOutWithItsOwnSize) {
    CSkinContainer* nested = new CSkinContainer;
    nested->SetProperties({L"Left", L"10", L"Top", L"20", L"Width", L"w-20", L"Height", L"h/2"});
    m_root.AddChild(nested);
    // Formulas use the parent's size: w-20 is 80, so the right edge is 10+80 = 90, and h/2 is 50,
    // so the bottom is 70.
    EXPECT_EQ(nested->GetRect(), CRect(10, 20, 90, 70));
    auto* child = new ProbeObject(L"child", nullptr);
    child->SetProperties({L"Left", L"w-30", L"Top", L"0", L"Width", L"30", L"Height", L"h"});
    nested->AddChild(child);
    // The child sees w = 80 and h = 50 of the nested container, while its rectangle is in the
    // root's coordinates: 10+80-30 = 60.
    EXPECT_EQ(child->GetRect(), CRect(60, 20, 90, 70));
    EXPECT_EQ(child->GetParent(), nested);

    // Resizing the root cascades.
    m_root.SetRect(CRect(0, 0, 200, 100));
    // Nested now spans 10 to 190, so w is 180 for its child, whose left edge moves to 10+180-30 =
    // 160.
    m_root.RelayoutChildren();
    EXPECT_EQ(nested->GetRect(), CRect(10, 20, 190, 70));
    EXPECT_EQ(child->GetRect(), CRect(160, 20, 190, 70));
}

TEST_F(SkinContainerTest, InsertsRemovesAndDeletes) {
    auto* first = new ProbeObject(L"first", nullptr);
    // The new child goes before the given one, that is, beneath it.
    EXPECT_TRUE(m_root.InsertChild(m_lower, first));
    auto* last = new ProbeObject(L"last", nullptr);
    // May live on the stack because it never becomes a child and so is never deleted by the
    // container.
    ProbeObject stranger(L"stranger", nullptr);
    EXPECT_TRUE(m_root.InsertChild(&stranger, last)); // not a child: appended
    EXPECT_FALSE(m_root.AddChild(nullptr));
    EXPECT_FALSE(m_root.InsertChild(m_lower, nullptr));
    std::vector<std::wstring> names;
    for (CUIObject* child : m_root.GetChildren())
        names.push_back(child->GetName());
    EXPECT_EQ(names, (Journal{L"first", L"lower", L"upper", L"last"}));

    auto* nested = new CSkinContainer;
    m_root.AddChild(nested);
    auto* inner = new ProbeObject(L"inner", nullptr);
    nested->AddChild(inner);
    // With false the object is only detached, and the caller has to delete it.
    EXPECT_TRUE(m_root.RemoveChild(inner, false)); // found inside the nested container
    EXPECT_TRUE(nested->GetChildren().empty());
    // An object that isn't found is not deleted despite the true, so the delete below is the only
    // one.
    EXPECT_FALSE(m_root.RemoveChild(inner, true)); // no longer anywhere
    delete inner;

    bool deleted = false;
    m_upper->deleted = &deleted;
    m_root.RemoveAll();
    // The probe sets this flag when it is destroyed, which proves that RemoveAll deletes and
    // doesn't just detach.
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(m_root.GetChildren().empty());
}

TEST_F(SkinContainerTest, FindsByIdAndKind) {
    auto* nested = new CSkinContainer;
    m_root.AddChild(nested);
    auto* deep = new ProbeObject(L"deep", nullptr);
    deep->SetId(7);
    nested->AddChild(deep);
    m_lower->SetId(3);
    m_upper->SetId(5);
    auto* probeFive = new ProbeObject(L"later five", nullptr);
    // Shares its id with the upper probe, which comes earlier in the search.
    probeFive->SetId(5);
    nested->AddChild(probeFive);

    EXPECT_EQ(m_root.FindUIObjectById(7), deep);
    EXPECT_EQ(m_root.FindUIObjectById(7, L"probe"), nullptr); // kinds compare exactly in the probe
    EXPECT_EQ(m_root.FindUIObjectById(7, L"Probe"), deep);
    EXPECT_EQ(m_root.FindUIObjectById(0), nullptr);
    EXPECT_EQ(m_root.FindUIObjectById(99), nullptr);
    // The first object of the id ends the search, even when a later one would be of the kind.
    EXPECT_EQ(m_root.FindUIObjectById(5, L"Container"), nullptr);

    // The container compares kinds without regard to case, unlike the probe.
    EXPECT_EQ(m_root.FindUIObjectByKind(L"container"), nested);
    // The lower probe is the first match in child order.
    EXPECT_EQ(m_root.FindUIObjectByKind(L"Probe"), m_lower);
    EXPECT_EQ(m_root.FindUIObjectByKind(L"Button"), nullptr);
    EXPECT_TRUE(nested->IsKindOf(L"UIOBJECT"));
    EXPECT_TRUE(nested->IsContainer());
    EXPECT_EQ(nested->GetContainer(), nested);
    EXPECT_EQ(nested->GetMsgFlags(), uint32_t(UO_MSG_ALL));
}

TEST_F(SkinContainerTest, CreatesEveryObjectOnce) {
    auto* nested = new CSkinContainer;
    m_root.AddChild(nested);
    nested->AddChild(new ProbeObject(L"inner", &m_journal));
    m_root.CreateAll();
    // The second call adds no entries, so repeating it is harmless.
    m_root.CreateAll();
    EXPECT_EQ(m_journal, (Journal{L"lower:create", L"upper:create", L"inner:create"}));
}

// An object that puts another one before itself while it is created, as a display agent does.
class InsertingProbe : public ProbeObject {
public:
    using ProbeObject::ProbeObject;
    // The base call comes first, so the journal lists this object before the one it inserts.
    void OnCreate() override {
        ProbeObject::OnCreate();
        GetParent()->InsertChild(this, new ProbeObject(L"inserted", m_journalRef));
    }
    // Has to be set before CreateAll, so that the inserted probe records its creation too.
    std::vector<std::wstring>* m_journalRef = nullptr;
};

TEST_F(SkinContainerTest, ObjectsInsertedWhileCreatingAreCreatedToo) {
    auto* inserting = new InsertingProbe(L"agent", &m_journal);
    inserting->m_journalRef = &m_journal;
    m_root.AddChild(inserting);
    m_root.CreateAll();
    // The new child takes the agent's place in the list and pushes it back by one. The walk must
    // still create the new one, and must not create the agent a second time.
    EXPECT_EQ(m_journal, (Journal{L"lower:create", L"upper:create", L"agent:create", L"inserted:create"}));
}

} // namespace
