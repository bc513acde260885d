// Skin scripts against real skin windows: a skin written into a temporary folder, opened by a test
// factory whose script host is the bindings'. Scripts report through the class "Probe", whose natives
// write a journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sjvm/bindings/sjvm_skin_system.h"
#include "sjvm/sjvm.h"
#include "skin/skin_test_support.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Runs small scripts against real skin windows and checks which events reach them, in what order,
// and what the natives do to the windows. A test opens a skin made from its script, drives the
// window directly or through messages, and compares the journal that the Probe natives fill with
// what it expects. The journal and the factory pointer are globals because the natives are plain
// functions that cannot see the fixture. The fixture sets both up anew for each test, and reading
// through Take empties the journal, so each comparison covers only the events since the last one.
std::vector<std::wstring> g_journal;

int32_t ProbeLog(CSJVM& engine, std::span<const JValue> args) {
    // The argument holds a handle to a script string, and the entry is a copy of its text, so the
    // journal stays valid after the engine collects the string.
    g_journal.emplace_back(engine.StringText(args[0].value));
    return 0;
}

int32_t ProbeLogInt(CSJVM& engine, std::span<const JValue> args) {
    // Text and number are joined by one space: logInt("size", 300) becomes "size 300", the form
    // the tests compare and search for.
    g_journal.push_back(std::wstring(engine.StringText(args[0].value)) + L" " +
                        std::to_wstring(args[1].value));
    return 0;
}

// A skin change in the middle of an event.
int32_t ProbeCloseScripts(CSJVM&, std::span<const JValue>) {
    // The calling script is still on the engine's stack here, so the engine may drop its classes
    // only after the event has returned.
    CloseSkinScripts();
    return 0;
}

// Set by the fixture's constructor, before a script can call reopen.
CSkinFactory* g_factory = nullptr;

// The skin opens anew in the middle of an event, as when the user picks another skin in a dialog that a
// script's command opened.
int32_t ProbeReopen(CSJVM&, std::span<const JValue>) {
    g_factory->OpenSkin(L"test", L"", L"");
    return 0;
}

int32_t ProbeCollect(CSJVM& engine, std::span<const JValue>) {
    // Lets a script force a collection while its own handler runs, so objects it has just let go
    // of are freed at a known point.
    engine.CollectGarbage();
    return 0;
}

// The skin; its "Script" value is filled in per test.
const char kSkinHead[] = R"(<?xml version="1.0" encoding="utf-8"?>
<skin mainwnds="main" Script=")";
// The head ends inside the opening quote of the Script attribute and this text starts with the
// closing one, so the value goes between them as it is. The ticker's Timer gives the window one
// timer that belongs to no script, the baseline of the timer counts below.
const char kSkinBody[] = R"(">
  <skinwnd Name="main" MinWidth="200" MinHeight="100">
    <Box ID="panel" Name="panel" Left="0" Top="0" Width="50" Height="50"/>
    <Box ID="ticker" Left="60" Top="0" Width="10" Height="10" Timer="5000"/>
  </skinwnd>
  <skinwnd Name="second" MinWidth="100" MinHeight="50"/>
  <DynCmds>
    <cmd ID="CMD_TOGGLE" func="toggle_ctrl_visible" param="panel"/>
    <cmd ID="CMD_AS_SECOND" func="change_skin_wnd" param="second"/>
    <cmd ID="CMD_CLOSE_MAIN" func="openclose_skin_wnd" param="main"/>
  </DynCmds>
</skin>
)";

