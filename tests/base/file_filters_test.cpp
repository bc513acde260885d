/*
 * Tests the helpers behind a save dialog's file type list: finding the extension of a filter,
 * renaming the typed name when another filter is picked, and completing the final name. Filter
 * lists are pairs of description and pattern, each ended by a zero, with an empty string closing
 * the list.
 */
#include "base/file_filters.h"

#include <gtest/gtest.h>

namespace {

// Filters 1 to 5 of a save dialog.
constexpr wchar_t kFilters[] = L"LRC (*.lrc)\0*.lrc\0"
                               L"Text (*.txt; *.lrc)\0*.txt;*.lrc\0"
                               L"All files\0*.*\0"
                               L"Anything\0*\0"
                               L"Subtitles\0*.SRT\0";

TEST(FileFilters, ExtensionOfAFilter) {
    const struct {
        const wchar_t* filters;
        // Counts from 1, as Windows file dialogs do, so 0 names no filter.
        int index;
        // No value means that there is no such filter or that it lacks a pattern. An empty text
        // means that the filter exists but gives no usable extension, as with a wildcard in it
        // (*.l?c) or nothing after the dot. Letter case is kept, and *.tar.gz yields both parts.
        std::optional<std::wstring> extension;
    } cases[] = {
        {kFilters, 1, L".lrc"},
        {kFilters, 2, L".txt"}, // the first of several patterns, not ".txt;*.lrc"
        {kFilters, 3, L""},     // "*.*" names no extension
        {kFilters, 4, L""},
        {kFilters, 5, L".SRT"},
        {kFilters, 6, std::nullopt},
        {kFilters, 0, std::nullopt},
        {L"Only a description\0\0", 1, std::nullopt},
        {L"\0", 1, std::nullopt},
        {nullptr, 1, std::nullopt},
        {L"Question\0*.l?c\0Dotted\0name.\0Tarball\0*.tar.gz\0", 1, L""},
        {L"Question\0*.l?c\0Dotted\0name.\0Tarball\0*.tar.gz\0", 2, L""},
        {L"Question\0*.l?c\0Dotted\0name.\0Tarball\0*.tar.gz\0", 3, L".tar.gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.index);
        EXPECT_EQ(FindFilterExt(c.filters, c.index), c.extension);
    }
}

TEST(FileFilters, PickingAFilterRenamesTheNameBox) {
    const struct {
        const wchar_t* name;
        int index;
        // No value leaves the name box alone. Otherwise the extension is replaced, or added if
        // there is none. Only the last part of the path counts: the dot in dir.old is not taken
        // for an extension.
        std::optional<std::wstring> renamed;
    } cases[] = {
        {L"song.lrc", 2, L"song.txt"},  {L"song.txt", 1, std::nullopt}, // the first filter never renames
        {L"song", 2, L"song.txt"},      {L"C:\\dir.old\\song", 5, L"C:\\dir.old\\song.SRT"},
        {L"song.lrc", 3, std::nullopt}, // all files: the name stays
        {L"song.lrc", 6, std::nullopt}, {L"", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " filter " << c.index);
        EXPECT_EQ(RenameForFilter(c.name, kFilters, c.index), c.renamed);
    }
}

TEST(FileFilters, CompletedSaveName) {
    const struct {
        // The extension is added unless the name already ends in it, compared without regard to
        // case. A different one is kept and added to: song.txt becomes song.txt.lrc.
        const wchar_t *name, *extension, *complete;
    } cases[] = {
        {L"C:\\lyrics\\song", L".lrc", L"C:\\lyrics\\song.lrc"},
        {L"C:\\lyrics\\song.lrc", L".lrc", L"C:\\lyrics\\song.lrc"},
        {L"C:\\lyrics\\song.LRC", L".lrc", L"C:\\lyrics\\song.LRC"},
        {L"C:\\lyrics\\song.txt", L".lrc", L"C:\\lyrics\\song.txt.lrc"},
        {L"C:\\lyrics\\song", L"", L"C:\\lyrics\\song"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteFileName(c.name, c.extension), c.complete) << c.name;
}

} // namespace
