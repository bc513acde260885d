/*
 * Checks how an error code becomes text. CErrorInfo draws on a core table, on tables that are
 * registered for as long as a CErrorTextTable lives, on a text kept for each thread, and on the
 * system's messages with a built-in set for Windows Sockets. Registration is shared by the whole
 * program, so the tests end every table they add. The helpers below CErrorInfo,
 * GetWinsockErrorText and CSysErrorText, are also checked on their own.
 */
#include "base/result_codes.h"

#include "base/thread.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

TEST(ErrorInfo, CoreCodesAndFallbacks) {
    const struct {
        int32_t code;
        const wchar_t* text;
    } cases[] = {
        {RC_SUCCEED, L"Succeed."},
        {RC_FAILED, L"Failed."},
        {RC_LYRICS_DOWNLOADING, L"The lyrics is being downloaded now, please wait for a while."},
        {RC_EXIST, L"Exist"},
        {RC_INVALID_ID3V2_FRAME, L"Invalid id3v2 tag frame."},
        {RC_HTTP_INVALID_REQUEST, L"Invalid HTTP request."},
        {RC_HTTP_INTERNAL_SERVER_ERROR, L"HTTP status code: 500, Internal Server Error."},
        {5, L"Not translated error code."},
        {73, L"Not translated error code."},
        {2021, L"Not translated error code."},
        {2030, L"Not translated error code."},
        {9999, L"Not translated error code."},
        {-2, L"Not translated error code."},
        {0x7FFFFF00, L"Can't FormatMessage!"},
    };
    // Two fallbacks are told apart: codes such as 73 or 9999 get "Not translated error code.",
    // while 0x7FFFFF00 gets the text for a failed system lookup.
    for (const auto& c : cases)
        EXPECT_STREQ(CErrorInfo(c.code).GetErrorText(), c.text) << c.code;
}

TEST(ErrorInfo, SystemCodesGetTheSystemsTextOrTheBuiltInOne) {
    // Some systems know no text for 10110; the built-in Windows Sockets table stands in.
    for (int32_t code : {2, 10054, 10110, 11001}) {
        CErrorInfo info(code);
        EXPECT_STRNE(info.GetErrorText(), L"Can't FormatMessage!") << code;
        EXPECT_STRNE(info.GetErrorText(), L"") << code;
    }
}

TEST(LastErrorText, IsKeptPerThreadAndCut) {
    SetLastErrorText(L"Disk on fire.");
    // This code stands for no fixed message; it makes CErrorInfo return the text last set on the
    // calling thread.
    EXPECT_STREQ(CErrorInfo(RC_LAST_ERROR_TEXT).GetErrorText(), L"Disk on fire.");

    std::wstring other;
    CThread thread;
    ASSERT_TRUE(thread.Start(
        [](intptr_t p) {
            // The text belongs to this thread, so it is copied into the caller's string before the
            // thread ends.
            SetLastErrorText(L"Other thread.");
            *reinterpret_cast<std::wstring*>(p) = GetLastErrorText();
        },
        reinterpret_cast<intptr_t>(&other)));
    thread.Join();
    EXPECT_EQ(other, L"Other thread.");
    // The other thread's text must not have replaced this one.
    EXPECT_STREQ(GetLastErrorText(), L"Disk on fire.");

    std::wstring longText(600, L'x');
    SetLastErrorText(longText.c_str());
    // Of the 600 characters the first 511 are kept.
    EXPECT_EQ(std::wstring(GetLastErrorText()), longText.substr(0, 511));
    SetLastErrorText(nullptr);
    EXPECT_STREQ(GetLastErrorText(), L"");
}

