/*
 * Connects a script engine to the skin windows: scripts call natives that act on windows, and
 * window and system events call back into script methods. One global state object holds the
 * engine, the subscribers and the work that has to wait. Script runs started here are counted by
 * CDeliveryScope; a request to free, reset or load made meanwhile is only noted, and
 * FinishDeliveries carries it out when the count returns to 0. Window pointers are borrowed from
 * the factory and checked with IsOpen before use, because a script may close a window at any
 * point.
 */
#include "sjvm/bindings/sjvm_skin_system.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/fmt_str.h"
#include "base/log.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/utf.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

// windows.h renames these for its own functions; the engine's are meant here.
#undef GetObject
#undef GetClassName
#include "sjvm/sjvm.h"

namespace {

// The event methods, in the order they are registered: SkinSystemEvent's, then SkinWndEvent's.
enum EventMethod {
    // These values index SjvmSkinSystem::slots. RegisterEvents fills the slots by counting up from
    // the first value of a group, so the order here has to match the row tables in
    // RegisterClasses.
    kOnInit,
    kOnDestory,
    kOnSkinWndCreate,
    kOnSkinWndDestory,
    kOnCommand,
    kOnCreate,
    kOnDestroy,
    kOnSize,
    kOnMove,
    kOnActivate,
    kOnTimer,
    kEventMethodCount,
};

class CSjvmSkinWndSubscriber;

struct SystemSubscriber {
    int32_t handle;
    uint64_t serial; // tells two registrations of one object apart
};

struct SjvmSkinSystem {
    std::unique_ptr<CSJVM> engine;
    CSkinFactory* factory = nullptr;
    uint16_t skinWndClass = 0;
    uint16_t uiObjectClass = 0;
    uint16_t skinSystemClass = 0;
    uint16_t systemEventClass = 0;
    uint16_t wndEventClass = 0;
    // The engine's method slot for each EventMethod. InitSjvmSkinSystem sets them to -1, which
    // Deliver takes as not registered; the 0 from this initializer would pass as a real slot.
    std::array<int32_t, kEventMethodCount> slots{};
    std::vector<SystemSubscriber> systemSubscribers;
    uint64_t lastSerial = 0;
    std::vector<std::unique_ptr<CSjvmSkinWndSubscriber>> wndSubscribers;

