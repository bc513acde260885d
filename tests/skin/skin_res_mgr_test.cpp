/*
 * Runs the skin resource manager and its images against real files in a temporary folder. Paths go
 * through the manager's folder list, and bitmaps come out of its cache with a reference count,
 * which the tests read to see who still holds a buffer. Refusals and failures are checked twice,
 * by the empty result and by the text in the fixture's log. Hue changes are checked byte by byte
 * against the picture as first loaded.
 */
#include "skin/skin_res_mgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/xml.h"
#include "skin/sf_image.h"
#include "skin_res_test_support.h"

namespace {

class SkinResMgrTest : public SkinFolderTest {
protected:
    // The base fixture has already started the log and created the skin folder. pattern.bmp exists
    // in both folders with different sizes, so a result tells which one was used.
    SkinResMgrTest() {
        CreateDirectories(SkinPath(L"sub").c_str());
        CreateDirectories((m_folder / L"extra").c_str());
        WriteFile(SkinPath(L"pattern.bmp"), MakeBmp(3, 2, 24, PatternPixel));
        WriteFile(SkinPath(L"sub\\inner.bmp"), MakeBmp(1, 1, 24, PatternPixel));
        WriteFile(m_folder / L"extra\\only_extra.bmp", MakeBmp(1, 1, 24, PatternPixel));
        WriteFile(m_folder / L"extra\\pattern.bmp", MakeBmp(5, 5, 24, PatternPixel));
        // Beside the skin folder: what a hostile name reaches for.
        WriteFile(m_folder / L"secret.bmp", MakeBmp(1, 1, 24, PatternPixel));
        // The order of these two calls is the search order: skin first, then extra.
        m_res.AddResourceFolder((m_folder / L"skin").c_str());
        m_res.AddResourceFolder((m_folder / L"extra").c_str());
    }

    // Turns "not found" into an empty string, so one comparison covers both the result and the
    // path.
    std::wstring Found(const wchar_t* name) {
        wchar_t path[260];
        return m_res.FindResourceFile(path, name) ? path : L"";
    }