// Owns the script engine and the skin for one test. The bindings start first, then Probe is
// registered, the engine sealed and the host handed to the factory; a skin can only be opened
// after that.
class SjvmSkinSystemTest : public SkinLogTest {
protected:
    SjvmSkinSystemTest() {
        InitSjvmSkinSystem(&m_skin.Factory());
        CSJVM& engine = *GetSjvmSkinEngine();
        CClassTable& classes = engine.Classes();
        classes.AddClass("Probe", -1, nullptr);
        CClass& probe = *classes.FindClass("Probe");
        probe.AddDefaultConstructor();
        // These lists have to agree with what the natives index: log reads args[0], logInt reads
        // args[0] and args[1].
        const uint16_t kText[] = {kTypeString}, kTextInt[] = {kTypeString, kTypeInt};
        probe.RegisterNative(true, "log", &ProbeLog, kTypeVoid, kText);
        probe.RegisterNative(true, "logInt", &ProbeLogInt, kTypeVoid, kTextInt);
        probe.RegisterNative(true, "closeScripts", &ProbeCloseScripts, kTypeVoid);
        probe.RegisterNative(true, "collect", &ProbeCollect, kTypeVoid);
        probe.RegisterNative(true, "reopen", &ProbeReopen, kTypeVoid);
        g_factory = &m_skin.Factory();
        // Probe has to be registered before this. Tests that open several skins in one fixture
        // define Events and Main anew each time, yet still count on Probe being there.
        engine.Seal();
        m_skin.Factory().SetScriptHost(&GetSjvmSkinScriptHost());
        // The journal is global and may hold entries that the previous test's teardown logged.
        g_journal.clear();
    }
    ~SjvmSkinSystemTest() override {
        // Closing can still call handlers such as onDestroy, so it comes first, while host and
        // engine exist. The factory then lets go of the host before the bindings behind it are
        // freed.
        m_skin.CloseAll();
        m_skin.Factory().SetScriptHost(nullptr);
        FreeSjvmSkinSystem();
    }

    // Writes the script as "test.js" and opens the skin with the given "Script" value.
    CSkinWnd* Open(const std::string& script, const char* scriptValue = "test.js") {
        // The script is written as test.js whatever scriptValue says, so a test can list other
        // files, or add spaces, without changing what is on disk.
        m_skin.WriteFile(L"Brightdeck.xml", std::string(kSkinHead) + scriptValue + kSkinBody);
        m_skin.WriteFile(L"test.js", script);
        // The script's main and the events of opening have run when this returns, so a test may
        // read the journal at once. The result is null when no window opened, which callers must
        // check.
        CSkinWnd* window = m_skin.Open();
        if (window)
            window->SetMainWnd(false);
        return window;
    }
    // Objects and commands share this lookup: it serves for "panel" as well as for "CMD_TOGGLE".
    // Scripts get the same numbers from getCommandID.
    uint32_t Id(const wchar_t* command) { return m_skin.Factory().GetCmdId(command); }
    // The journal from the entry on, and emptied.
    std::vector<std::wstring> Take() { return std::exchange(g_journal, {}); }
    // Looks without emptying, so that it can be polled while messages are pumped.
    static bool Has(const std::wstring& entry) {
        return std::find(g_journal.begin(), g_journal.end(), entry) != g_journal.end();
    }
    // Counts whole entries, so "destroy" does not match the system event's "destory".
    static size_t Count(const std::wstring& entry) {
        return size_t(std::count(g_journal.begin(), g_journal.end(), entry));
    }

    // As a member it exists before the constructor's body uses its factory, and it outlives the
    // destructor's body, which still closes windows through it.
    SkinWndFixture m_skin;
};

using Journal = std::vector<std::wstring>;

// Every event reports itself; the window's subscriber names the window "main".
const char kEveryEvent[] = R"(
class Sys extends SkinSystemEvent {
    void onInit() { Probe.log("init"); }
    void onDestory() { Probe.log("destory"); }
    void onSkinWndCreate(SkinWnd wnd) { Probe.logInt("skin wnd create", wnd.getWndWidth()); }
    void onSkinWndDestory(SkinWnd wnd) { Probe.log("skin wnd destory"); }
}
class Events extends SkinWndEvent {
    boolean onCommand(int id) { Probe.logInt("command", id); return true; }
    void onCreate(SkinWnd wnd) { Probe.logInt("create", wnd.getWndHeight()); }
    void onDestroy() { Probe.log("destroy"); }
    void onSize(int width, int height) { Probe.logInt("size", width); Probe.logInt("height", height); }
    void onMove(int x, int y) { Probe.logInt("move", x); }
    void onActivate(boolean active) {
        if (active) Probe.log("active");
        else Probe.log("inactive");
    }
}
class Main {
    static void main() {
        Probe.log("main");
        SkinSystem.registerSkinSystemEvent(new Sys());
        SkinSystem.registerSkinWndEvent("main", new Events());
    }
}
)";