    // A script may unsubscribe, close windows, change the skin or end the program from inside an event;
    // what would pull the ground from under the running script waits for the outermost event.
    int deliveryDepth = 0;
    // Subscribers already taken out of wndSubscribers but perhaps still on the call stack. They
    // stay allocated until the outermost event ends.
    std::vector<std::unique_ptr<CSjvmSkinWndSubscriber>> retired;
    bool resetPending = false;
    // Paths of a load asked for during an event. An empty optional means no load waits, while an
    // empty vector is still a load. A later request replaces an earlier one.
    std::optional<std::vector<std::wstring>> loadPending;
    std::wstring loadPendingText;
    bool freePending = false;
};

SjvmSkinSystem* g_skinSystem = nullptr;

void FinishDeliveries();

// Marks a stretch in which script may run. Scopes nest, and only the end of the outermost one does
// the waiting work. That work may delete g_skinSystem, so code after a scope has to test the
// pointer again before using it.
class CDeliveryScope {
public:
    CDeliveryScope() { ++g_skinSystem->deliveryDepth; }
    ~CDeliveryScope() {
        if (--g_skinSystem->deliveryDepth == 0)
            FinishDeliveries();
    }
    CDeliveryScope(const CDeliveryScope&) = delete;
    CDeliveryScope& operator=(const CDeliveryScope&) = delete;
};

// Stored window pointers are not owned and can outlast their window, so they are put to the
// factory before they are used. Without a factory no window counts as open.
bool IsOpen(const CSkinWnd* window) {
    return window && g_skinSystem->factory && g_skinSystem->factory->IsSkinWndOpen(window);
}

// --- script objects ----------------------------------------------------------------------------------

class CSjvmSkinWnd final : public CJObject {
public:
    // The timers it started stop with it, while the window is still open.
    ~CSjvmSkinWnd() override {
        if (g_skinSystem && IsOpen(window)) {
            for (uint32_t id : timers)
                window->UnregisterScriptTimer(id);
        }
    }
    CSkinWnd* window = nullptr;
    // Ids of the timers started through this script object. Two script objects may stand for the
    // same window, and each keeps a set of its own.
    std::set<uint32_t> timers;
};

class CSjvmUIObject final : public CJObject {
public:
    CUIObject* object = nullptr;
    CSkinWnd* window = nullptr;
};

class CSjvmSkinSystem final : public CJObject {};
class CSjvmSkinWndEventObj final : public CJObject {};
class CSjvmSkinSystemEventObj final : public CJObject {};

template <class T>
class CNewer final : public CJObjectNewer {
public:
    std::unique_ptr<CJObject> Create() override { return std::make_unique<T>(); }
};

// Makes a new script object on each call, even for a window that was wrapped before, so scripts
// cannot tell windows apart by comparing handles. The object does not own the window.
int32_t WrapWindow(CSkinWnd* window) {
    int32_t handle = 0;
    if (auto* object =
            dynamic_cast<CSjvmSkinWnd*>(g_skinSystem->engine->NewObject(g_skinSystem->skinWndClass, handle)))
        object->window = window;
    return handle;
}

// --- delivery ----------------------------------------------------------------------------------------

struct CallResult {
    int32_t value = 0;
    bool failed = false;
};

// Calls the event method on the object's own class, so that a script override runs. Nothing happens for
// a method whose registration failed.
CallResult Deliver(int32_t handle, EventMethod method, std::initializer_list<JValue> args = {}) {
    SjvmSkinSystem& system = *g_skinSystem;
    const int32_t slot = system.slots[method];
    if (slot < 0 || !system.engine)
        return {};
    // Opened before the call and closed after the result is built, so the subscriber and the
    // engine outlive the script method even when it unsubscribes itself or asks for the system to
    // be freed.
    CDeliveryScope scope;
    CSJVM& engine = *system.engine;
    const JValue* arg = args.begin();
    CallResult result;
    switch (args.size()) {
    case 0: result.value = engine.CallObjectMethod(0, handle, slot); break;
    case 1: result.value = engine.CallObjectMethod(0, handle, slot, arg[0]); break;
    default: result.value = engine.CallObjectMethod(0, handle, slot, arg[0], arg[1]); break;
    }
    // Read inside the scope, since the work done at its end may run other scripts or delete the
    // engine.
    result.failed = engine.CallFailed();
    return result;
}

JValue Int(int32_t value) {
    return {value, kTypeInt};
}
JValue Bool(bool value) {
    return {value ? 1 : 0, kTypeBoolean};
}
JValue Window(CSkinWnd* window) {
    return {WrapWindow(window), g_skinSystem->skinWndClass};
}

// Each system-event subscriber that is still registered when its turn comes.
template <class Call>
void ForEachSystemSubscriber(Call call) {
    // Handlers may register and unregister, which changes the real list, so the loop walks a copy.
    // A subscriber added meanwhile waits for the next event. An object registered with serial 3
    // that leaves and comes back has serial 4 and is skipped this time. Callers hold a
    // CDeliveryScope, which keeps g_skinSystem alive between calls.
    const std::vector<SystemSubscriber> snapshot = g_skinSystem->systemSubscribers;
    for (const SystemSubscriber& subscriber : snapshot) {
        const auto& now = g_skinSystem->systemSubscribers;
        if (std::any_of(now.begin(), now.end(),
                        [&](const SystemSubscriber& s) { return s.serial == subscriber.serial; }))
            call(subscriber.handle);
    }
}

// Passes the events of windows with one name on to one script object. The object stays pinned in
// the engine for as long as the subscriber exists. m_windows lists the windows it was attached to,
// so that it can be removed as their sink before it is deleted.
class CSjvmSkinWndSubscriber final : public SjvmSkinWndEvent {
public:
    CSjvmSkinWndSubscriber(std::wstring windowName, int32_t handle)
        : m_name(std::move(windowName)), m_handle(handle) {
        g_skinSystem->engine->PinObject(m_handle);
    }
    ~CSjvmSkinWndSubscriber() override {
        DetachAll();
        if (g_skinSystem->engine)
            g_skinSystem->engine->UnpinObject(m_handle);
    }
    CSjvmSkinWndSubscriber(const CSjvmSkinWndSubscriber&) = delete;
    CSjvmSkinWndSubscriber& operator=(const CSjvmSkinWndSubscriber&) = delete;

    const std::wstring& Name() const { return m_name; }
    int32_t Handle() const { return m_handle; }

    void Detach(CSkinWnd* window) {
        std::erase(m_windows, window);
        // Another subscriber to the same name may have become the sink since; that one must stay
        // in place.
        if (IsOpen(window) && window->GetScriptSink() == this)
            window->SetScriptSink(nullptr);
    }
    void DetachAll() {
        // The list is moved out first because Detach erases from m_windows, which would upset a
        // loop over it.
        const std::vector<CSkinWnd*> windows = std::move(m_windows);
        for (CSkinWnd* window : windows)
            Detach(window);
    }

