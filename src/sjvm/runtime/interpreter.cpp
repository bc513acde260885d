/*
 * Runs compiled statement and expression records as tasks, one phase at a time. Execute and Invoke
 * push a first task and run Loop until the task stack is back at its former height. Each step
 * either finishes its task or notes where to resume and pushes the task it waits for. An
 * expression leaves one result in temps, which the waiting task pops, while frames and locals live
 * in values. The control field carries break, continue, return and exceptions outward, as tasks
 * see it and finish one after another.
 */
#include "sjvm/runtime/engine_state.h"

#include "base/utf.h"
#include "sjvm/machine.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t kNullThis[] = L"Call method of this is null.";
constexpr wchar_t kInvalidClass[] = L"CallMethod: Invalid class.";
// Also raised when the frame holds a different number of values than the method declares.
constexpr wchar_t kInvalidMethod[] = L"Call Method: Invalid method index.";
// Serves two limits: the count of nested calls in StepInvoke and the machine stack left in
// CallNative.
constexpr wchar_t kTooDeep[] = L"Call Method: Call stack deep reached MAX_CALL_STACK_DEEP.";

// Shrinks only. With 7 values, a cut to 4 leaves 4 and a cut to 9 leaves 7, where a bare resize
// would add two empty values.
void Cut(std::vector<JValue>& values, size_t size) {
    if (values.size() > size)
        values.resize(size);
}

// Keeps the low 32 bits, so script integers wrap around: 2147483647 + 1 becomes -2147483648.
// Callers compute in 64 bits first, which holds any sum, difference or product of two 32-bit
// values without signed overflow.
int32_t Wrap(int64_t value) {
    return int32_t(uint32_t(uint64_t(value)));
}

// Loop control after a loop's body: whether the loop goes on.
bool LoopGoesOn(int32_t& control) {
    // Break and continue are used up here, so they affect only the innermost loop. A return or a
    // pending exception also ends the loop but stays in control for the tasks outside it.
    if (control == kBreak) {
        control = kNormal;
        return false;
    }
    if (control == kContinue)
        control = kNormal;
    return control == kNormal;
}

} // namespace

// Only the state of a run is reset; static variables, pins and objects stay as they are.
void CSJVM::State::ClearExecution() {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    steps = 0;
#endif
    values.clear();
    temps.clear();
    tasks.clear();
    frameBase = 0;
    depth = 0;
    control = kNormal;
    thrownClass = 0;
    thrownObject = 0;
    returnValue = 0;
}

void CSJVM::State::Execute(uint16_t chain) {
    // Tasks below this height belong to runs further out, when a native has called back into the
    // engine, and must not be stepped here.
    const size_t base = tasks.size();
    Push(TaskKind::Chain, chain);
    Loop(base);
}

// The caller has already put this and the arguments into values from frameStart. Whether the call
// is refused or completes, StepInvoke removes that frame and leaves one temporary, which becomes
// the result.
int32_t CSJVM::State::Invoke(uint16_t classIndex, int32_t slot, size_t frameStart) {
    const size_t base = tasks.size();
    Push(TaskKind::Invoke, classIndex, uint32_t(slot), uint32_t(frameStart));
    Loop(base);
    return PopTemp();
}

void CSJVM::State::RuntimeError(std::wstring_view message) {
    // For the skin's author: where it happened, the innermost statement or expression that has a line.
    int32_t line = 0;
    // The walk goes from the newest task outward. Invoke tasks are passed over because their
    // record field holds a class index, which would pick an unrelated statement record.
    for (auto task = tasks.rbegin(); task != tasks.rend() && !line; ++task)
        if (const StmtRecord* record =
                task->kind == TaskKind::Invoke ? nullptr : image.GetRecord(task->record))
            line = record->line;
    const std::string where = line ? " on line " + std::to_string(line) : std::string();
    diagnostics.Write(0, line, "Run-time error" + where + ": " + Utf16ToUtf8(message) + "\n");
    control = kThrowing;
    thrownClass = kTypeNone;
    thrownObject = objects.NewString(message);
    // The message object is relabelled from String to kTypeNone to match thrownClass. Since
    // catches compare classes exactly, a catch of String does not take a run-time error.
    if (CJObject* error = objects.GetObject(thrownObject))
        error->classIndex = kTypeNone;
}

