/*
 * Tests how the dispatcher hands events to handlers, directly and through a window's message
 * queue, and who deletes them. TrackedEvent counts deletions and Recorder logs calls, so a test
 * can check order, thread and ownership together. Worker threads post or send to an EventWindow,
 * whose procedure passes messages back to the dispatcher while the test thread pumps them. The
 * last test writes settings and checks the events this raises.
 */
#include "base/events.h"

#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts its own deletion, wherever it happens.
class TrackedEvent : public IEvent {
public:
    // The counter is held by reference and must outlive the event, also when the dispatcher
    // deletes it late.
    TrackedEvent(uint32_t type, std::atomic<int>& deleted, std::wstring text = {})
        : IEvent(type), m_deleted(deleted) {
        s1 = std::move(text);
    }
    ~TrackedEvent() override { ++m_deleted; }

private:
    // Atomic because a worker reads the count while the window thread may delete events.
    std::atomic<int>& m_deleted;
};

// The texts are copied because the event is gone once its dispatch ends.
struct Call {
    std::string handler;
    std::wstring s1, s2;
    DWORD thread;
};

// Records every call in one shared list; may run an action on its first call.
class Recorder : public IEventHandler {
public:
    Recorder(std::string name, std::vector<Call>& calls) : m_name(std::move(name)), m_calls(calls) {}
    void OnEvent(IEvent* event) override {
        m_calls.push_back({m_name, event->s1, event->s2, GetCurrentThreadId()});
        ++count;
        // The action is cleared before it runs, so a nested dispatch that reaches this handler
        // again doesn't repeat it. The call is logged first, which puts it ahead of the calls the
        // action causes.
        if (action)
            std::exchange(action, nullptr)();
    }

    std::function<void()> action;
    // Read from a worker in the send test, hence atomic. The list of calls is a plain vector and
    // relies on handlers running on one thread.
    std::atomic<int> count{0};

private:
    std::string m_name;
    std::vector<Call>& m_calls;
};

// Reduces the log to handler names, so that a whole delivery order is compared at once.
std::vector<std::string> Names(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    for (const Call& call : calls)
        names.push_back(call.handler);
    return names;
}

