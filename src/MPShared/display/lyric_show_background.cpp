// The pictures behind a display's lyrics: the playing song's album pictures and the pictures of a
// folder, one at a time, each scaled once to cover the object, changing on a slide-show timer.

#include "MPShared/display/background_picture.h"
#include "MPShared/display/lyric_show_obj.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "gfx/image/image_file.h"
#include "gfx/raw_graph.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <optional>

namespace {

// Passed both when the picture is tiled and when the dark band is filled over it.
constexpr uint32_t kBackgroundBlend = 0x203;

CProfile* Profile() {
    return ProgramWide<CProfile>::Find();
}

// "TRUE" in any case, or a number that is not 0: both forms have been stored.
bool ReadBoolSetting(const std::wstring& section, const wchar_t* key, bool def) {
    CProfile* profile = Profile();
    if (!profile)
        return def;
    const std::wstring text = profile->GetString(section.c_str(), key, def ? L"1" : L"0");
    return IsTrueText(text.c_str()) || ParseSkinInt(text) != 0;
}

} // namespace

// Both positions index the old list, so they go back to the start. A resume position from the
// profile has to be set after this call, as LoadBackgroundSettings does.
void CLyricShowObj::ScanBackgroundFolder() {
    m_bgFiles = ListBackgroundPictures(m_BgPicFolder);
    m_bgPicturePos = 0;
    m_bgFilePos = 0;
}

// Forgets the loaded album pictures, so that NextBackgroundPicture loads those of the song playing
// now. The folder list and m_bgFilePos stay, and the slide show goes on from there.
void CLyricShowObj::ResetBackground() {
    m_bgImage.Destroy();
    m_bgSource.clear();
    if (m_albumArt.IsLoaded())
        m_albumArt.Reset();
    if (m_UseAlbumArtAsBg || m_UseBgImage)
        NextBackgroundPicture();
}

// Takes one step through a single sequence, album pictures first and then folder files.
// m_bgPicturePos counts through both, m_bgFilePos through the files alone. With 2 album pictures
// and 3 files, positions 0 and 1 are album pictures, 2 to 4 are files, and 5 wraps to 0.
void CLyricShowObj::NextBackgroundPicture() {
    if (!m_UseAlbumArtAsBg && !m_UseBgImage) {
        m_albumArt.Reset();
        m_bgImage.Destroy();
        m_bgSource.clear();
        return;
    }
    // Without a size there is nothing to scale to; OnSize sets m_sized and then asks for a picture
    // again.
    if (!m_sized)
        return;
    RawBitmapPtr picture;
    std::wstring source;
    auto loadAlbumPicture = [&](int index) {
        if (std::optional<AlbumArtPicture> art = m_albumArt.LoadPicture(index)) {
            picture = LoadImageMemory(art->data.data(), uint32_t(art->data.size()));
            source = art->path.empty() ? L"album:" + std::to_wstring(index) : art->path;
        }
    };
    // Picture 0 is tried at once and the next step starts at 1. If it does not load, the search
    // below goes on within the same call.
    if (m_UseAlbumArtAsBg && !m_albumArt.IsLoaded()) {
        m_albumArt.Load(CurrentPlayingSong());
        loadAlbumPicture(0);
        m_bgPicturePos = 1;
    }
    if (!picture) {
        const int32_t albumCount = m_UseAlbumArtAsBg ? m_albumArt.GetCount() : 0;
        // Files left listed while folder pictures are off take no steps.
        const int32_t fileCount = m_UseBgImage ? int32_t(m_bgFiles.size()) : 0;
        if (albumCount == 0 && fileCount == 0)
            return;
        if (m_bgPicturePos >= albumCount + fileCount || m_bgPicturePos < 0)
            m_bgPicturePos = 0;
        // Album pictures that do not load are passed over within this step; when they run out, it
        // falls through to a file.
        while (m_bgPicturePos < albumCount && !picture)
            loadAlbumPicture(m_bgPicturePos++);
        if (!picture && fileCount > 0) {
            // m_bgFilePos wins when the two disagree, which is how a saved place is taken up: with
            // no album pictures, position 0 and a saved 7 of 10 files, the position becomes 7. A
            // place outside the list, such as the 3 left after the last of 3 files, becomes 0.
            if (m_bgPicturePos - albumCount != m_bgFilePos) {
                if (m_bgFilePos < 0 || m_bgFilePos >= fileCount)
                    m_bgFilePos = 0;
                m_bgPicturePos = albumCount + m_bgFilePos;
            }
            if (m_bgFilePos < fileCount) {
                source = m_bgFiles[size_t(m_bgFilePos)];
                picture = LoadImageFile(source.c_str());
                // Moves on even if the file did not load, so that a bad picture costs one step and
                // does not stop the show.
                ++m_bgFilePos;
                ++m_bgPicturePos;
            }
        }
    }
    // From here a failed load or scaling leaves no picture, and DrawBackground shows the window's
    // own background.
    m_bgImage.Destroy();
    m_bgSource.clear();
    if (!picture)
        return;
    // Scaled here, once: painting only copies from it.
    if (RawBitmapPtr cover = CreateCoverBitmap(*picture, m_rect.Width(), m_rect.Height(), picture->bpp)) {
        m_bgImage.Attach(std::move(cover));
        m_bgSource = std::move(source);
        ++m_bgScaleCount;
    }
}