// The compiler takes the target first, the reverse of the order here.
bool CSJVM::State::Assignable(uint16_t source, uint16_t target) const {
    return compiler.IsAssignable(target, source);
}

// Gives an empty text, not a null pointer, when the handle has no object or the object is not a
// String.
const wchar_t* CSJVM::State::StringText(int32_t handle) const {
    const CJObject* object = objects.GetObject(handle);
    const auto* text = dynamic_cast<const CStrJObject*>(object);
    return text && object->classIndex == kTypeString ? text->Text() : L"";
}

// Leaves the exception pending through RuntimeError; the caller still has to finish its own task.
void CSJVM::State::ConversionError(uint16_t from, uint16_t to) {
    std::wstring message = L"Can't convert from type '";
    message += Utf8ToUtf16(engine.GetClassName(from));
    message += L"' to '";
    message += Utf8ToUtf16(engine.GetClassName(to));
    message += L"'.";
    RuntimeError(message);
}

bool CSJVM::State::CheckKind(JValue& value, uint16_t type) {
    if (!IsReferenceType(type)) {
        // A null reference passes as the number 0; only a reference with a nonzero handle is
        // refused for a plain type.
        if (IsReferenceType(value.type) && value.value) {
            ConversionError(value.type, type);
            return false;
        }
        return true;
    }
    if (!value.value)
        return true;
    const CJObject* object = objects.GetObject(value.value);
    if (!object) {
        value.value = 0; // a handle of nothing is null
        return true;
    }
    if (Assignable(object->classIndex, type))
        return true;
    ConversionError(object->classIndex, type);
    return false;
}

// The pointer goes into a vector that may grow or be cut, so use it before anything else is pushed
// or run. Callers resolve it only after all operands are computed.
int32_t* CSJVM::State::Variable(const StmtRecord& variable, int32_t handle) {
    // A negative number turns into a huge index, -1 into 4294967295, so the upper bound checks
    // below reject it as well.
    const auto index = size_t(uint32_t(variable.value));
    if (variable.isStatic)
        return index < statics.size() ? &statics[index].value : nullptr;
    if (!variable.object) {
        // Locals count from the start of the current frame: with frameBase 10, index 2 is
        // values[12].
        const size_t at = size_t(frameBase) + index;
        return at < values.size() ? &values[at].value : nullptr;
    }
    CJObject* object = objects.GetObject(handle);
    return object && index < object->values.size() ? &object->values[index].value : nullptr;
}

void CSJVM::State::Loop(size_t base) {
    while (tasks.size() > base) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        if (++steps > 1000000 && control != kThrowing)
            RuntimeError(L"Too many steps.");
#endif
        // The reference holds for this one step only, since a push may move the task stack. It is
        // fetched again on each round.
        Task& task = tasks.back();
        switch (task.kind) {
        case TaskKind::Chain: StepChain(task); break;
        case TaskKind::Statement:
            if (const StmtRecord* record = image.GetRecord(task.record))
                StepStatement(task, *record);
            else
                tasks.pop_back();
            break;
        case TaskKind::Expression:
            if (const StmtRecord* record = image.GetRecord(task.record);
                record && record->kind == StmtKind::Expression) {
                StepExpression(task, *record);
            } else {
                tasks.pop_back();
                // The task that waits for this expression will pop one temporary, so a missing
                // record must still supply one.
                PushTemp(0, kTypeNone);
            }
            break;
        case TaskKind::Invoke: StepInvoke(task); break;
        }
    }
}

// After each statement a control state other than normal ends the chain. While an exception is
// pending no chain starts and no method runs, so that nothing happens between a throw and its catch.
void CSJVM::State::StepChain(Task& task) {
    // Phase 0 starts the statement in record; phase 1 runs once that statement has finished and
    // picks the next one.
    if (task.phase == 0) {
        if (!image.GetRecord(task.record) || control == kThrowing) {
            tasks.pop_back();
            return;
        }
        task.phase = 1;
        Push(TaskKind::Statement, task.record);
        return;
    }
    const uint16_t next = image.NextOf(task.record);
    if (control != kNormal || !next) {
        tasks.pop_back();
        return;
    }
    task.record = next;
    task.phase = 0;
}