TEST(ErrorTextTable, TablesAnswerInRegistrationOrderWhileRegistered) {
    // Code 13 is in the core table as well, which is searched earlier, so "Shadowed." must never
    // appear.
    static const CodeTextPair first[] = {{5, L"Five."}, {13, L"Shadowed."}, {0, nullptr}};
    static const CodeTextPair second[] = {{5, L"Second five."}, {2026, L"Database."}, {0, nullptr}};
    static const CodeTextPair third[] = {{2027, L"Third."}, {0, nullptr}};
    {
        CErrorTextTable a(first);
        {
            CErrorTextTable b(second);
            CErrorTextTable c(third);
            // Both a and b know code 5, and a was registered first.
            EXPECT_STREQ(CErrorInfo(5).GetErrorText(), L"Five.");
            EXPECT_STREQ(CErrorInfo(13).GetErrorText(), L"Not found.") << "the core table came first";
            EXPECT_STREQ(CErrorInfo(2026).GetErrorText(), L"Database.");
            {
                // A null table may be registered and must not disturb the others.
                CErrorTextTable empty(nullptr);
                EXPECT_STREQ(CErrorInfo(2027).GetErrorText(), L"Third.");
            }
        }
        // b and c went; a stays, and so does the core table.
        EXPECT_STREQ(CErrorInfo(2026).GetErrorText(), L"Not translated error code.");
        EXPECT_STREQ(CErrorInfo(2027).GetErrorText(), L"Not translated error code.");
        EXPECT_STREQ(CErrorInfo(5).GetErrorText(), L"Five.");
        EXPECT_STREQ(CErrorInfo(0).GetErrorText(), L"Succeed.");
    }
    // The last table has gone, so the code is back to the fallback of the first test.
    EXPECT_STREQ(CErrorInfo(5).GetErrorText(), L"Not translated error code.");
}

TEST(ErrorTextTable, RemovingTheMiddleKeepsTheRest) {
    static const CodeTextPair t1[] = {{2026, L"One."}, {0, nullptr}};
    static const CodeTextPair t2[] = {{2027, L"Two."}, {0, nullptr}};
    static const CodeTextPair t3[] = {{2028, L"Three."}, {0, nullptr}};
    CErrorTextTable a(t1);
    // Created with new so that it can be removed while a and c stay; scopes alone would end them
    // in reverse order.
    auto* b = new CErrorTextTable(t2);
    CErrorTextTable c(t3);
    delete b;
    EXPECT_STREQ(CErrorInfo(2026).GetErrorText(), L"One.");
    EXPECT_STREQ(CErrorInfo(2027).GetErrorText(), L"Not translated error code.");
    // The table behind the removed one must still be reached.
    EXPECT_STREQ(CErrorInfo(2028).GetErrorText(), L"Three.");
}

TEST(WinsockErrorText, BuiltInEnglishTexts) {
    const struct {
        uint32_t code;
        const wchar_t* text;
    } cases[] = {
        {10004, L"A blocking operation was interrupted by a call to WSACancelBlockingCall."},
        {10054, L"An existing connection was forcibly closed by the remote host."},
        {10102, L"No more results can be returned by WSALookupServiceNext."},
        {10110, L"No more results can be returned by WSALookupServiceNext."},
        {10111,
         L"A call to WSALookupServiceEnd was made while this call was still processing. The call has been "
         L"canceled."},
        {11004,
         L"The requested name is valid and was found in the database, but it does not have the correct "
         L"associated data being resolved for."},
        {10005, nullptr},
        {10000, nullptr},
        {11005, nullptr},
        {0, nullptr},
    };
    for (const auto& c : cases) {
        // Codes without a built-in text give null. Any other result is memory that the caller must
        // release with LocalFree, which returns null on success.
        wchar_t* text = GetWinsockErrorText(c.code);
        if (c.text)
            EXPECT_STREQ(text, c.text) << c.code;
        else
            EXPECT_EQ(text, nullptr) << c.code;
        if (text) {
            EXPECT_EQ(LocalFree(text), nullptr);
        }
    }
}

TEST(SysErrorText, TakesTheLastErrorOrAGivenCode) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    // Takes the thread's last error when built, so no other call may come between it and
    // SetLastError.
    CSysErrorText last;
    EXPECT_EQ(last.GetCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    ASSERT_NE(last.GetText(), nullptr);

    // Reusing the object replaces the earlier result: the code is kept even when no text is found,
    // and the old text is gone.
    last.Format(0x7FFFFF00);
    EXPECT_EQ(last.GetCode(), 0x7FFFFF00u);
    EXPECT_EQ(last.GetText(), nullptr);

    last.Format(11001); // host not found
    EXPECT_NE(last.GetText(), nullptr) << "the system's text or the built-in one";
}

} // namespace