    bool OnCommand(uint32_t commandId) override {
        // Only the local result is read after the call. If this was the outermost event and the
        // handler unsubscribed, the subscriber itself has been deleted by the time Deliver
        // returns.
        const CallResult result = Deliver(m_handle, kOnCommand, {Int(int32_t(commandId))});
        // A handler that faulted did not handle the command: the skin's own handling runs.
        return result.value != 0 && !result.failed;
    }
    void OnCreate(CSkinWnd* window) override {
        // Attached before the script is told, so that events set off from inside onCreate already
        // arrive here. A window has one sink: when several subscribers share its name, each gets
        // onCreate, but the last one attached receives the later events.
        window->SetScriptSink(this);
        m_windows.push_back(window);
        Deliver(m_handle, kOnCreate, {Window(window)});
    }
    void OnDestroy() override { Deliver(m_handle, kOnDestroy); }
    void OnSize(int32_t width, int32_t height) override {
        Deliver(m_handle, kOnSize, {Int(width), Int(height)});
    }
    void OnMove(int32_t x, int32_t y) override { Deliver(m_handle, kOnMove, {Int(x), Int(y)}); }
    void OnActivate(bool active) override { Deliver(m_handle, kOnActivate, {Bool(active)}); }
    void OnTimer(uint32_t timerId) override { Deliver(m_handle, kOnTimer, {Int(int32_t(timerId))}); }

private:
    std::wstring m_name;
    std::vector<CSkinWnd*> m_windows;
    int32_t m_handle;
};

bool IsSubscribed(const CSjvmSkinWndSubscriber* subscriber) {
    const auto& list = g_skinSystem->wndSubscribers;
    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.get() == subscriber; });
}

// Out of the list at once, so that nothing more reaches it; deleted when no event runs.
void RetireWndSubscriber(std::unique_ptr<CSjvmSkinWndSubscriber> subscriber) {
    subscriber->DetachAll();
    // Outside an event nothing takes the pointer over, and the subscriber is deleted as this
    // function returns.
    if (g_skinSystem->deliveryDepth > 0)
        g_skinSystem->retired.push_back(std::move(subscriber));
}

void ReleaseSubscribers() {
    SjvmSkinSystem& system = *g_skinSystem;
    // Both lists are emptied before any entry is let go, so a check against them no longer finds
    // these subscribers. Each system entry gives back the pin taken when it was registered; window
    // subscribers give theirs back in their destructor.
    std::vector<SystemSubscriber> systemSubscribers = std::move(system.systemSubscribers);
    system.systemSubscribers.clear();
    for (const SystemSubscriber& subscriber : systemSubscribers)
        system.engine->UnpinObject(subscriber.handle);
    auto wndSubscribers = std::move(system.wndSubscribers);
    system.wndSubscribers.clear();
    for (auto& subscriber : wndSubscribers)
        RetireWndSubscriber(std::move(subscriber));
}

void BuildAndRun(const std::vector<std::wstring>& paths, const std::wstring& scriptFiles);
void FreeNow();

// Runs with deliveryDepth at 0 and may be entered again from BuildAndRun, which opens a scope of
// its own. The order counts: freeing makes the rest pointless, and a reset has to clear the old
// scripts before a waiting load builds new ones.
void FinishDeliveries() {
    SjvmSkinSystem& system = *g_skinSystem;
    // Deleting a subscriber runs no script, so nothing new is retired meanwhile.
    system.retired.clear();
    if (system.freePending) {
        FreeNow();
        return;
    }
    if (system.resetPending) {
        // The flag is cleared before the work, so that a nested call does not reset again.
        // Subscribers are released first because their pins belong to the objects of the engine
        // about to be reset.
        system.resetPending = false;
        ReleaseSubscribers();
        system.engine->Reset();
    }
    if (system.loadPending) {
        // The request is taken out before building. The scope inside BuildAndRun ends in this
        // function again, which would otherwise find the same load and start over.
        const std::vector<std::wstring> paths = std::move(*system.loadPending);
        system.loadPending.reset();
        BuildAndRun(paths, system.loadPendingText);
        // Windows opened while the load waited have missed their creation.
        if (g_skinSystem && system.factory) {
            // The system is tested again here, before the reference is used, because the scripts
            // just run may have asked for it to be freed. The loop works on a copy of the list and
            // repeats the tests for each window, as each notification can run more script. A
            // window that has a sink was announced already and is passed over.
            const std::vector<CSkinWnd*> windows = system.factory->GetSkinWnds();
            for (CSkinWnd* window : windows) {
                if (g_skinSystem && IsOpen(window) && window->IsSkinBuilt() && !window->GetScriptSink())
                    NotifySkinWndCreateToScript(window);
            }
        }
    }
}