// Each step either finishes the task (pop) or sets the next phase before pushing what it waits for:
// the task is not touched after a push, which may move it.
void CSJVM::State::StepStatement(Task& task, const StmtRecord& r) {
    const auto done = [this] { tasks.pop_back(); };
    const auto then = [&](uint8_t phase, TaskKind kind, uint16_t record) {
        task.phase = phase;
        Push(kind, record);
    };
    switch (r.kind) {
    case StmtKind::Block:
        if (task.phase == 0) {
            // Remembers the height of values so that the locals declared in the block disappear at
            // its end.
            task.a = uint32_t(values.size());
            return then(1, TaskKind::Chain, r.body);
        }
        // While an exception is pending the values stay, and the enclosing Try or the end of the
        // call cuts them.
        if (control != kThrowing)
            Cut(values, task.a);
        return done();
    case StmtKind::Try:
        if (task.phase == 0) {
            // Three marks to return to after an exception: the height of values, the frame and the
            // call depth. The temporaries need none, because expressions still leave their one
            // result each while an exception is pending and the waiting tasks pop it.
            task.a = uint32_t(values.size());
            task.b = frameBase;
            task.c = depth;
            return then(1, TaskKind::Chain, r.body);
        }
        if (control == kThrowing) {
            Cut(values, task.a);
            frameBase = task.b;
            depth = task.c;
            if (r.otherwise) {
                // The Try task itself turns into the Catch statement, so the enclosing chain goes
                // on only after the handler is done.
                task.record = r.otherwise; // the first catch
                task.phase = 0;
                return;
            }
        }
        return done();
    case StmtKind::Catch:
        if (task.phase == 0) {
            // Exact class only: a catch of a super class does not catch.
            if (control == kThrowing && r.type == thrownClass) {
                // Must come before the body is pushed, since StepChain drops a chain while an
                // exception is pending.
                control = kNormal;
                task.a = uint32_t(values.size());
                // The caught object becomes a local at the height just saved, ahead of those the
                // body declares, and is cut with them.
                values.push_back({thrownObject, thrownClass});
                return then(1, TaskKind::Chain, r.body);
            }
            // Tries the next handler in the same task, still in phase 0. When none is left the
            // task ends with the exception still pending, and it travels further out.
            if (r.otherwise) {
                task.record = r.otherwise;
                return;
            }
            return done();
        }
        Cut(values, task.a);
        return done();
    case StmtKind::Throw:
        if (task.phase == 0)
            return then(1, TaskKind::Expression, r.cond);
        {
            const int32_t thrown = PopTemp();
            // An error raised while the thrown value was computed stays the one pending.
            if (control != kThrowing) {
                control = kThrowing;
                thrownObject = thrown;
                const CJObject* object = objects.GetObject(thrown);
                // Throwing null leaves the class at kTypeNone, the same class that run-time errors
                // carry.
                thrownClass = object ? object->classIndex : uint16_t(kTypeNone);
            }
        }
        return done();
    case StmtKind::If:
        if (task.phase == 0)
            return then(1, TaskKind::Expression, r.cond);
        {
            const uint16_t branch = PopTemp() > 0 ? r.then : r.otherwise;
            if (!branch)
                return done();
            // Nothing remains to do after the branch, so its chain takes over this task. If the
            // condition raised an error, StepChain drops the chain.
            task = Task{TaskKind::Chain, 0, branch, 0, 0, 0};
        }
        return;
    case StmtKind::For:
        // Phases: 0 init, 1 condition, 2 test, 3 after the body, 4 after the update. A loop with
        // all its parts that runs its body twice goes 0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2.
        switch (task.phase) {
        case 0: return then(1, TaskKind::Chain, r.init);
        case 1:
            // A loop without a condition goes straight to the body and ends only through break,
            // return or an exception.
            if (r.cond)
                return then(2, TaskKind::Expression, r.cond);
            return then(3, TaskKind::Chain, r.body);
        case 2:
            if (!PopTemp())
                return done();
            return then(3, TaskKind::Chain, r.body);
        case 3:
            // Continue counts as going on, so the update still runs after it.
            if (!LoopGoesOn(control))
                return done();
            if (r.update)
                return then(4, TaskKind::Expression, r.update);
            task.phase = 1;
            return;
        default:
            // The update's value is unused but must leave the temporaries, or each round would add
            // one.
            PopTemp();
            task.phase = 1;
            return;
        }
    case StmtKind::While:
        if (task.phase == 0)
            return then(1, TaskKind::Expression, r.cond);
        if (task.phase == 1) {
            // If the condition raised an error yet left a nonzero value, the body chain is dropped
            // and LoopGoesOn ends the loop in the next phase.
            if (!PopTemp())
                return done();
            return then(2, TaskKind::Chain, r.body);
        }
        if (!LoopGoesOn(control))
            return done();
        task.phase = 0;
        return;
    case StmtKind::DoWhile:
        if (task.phase == 0)
            return then(1, TaskKind::Chain, r.body);
        if (task.phase == 1) {
            if (!LoopGoesOn(control))
                return done();
            return then(2, TaskKind::Expression, r.cond);
        }
        // The pop stands first so that the value is removed in every case. The control check ends
        // the loop when the condition itself raised an error.
        if (!PopTemp() || control != kNormal)
            return done();
        task.phase = 0;
        return;
    // A pending exception outlives break, continue and return.
    case StmtKind::Break:
    case StmtKind::Continue:
        if (control != kThrowing)
            control = r.kind == StmtKind::Break ? kBreak : kContinue;
        return done();
    case StmtKind::Return:
        if (task.phase == 0 && r.cond)
            return then(1, TaskKind::Expression, r.cond);
        {
            const int32_t value = r.cond ? PopTemp() : 0;
            if (control != kThrowing) {
                // Stored only after the expression is finished, because calls inside it write the
                // same field. FinishCall picks it up once the surrounding chains have ended on
                // kReturn.
                returnValue = value;
                control = kReturn;
            }
        }
        return done();
    // Variable finds a local by its position in the frame, so the place where this value lands is
    // its address. It starts as 0 or null.
    case StmtKind::LocalVar: values.push_back({0, r.type}); return done();
    case StmtKind::Expression:
        // The statement and its expression share one record, so the same number is pushed under
        // the other task kind.
        if (task.phase == 0)
            return then(1, TaskKind::Expression, task.record);
        PopTemp();
        return done();
    case StmtKind::None: return done();
    }
    done();
}