    // Outlives the images of a test, which are locals of the test body and give their bitmaps back
    // to it.
    CSkinResMgr m_res;
};

TEST_F(SkinResMgrTest, FoldersAreSearchedInOrderAndListedOnce) {
    EXPECT_EQ(Found(L"pattern.bmp"), SkinPath(L"pattern.bmp"));
    EXPECT_EQ(Found(L"only_extra.bmp"), m_folder / L"extra\\only_extra.bmp");
    EXPECT_EQ(Found(L"sub\\inner.bmp"), SkinPath(L"sub\\inner.bmp"));
    // The slash comes back as it was given; only the folder is put in front.
    EXPECT_EQ(Found(L"sub/inner.bmp"), SkinPath(L"sub/inner.bmp"));
    EXPECT_EQ(Found(L"sub"), L"") << "a folder is no resource file";

    // Differs from the listed folder in case and in the trailing backslash, yet counts as the same
    // one. The empty path below adds nothing either.
    std::wstring upper = m_folder / L"EXTRA\\";
    m_res.AddResourceFolder(upper.c_str());
    m_res.AddResourceFolder(L"");
    EXPECT_EQ(m_res.GetResourceFolders().size(), 2u);
    // Index 1 inserts between skin and extra, while 7 lies past the end and appends. The list
    // becomes skin, extra2, extra, last, although extra2 and last do not exist on disk.
    m_res.AddResourceFolder((m_folder / L"extra2").c_str(), 1);
    m_res.AddResourceFolder((m_folder / L"last").c_str(), 7);
    ASSERT_EQ(m_res.GetResourceFolders().size(), 4u);
    EXPECT_EQ(m_res.GetResourceFolders()[1], m_folder / L"extra2\\");
    EXPECT_EQ(m_res.GetResourceFolders()[3], m_folder / L"last\\");

    // Inserted before the skin folder, the extra folder's picture of the same name wins.
    m_res.AddResourceFolder((m_folder / L"extra").c_str(), 0);
    EXPECT_EQ(m_res.GetResourceFolders().size(), 4u) << "already listed";
    // A fresh manager is needed, since extra is already listed in m_res and adding it at 0
    // inserted nothing.
    CSkinResMgr other;
    other.AddResourceFolder((m_folder / L"skin").c_str());
    other.AddResourceFolder((m_folder / L"extra").c_str(), 0);
    wchar_t path[260];
    ASSERT_TRUE(other.FindResourceFile(path, L"pattern.bmp"));
    EXPECT_EQ(std::wstring(path), m_folder / L"extra\\pattern.bmp");
}

TEST_F(SkinResMgrTest, NamesThatLeaveTheFoldersAreRefused) {
    // This file really exists, so an empty result below cannot come from a missing target.
    const std::wstring secret = m_folder / L"secret.bmp";
    // Splits the absolute path: the first two characters are the drive with its colon, and the UNC
    // form reaches the same file through the drive's administrative share.
    std::wstring drive = secret.substr(0, 2),
                 unc = L"\\\\localhost\\" + secret.substr(0, 1) + L"$" + secret.substr(2);
    // A name is refused for its form, not only for where it ends: ..\skin\pattern.bmp leads back
    // to a file that may be loaded under its plain name.
    const std::wstring names[] = {
        L"..\\secret.bmp",
        L"../secret.bmp",
        L"sub\\..\\..\\secret.bmp",
        L"sub/../../secret.bmp",
        L".. \\secret.bmp",
        L"...\\secret.bmp",
        L"..\\skin\\pattern.bmp",
        secret,
        drive + secret.substr(2),
        drive + L"..\\secret.bmp",
        L"\\" + secret.substr(3),
        L"/" + secret.substr(3),
        unc,
        L"\\\\?\\" + secret,
        L"\\\\.\\" + secret,
        L"pattern.bmp:stream",
        L"",
    };
    for (const std::wstring& name : names) {
        EXPECT_EQ(Found(name.c_str()), L"") << std::string(name.begin(), name.end());
        EXPECT_EQ(m_res.GetBitmap(name.c_str()), nullptr);
    }
    EXPECT_TRUE(Logged("is outside the skin folders, refused."));
    EXPECT_EQ(m_res.GetCachedCount(), 0u);

    // Names a skin may use.
    for (const wchar_t* name : {L"a.bmp", L"sub\\a.bmp", L"sub/a.bmp", L".\\a.bmp", L"a..b.bmp", L"..a.bmp"})
        EXPECT_TRUE(IsContainedRelativePath(name)) << name;

    // A folder that climbs out is not listed.
    m_res.AddResourceFolder((m_folder / L"skin\\..\\..").c_str());
    // skin\..\.. is the parent of the temporary folder, so the list keeps its two entries.
    EXPECT_EQ(m_res.GetResourceFolders().size(), 2u);
    EXPECT_TRUE(Logged("leaves the skin folder, ignored."));
}

TEST_F(SkinResMgrTest, APathTooLongForTheBufferIsNotTried) {
    // The folder prefix and the name always add up to 264 characters: with a prefix of 50, 210
    // letters and the 4 of ".bmp". That exceeds a buffer of 260.
    const std::wstring name = std::wstring(260 - (m_folder / L"skin\\").size(), L'a') + L".bmp";
    EXPECT_EQ(Found(name.c_str()), L"");
    EXPECT_TRUE(Logged("does NOT exist!"));
}

TEST_F(SkinResMgrTest, ImagesOfOneFileShareOneBuffer) {
    CSFImage first, second;
    ASSERT_TRUE(first.Load(&m_res, L"pattern.bmp"));
    ASSERT_TRUE(second.Load(&m_res, L"pattern.bmp"));
    EXPECT_EQ(first.GetBitmap(), second.GetBitmap());
    EXPECT_EQ(m_res.GetRefCount(first.GetBitmap()), 2);
    // 3 by 2 is the skin folder's copy; the one in extra is 5 by 5.
    EXPECT_EQ(first.Width(), 3);
    EXPECT_EQ(first.Height(), 2);

    // Kept aside because first forgets its pointer in Destroy, while second still holds the
    // buffer.
    CRawBitmap* shared = first.GetBitmap();
    first.Destroy();
    EXPECT_EQ(first.GetBitmap(), nullptr);
    EXPECT_EQ(m_res.GetRefCount(shared), 1);
    EXPECT_EQ(m_res.GetCachedCount(), 1u);
    // Loading again releases what the image held: the first picture leaves the cache.
    ASSERT_TRUE(second.Load(&m_res, L"sub\\inner.bmp"));
    EXPECT_EQ(m_res.GetRefCount(second.GetBitmap()), 1);
    EXPECT_EQ(m_res.GetCachedCount(), 1u);

    // An own bitmap is the image's: attaching gives the borrowed one back first.
    RawBitmapPtr own(new CRawBitmap);
    own->Create(2, 2, 32);
    second.Attach(std::move(own));
    EXPECT_EQ(second.GetResMgr(), nullptr);
    EXPECT_EQ(m_res.GetCachedCount(), 0u);

    // A bitmap the manager never handed out is only logged. Deleting it would be fatal here, as it
    // lives on the stack.
    CRawBitmap stranger;
    m_res.ReleaseBitmap(&stranger);
    EXPECT_TRUE(Logged("Delete, But Not Found Bitmap Object:"));
}

TEST_F(SkinResMgrTest, MissingAndBrokenPicturesAreLoggedAndLeaveTheImageEmpty) {
    WriteFile(SkinPath(L"broken.bmp"), "BM this is no picture");
    // Bytes 18 to 21 hold the width, low byte first, so the header claims 65535 pixels per row in
    // a file of 58 bytes. The explicit length 4 is needed because the text contains zero bytes.
    WriteFile(SkinPath(L"huge.bmp"), MakeBmp(1, 1, 24, PatternPixel).replace(18, 4, "\xff\xff\x00\x00", 4));
    struct Case {
        const wchar_t* name;
        const char* logged;
    } cases[] = {
        {L"missing.bmp", "Bitmap File: missing.bmp does NOT exist."},
        {L"broken.bmp", "Failed to Load Image: "},
        {L"huge.bmp", "Failed to Load Image: "},
    };
    for (const Case& c : cases) {
        CSFImage image;
        EXPECT_FALSE(image.Load(&m_res, c.name));
        EXPECT_FALSE(image.IsValid());
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    EXPECT_TRUE(Logged("Load Bitmap: missing.bmp, FAILED."));
    EXPECT_EQ(m_res.GetCachedCount(), 0u);
}

// Pixel bytes, for comparing pictures.
std::string Bytes(const CRawBitmap& bitmap) {
    return std::string(reinterpret_cast<const char*>(bitmap.bits), bitmap.GetDataSize());
}

TEST_F(SkinResMgrTest, HueShiftsStartFromThePictureFiles) {
    // Green is at least 110 and red is 90, so no pixel is grey and a hue shift must show.
    const auto colourful = [](int x, int y) { return Bgra{uint8_t(40 * x), uint8_t(200 - 30 * y), 90, 255}; };
    WriteFile(SkinPath(L"Tinted.bmp"), MakeBmp(4, 4, 24, colourful));
    WriteFile(SkinPath(L"plain.bmp"), MakeBmp(4, 4, 24, colourful));
    CXmlNode hue(L"AdjustHue");
    // Element and file names match in any case. The list holds bare names, while the questions
    // below pass full paths, and shaded.png need not exist.
    hue.AddChild(L"imagefile")->AddAttribute(L"file", L"TINTED.BMP");
    hue.AddChild(L"ImageFile");
    hue.AddChild(L"Other")->AddAttribute(L"file", L"plain.bmp");
    hue.AddChild(L"IMAGEFILE")->AddAttribute(L"File", L"Shaded.png");
    m_res.LoadHueList(&hue);
    EXPECT_TRUE(m_res.IsHueAdjustable(SkinPath(L"tinted.bmp")));
    EXPECT_TRUE(m_res.IsHueAdjustable(SkinPath(L"shaded.png"))) << "attribute names ignore case too";
    EXPECT_FALSE(m_res.IsHueAdjustable(SkinPath(L"plain.bmp")))
        << "neither the other element nor the empty name";

    CSFImage tinted, plain;
    ASSERT_TRUE(tinted.Load(&m_res, L"Tinted.bmp"));
    ASSERT_TRUE(plain.Load(&m_res, L"plain.bmp"));
    CRawBitmap* buffer = tinted.GetBitmap();
    // A copy, since SetHue rewrites the shared buffer in place.
    const std::string original = Bytes(*buffer);

    m_res.SetHue(120, 0.5f, 0.5f);
    EXPECT_EQ(tinted.GetBitmap(), buffer) << "users keep their pointer";
    EXPECT_NE(Bytes(*buffer), original);
    EXPECT_EQ(Bytes(*plain.GetBitmap()), original);

    // 120 then 240 is the picture shifted once by 240, not twice.
    m_res.SetHue(240, 0.5f, 0.5f);
    // Built from the unshifted bytes in one step. If shifts added up, 120 and 240 would make a
    // full turn of 360 instead.
    CRawBitmap direct;
    direct.Create(4, 4, 24);
    std::memcpy(direct.bits, original.data(), original.size());
    ShiftRawBitmapHue(&direct, 240);
    EXPECT_EQ(Bytes(*buffer), Bytes(direct));

    // A picture loaded while the hue is set comes shifted.
    CSFImage later;
    m_res.ReleaseBitmap(nullptr);
    // Drops the last reference, so the next Load has to read the file again instead of sharing the
    // shifted buffer.
    tinted.Destroy();
    ASSERT_TRUE(later.Load(&m_res, L"Tinted.bmp"));
    EXPECT_EQ(Bytes(*later.GetBitmap()), Bytes(direct));

    // 600 is 240 again; a hue that is no number is 0.
    m_res.SetHue(600, 0.5f, 0.5f);
    EXPECT_EQ(Bytes(*later.GetBitmap()), Bytes(direct));
    // Getting the exact file bytes back shows that the shift starts from the picture, not from the
    // last shifted state.
    m_res.SetHue(std::nanf(""), 0, 0);
    EXPECT_EQ(Bytes(*later.GetBitmap()), original);
    EXPECT_EQ(Bytes(*plain.GetBitmap()), original);

    // Red is in the low byte, so this is pure red.
    uint32_t colour = 0x0000FF;
    m_res.AdjustColorHue(colour);
    EXPECT_EQ(colour, 0x0000FFu) << "hue 0 leaves colours";
    m_res.SetHue(120, 0.5f, 0.5f);
    m_res.AdjustColorHue(colour);
    EXPECT_NE(colour, 0x0000FFu);

    // Closing a skin forgets the hue and the list, not the pictures or the folders.
    m_res.Clear();
    // Starting from 1 makes sure the zeros come from GetHue.
    float h = 1, s = 1, l = 1;
    m_res.GetHue(h, s, l);
    EXPECT_EQ(h + s + l, 0);
    EXPECT_FALSE(m_res.IsHueAdjustable(SkinPath(L"tinted.bmp")));
    // The two left are held by later and plain; tinted gave its bitmap up above.
    EXPECT_EQ(m_res.GetCachedCount(), 2u);
    EXPECT_EQ(m_res.GetResourceFolders().size(), 2u);
}

} // namespace