void BuildAndRun(const std::vector<std::wstring>& paths, const std::wstring& scriptFiles) {
    SjvmSkinSystem& system = *g_skinSystem;
    const int32_t result = system.engine->Build(paths);
    if (result != 0) {
        TS_LOG(kLogError, L"Failed to compile script files: %s, error: %s", scriptFiles.c_str(),
               CErrorInfo(result).GetErrorText());
        return;
    }
    // One scope spans the run and the onInit calls, so a reset or free requested by the script
    // waits until both are over. Run comes first: subscribers that register during it are in the
    // list when onInit goes out.
    CDeliveryScope scope;
    system.engine->Run();
    ForEachSystemSubscriber([](int32_t handle) { Deliver(handle, kOnInit); });
}

// Called only at depth 0, so released window subscribers are deleted at once. They need the engine
// to unpin their objects, hence the engine goes after them. g_skinSystem stays set until the end
// because the destructors of subscribers and of window objects read it.
void FreeNow() {
    SjvmSkinSystem* system = g_skinSystem;
    system->freePending = false;
    ReleaseSubscribers();
    system->retired.clear();
    // Objects still look at the factory while the engine destroys them.
    system->engine.reset();
    delete system;
    g_skinSystem = nullptr;
}

// --- checks on what natives receive ------------------------------------------------------------------

// The engine hands natives the declared number of values; anything else is refused.
bool HasArgs(CSJVM& engine, std::span<const JValue> args, size_t count) {
    if (args.size() == count)
        return true;
    engine.RuntimeError(L"Native method: wrong number of arguments.");
    return false;
}

// The object of a handle whose real class is the class or one derived from it; null for null or a
// handle without object. Any other object raises the conversion error, as a failed cast does.
CJObject* ObjectOf(CSJVM& engine, int32_t handle, uint16_t classIndex) {
    CJObject* object = engine.GetObject(handle);
    // The exact class is compared first, then the ancestry. A null object is returned without an
    // error, so callers have to tell it from a real one.
    if (!object || object->classIndex == classIndex ||
        engine.Classes().IsSubclassOf(object->classIndex, classIndex))
        return object;
    const CFmtStr message(L"Can't convert from type '%S' to '%S'.",
                          engine.GetClassName(object->classIndex).c_str(),
                          engine.GetClassName(classIndex).c_str());
    engine.RuntimeError(message.GetText());
    return nullptr;
}

// The open window of a SkinWnd native's object, after the argument count.
CSkinWnd* ThisWindow(CSJVM& engine, std::span<const JValue> args, size_t params) {
    // For instance methods args[0] is the object itself and params counts only what follows:
    // moveWindow has 4 parameters and needs 5 values. The SkinSystem natives are static and start
    // with their first parameter at args[0].
    if (!HasArgs(engine, args, params + 1))
        return nullptr;
    auto* object = dynamic_cast<CSjvmSkinWnd*>(ObjectOf(engine, args[0].value, g_skinSystem->skinWndClass));
    // A script may keep its object after the window has closed. Its calls then do nothing or
    // return 0, without raising an error.
    return object && IsOpen(object->window) ? object->window : nullptr;
}

// The window's object whose command id is the first argument.
CUIObject* ThisUIObject(CSJVM& engine, std::span<const JValue> args, size_t params) {
    CSkinWnd* window = ThisWindow(engine, args, params);
    return window ? window->FindUIObjectById(uint32_t(args[1].value)) : nullptr;
}

// --- SkinWnd -----------------------------------------------------------------------------------------

int32_t GetUIObject(CSJVM& engine, std::span<const JValue> args) {
    CSkinWnd* window = ThisWindow(engine, args, 1);
    CUIObject* found = window ? window->FindUIObjectById(uint32_t(args[1].value)) : nullptr;
    // The script receives null both for an unknown id and for a window that has closed.
    if (!found)
        return 0;
    int32_t handle = 0;
    if (auto* object = dynamic_cast<CSjvmUIObject*>(engine.NewObject(g_skinSystem->uiObjectClass, handle))) {
        object->object = found;
        object->window = window;
    }
    return handle;
}