TEST_F(SjvmSkinSystemTest, EventsReachTheScriptsOverridesInOrder) {
    CSkinWnd* window = Open(kEveryEvent);
    ASSERT_NE(window, nullptr);
    const Journal opened = Take();
    const RECT& rect = window->GetSavedRect();
    const std::wstring width = std::to_wstring(rect.right - rect.left);
    const std::wstring height = std::to_wstring(rect.bottom - rect.top);
    // Guards the begin() + 4 below, which would run past the end of a shorter journal.
    ASSERT_GE(opened.size(), 4u);
    // Only the first four entries have a fixed place: main, then onInit, then the system's event
    // for the window, then the window's own. Size, move or activation events may follow.
    EXPECT_EQ(Journal(opened.begin(), opened.begin() + 4),
              (Journal{L"main", L"init", L"skin wnd create " + width, L"create " + height}));

    window->MoveWnd(420, 330, 300, 200, true);
    Journal moved = Take();
    EXPECT_NE(std::find(moved.begin(), moved.end(), L"size 300"), moved.end());
    EXPECT_NE(std::find(moved.begin(), moved.end(), L"height 200"), moved.end());
    // onMove reports where the client area starts on the screen, so the expected x is taken from
    // the window and not from the 420 passed to MoveWnd, which is the outer edge.
    POINT client = {0, 0};
    ClientToScreen(window->GetHwnd(), &client);
    EXPECT_NE(std::find(moved.begin(), moved.end(), L"move " + std::to_wstring(client.x)), moved.end());

    // SendMessageW returns only after the window has handled the message, so the entries are there
    // without pumping.
    SendMessageW(window->GetHwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(window->GetHwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(window->OnSkinCommand(4321));
    EXPECT_EQ(Take(), (Journal{L"inactive", L"active", L"command 4321"}));

    window->DestroyWindow();
    PumpPending();
    Journal destroyed = Take();
    std::erase(destroyed, L"inactive"); // the window may lose the activation first
    // The window's subscriber hears of the end before the system's does. The system's own
    // onDestory waits until the skin closes.
    EXPECT_EQ(destroyed, (Journal{L"destroy", L"skin wnd destory"}));
    m_skin.Factory().CloseSkin();
    EXPECT_EQ(Take(), (Journal{L"destory"}));
}

// What onCommand does decides whether the skin's own command runs; a handler that faulted has not
// handled the command, and the next event is delivered as usual.
TEST_F(SjvmSkinSystemTest, ACommandIsTheScriptsOnlyWhenItsHandlerReturnsTrue) {
    // The faulting handlers would return true if they ran to their end, so a fault ignored by the
    // bindings would show as a handled command. In the last case id == id has already produced a
    // true value when fail() throws, and that must not pass for the result.
    const struct {
        const char* name;
        const char* handler;
        bool handled;
    } cases[] = {
        {"true", "boolean onCommand(int id) { return true; }", true},
        {"false", "boolean onCommand(int id) { return false; }", false},
        {"no override", "void onSize(int w, int h) { }", false},
        {"run-time error", "boolean onCommand(int id) { SkinWnd w = null; w.exeCommand(id); return true; }",
         false},
        {"uncaught exception", "boolean onCommand(int id) { throw new Oops(); }", false},
        {"exception after a value",
         "boolean onCommand(int id) { if (id == id) { return fail(); } return true; }", false},
    };
    for (const auto& c : cases) {
        const std::string script = std::string("class Oops { }\nclass Events extends SkinWndEvent {\n") +
                                   c.handler +
                                   R"(
    boolean fail() { throw new Oops(); }
    void onMove(int x, int y) { Probe.log("moved"); }
}
class Main { static void main() { SkinSystem.registerSkinWndEvent("main", new Events()); } }
)";
        CSkinWnd* window = Open(script);
        ASSERT_NE(window, nullptr) << c.name;
        CUIObject* panel = window->FindUIObjectById(Id(L"panel"));
        ASSERT_NE(panel, nullptr);
        // True in all cases, since either the script or the skin's own toggle handles the command.
        // Which of them did shows in the panel: it starts visible, stays so when the script
        // returned true, and is hidden when the toggle ran.
        EXPECT_TRUE(window->OnSkinCommand(Id(L"CMD_TOGGLE"))) << c.name;
        EXPECT_EQ(panel->IsVisible(), c.handled) << c.name;
        // With no skin command to fall back on, the result is the script's answer alone.
        EXPECT_EQ(window->OnSkinCommand(999), c.handled) << c.name; // no skin command has that id
        // Opening may have logged "moved" already; only a move after the fault proves that events
        // still arrive.
        g_journal.clear();
        window->MoveWnd(450, 320, 300, 200, true);
        EXPECT_TRUE(Has(L"moved")) << c.name;
        m_skin.CloseAll();
    }
}

