#include <windows.h>

#include <benchmark/benchmark.h>

#include "base/files.h"
#include "lyrics/search/local_search.h"
#include "lyrics/search/title_match.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kArtists = 20;
constexpr int kAlbums = 10;
constexpr int kSongs = 100; // per album: 20,000 files in all

// A name of letters only, different for every n (digits would be ignored by the matching).
std::wstring Word(uint32_t n) {
    std::wstring word;
    n = n * 2654435761u + 12345u;
    for (int i = 0; i < 7; ++i, n /= 26)
        word.push_back(wchar_t((i == 0 ? L'A' : L'a') + n % 26));
    return word;
}

std::wstring ArtistName(int artist) {
    return Word(uint32_t(artist));
}

std::wstring SongTitle(int artist, int album, int song) {
    return Word(uint32_t(100000 + (artist * kAlbums + album) * kSongs + song));
}

// artist\album\"Artist - Title.ext" under a fresh temporary folder, removed at the end.
class LyricsTree {
public:
    LyricsTree() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"ts_bench_lyrics_" + std::to_wstring(GetCurrentProcessId());
        const wchar_t* extensions[] = {L".lrc", L".txt", L".srt", L".lrc"};
        for (int artist = 0; artist < kArtists; ++artist)
            for (int album = 0; album < kAlbums; ++album) {
                std::wstring folder =
                    m_root + L"\\" + ArtistName(artist) + L"\\" + Word(uint32_t(album + 50));
                CreateDirectories(folder.c_str());
                for (int song = 0; song < kSongs; ++song) {
                    std::wstring path = folder + L"\\" + ArtistName(artist) + L" - " +
                                        SongTitle(artist, album, song) + extensions[song % 4];
                    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
                }
            }
    }
    ~LyricsTree() {
        DeleteFolderContents(m_root.c_str(), true, true);
        RemoveDirectoryW(m_root.c_str());
    }
    const std::wstring& Root() const { return m_root; }

private:
    std::wstring m_root;
};

// The bare listing the search is held against: the same walk, without looking at the names.
size_t ListTree(const std::wstring& folder) {
    size_t files = 0;
    std::vector<std::wstring> subfolders;
    {
        CTSFileFind find;
        if (!find.FindFirst(folder.c_str(), L"*.*"))
            return 0;
        while (find.FindNext()) {
            if (find.IsFolder())
                subfolders.push_back(folder + L"\\" + find.Name());
            else
                ++files;
        }
    }
    for (const std::wstring& subfolder : subfolders)
        files += ListTree(subfolder);
    return files;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Both passes in every iteration, in turns first, so that neither has the warmer cache; the ratio of
// their totals is the measure.
void SearchTreeVersusListingIt(benchmark::State& state) {
    LyricsTree tree;
    std::wstring artist = ArtistName(3), title = SongTitle(3, 4, 57);
    bool titleLettersOnly = HasSignificantChars(title), artistLettersOnly = HasSignificantChars(artist);
    size_t listed = ListTree(tree.Root());
    CLyricsItemList found;
    SearchFolderFiles(tree.Root(), title, titleLettersOnly, artist, artistLettersOnly, found, true);
    if (listed != size_t(kArtists * kAlbums * kSongs) || found.GetCount() != 1) {
        state.SkipWithError("the tree is not as made");
        return;
    }

    std::chrono::steady_clock::duration listing{}, searching{};
    bool listFirst = true;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            auto start = std::chrono::steady_clock::now();
            if (listFirst == (pass == 0)) {
                benchmark::DoNotOptimize(ListTree(tree.Root()));
                listing += std::chrono::steady_clock::now() - start;
            } else {
                CLyricsItemList list;
                SearchFolderFiles(tree.Root(), title, titleLettersOnly, artist, artistLettersOnly, list,
                                  true);
                benchmark::DoNotOptimize(list.GetCount());
                searching += std::chrono::steady_clock::now() - start;
            }
        }
        listFirst = !listFirst;
    }
    double n = double(state.iterations());
    state.counters["listing_ms"] = Seconds(listing) * 1000 / n;
    state.counters["search_ms"] = Seconds(searching) * 1000 / n;
    state.counters["search_per_listing"] = Seconds(searching) / Seconds(listing);
}
BENCHMARK(SearchTreeVersusListingIt)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