int32_t CSJVM::State::Operator(const StmtRecord& r, int32_t left, int32_t right) {
    const ExprKind op = r.op;
    if (r.leftType == kTypeString &&
        (op == ExprKind::Equal || op == ExprKind::NotEqual || op == ExprKind::Add)) {
        // With a null on either side the handles are compared instead of the text. Two nulls are
        // equal; for left 0 and right 5, NotEqual gives (false == false), which is 1.
        if (op != ExprKind::Add && (!left || !right))
            return (left == right) == (op == ExprKind::Equal);
        const auto* a = dynamic_cast<const CStrJObject*>(objects.GetObject(left));
        const auto* b = dynamic_cast<const CStrJObject*>(objects.GetObject(right));
        if (!a || !b || a->classIndex != kTypeString || b->classIndex != kTypeString)
            return 0;
        // The operands have left the temporaries, so the collector may no longer see them. The
        // joined text is built as a separate string before the new object is requested.
        if (op == ExprKind::Add)
            return objects.NewString(std::wstring(a->Text()) + b->Text());
        return (std::wcscmp(a->Text(), b->Text()) == 0) == (op == ExprKind::Equal);
    }
    switch (op) {
    case ExprKind::LessEqual: return left <= right;
    case ExprKind::GreaterEqual: return left >= right;
    case ExprKind::Less: return left < right;
    case ExprKind::Greater: return left > right;
    case ExprKind::Equal: return left == right;
    case ExprKind::NotEqual: return left != right;
    case ExprKind::Add: return Wrap(int64_t(left) + right);
    case ExprKind::Sub: return Wrap(int64_t(left) - right);
    case ExprKind::Mul: return Wrap(int64_t(left) * right);
    // Division by zero gives 0 and raises nothing. INT32_MIN / -1 does not fit in 32 bits and is
    // undefined in C++, so it gives 0 too.
    case ExprKind::Div: return right == 0 || (left == INT32_MIN && right == -1) ? 0 : left / right;
    case ExprKind::And: return left && right;
    case ExprKind::Or: return left || right;
    default: return 0;
    }
}