// The same, for a command that a script runs from inside another event.
TEST_F(SjvmSkinSystemTest, ACommandRunByTheScriptIsNotHandledByAFaultedHandler) {
    // Command 1 makes the script run CMD_TOGGLE, which comes back to the same onCommand with
    // another id. That inner call faults on the null window, so the skin's toggle runs, while the
    // outer call goes on and returns true.
    CSkinWnd* window = Open(R"(
class Events extends SkinWndEvent {
    SkinWnd wnd;
    void onCreate(SkinWnd w) { wnd = w; }
    boolean onCommand(int id) {
        if (id == 1) {
            wnd.exeCommand(SkinSystem.getCommandID("CMD_TOGGLE"));
            return true;
        }
        SkinWnd none = null;
        none.exeCommand(id);
        return true;
    }
}
class Main { static void main() { SkinSystem.registerSkinWndEvent("main", new Events()); } }
)");
    ASSERT_NE(window, nullptr);
    CUIObject* panel = window->FindUIObjectById(Id(L"panel"));
    ASSERT_NE(panel, nullptr);
    // Returns the outer handler's answer, which the inner fault must not spoil. The hidden panel
    // below shows that the toggle ran.
    EXPECT_TRUE(window->OnSkinCommand(1));
    EXPECT_FALSE(panel->IsVisible());
}

// The text stops after "keep = " so that the test can add true or false. Main sets keep before it
// subscribes, so onCreate finds it set. Waiting for the second tick shows that the timer repeats.
const char kTimers[] = R"(
class Events extends SkinWndEvent {
    SkinWnd kept;
    int ticks;
    void onCreate(SkinWnd wnd) {
        Probe.logInt("timer", wnd.registerTimer(20));
        if (Main.keep) kept = wnd;
        // Not the script's own: the object's timer goes on.
        wnd.unregisterTimer(121);
    }
    void onTimer(int id) {
        ticks += 1;
        if (ticks == 2) Probe.logInt("ticked", id);
    }
}
class Main {
    static boolean keep;
    static void main() {
        keep = )";

TEST_F(SjvmSkinSystemTest, ScriptTimersTickUntilTheirObjectOrTheSkinGoes) {
    for (const bool kept : {false, true}) {
        CSkinWnd* window = Open(std::string(kTimers) + (kept ? "true" : "false") + R"(;
        SkinSystem.registerSkinWndEvent("main", new Events());
    }
}
)");
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(g_journal.empty());
        // Cuts off "timer ", six characters, and leaves the id: "timer 122" gives "122". The entry
        // is the first one because main logs nothing.
        const std::wstring id = g_journal.front().substr(6);
        EXPECT_NE(id, L"121"); // the box took the window's first object timer
        ASSERT_TRUE(PumpUntil([&] { return Has(L"ticked " + id); })) << kept;
        // The ticker's timer and the script's. The count would be 1 had the script's
        // unregisterTimer(121) reached the ticker's timer.
        EXPECT_EQ(window->GetTimerCount(), 2u);