int32_t SetUIObjVisible(CSJVM& engine, std::span<const JValue> args) {
    if (CUIObject* object = ThisUIObject(engine, args, 2))
        object->SetVisible(args[2].value != 0);
    return 0;
}

int32_t GetUIObjVisible(CSJVM& engine, std::span<const JValue> args) {
    const CUIObject* object = ThisUIObject(engine, args, 1);
    return object && object->IsVisible() ? 1 : 0;
}

int32_t SetUIObjProperty(CSJVM& engine, std::span<const JValue> args) {
    if (CUIObject* object = ThisUIObject(engine, args, 3))
        object->SetProperty(engine.StringText(args[2].value), engine.StringText(args[3].value));
    return 0;
}

int32_t SetProperty(CSJVM& engine, std::span<const JValue> args) {
    if (CSkinWnd* window = ThisWindow(engine, args, 2))
        window->SetProperty(engine.StringText(args[1].value), engine.StringText(args[2].value));
    return 0;
}

int32_t ExeCommand(CSJVM& engine, std::span<const JValue> args) {
    if (CSkinWnd* window = ThisWindow(engine, args, 1))
        window->OnSkinCommand(uint32_t(args[1].value));
    return 0;
}

// One body serves four natives. The part is a template argument, so each instance still has the
// plain signature that registration expects. A rectangle from 100 to 350 gives a width of 250.
template <int32_t (*Part)(const RECT&)>
int32_t WndRectPart(CSJVM& engine, std::span<const JValue> args) {
    const CSkinWnd* window = ThisWindow(engine, args, 0);
    return window ? Part(window->GetSavedRect()) : 0;
}
int32_t Left(const RECT& r) {
    return r.left;
}
int32_t Top(const RECT& r) {
    return r.top;
}
int32_t Width(const RECT& r) {
    return r.right - r.left;
}
int32_t Height(const RECT& r) {
    return r.bottom - r.top;
}

int32_t SetWndPosition(CSJVM& engine, std::span<const JValue> args) {
    if (CSkinWnd* window = ThisWindow(engine, args, 2))
        window->SetPosition(args[1].value, args[2].value);
    return 0;
}

int32_t MoveWindow(CSJVM& engine, std::span<const JValue> args) {
    if (CSkinWnd* window = ThisWindow(engine, args, 4))
        window->MoveWnd(args[1].value, args[2].value, args[3].value, args[4].value, true);
    return 0;
}

int32_t RegisterTimer(CSJVM& engine, std::span<const JValue> args) {
    CSkinWnd* window = ThisWindow(engine, args, 1);
    if (!window)
        return 0;
    // Negative intervals become 0 before the conversion; otherwise -1 would turn into 4294967295.
    const uint32_t id = window->RegisterScriptTimer(uint32_t(std::max(args[1].value, 0)));
    // ThisWindow has already established the object's type, so a static cast is enough here.
    static_cast<CSjvmSkinWnd*>(engine.GetObject(args[0].value))->timers.insert(id);
    return int32_t(id);
}

int32_t UnregisterTimer(CSJVM& engine, std::span<const JValue> args) {
    CSkinWnd* window = ThisWindow(engine, args, 1);
    if (!window)
        return 0;
    // Forgotten here as well, so that the object's destructor does not stop the id a second time.
    // An id started through another object of the same window stays in that object's set.
    static_cast<CSjvmSkinWnd*>(engine.GetObject(args[0].value))->timers.erase(uint32_t(args[1].value));
    window->UnregisterScriptTimer(uint32_t(args[1].value));
    return 0;
}

// --- SkinSystem --------------------------------------------------------------------------------------

int32_t RegisterSkinSystemEvent(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 1) || !ObjectOf(engine, args[0].value, g_skinSystem->systemEventClass))
        return 0;
    // One pin for each registration, given back when that entry is removed. An object registered
    // twice has two entries, receives each event twice and has to be unregistered twice.
    engine.PinObject(args[0].value);
    g_skinSystem->systemSubscribers.push_back({args[0].value, ++g_skinSystem->lastSerial});
    return 1;
}

int32_t UnRegisterSkinSystemEvent(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 1))
        return 0;
    auto& list = g_skinSystem->systemSubscribers;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.handle == args[0].value; });
    // The value need not be a registered object: an unknown handle is logged and changes nothing,
    // so no pin is given back that was not taken.
    if (it == list.end()) {
        TS_LOG(kLogError, L"DozozoDUV:: Not found registered SjvmSkinSystemEvent: %d", args[0].value);
        return 0;
    }
    list.erase(it);
    engine.UnpinObject(args[0].value);
    return 0;
}