// A hidden window whose procedure hands event messages to the dispatcher, as the program's message
// window does.
class EventWindow {
public:
    explicit EventWindow(CEventsDispatcher& dispatcher) {
        // Static, so the class is registered once per process; registering the same name again
        // would fail.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"TsEventsTestWindow";
            return RegisterClassW(&wc);
        }();
        m_window = CreateWindowExW(0, MAKEINTATOM(atom), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        // Messages sent during creation arrive before this pointer is set. Proc finds null then
        // and leaves them to the default procedure.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatcher));
    }
    ~EventWindow() { Destroy(); }
    // The handle is cleared as it is destroyed, so the destructor does nothing after an explicit
    // call. Windows requires the creating thread to make this call.
    void Destroy() {
        if (m_window)
            DestroyWindow(std::exchange(m_window, nullptr));
    }
    HWND Get() const { return m_window; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* dispatcher = reinterpret_cast<CEventsDispatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // A message the dispatcher doesn't claim gets the default treatment, even if it carries
        // the event message number.
        if (dispatcher && dispatcher->HandleEventMessage(message, wParam, lParam))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

// Handles this thread's messages until done() holds; false after the time-out.
bool PumpUntil(const std::function<bool()>& done, ULONGLONG timeoutMs = 20000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (done())
            return true;
        if (GetTickCount64() > deadline)
            return false;
        // Wakes for new input, or after 50 ms to notice a condition that a worker changed without
        // sending a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

void PumpPending() {
    // A condition that holds at once makes this a single pass over the queue.
    PumpUntil([] { return true; });
}

// Members are public because worker functions and the test cases reach them through an EventsTest
// pointer or reference.
class EventsTest : public testing::Test {
public:
    // The caller gives the event away: the dispatcher deletes it, whether or not it gets
    // delivered.
    IEvent* NewEvent(uint32_t type, std::wstring text = {}) { return new TrackedEvent(type, deleted, text); }

    // Order matters here. Members are destroyed in reverse, so the dispatcher goes first and can
    // still delete pending events, which count into this variable; the recorders go before the
    // list they write to.
    std::atomic<int> deleted{0};
    std::vector<Call> calls;
    Recorder a{"a", calls}, b{"b", calls}, c{"c", calls}, d{"d", calls};
    CEventsDispatcher dispatcher;
};

TEST_F(EventsTest, DeliversOnceToEachHandlerInRegistrationOrder) {
    dispatcher.RegisterHandler(ET_LYRICS_CHANGED, &b);
    dispatcher.RegisterHandler(ET_LYRICS_CHANGED, &a);
    // A second registration neither doubles the call nor moves the handler: b stays first.
    dispatcher.RegisterHandler(ET_LYRICS_CHANGED, &b);
    dispatcher.RegisterHandler(ET_SETTING_CHANGED, &c);
    // One past the last valid type; d must never show up in the log.
    dispatcher.RegisterHandler(kEventTypeCount, &d);
    dispatcher.Dispatch(NewEvent(ET_LYRICS_CHANGED));
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(deleted, 1);

    dispatcher.UnregisterHandler(ET_LYRICS_CHANGED, &b);
    dispatcher.UnregisterHandler(ET_LYRICS_CHANGED, &d); // absent
    dispatcher.Dispatch(NewEvent(ET_LYRICS_CHANGED));
    EXPECT_EQ(Names(calls), (std::vector<std::string>{"b", "a", "a"}));

    dispatcher.RemoveAllHandlers();
    dispatcher.Dispatch(NewEvent(ET_LYRICS_CHANGED));
    dispatcher.Dispatch(NewEvent(ET_SETTING_CHANGED));
    EXPECT_EQ(calls.size(), 3u);
    // Two events were delivered and two had no handler left. All four are deleted.
    EXPECT_EQ(deleted, 4);
}

TEST_F(EventsTest, UnknownTypeIsDeletedUnseen) {
    // With a handler on each valid type, an unknown type mapped to a valid one would show up in
    // the count.
    for (uint32_t type = 0; type < kEventTypeCount; ++type)
        dispatcher.RegisterHandler(type, &a);
    dispatcher.Dispatch(NewEvent(kEventTypeCount));
    dispatcher.Dispatch(NewEvent(0xFFFFFFFF));
    // Null is accepted and ignored, so the count of deletions stays at two.
    dispatcher.Dispatch(nullptr);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(deleted, 2);
}

// a, b and c handle one type; on its first call a changes the registrations, then two events go out.
TEST_F(EventsTest, HandlersMayChangeRegistrationsDuringDispatch) {
    using Names_ = std::vector<std::string>;
    // The names in first are the calls for the event during which a makes its change, those in
    // second the calls for the next one. A removal works at once, while an addition waits for the
    // next event. Removing and re-adding b therefore skips it now and puts it last later. A nested
    // event is delivered in full before the outer one goes on: a, then a b c, then b c.
    struct Case {
        const char* what;
        std::function<void(EventsTest&)> change;
        Names_ first, second;
    } cases[] = {
        {"a removes itself",
         [](EventsTest& t) { t.dispatcher.UnregisterHandler(1, &t.a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a removes a later one",
         [](EventsTest& t) { t.dispatcher.UnregisterHandler(1, &t.c); },
         {"a", "b"},
         {"a", "b"}},
        {"a adds one",
         [](EventsTest& t) { t.dispatcher.RegisterHandler(1, &t.d); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"a re-registers a later one",
         [](EventsTest& t) {
             t.dispatcher.UnregisterHandler(1, &t.b);
             t.dispatcher.RegisterHandler(1, &t.b);
         },
         {"a", "c"},
         {"a", "c", "b"}},
        {"a removes all", [](EventsTest& t) { t.dispatcher.RemoveAllHandlers(); }, {"a"}, {}},
        {"a dispatches another",
         [](EventsTest& t) { t.dispatcher.Dispatch(t.NewEvent(1)); },
         {"a", "a", "b", "c", "b", "c"},
         {"a", "b", "c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Drops what the previous case left registered, d included.
        dispatcher.RemoveAllHandlers();
        for (Recorder* handler : {&a, &b, &c})
            dispatcher.RegisterHandler(1, handler);
        // Runs on the first call only, so the second dispatch shows the lasting effect of the
        // change.
        a.action = [this, &test] { test.change(*this); };
        calls.clear();
        dispatcher.Dispatch(NewEvent(1));
        EXPECT_EQ(Names(calls), test.first);
        calls.clear();
        dispatcher.Dispatch(NewEvent(1));
        EXPECT_EQ(Names(calls), test.second);
    }
}

TEST_F(EventsTest, EventsPostedFromAWorkerReachHandlersInOrderOnTheWindowThread) {
    EventWindow window(dispatcher);
    dispatcher.SetTargetWindow(window.Get());
    dispatcher.RegisterHandler(ET_PLAYBACK_POSITION_TICK, &a);
    dispatcher.RegisterHandler(ET_INFO_TEXT, &b);
    dispatcher.RegisterHandler(ET_STATUS_TEXT, &c);

    // Lives on this stack frame, so the worker must be joined before the test returns. The thread
    // function is a lambda without captures and gets the struct through its integer argument.
    struct Work {
        EventsTest* test;
        std::atomic<int> failed{0};
    } work{this};
    constexpr int kCount = 100;
    CThread worker;
    ASSERT_TRUE(worker.Start(
        [](intptr_t argument) {
            Work& work = *reinterpret_cast<Work*>(argument);
            CEventsDispatcher& dispatcher = work.test->dispatcher;
            for (int i = 0; i < kCount; ++i)
                work.failed +=
                    !dispatcher.PostEvent(work.test->NewEvent(ET_PLAYBACK_POSITION_TICK, std::to_wstring(i)));
            work.failed += !dispatcher.PostInfoTextEvent(L"no id", nullptr);
            work.failed += !dispatcher.PostInfoTextEvent(L"text", L"id");
            work.failed += !dispatcher.PostStatusEvent(L"status");
        },
        reinterpret_cast<intptr_t>(&work)));
    // The status event is posted last, so once c has seen it, the events queued before it were
    // handled too.
    ASSERT_TRUE(PumpUntil([&] { return c.count == 1; }));
    worker.Join();
    EXPECT_EQ(work.failed, 0);

    // 100 numbered ticks, two info texts and one status text.
    ASSERT_EQ(calls.size(), kCount + 3u);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(calls[i].handler, "a");
        EXPECT_EQ(calls[i].s1, std::to_wstring(i));
    }
    for (const Call& call : calls)
        EXPECT_EQ(call.thread, GetCurrentThreadId());
    auto texts = [&](int i) { return std::make_pair(calls[i].s1, calls[i].s2); };
    // The text travels in s2 and the id in s1; a null id arrives as an empty string.
    EXPECT_EQ(texts(kCount), std::make_pair(std::wstring(), std::wstring(L"no id")));
    EXPECT_EQ(texts(kCount + 1), std::make_pair(std::wstring(L"id"), std::wstring(L"text")));
    EXPECT_EQ(texts(kCount + 2), std::make_pair(std::wstring(), std::wstring(L"status")));
    // Just the ticks are tracked events. The dispatcher created the other three itself, and they
    // don't touch this counter.
    EXPECT_EQ(deleted, kCount);
}

TEST_F(EventsTest, SendReturnsAfterTheWindowThreadHandledTheEvent) {
    EventWindow window(dispatcher);
    dispatcher.SetTargetWindow(window.Get());
    dispatcher.RegisterHandler(ET_DOWNLOAD_END, &a);

    struct Work {
        EventsTest* test;
        // Starts at a value the sum below can't produce, so a worker that never got that far is
        // noticed.
        std::atomic<int> seenAfterSend{-1};
        std::atomic<bool> done{false};
    } work{this};
    CThread worker;
    ASSERT_TRUE(worker.Start(
        [](intptr_t argument) {
            Work& work = *reinterpret_cast<Work*>(argument);
            work.test->dispatcher.SendEvent(work.test->NewEvent(ET_DOWNLOAD_END));
            // Packs both counts into one number: one call and one deletion give 1 + 10 * 1 = 11.
            // It is stored before done is set, so the waiting thread reads a finished value.
            work.seenAfterSend = work.test->a.count + 10 * work.test->deleted;
            work.done = true;
        },
        reinterpret_cast<intptr_t>(&work)));
    // The send blocks the worker until this thread handles the message. Joining before pumping
    // would leave both waiting for each other.
    ASSERT_TRUE(PumpUntil([&] { return work.done.load(); }));
    worker.Join();
    EXPECT_EQ(work.seenAfterSend, 11); // handled once and deleted before the send returned
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, GetCurrentThreadId());
}

TEST_F(EventsTest, ForeignEventMessagesAreIgnored) {
    EventWindow window(dispatcher);
    dispatcher.SetTargetWindow(window.Get());
    dispatcher.RegisterHandler(ET_STATUS_TEXT, &a);
    std::atomic<int> otherDeleted{0};
    // On the stack and never given to the dispatcher. Its type has a handler, so delivery would
    // raise a.count and deletion would raise otherDeleted.
    TrackedEvent notQueued(ET_STATUS_TEXT, otherDeleted);

    EXPECT_FALSE(dispatcher.HandleEventMessage(kEventMessage, 0, 0)); // no marker: not ours to answer
    // This value points at no event, so it must be turned away without being followed.
    PostMessageW(window.Get(), kEventMessage, static_cast<WPARAM>(0x12345678), kEventMarker);
    PostMessageW(window.Get(), kEventMessage, reinterpret_cast<WPARAM>(&notQueued), kEventMarker);
    // Sent from the window's own thread, this runs the procedure directly, ahead of the two
    // messages posted above.
    SendMessageW(window.Get(), kEventMessage, reinterpret_cast<WPARAM>(&notQueued), kEventMarker);
    dispatcher.PostStatusEvent(L"ours");
    ASSERT_TRUE(PumpUntil([&] { return a.count == 1; })); // after the foreign ones, in queue order
    EXPECT_EQ(calls[0].s2, L"ours");
    EXPECT_EQ(otherDeleted, 0);
}

TEST_F(EventsTest, UndeliveredEventsAreDeleted) {
    dispatcher.RegisterHandler(ET_SONG_CHANGED, &a);
    // A failed post has already deleted the event; the caller must not do so again.
    EXPECT_FALSE(dispatcher.PostEvent(NewEvent(ET_SONG_CHANGED))); // no window yet
    EXPECT_EQ(dispatcher.SendEvent(NewEvent(ET_SONG_CHANGED)), 0);
    EXPECT_EQ(deleted, 2);

    EventWindow window(dispatcher);
    dispatcher.SetTargetWindow(window.Get());
    EXPECT_TRUE(dispatcher.PostEvent(NewEvent(ET_SONG_CHANGED)));
    EXPECT_TRUE(dispatcher.PostEvent(NewEvent(ET_SONG_CHANGED)));
    // Stop deletes the two waiting events, but their messages stay in the window's queue. Pumping
    // afterwards must find nothing to deliver.
    dispatcher.Stop(); // still in the window's queue
    EXPECT_EQ(deleted, 4);
    PumpPending();
    EXPECT_EQ(a.count, 0);

    EventWindow gone(dispatcher);
    dispatcher.SetTargetWindow(gone.Get());
    // The dispatcher still holds the old handle, so the failure comes from Windows refusing the
    // message. The event must be deleted on this path too.
    gone.Destroy();
    EXPECT_FALSE(dispatcher.PostEvent(NewEvent(ET_SONG_CHANGED)));
    EXPECT_EQ(dispatcher.SendEvent(NewEvent(ET_SONG_CHANGED)), 0);
    EXPECT_EQ(deleted, 6);

    {
        // Declared before its window, so the window is destroyed first and the dispatcher then
        // deletes the event that was never delivered.
        CEventsDispatcher leaving;
        EventWindow target(leaving);
        leaving.SetTargetWindow(target.Get());
        leaving.PostEvent(NewEvent(ET_SONG_CHANGED));
    }
    EXPECT_EQ(deleted, 7);
    PumpPending();
}

// The event comes after the write: a handler reads the new value.
TEST_F(EventsTest, SettingWritesNotifyWithKeyAndValue) {
    TempFolder folder;
    // The write functions are given neither a profile nor a dispatcher, so both must exist as
    // program-wide objects before the first write.
    ProgramWide<CProfile> profile;
    profile->Open((folder / L"settings.ini").c_str(), L"Main");
    ProgramWide<CEventsDispatcher> global;
    global->RegisterHandler(ET_SETTING_CHANGED, &a);
    global->RegisterHandler(ET_MAIN_DISPLAY_SETTING_CHANGED, &b);
    std::wstring seen;
    // Reads the setting from inside the handler, which would give an empty text if the event came
    // before the write.
    a.action = [&] { seen = profile->GetString(L"Main", L"Count", L""); };

    EXPECT_TRUE(WriteProfileIntAndNotify(ET_SETTING_CHANGED, L"Main", L"Count", -42, true));
    EXPECT_TRUE(
        WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, L"Main", L"Skin", L"Blue", true));
    // With false as the last argument the value is stored but no event is raised, so three writes
    // give two calls.
    EXPECT_TRUE(
        WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, L"Main", L"Skin", L"Red", false));
    EXPECT_EQ(seen, L"-42");
    // No messages were pumped and no target window was set, so the events reached the handlers
    // within the write calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::make_pair(calls[0].s1, calls[0].s2),
              std::make_pair(std::wstring(L"Count"), std::wstring(L"-42")));
    EXPECT_EQ(std::make_pair(calls[1].s1, calls[1].s2),
              std::make_pair(std::wstring(L"Skin"), std::wstring(L"Blue")));
    // The silent write took effect as well.
    EXPECT_EQ(profile->GetString(L"Main", L"Skin", L""), L"Red");
    profile->Close();
}

} // namespace
