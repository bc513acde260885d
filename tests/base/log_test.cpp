#include <windows.h>

#include "base/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/thread.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

namespace {

std::wstring Record(const LogTime& time, const wchar_t* file, int line, int level, const wchar_t* format,
                    ...) {
    wchar_t buffer[kLogRecordSize];
    va_list args;
    va_start(args, format);
    int n = FormatLogRecord(buffer, kLogRecordSize, time, file, line, level, format, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(wcslen(buffer)));
    return buffer;
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(bytes.substr(pos, end - pos));
    EXPECT_EQ(pos, bytes.size()) << "every record ends with CR LF";
    return lines;
}

const std::regex kHeader(R"(\|T\d{1,2}-\d{1,2} \d{1,2}:\d{1,2}:\d{1,2}\|F[^|]*\|L\d+\|E\d\|M.*)");

TEST(LogRecord, HeaderFieldsRunTogetherBeforeTheMessage) {
    const LogTime time{2024, 4, 3, 9, 5, 7};
    EXPECT_EQ(Record(time, L"src\\a.cpp", 42, 2, L"x"), L"|T4-3 9:5:7|Fsrc\\a.cpp|L42|E2|Mx");
    EXPECT_EQ(Record(time, L"a.cpp", 1, 5, L"%s=%d", L"wide", 3), L"|T4-3 9:5:7|Fa.cpp|L1|E5|Mwide=3");
    EXPECT_EQ(Record({2024, 12, 31, 23, 59, 0}, L"", 0, 3, L""), L"|T12-31 23:59:0|F|L0|E3|M");

    std::wstring tooLong(kLogRecordSize, L'y');
    EXPECT_EQ(Record(time, L"a.cpp", 1, 2, L"%s", tooLong.c_str()),
              L"|T4-3 9:5:7|Fa.cpp|L1|E2|MInsufficient log buffer space.");
}

class LogFileTest : public testing::Test {
protected:
    std::string Content() { return ReadFileBytes(m_path); }
    std::string LastLine() {
        std::vector<std::string> lines = Lines(Content());
        return lines.empty() ? std::string() : lines.back();
    }

    TempFolder m_folder;
    std::wstring m_path = m_folder / L"log.txt";
    ProgramWide<CLog> m_log;
};

TEST_F(LogFileTest, StartRecordThenOneLinePerWrite) {
    m_log->Start(m_path.c_str());
    EXPECT_EQ(m_log->GetPath(), m_path);
    m_log->Write(kLogError, L"src\\f.cpp", 42, L"%s %d", L"x", 1);
    TS_LOG(kLogWarning, L"via macro");
    const int macroLine = __LINE__ - 1;

    std::vector<std::string> lines = Lines(Content());
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, kHeader)) << line;
    EXPECT_NE(lines[0].find("|E5|MStarted Log : "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" LOG STARTED:)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("|Fsrc\\f.cpp|L42|E2|Mx 1"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("log_test.cpp|L" + std::to_string(macroLine) + "|E3|Mvia macro"),
              std::string::npos)
        << lines[2];
}

TEST_F(LogFileTest, LevelSevenWritesNothingAndOpensNothing) {
    m_log->Start(m_path.c_str());
    m_log->Close();
    ASSERT_TRUE(DeleteFileW(m_path.c_str()));
    m_log->Write(kLogOff, L"f.cpp", 1, L"hidden");
    EXPECT_FALSE(m_log->IsOpen());
    EXPECT_EQ(GetFileAttributesW(m_path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogFileTest, ClosedLogReopensAndSaysSo) {
    m_log->Start(m_path.c_str());
    m_log->Close();
    m_log->Write(kLogError, L"f.cpp", 1, L"after");
    std::vector<std::string> lines = Lines(Content());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("|E5|MLog File is NOT opened, Open it At "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].back(), '\n') << "the text ends with its own line feed";
    EXPECT_NE(lines[2].find("|Mafter"), std::string::npos);
}

TEST_F(LogFileTest, FileAtTheLimitIsStartedAgainAtStart) {
    for (int64_t size : {kLogSizeLimit - 1, kLogSizeLimit}) {
        WriteFileBytes(m_path, std::string(static_cast<size_t>(size), 'o'));
        m_log->Start(m_path.c_str());
        m_log->Close();
        std::string content = Content();
        bool restarted = size >= kLogSizeLimit;
        EXPECT_EQ(content[0] == 'o', !restarted) << size;
        EXPECT_EQ(content.size() < 1000, restarted) << size;
    }
}

TEST_F(LogFileTest, FullFileIsStartedAgainWhileWriting) {
    m_log->Start(m_path.c_str());
    const std::wstring message(4000, L'm');
    int64_t largest = 0;
    int written = 0;
    for (int64_t size = 0; size >= largest; ++written) {
        largest = size;
        m_log->Write(kLogError, L"f.cpp", written, L"%s", message.c_str());
        WIN32_FILE_ATTRIBUTE_DATA info;
        ASSERT_TRUE(GetFileAttributesExW(m_path.c_str(), GetFileExInfoStandard, &info));
        size = info.nFileSizeLow;
        ASSERT_LT(written, 400) << "the file never started again";
    }
    EXPECT_GE(largest, kLogSizeLimit);
    EXPECT_LT(largest, kLogSizeLimit + 4100);
    std::vector<std::string> lines = Lines(Content());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("|L" + std::to_string(written - 1) + "|"), std::string::npos);
}

