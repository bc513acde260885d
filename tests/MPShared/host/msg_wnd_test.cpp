#include "MPShared/host/msg_wnd.h"

#include "MPShared/host/host_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void AddLine(CTSData& document, int32_t start, int32_t end, const std::wstring& text) {
    auto line = CTSData::NewLineW(start, end, L"", kLineLyric);
    line->segments.push_back(CTSData::NewSegmentW(start, end, text, false, false, 0));
    document.AddLine(std::move(line));
}

template <class Char>
CurrentLinesRecord<Char> Query(HWND window, WPARAM form, LRESULT expected = 1) {
    CurrentLinesRecord<Char> record;
    std::memset(&record, 0x55, sizeof record);
    record.version = 1;
    EXPECT_EQ(SendMessageW(window, kMsgWndCurrentLines, form, reinterpret_cast<LPARAM>(&record)), expected);
    return record;
}

std::wstring Text(const CurrentLineRecord<wchar_t>& line) {
    return line.text;
}
std::wstring Text(const CurrentLineRecord<char>& line) {
    return std::wstring(line.text, line.text + std::strlen(line.text));
}

class MsgWndTest : public ::testing::Test {
protected:
    HWND Window() { return env.window->GetHwnd(); }
    HostEnvironment env;
};

TEST_F(MsgWndTest, CreatedHiddenAndPublished) {
    ASSERT_TRUE(env.created);
    EXPECT_FALSE(IsWindowVisible(Window()));
    wchar_t text[32] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"TunestrandWnd", text, 32), 0u);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 16))), Window());
    wchar_t className[16] = {};
    GetClassNameW(Window(), className, 16);
    EXPECT_STREQ(className, L"MPMsg");
}

TEST_F(MsgWndTest, DeliversOnlyTheDispatchersOwnEvents) {
    ASSERT_TRUE(env.window->PostEvent(new IEvent(ET_INFO_TEXT)));
    EXPECT_EQ(env.events.counts[ET_INFO_TEXT], 0);
    PumpPending();
    EXPECT_EQ(env.events.counts[ET_INFO_TEXT], 1);
    env.window->SendEvent(new IEvent(ET_INFO_TEXT));
    EXPECT_EQ(env.events.counts[ET_INFO_TEXT], 2);

    // A pointer that the dispatcher never handed out is neither dispatched nor freed (it lives on the
    // stack here: freeing it would crash).
    IEvent forged(ET_INFO_TEXT);
    EXPECT_EQ(SendMessageW(Window(), kEventMessage, reinterpret_cast<WPARAM>(&forged), kEventMarker), 0);
    PostMessageW(Window(), kEventMessage, reinterpret_cast<WPARAM>(&forged), kEventMarker);
    PumpPending();
    EXPECT_EQ(env.events.counts[ET_INFO_TEXT], 2);
}

TEST_F(MsgWndTest, QuitRunsTheStopHandler) {
    bool stopped = false;
    env.window->SetStopHandler([&] {
        stopped = true;
        // As the application's stop does.
        env.window->DestroyWindow();
    });
    env.window->PostQuit();
    ASSERT_TRUE(PumpUntil([&] { return stopped; }));
    EXPECT_EQ(env.window->GetHwnd(), nullptr);
    EXPECT_EQ(GetEnvironmentVariableW(L"TunestrandWnd", nullptr, 0), 0u);
    // Events have nowhere to go any more.
    EXPECT_FALSE(env.dispatcher->PostEvent(new IEvent(ET_INFO_TEXT)));
}

TEST_F(MsgWndTest, CurrentLinesOfThreeLines) {
    CTSData& document = *env.document;
    AddLine(document, 0, 1000, L"zero");
    AddLine(document, 1000, 4000, L"one");
    AddLine(document, 4000, 5000, L"two");
    struct Case {
        int32_t time;
        int current;
        const wchar_t* even; // record 0
        const wchar_t* odd;  // record 1
    };
    const Case cases[] = {
        {100, 0, L"zero", L"one"},  // the first line has no line before it
        {1500, 1, L"zero", L"one"}, // first third of line 1: the line before
        {3000, 1, L"two", L"one"},  // later: the line after
        {4900, 2, L"two", L"one"},  // the last line has no line after it
    };
    for (const Case& c : cases) {
        document.SetPlayTime(c.time);
        auto wide = Query<wchar_t>(Window(), 2);
        auto narrow = Query<char>(Window(), 1);
        EXPECT_EQ(wide.current, c.current) << c.time;
        EXPECT_EQ(Text(wide.lines[0]), c.even) << c.time;
        EXPECT_EQ(Text(wide.lines[1]), c.odd) << c.time;
        EXPECT_EQ(Text(narrow.lines[0]), c.even) << c.time;
        EXPECT_EQ(Text(narrow.lines[1]), c.odd) << c.time;
        for (const auto& line : wide.lines) {
            EXPECT_EQ(line.valid, 1u);
            EXPECT_EQ(line.progress, 0.0f);
        }
        EXPECT_EQ(wide.lines[0].index % 2, 0);
        EXPECT_EQ(wide.lines[1].index % 2, 1);
    }
}

TEST_F(MsgWndTest, CurrentLinesOfOneLongLineNoneAndBadQueries) {
    auto none = Query<wchar_t>(Window(), 2);
    EXPECT_EQ(none.current, -1);
    EXPECT_EQ(none.lines[0].index, -1);
    EXPECT_EQ(none.lines[1].index, -1);

    AddLine(*env.document, 0, 9000, std::wstring(300, L'x'));
    env.document->SetPlayTime(10);
    auto one = Query<wchar_t>(Window(), 2);
    EXPECT_EQ(one.current, 0);
    EXPECT_EQ(one.lines[0].index, 0);
    EXPECT_EQ(Text(one.lines[0]), std::wstring(254, L'x'));
    EXPECT_EQ(one.lines[1].index, -1);
    auto narrow = Query<char>(Window(), 1);
    EXPECT_EQ(std::strlen(narrow.lines[0].text), 254u);

    // Version 2 is answered and left alone; a null record or an unknown form is refused.
    CurrentLinesRecord<wchar_t> other;
    std::memset(&other, 0x55, sizeof other);
    other.version = 2;
    CurrentLinesRecord<wchar_t> copy = other;
    EXPECT_EQ(SendMessageW(Window(), kMsgWndCurrentLines, 2, reinterpret_cast<LPARAM>(&other)), 1);
    EXPECT_EQ(std::memcmp(&other, &copy, sizeof other), 0);
    EXPECT_EQ(SendMessageW(Window(), kMsgWndCurrentLines, 2, 0), 0);
    Query<wchar_t>(Window(), 3, 0);
}

} // namespace