        // Without kept, nothing refers to the SkinWnd object once onCreate has returned, so it is
        // collected and its timer ends with it. With kept, the subscribed Events object holds on
        // to it and the count stays 2.
        GetSjvmSkinEngine()->CollectGarbage();
        EXPECT_EQ(window->GetTimerCount(), kept ? 2u : 1u) << "the timer of a collected SkinWnd object stops";
        // The skin's scripts close while the window stays open.
        CloseSkinScripts();
        // Closing the scripts also ends the timer of the object that was kept; the ticker's
        // remains.
        EXPECT_EQ(window->GetTimerCount(), 1u);
        EXPECT_NE(window->FindUIObjectById(Id(L"ticker")), nullptr);
        m_skin.CloseAll();
    }
}

// The natives check what they are handed: objects of the wrong class, windows that have closed, ids
// without object.
TEST_F(SjvmSkinSystemTest, NativesRefuseWhatIsNotTheirsAndSurviveClosedWindows) {
    // The impostor is passed as a __jobject, so the native itself has to refuse it at run time.
    // Sys keeps the SkinWnd of a closed window in a field and uses it later, in onDestory.
    CSkinWnd* window = Open(R"(
class Impostor { void onInit() { Probe.log("impostor got onInit"); } }
class Sys extends SkinSystemEvent {
    SkinWnd gone;
    void onSkinWndDestory(SkinWnd wnd) { gone = wnd; }
    void onDestory() {
        Probe.logInt("closed width", gone.getWndWidth());
        gone.moveWindow(1, 2, 3, 4);
        Probe.logInt("closed timer", gone.registerTimer(10));
    }
}
class MyWnd extends SkinWnd { }
class Main {
    static void wrong() {
        __jobject impostor = new Impostor();
        if (SkinSystem.registerSkinSystemEvent(impostor)) Probe.log("impostor registered");
    }
    static void main() {
        SkinSystem.registerSkinSystemEvent(new Sys());
        if (SkinSystem.registerSkinSystemEvent(null)) Probe.log("null registered");
        if (SkinSystem.registerSkinWndEvent("main", null)) Probe.log("null window subscriber");
        if (SkinSystem.getSkinWnd("nowhere") == null) Probe.log("no such window");
        SkinWnd main = SkinSystem.getSkinWnd("main");
        if (main == null) Probe.log("main is not open yet");
        MyWnd own = new MyWnd();
        Probe.logInt("own class", own.getWndWidth());
        Probe.logInt("id of a dynamic command", SkinSystem.getCommandID("CMD_TOGGLE"));
        wrong();
    }
}
)");
    ASSERT_NE(window, nullptr);
    // The entries that a wrongly accepted argument would log are absent here. The window main is
    // not open yet because scripts run before the skin's windows are created, while command ids
    // are already known. A SkinWnd that the script made itself has no window and reports width 0.
    const Journal expected = {L"no such window", L"main is not open yet", L"own class 0",
                              L"id of a dynamic command " + std::to_wstring(Id(L"CMD_TOGGLE"))};
    EXPECT_EQ(Take(), expected);
    // The window goes first and the skin after it, so onDestory runs with a SkinWnd whose window
    // no longer exists. Its natives then return 0, and moveWindow has nothing to move.
    window->DestroyWindow();
    PumpPending();
    m_skin.Factory().CloseSkin();
    EXPECT_EQ(Take(), (Journal{L"closed width 0", L"closed timer 0"}));
}