TEST_F(LogFileTest, ConcurrentWritersNeverInterleave) {
    m_log->Start(m_path.c_str());
    constexpr int kThreads = 6, kRecords = 150;
    struct Writer {
        CLog* log;
        wchar_t letter;
        CThread thread;
    };
    std::vector<Writer> writers(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        writers[t].log = &*m_log;
        writers[t].letter = static_cast<wchar_t>(L'a' + t);
        writers[t].thread.Start(
            [](intptr_t arg) {
                auto* w = reinterpret_cast<Writer*>(arg);
                std::wstring body(700, w->letter);
                for (int i = 0; i < kRecords; ++i)
                    w->log->Write(kLogError, L"w.cpp", i, L"<%s>", body.c_str());
            },
            reinterpret_cast<intptr_t>(&writers[t]));
    }
    for (Writer& w : writers)
        w.thread.Join();

    std::vector<std::string> lines = Lines(Content());
    ASSERT_EQ(lines.size(), 1u + kThreads * kRecords);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t body = line.find("|E2|M<") + 6;
        ASSERT_TRUE(line.starts_with("|T") && line.find("|Fw.cpp|L") != std::string::npos && body > 6)
            << line;
        ASSERT_EQ(line.size(), body + 701) << "line " << i;
        ASSERT_EQ(line.find_first_not_of(line[body], body), line.size() - 1) << "line " << i;
        ASSERT_EQ(line.back(), '>');
    }
}

TEST_F(LogFileTest, SourceRootIsCutFromFileNames) {
    struct RootCase {
        const wchar_t* root;
        int folders;
        const wchar_t* file;
        const char* shown;
    };
    const RootCase kCases[] = {
        {L"C:\\build\\src\\app\\main.cpp", 1, L"C:\\build\\src\\base\\log.cpp", "|F\\base\\log.cpp|"},
        {L"C:\\build\\src\\app\\main.cpp", 0, L"C:\\build\\src\\app\\x.cpp", "|F\\x.cpp|"},
        {L"/home/dev/src/app/main.cpp", 1, L"/home/dev/src/base/log.cpp", "|F/base/log.cpp|"},
        {L"main.cpp", 3, L"main.cpp", "|F|"}, // too few separators: kept whole
        {L"C:\\a\\b.cpp", 0, L"D:\\a\\b.cpp", "|FD:\\a\\b.cpp|"},
    };
    m_log->Start(m_path.c_str());
    for (const RootCase& c : kCases) {
        m_log->SetSourceRoot(c.root, c.folders);
        m_log->Write(kLogError, c.file, 1, L"m");
        EXPECT_NE(LastLine().find(c.shown), std::string::npos) << LastLine();
    }
}

TEST(Log, WithoutAGlobalLogNothingHappens) {
    ASSERT_EQ(ProgramWide<CLog>::Find(), nullptr);
    TS_LOG(kLogError, L"nobody listens %d", 1);
}

TEST(AppEnv, ApplicationFolderAlwaysEndsWithBackslash) {
    std::wstring saved = GetAppDir();
    for (const wchar_t* folder : {L"C:\\x", L"C:\\y\\", L""}) {
        SetAppDir(folder);
        std::wstring dir = GetAppDir();
        ASSERT_FALSE(dir.empty()) << "unset, it is the program's folder";
        EXPECT_EQ(dir.back(), L'\\');
        wchar_t copy[260];
        GetAppDirCopy(copy);
        EXPECT_EQ(dir, copy);
    }
    SetAppDir(L"C:\\x");
    EXPECT_EQ(GetAppDir(), L"C:\\x\\");
    SetAppDir(saved.c_str());
}

TEST(AppEnv, InitOpensTheSettingsAndStartsTheLog) {
    TempFolder folder;
    ProgramWide<CProfile> store;
    ProgramWide<CLog> log;
    std::wstring saved = GetAppDir();
    SetAppDir(folder.Path().c_str());
    EXPECT_TRUE(InitAppEnv(nullptr, L"app.log", L"Tunestrand.ini", L"Tunestrand"));
    SetAppDir(saved.c_str());
    EXPECT_EQ(store->GetPath(), folder / L"Tunestrand.ini");
    EXPECT_EQ(store->GetDefaultSection(), L"Tunestrand");
    EXPECT_EQ(log->GetPath(), folder / L"app.log");
    log->Close();
    EXPECT_NE(ReadFileBytes(folder / L"app.log").find("|MStarted Log : app.log At "), std::string::npos);
}

} // namespace