int32_t RegisterSkinWndEvent(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 2) || !ObjectOf(engine, args[1].value, g_skinSystem->wndEventClass))
        return 0;
    // The name is stored as text and compared when a window is created, so a script can subscribe
    // before the window exists. Windows already built are not announced at this point.
    g_skinSystem->wndSubscribers.push_back(
        std::make_unique<CSjvmSkinWndSubscriber>(engine.StringText(args[0].value), args[1].value));
    return 1;
}

int32_t UnRegisterSkinWndEvent(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 1))
        return 0;
    auto& list = g_skinSystem->wndSubscribers;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->Handle() == args[0].value; });
    if (it == list.end()) {
        TS_LOG(kLogError, L"DozozoDUV:: Not found registered SjvmSkinWndEvent: %d", args[0].value);
        return 0;
    }
    // Ownership is moved out before the erase, which would otherwise delete a subscriber whose
    // handler may be the very code making this call.
    std::unique_ptr<CSjvmSkinWndSubscriber> subscriber = std::move(*it);
    list.erase(it);
    RetireWndSubscriber(std::move(subscriber));
    return 0;
}

int32_t GetSkinWnd(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 1) || !g_skinSystem->factory)
        return 0;
    CSkinWnd* window = g_skinSystem->factory->FindSkinWnd(engine.StringText(args[0].value));
    return window ? WrapWindow(window) : 0;
}

int32_t GetCommandID(CSJVM& engine, std::span<const JValue> args) {
    if (!HasArgs(engine, args, 1) || !g_skinSystem->factory)
        return 0;
    return int32_t(g_skinSystem->factory->GetCmdId(engine.StringText(args[0].value)));
}

// The event classes' own methods: scripts override them.
int32_t Nothing(CSJVM&, std::span<const JValue>) {
    return 0;
}

// --- registration ------------------------------------------------------------------------------------

struct NativeRow {
    const char* name;
    NativeEntry entry;
    uint16_t returnType;
    std::vector<uint16_t> params;
};

void Register(CClass& cls, bool isStatic, const std::vector<NativeRow>& rows) {
    cls.AddDefaultConstructor();
    for (const NativeRow& row : rows)
        cls.RegisterNative(isStatic, row.name, row.entry, row.returnType, row.params);
}

void RegisterEvents(CClass& cls, const std::vector<NativeRow>& rows, EventMethod first) {
    cls.AddDefaultConstructor();
    // Slots are filled in row order: for the window events the count starts at kOnCommand, so the
    // second row, onCreate, lands in slots[kOnCreate]. The entry field of the rows is not used, as
    // these methods all get Nothing as their body.
    int method = first;
    for (const NativeRow& row : rows)
        g_skinSystem->slots[method++] =
            cls.RegisterNative(false, row.name, &Nothing, row.returnType, row.params);
}