TEST_F(SjvmSkinSystemTest, WindowNativesReachTheWindowAndItsObjects) {
    CSkinWnd* window = Open(R"(
class Events extends SkinWndEvent {
    SkinWnd wnd;
    void onCreate(SkinWnd w) { wnd = w; }
    boolean onCommand(int id) {
        // The command below comes here first.
        if (id != 1) return false;
        int panel = SkinSystem.getCommandID("panel");
        if (wnd.getUIObjVisible(4711)) Probe.log("object 4711");
        if (wnd.getUIObject(4711) == null) Probe.log("no object 4711");
        if (wnd.getUIObject(panel) != null) Probe.log("panel");
        if (wnd.getUIObjVisible(panel)) Probe.log("panel visible");
        wnd.setUIObjVisible(panel, false);
        if (wnd.getUIObjVisible(panel)) Probe.log("still visible");
        wnd.setUIObjProperty(panel, "Color", "#00FF00");
        wnd.setProperty("BgColor", "#0000FF");
        wnd.moveWindow(321, 234, 260, 150);
        Probe.logInt("x", wnd.getWndPositionX());
        Probe.logInt("y", wnd.getWndPositionY());
        Probe.logInt("width", wnd.getWndWidth());
        Probe.logInt("height", wnd.getWndHeight());
        wnd.setWndPosition(301, 214);
        wnd.exeCommand(SkinSystem.getCommandID("CMD_TOGGLE"));
        return true;
    }
}
class Main { static void main() { SkinSystem.registerSkinWndEvent("main", new Events()); } }
)");
    ASSERT_NE(window, nullptr);
    auto* panel = m_skin.Find(window, L"panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(window->OnSkinCommand(1));
    // "object 4711" and "still visible" must be missing: an unknown id counts as not visible, and
    // hiding takes effect at once. The position is the one from moveWindow, read before
    // setWndPosition changes it.
    EXPECT_EQ(Take(), (Journal{L"no object 4711", L"panel", L"panel visible", L"x 321", L"y 234",
                               L"width 260", L"height 150"}));
    EXPECT_TRUE(panel->IsVisible()); // hidden by the script, shown by the skin's command it ran
    EXPECT_EQ(panel->color, 0x00FF00u);
    // The script gave "#0000FF", blue in the last two digits, while a Windows colour value keeps
    // blue in its high byte, hence 0xFF0000. The panel's green reads the same either way.
    EXPECT_EQ(window->GetBgColor(), 0xFF0000u);
    RECT rect;
    window->GetWindowRect(rect);
    // From setWndPosition, which came after moveWindow(321, 234, ...).
    EXPECT_EQ(rect.left, 301);
    EXPECT_EQ(rect.top, 214);
}

// Two subscriptions of one object: both hear of the window, unsubscribing takes the first away only,
// and an object that is not subscribed is only logged.
TEST_F(SjvmSkinSystemTest, UnsubscribingRemovesOneSubscriptionEvenFromInsideItsEvent) {
    CSkinWnd* window = Open(R"(
class Events extends SkinWndEvent {
    void onCreate(SkinWnd wnd) { Probe.log("create"); }
    boolean onCommand(int id) {
        Probe.logInt("command", id);
        SkinSystem.unRegisterSkinWndEvent(this);
        if (id == 2) SkinSystem.unRegisterSkinWndEvent(this);
        return true;
    }
}
class Main {
    static void main() {
        Events events = new Events();
        SkinSystem.registerSkinWndEvent("main", events);
        SkinSystem.registerSkinWndEvent("main", events);
    }
}
)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Take(), (Journal{L"create", L"create"}));
    // Two subscriptions stand when command 1 arrives, yet it is logged once. The handler takes one
    // of them away while it runs and still returns its answer.
    EXPECT_TRUE(window->OnSkinCommand(1));
    EXPECT_TRUE(window->OnSkinCommand(2)); // the second subscription remains the window's
    // Command 2 took away the last subscription, and its second unsubscribe call found none, which
    // causes the message checked below. Nobody is left to handle command 3.
    EXPECT_FALSE(window->OnSkinCommand(3));
    EXPECT_EQ(Take(), (Journal{L"command 1", L"command 2"}));
    EXPECT_TRUE(Logged("DozozoDUV:: Not found registered SjvmSkinWndEvent: "));
}

