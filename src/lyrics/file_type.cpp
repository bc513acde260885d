#include "lyrics/file_type.h"

#include "base/strings.h"

namespace {

struct ExtensionType {
    std::wstring_view extension;
    int type;
};
constexpr ExtensionType kExtensionTypes[] = {{L".lrc", kLyricsFileLrc},
                                             {L".txt", kLyricsFileTxt},
                                             {L".snc", kLyricsFileSnc},
                                             {L".srt", kLyricsFileSrt}};

} // namespace

int GetLyricsFileType(std::wstring_view path) {
    size_t dot = path.rfind(L'.');
    size_t sep = path.rfind(L'\\');
    if (dot == std::wstring_view::npos || (sep != std::wstring_view::npos && dot < sep))
        return kLyricsFileNone;
    std::wstring_view extension = path.substr(dot);
    for (const ExtensionType& row : kExtensionTypes)
        if (extension.size() == row.extension.size() && EndsWithNoCase(extension, row.extension))
            return row.type;
    return kLyricsFileNone;
}