void RegisterClasses(CSJVM& engine) {
    SjvmSkinSystem& system = *g_skinSystem;
    CClassTable& classes = engine.Classes();
    // All five classes are added before any method, because the signatures below use class
    // indexes, such as UIObject as the return type of getUIObject.
    classes.AddClass("SkinWnd", -1, new CNewer<CSjvmSkinWnd>);
    classes.AddClass("SkinSystem", -1, new CNewer<CSjvmSkinSystem>);
    classes.AddClass("SkinSystemEvent", -1, new CNewer<CSjvmSkinSystemEventObj>);
    classes.AddClass("SkinWndEvent", -1, new CNewer<CSjvmSkinWndEventObj>);
    classes.AddClass("UIObject", -1, new CNewer<CSjvmUIObject>);
    system.skinWndClass = engine.GetClassIndex("SkinWnd");
    system.skinSystemClass = engine.GetClassIndex("SkinSystem");
    system.systemEventClass = engine.GetClassIndex("SkinSystemEvent");
    system.wndEventClass = engine.GetClassIndex("SkinWndEvent");
    system.uiObjectClass = engine.GetClassIndex("UIObject");

    constexpr uint16_t I = kTypeInt, B = kTypeBoolean, S = kTypeString, V = kTypeVoid;
    const uint16_t W = system.skinWndClass, U = system.uiObjectClass;
    Register(*classes.GetClass(W), false,
             {
                 {"getUIObject", &GetUIObject, U, {I}},
                 {"setUIObjVisible", &SetUIObjVisible, V, {I, B}},
                 {"getUIObjVisible", &GetUIObjVisible, B, {I}},
                 {"setUIObjProperty", &SetUIObjProperty, V, {I, S, S}},
                 {"setProperty", &SetProperty, V, {S, S}},
                 {"exeCommand", &ExeCommand, V, {I}},
                 {"getWndPositionX", &WndRectPart<Left>, I, {}},
                 {"getWndPositionY", &WndRectPart<Top>, I, {}},
                 {"getWndWidth", &WndRectPart<Width>, I, {}},
                 {"getWndHeight", &WndRectPart<Height>, I, {}},
                 {"setWndPosition", &SetWndPosition, V, {I, I}},
                 {"moveWindow", &MoveWindow, V, {I, I, I, I}},
                 {"registerTimer", &RegisterTimer, I, {I}},
                 {"unregisterTimer", &UnregisterTimer, V, {I}},
             });
    Register(*classes.GetClass(system.skinSystemClass), true,
             {
                 {"registerSkinSystemEvent", &RegisterSkinSystemEvent, B, {system.systemEventClass}},
                 {"unRegisterSkinSystemEvent", &UnRegisterSkinSystemEvent, V, {system.systemEventClass}},
                 {"registerSkinWndEvent", &RegisterSkinWndEvent, B, {S, system.wndEventClass}},
                 {"unRegisterSkinWndEvent", &UnRegisterSkinWndEvent, V, {system.wndEventClass}},
                 {"getSkinWnd", &GetSkinWnd, W, {S}},
                 {"getCommandID", &GetCommandID, I, {S}},
             });
    classes.GetClass(U)->AddDefaultConstructor();
    RegisterEvents(*classes.GetClass(system.systemEventClass),
                   {
                       {"onInit", nullptr, V, {}},
                       {"onDestory", nullptr, V, {}},
                       {"onSkinWndCreate", nullptr, V, {W}},
                       {"onSkinWndDestory", nullptr, V, {W}},
                   },
                   kOnInit);
    RegisterEvents(*classes.GetClass(system.wndEventClass),
                   {
                       {"onCommand", nullptr, B, {I}},
                       {"onCreate", nullptr, V, {W}},
                       {"onDestroy", nullptr, V, {}},
                       {"onSize", nullptr, V, {I, I}},
                       {"onMove", nullptr, V, {I, I}},
                       {"onActivate", nullptr, V, {B}},
                       {"onTimer", nullptr, V, {I}},
                   },
                   kOnCommand);
    // Comes last, after the built-in classes and their methods have been registered.
    engine.Seal();
}

class CSjvmSkinScriptHost final : public ISkinScriptHost {
public:
    void NotifySkinWndCreateToScript(CSkinWnd* window) override { ::NotifySkinWndCreateToScript(window); }
    void NotifySkinWndDestroyToScript(CSkinWnd* window) override { ::NotifySkinWndDestroyToScript(window); }
    void LoadSkinScripts(const wchar_t* scriptFiles) override { ::LoadSkinScripts(scriptFiles); }
    void CloseSkinScripts() override { ::CloseSkinScripts(); }
};

// A library has no console: the engine's messages - build errors with their lines, run-time errors -
// go to the program's log, where a skin author finds them. The collector's notes are left out.
class CLogDiagnostics final : public ISjvmDiagnostics {
public:
    void Write(int32_t code, int32_t, std::string_view text) override {
        // Line ends are stripped first, so that the comparison below also matches a message that
        // ends with one.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        if (text.empty() || text == "run Garbage Collect")
            return;
        // Code 0 marks a message without an error code and is logged as a warning, other codes as
        // errors.
        TS_LOG(code ? kLogError : kLogWarning, L"Script: %s", Utf8ToUtf16(text).c_str());
    }
};

CLogDiagnostics g_logDiagnostics;

} // namespace

void InitSjvmSkinSystem(CSkinFactory* factory) {
    if (g_skinSystem)
        FreeSjvmSkinSystem();
    if (g_skinSystem) // an event is still running: the old engine stays until it returns
        return;
    g_skinSystem = new SjvmSkinSystem;
    // Done before registration, so that a method that never gets a slot is skipped by Deliver.
    // RegisterClasses reads the global, which therefore has to be set and filled up to this point.
    g_skinSystem->slots.fill(-1);
    g_skinSystem->factory = factory;
    g_skinSystem->engine = std::make_unique<CSJVM>(g_logDiagnostics);
    RegisterClasses(*g_skinSystem->engine);
}