// A subscriber that takes another away in the middle of an event: the other one does not get it, and
// its handle, freed and given to a new object, is not called.
TEST_F(SjvmSkinSystemTest, SubscribersMayUnsubscribeEachOtherDuringAnEvent) {
    // First drops Second and itself, then clears the last reference, collects and creates Decoy,
    // which may get the freed handle. A delivery that walked on with old handles would log
    // "second" or "decoy". The window subscribers repeat the first step without the collection.
    CSkinWnd* window = Open(R"(
class First extends SkinSystemEvent {
    void onSkinWndCreate(SkinWnd wnd) {
        Probe.log("first");
        SkinSystem.unRegisterSkinSystemEvent(Main.second);
        SkinSystem.unRegisterSkinSystemEvent(this);
        SkinSystem.unRegisterSkinSystemEvent(this);
        Main.second = null;
        Probe.collect();
        Main.decoy = new Decoy();
    }
}
class Second extends SkinSystemEvent {
    void onInit() { Probe.log("second init"); }
    void onSkinWndCreate(SkinWnd wnd) { Probe.log("second"); }
}
class Decoy extends SkinSystemEvent {
    void onSkinWndCreate(SkinWnd wnd) { Probe.log("decoy"); }
}
class FirstWnd extends SkinWndEvent {
    void onCreate(SkinWnd wnd) {
        Probe.log("first wnd");
        SkinSystem.unRegisterSkinWndEvent(Main.secondWnd);
    }
}
class SecondWnd extends SkinWndEvent {
    void onCreate(SkinWnd wnd) { Probe.log("second wnd"); }
}
class Main {
    static SkinSystemEvent second;
    static SkinSystemEvent decoy;
    static SkinWndEvent secondWnd;
    static void main() {
        SkinSystem.registerSkinSystemEvent(new First());
        second = new Second();
        SkinSystem.registerSkinSystemEvent(second);
        SkinSystem.registerSkinWndEvent("main", new FirstWnd());
        secondWnd = new SecondWnd();
        SkinSystem.registerSkinWndEvent("main", secondWnd);
    }
}
)");
    ASSERT_NE(window, nullptr);
    // "second init" is there because onInit came while Second was still subscribed. Neither
    // "second", "decoy" nor "second wnd" may follow.
    EXPECT_EQ(Take(), (Journal{L"second init", L"first", L"first wnd"}));
    // Comes from First unsubscribing itself twice.
    EXPECT_TRUE(Logged("DozozoDUV:: Not found registered SjvmSkinSystemEvent: "));
}