void CSJVM::State::StepExpression(Task& task, const StmtRecord& r) {
    // Ends the expression with its one result. The task reference is dead after the pop, so the
    // value is worked out beforehand.
    const auto yield = [&](int32_t value) {
        tasks.pop_back();
        PushTemp(value, r.type);
    };
    const auto then = [&](uint8_t phase, uint16_t record) {
        task.phase = phase;
        Push(TaskKind::Expression, record);
    };
    switch (r.op) {
    case ExprKind::Constant:
    case ExprKind::String: return yield(r.value);
    case ExprKind::Int:
    case ExprKind::Bool:
    case ExprKind::Null: return yield(0);
    case ExprKind::Name: {
        if (!IsMember(r)) {
            const int32_t* variable = Variable(r, 0);
            return yield(variable ? *variable : 0);
        }
        if (task.phase == 0)
            return then(1, r.object);
        const int32_t* variable = Variable(r, PopTemp());
        // Reading a member through null gives 0 without an error, unlike calling a method on null.
        return yield(variable ? *variable : 0);
    }
    case ExprKind::Assign: {
        const StmtRecord* target = image.GetRecord(r.left);
        // The right side is computed first, then the object of a member target. The pops below
        // therefore run in reverse: handle, then value.
        if (task.phase == 0)
            return then(1, r.right);
        if (task.phase == 1 && target && IsMember(*target))
            return then(2, target->object); // the value waits below the object
        const int32_t handle = task.phase == 2 ? PopTemp() : 0;
        const int32_t value = PopTemp();
        if (int32_t* variable = target ? Variable(*target, handle) : nullptr)
            *variable = value; // the variable keeps its type
        return yield(value);
    }
    case ExprKind::StaticInit: {
        const StmtRecord* target = image.GetRecord(r.left);
        // SIZE_MAX stands for no target and fails both bounds checks below.
        const size_t index = target ? size_t(uint32_t(target->value)) : SIZE_MAX;
        if (task.phase == 0) {
            // The initialiser is evaluated only while the variable is not yet marked, so later
            // passes leave its current value alone.
            if (index < statics.size() && !statics[index].initialised)
                return then(1, r.right);
            return yield(0);
        }
        const int32_t value = PopTemp();
        if (index < statics.size()) {
            statics[index].value = value;
            statics[index].initialised = true;
        }
        return yield(value);
    }
    case ExprKind::Cast: {
        if (task.phase == 0)
            return then(1, r.left);
        JValue operand{PopTemp(), r.type};
        if (const CJObject* object = objects.GetObject(operand.value);
            object && !Assignable(object->classIndex, r.type)) {
            ConversionError(object->classIndex, r.type);
            // A failed cast raises the error and still yields null, as the waiting task needs its
            // temporary.
            operand.value = 0;
        } else if (!object) {
            operand.value = 0;
        }
        return yield(operand.value);
    }
    case ExprKind::New:
    case ExprKind::Call: {
        // a: the class; b: where the frame starts; c: the next argument, then the new object.
        switch (task.phase) {
        case 0:
            if (r.op == ExprKind::New) {
                if (!IsReferenceType(r.type) || !classes.GetClass(r.type))
                    return yield(0);
                const uint16_t number = task.record;
                // A collection may run host code that calls back into the engine and moves the tasks.
                const int32_t handle = objects.NewObject(r.type);
                if (!handle)
                    return yield(0);
                // Written through tasks.back() because the task reference may no longer be valid.
                // The frame starts at the new object, which the next line puts into values as this
                // and so keeps reachable while the arguments are computed.
                tasks.back() = Task{TaskKind::Expression, 2, number, r.type, uint32_t(values.size()), r.args};
                values.push_back({handle, r.type});
                return;
            }
            if (r.isStatic) {
                // A static call has no this: its frame starts with the first argument.
                task = Task{TaskKind::Expression,    2,     task.record, r.explicitClass,
                            uint32_t(values.size()), r.args};
                return;
            }
            return then(1, r.object);
        case 1: {
            const int32_t handle = PopTemp();
            const CJObject* object = objects.GetObject(handle);
            if (!object) {
                RuntimeError(kNullThis);
                return yield(0);
            }
            // Virtual unless the call names its class (super calls).
            const uint16_t owner = r.explicitClass ? r.explicitClass : object->classIndex;
            // The start of the frame is taken before this is pushed, so values[b] is this and the
            // arguments follow it.
            task = Task{TaskKind::Expression, 2, task.record, owner, uint32_t(values.size()), r.args};
            values.push_back({handle, owner});
            return;
        }
        case 2: {
            // Phases 2 and 3 alternate, one round per argument; for two arguments the order is 2,
            // 3, 2, 3, 2. Calls inside an argument build their frames above this unfinished one
            // and cut back to their own start, so it stays intact.
            if (task.c)
                return then(3, uint16_t(task.c));
            const auto owner = uint16_t(task.a);
            const uint32_t frameStart = task.b;
            if (r.op == ExprKind::Call) {
                // The call's task becomes the Invoke task, whose result serves as the value of the
                // call expression.
                task = Task{TaskKind::Invoke, 0, owner, uint32_t(r.value), frameStart, 0};
                return;
            }
            const CClass* type = classes.GetClass(owner);
            const auto slot = size_t(uint32_t(r.value));
            if (!type || slot >= type->MethodTable().size() || !type->MethodTable()[slot]) {
                Cut(values, frameStart);
                return yield(0);
            }
            // With the arguments done, c is free to hold the new object's handle. The
            // constructor's end cuts the frame that held it, and phase 4 then yields the handle in
            // place of the constructor's result.
            task.c = uint32_t(values[frameStart].value);
            task.phase = 4;
            Push(TaskKind::Invoke, owner, uint32_t(slot), frameStart);
            return;
        }
        case 3: {
            const int32_t value = PopTemp();
            const StmtRecord* argument = image.GetRecord(uint16_t(task.c));
            // Moves the argument from the temporaries to the frame under the type of its
            // expression; StepInvoke later sets the declared type.
            values.push_back({value, argument ? argument->type : uint16_t(kTypeNone)});
            task.c = argument ? argument->next : 0;
            task.phase = 2;
            return;
        }
        default: PopTemp(); return yield(int32_t(task.c));
        }
    }
    case ExprKind::PostIncrement:
    case ExprKind::PostDecrement:
    case ExprKind::AddAssign:
    case ExprKind::SubAssign: {
        // The variable is resolved as a target, its object first; the right operand comes after it.
        const StmtRecord* target = image.GetRecord(r.left);
        const bool member = target && IsMember(*target);
        const bool postfix = r.op == ExprKind::PostIncrement || r.op == ExprKind::PostDecrement;
        if (task.phase == 0 && member)
            return then(1, target->object);
        // Reached in phase 0 for a plain variable and in phase 1 for a member, whose handle then
        // waits in temps below the right operand.
        if (task.phase <= 1 && !postfix)
            return then(2, r.right);
        const int32_t right = postfix ? 1 : PopTemp();
        const int32_t handle = member ? PopTemp() : 0;
        int32_t* variable = target ? Variable(*target, handle) : nullptr;
        if (!variable)
            return yield(0);
        // The old value is read after the right operand has run, so a change made by that operand
        // counts.
        const int32_t old = *variable;
        const bool adds = r.op == ExprKind::PostIncrement || r.op == ExprKind::AddAssign;
        *variable = Wrap(adds ? int64_t(old) + right : int64_t(old) - right);
        // Starting from 5, x++ yields 5 and leaves 6, while x += 3 yields 8.
        return yield(postfix ? old : *variable);
    }
    default: {
        // Both operands, left before right, for && and || too.
        if (task.phase == 0)
            return then(1, r.left);
        if (task.phase == 1)
            return then(2, r.right);
        const int32_t right = PopTemp();
        const int32_t left = PopTemp();
        return yield(Operator(r, left, right));
    }
    }
}