void CLyricShowObj::DrawBackground(CRawGraph* canvas, const CRect& rect) {
    if (!canvas)
        return;
    const CRawBitmap* picture = m_bgImage.GetBitmap();
    // A picture with its own transparency goes over the window's background, not over the last frame.
    if (m_window && (!picture || picture->bpp == 32))
        m_window->DrawBackground(canvas, &rect, false);
    if (!picture)
        return;
    m_bgImage.TileFrom(canvas, m_rect.left, m_rect.top, rect.left, rect.top, rect.Width(), rect.Height(),
                       kBackgroundBlend);
    if (m_DarkenLyrBg)
        DrawDarkenBand(canvas, rect);
}

void CLyricShowObj::DrawDarkenBand(CRawGraph* canvas, const CRect& rect) {
    const int32_t step = GetLineStep();
    const int32_t anchor = GetAnchorY();
    // Anchor 100, step 20 and factors of 1.6 give 68 to 132. Clipping to rect keeps the band on
    // pixels whose background has just been redrawn.
    const int32_t top = std::max(anchor - int32_t(m_bandAbove * float(step)), rect.top);
    const int32_t bottom = std::min(anchor + int32_t(float(step) * m_bandBelow), rect.bottom);
    if (bottom <= top)
        return;
    const CRect band(rect.left, top, rect.right, bottom);
    canvas->FillRect(&band, m_darkenColor, kBackgroundBlend);
}

void CLyricShowObj::RestartSlideShow() {
    if (m_window && m_slideTimer != 0)
        m_window->UnregisterTimer(this, m_slideTimer);
    m_slideTimer = 0;
    // Album pictures alone get no timer. A delay of 0 or less counts as 1 second; 10 gives 10000
    // ms.
    if (m_window && m_UseBgImage)
        m_slideTimer = m_window->RegisterTimer(this, uint32_t(std::max(m_SlideDelayTime, 1)) * 1000u);
}

bool CLyricShowObj::SetBackgroundProperty(const wchar_t* name, const wchar_t* value) {
    if (SkinNameEqual(name, L"UseBgImage")) {
        m_UseBgImage = IsTrueText(value);
        if (!m_UseBgImage) {
            RestartSlideShow();
            if (!m_UseAlbumArtAsBg) {
                m_bgImage.Destroy();
                m_bgSource.clear();
                m_bgFiles.clear();
            }
            return true;
        }
        ScanBackgroundFolder();
        NextBackgroundPicture();
        RestartSlideShow();
    } else if (SkinNameEqual(name, L"BgPicFolder")) {
        if (m_BgPicFolder == value)
            return true;
        m_BgPicFolder = value;
        // A folder's pictures are listed again at once: the old list would go on showing the old ones.
        if (m_UseBgImage)
            ScanBackgroundFolder();
        else
            m_bgFiles.clear();
        ResetBackground();
    } else if (SkinNameEqual(name, L"UseAlbumArtAsBg")) {
        m_UseAlbumArtAsBg = IsTrueText(value);
        ResetBackground();
    } else if (SkinNameEqual(name, L"DarkenLyrBg")) {
        m_DarkenLyrBg = IsTrueText(value);
    } else if (SkinNameEqual(name, L"SlideDelayTime")) {
        m_SlideDelayTime = ParseSkinInt(value);
        if (m_UseBgImage)
            RestartSlideShow();
    } else {
        return false;
    }
    return true;
}

void CLyricShowObj::LoadBackgroundSettings() {
    m_UseAlbumArtAsBg = ReadBoolSetting(m_section, L"UseAlbumArtAsBg", false);
    m_UseBgImage = ReadBoolSetting(m_section, L"UseBgImage", false);
    m_DarkenLyrBg = ReadBoolSetting(m_section, L"DarkenLyrBg", true);
    CProfile* profile = Profile();
    m_BgPicFolder = profile ? profile->GetString(m_section.c_str(), L"BgPicFolder", L"") : std::wstring();
    m_SlideDelayTime = profile ? profile->GetInt(m_section.c_str(), L"SlideDelayTime", 10) : 10;
    if (m_UseBgImage) {
        ScanBackgroundFolder();
        // Read after the scan, which sets it to 0. A number that no longer fits the folder is put
        // right in NextBackgroundPicture.
        m_bgFilePos = profile ? profile->GetInt(m_section.c_str(), L"NextPicInFolder", 0) : 0;
    }
}