// In the middle of its own command the window is rebuilt under another name, or closed, or the skin's
// scripts close: the script runs on, and afterwards no event reaches what was detached.
TEST_F(SjvmSkinSystemTest, WindowsAndScriptsMayGoInTheMiddleOfAnEvent) {
    // A rebuilt window gives its old subscriber one onDestroy although it stays open, as does a
    // closed one. When the scripts close, no subscriber is left to hear of it, so none is
    // expected.
    const struct {
        const char* name;
        const char* action;
        bool windowStays;
        size_t destroys; // of the window
        bool reset;
    } cases[] = {
        {"renamed", "wnd.exeCommand(SkinSystem.getCommandID(\"CMD_AS_SECOND\"));", true, 1, false},
        {"closed", "wnd.exeCommand(SkinSystem.getCommandID(\"CMD_CLOSE_MAIN\"));", false, 1, false},
        {"scripts closed", "Probe.closeScripts();", true, 0, true},
    };
    for (const auto& c : cases) {
        CSkinWnd* window = Open(std::string(R"(
class Events extends SkinWndEvent {
    SkinWnd wnd;
    void onCreate(SkinWnd w) { wnd = w; }
    void onDestroy() { Probe.log("destroy"); }
    boolean onCommand(int id) {
        if (id != 1) return false;
        )") + c.action + R"(
        Probe.logInt("still running, width", wnd.getWndWidth());
        Probe.collect();
        return true;
    }
}
class Sys extends SkinSystemEvent {
    void onDestory() { Probe.log("destory"); }
}
class Main {
    static void main() {
        SkinSystem.registerSkinWndEvent("main", new Events());
        SkinSystem.registerSkinSystemEvent(new Sys());
    }
}
)");
        ASSERT_NE(window, nullptr) << c.name;
        // Drops what opening logged, so the counts cover the command alone.
        g_journal.clear();
        EXPECT_TRUE(window->OnSkinCommand(1)) << c.name;
        PumpPending();
        ASSERT_FALSE(g_journal.empty()) << c.name;
        // rfind with position 0 only tests the start of the entry, as the width differs between
        // the cases. Being the last entry, it also shows that no handler logged anything after the
        // script ran on.
        EXPECT_EQ(g_journal.back().rfind(L"still running, width ", 0), 0u) << c.name;
        EXPECT_EQ(Count(L"destroy"), c.destroys) << c.name;
        if (c.windowStays) {
            // Asks the factory before the pointer is used. The closed case never gets here, since
            // its window is gone.
            ASSERT_TRUE(m_skin.Factory().IsSkinWndOpen(window)) << c.name;
            // Nothing in the script subscribed to the name "second", and closed scripts have no
            // subscribers, so the window has no one to report to.
            EXPECT_EQ(window->GetScriptSink(), nullptr) << c.name;
            g_journal.clear();
            EXPECT_FALSE(window->OnSkinCommand(1)) << c.name;
            EXPECT_TRUE(g_journal.empty()) << c.name;
        }
        if (c.reset) { // once the event was over
            // Index 0 means that the class is not found: the engine has dropped the skin's
            // classes.
            EXPECT_EQ(GetSjvmSkinEngine()->GetClassIndex("Events"), 0) << c.name;
        }
        m_skin.CloseAll();
    }
}

// The skin's scripts are built again once the event is over, and its windows then hear of them.
TEST_F(SjvmSkinSystemTest, ASkinOpenedInTheMiddleOfAnEventRunsItsScriptsAfterwards) {
    CSkinWnd* window = Open(R"(
class Events extends SkinWndEvent {
    void onCreate(SkinWnd wnd) { Probe.log("create"); }
    boolean onCommand(int id) {
        Probe.logInt("command", id);
        if (id == 1) Probe.reopen();
        Probe.log("still running");
        return true;
    }
}
class Main {
    static void main() {
        Probe.log("main");
        SkinSystem.registerSkinWndEvent("main", new Events());
    }
}
)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->OnSkinCommand(1));
    // Uses the pointer from the first opening, so the reopened skin must have kept this window and
    // attached the new subscriber to it.
    EXPECT_TRUE(window->OnSkinCommand(2));
    // "still running" comes before the second "main": the old handler finishes first, and only
    // then are the new scripts built and run. Command 2 reaches the new Events object once.
    EXPECT_EQ(Take(), (Journal{L"main", L"create", L"command 1", L"still running", L"main", L"create",
                               L"command 2", L"still running"}));
}

TEST_F(SjvmSkinSystemTest, MissingOrBrokenScriptsAreLoggedAndTheSkinOpens) {
    CSkinWnd* window =
        Open("class Main { static void main() { Probe.log(\"ran\"); } }", "test.js, missing.js");
    ASSERT_NE(window, nullptr);
    // Script holds a list separated by commas, and the message names only the file that was not
    // found.
    EXPECT_TRUE(Logged("Script files does NOT exist: missing.js"));
    m_skin.CloseAll();
    window = Open("class Main { static void main() { Probe.log(\"ran\") } }");
    ASSERT_NE(window, nullptr);
    // The missing semicolon after the log call stops the compilation, but the window still opens.
    EXPECT_TRUE(Logged("Failed to compile script files: test.js, error: "));
    m_skin.CloseAll();
    // The next skin builds on a clean engine.
    window = Open("class Main { static void main() { Probe.log(\"ran\"); } }", " test.js ");
    ASSERT_NE(window, nullptr);
    // One entry for three openings: neither the list with a missing file nor the script that
    // failed to compile ran its main. The third ran although its name had spaces around it.
    EXPECT_EQ(Take(), (Journal{L"ran"}));
}

} // namespace