void CSJVM::State::StepInvoke(Task& task) {
    const CClass* owner = classes.GetClass(task.record);
    const auto slot = size_t(task.a);
    const size_t frameStart = task.b;
    // Looked up again in each phase, since the task keeps only the class and slot numbers.
    const MethodInfo* method =
        owner && slot < owner->MethodTable().size() ? owner->MethodTable()[slot] : nullptr;
    if (task.phase == 0) {
        // Leaves what a finished call leaves: frame gone, task gone, one temporary. Use it only
        // before depth and frameBase change, as it does not restore them. A null message means
        // that an exception is already pending.
        const auto refuse = [&](const wchar_t* message) {
            if (message)
                RuntimeError(message);
            Cut(values, frameStart);
            tasks.pop_back();
            PushTemp(0, method ? method->returnType : uint16_t(kTypeNone));
        };
        if (control == kThrowing)
            return refuse(nullptr);
        if (!owner)
            return refuse(kInvalidClass);
        if (!method)
            return refuse(kInvalidMethod);
        // The frame must hold what the method declares: this of the class, then each parameter.
        const size_t self = method->isStatic ? 0 : 1;
        // The count must match exactly: a method with this and two parameters needs three values.
        // The first test keeps the unsigned subtraction from wrapping.
        if (values.size() < frameStart || values.size() - frameStart != self + method->params.size())
            return refuse(kInvalidMethod);
        if (self) {
            JValue& value = values[frameStart];
            const CJObject* object = objects.GetObject(value.value);
            if (!object)
                return refuse(kNullThis);
            if (object->classIndex != owner->Index() &&
                !classes.IsSubclassOf(object->classIndex, owner->Index())) {
                ConversionError(object->classIndex, owner->Index());
                return refuse(nullptr);
            }
            value.type = owner->Index();
        }
        // Arguments take their declared types: null arrives as a null handle of the parameter's type.
        for (size_t i = 0; i < method->params.size(); ++i) {
            JValue& value = values[frameStart + self + i];
            if (!CheckKind(value, method->params[i]))
                return refuse(nullptr);
            value.type = method->params[i];
        }
        // Checked before the increment, so 5000 calls can be active and the next one is refused.
        if (depth >= kMaxCallDepth)
            return refuse(kTooDeep);
        ++depth;
        // Keeps the caller's frame for FinishCall, which reads it back from this task.
        task.c = frameBase;
        frameBase = uint32_t(frameStart);
        returnValue = -1;
        if (method->body) {
            task.phase = 1;
            Push(TaskKind::Chain, method->body);
            return;
        }
        if (method->native) {
            returnValue = CallNative(*method, frameStart);
            return FinishCall(*method, frameStart); // the native may have moved the tasks
        }
    }
    // Reached when the body has ended, or at once for a method with neither body nor native, where
    // an integer result stays -1.
    FinishCall(*method, frameStart);
}