void FreeSjvmSkinSystem() {
    if (!g_skinSystem)
        return;
    if (g_skinSystem->deliveryDepth > 0)
        g_skinSystem->freePending = true;
    else
        FreeNow();
}

CSJVM* GetSjvmSkinEngine() {
    return g_skinSystem ? g_skinSystem->engine.get() : nullptr;
}

ISkinScriptHost& GetSjvmSkinScriptHost() {
    static CSjvmSkinScriptHost host;
    return host;
}

void LoadSkinScripts(const wchar_t* scriptFiles) {
    if (!g_skinSystem || !scriptFiles || !g_skinSystem->factory)
        return;
    std::vector<std::wstring> names;
    SplitToVector(scriptFiles, L',', names);
    TrimAllStr(names);
    std::vector<std::wstring> paths;
    for (const std::wstring& name : names) {
        wchar_t path[260] = {};
        // Names are resolved at once, even when the build has to wait. One missing file drops the
        // whole list, and neither a running script nor a load already waiting is affected.
        if (!g_skinSystem->factory->GetResMgr()->FindResourceFile(path, name.c_str())) {
            TS_LOG(kLogError, L"Script files does NOT exist: %s", name.c_str());
            return;
        }
        paths.emplace_back(path);
    }
    // Building beside a running script would change what it runs on.
    if (g_skinSystem->deliveryDepth > 0) {
        // Only the paths and the text for the log are kept; FinishDeliveries builds them once the
        // running event has ended.
        g_skinSystem->loadPending = std::move(paths);
        g_skinSystem->loadPendingText = scriptFiles;
        return;
    }
    BuildAndRun(paths, scriptFiles);
}

void CloseSkinScripts() {
    if (!g_skinSystem)
        return;
    SjvmSkinSystem& system = *g_skinSystem;
    // Drops a load requested before the close. One requested by an onDestory handler below comes
    // later, stays queued and is built after the reset.
    system.loadPending.reset();
    {
        CDeliveryScope scope;
        ForEachSystemSubscriber([](int32_t handle) { Deliver(handle, kOnDestory); });
        // Released here so that no further event reaches the old scripts even if an outer event
        // goes on for a while. The reset at the end of that event releases again, for subscribers
        // that registered in between.
        ReleaseSubscribers();
        system.resetPending = true;
    }
}

void NotifySkinWndCreateToScript(CSkinWnd* window) {
    if (!g_skinSystem || !window)
        return;
    CDeliveryScope scope;
    // A copy, since the name has to be compared with the window's current one after scripts have
    // run.
    const std::wstring name = window->GetName();
    // A script may close or change the window meanwhile: then it is no longer this window's turn.
    auto unchanged = [&] { return IsOpen(window) && window->IsSkinBuilt() && window->GetName() == name; };
    ForEachSystemSubscriber([&](int32_t handle) {
        if (unchanged())
            Deliver(handle, kOnSkinWndCreate, {Window(window)});
    });
    // Taken after the system subscribers have run, so a window subscriber that one of them
    // registers in onSkinWndCreate still gets onCreate for this window.
    std::vector<CSjvmSkinWndSubscriber*> snapshot;
    for (const auto& subscriber : g_skinSystem->wndSubscribers)
        snapshot.push_back(subscriber.get());
    for (CSjvmSkinWndSubscriber* subscriber : snapshot) {
        // The pointers stay valid through the loop: a subscriber removed meanwhile moves to
        // retired, which is not cleared while this scope is open. For the same reason a new
        // subscriber cannot take over its address and be mistaken for it.
        if (unchanged() && IsSubscribed(subscriber) && subscriber->Name() == name)
            subscriber->OnCreate(window);
    }
}

void NotifySkinWndDestroyToScript(CSkinWnd* window) {
    if (!g_skinSystem || !window)
        return;
    {
        CDeliveryScope scope;
        // Runs while the window is still open, so handlers can use it. If one of them closes it,
        // the remaining subscribers are not told.
        ForEachSystemSubscriber([&](int32_t handle) {
            if (IsOpen(window))
                Deliver(handle, kOnSkinWndDestory, {Window(window)});
        });
        // Whatever the window is called now, no subscriber may keep it.
        for (const auto& subscriber : g_skinSystem->wndSubscribers)
            subscriber->Detach(window);
        for (const auto& subscriber : g_skinSystem->retired)
            subscriber->Detach(window);
    }
    // The end of the scope may have run a waiting load, whose notifications can give the window a
    // sink again. It may also have freed the system, hence the new test.
    if (g_skinSystem && IsOpen(window))
        window->SetScriptSink(nullptr);
}