void CSJVM::State::FinishCall(const MethodInfo& method, size_t frameStart) {
    if (method.returnType == kTypeVoid) {
        returnValue = 0;
    } else if (IsReferenceType(method.returnType) && control != kThrowing) {
        JValue result{returnValue, method.returnType};
        returnValue = CheckKind(result, method.returnType) ? result.value : 0;
    }
    --depth;
    // A return ends here, at its own call; a pending exception stays and goes on to the caller.
    if (control == kReturn)
        control = kNormal;
    Cut(values, frameStart);
    // Read before the pop, as the saved frame base is lost with the task.
    frameBase = tasks.back().c;
    tasks.pop_back();
    PushTemp(returnValue, method.returnType);
}

int32_t CSJVM::State::CallNative(const MethodInfo& method, size_t frameStart) {
    // Natives nest on the machine stack, which the depth count does not measure. The refusal is an
    // ordinary run-time error, and FinishCall still closes the call.
    if (MachineStackLeft(stackLow) < kStackReserve) {
        RuntimeError(kTooDeep);
        return 0;
    }
    // A native may call back into the engine, which moves the stack: it gets a copy, on the heap so
    // that each level of calling back costs little machine stack.
    const std::vector<JValue> args(values.begin() + ptrdiff_t(frameStart), values.end());
    return method.native(engine, args);
}
