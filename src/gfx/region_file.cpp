/*
 * Turns the bytes of window-outline files into rectangles or polygon points. Text is taken piece
 * by piece: NextRegionLine cuts a piece off, ReadFourNumbers reads it, and position and size
 * become edges. For binary files GetRegionFileTag names the format, and the caller passes the
 * bytes after the tag to the matching parser. No state is kept between calls; progress through
 * text lies in the string_view that the readers shorten.
 */
#include "gfx/region_file.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "gfx/image/little_endian.h"

namespace {

constexpr std::string_view kTextTag = "txtregion";
constexpr size_t kTagLineBytes = 254;
constexpr size_t kLineBytes = 255;
// Serves both as the value the header's first field must hold and as the offset of the first
// rectangle.
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kRectangleType = 1;
constexpr size_t kRectBytes = 16;
constexpr size_t kPointBytes = 8;

// A fixed set, so the locale plays no part and a negative char is no problem, as it would be for
// std::isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal number after optional blanks; nothing when it is missing or leaves 32 bits.
std::optional<int64_t> ReadNumber(std::string_view& text) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const size_t digits = at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Allows one more than the largest int32_t because -2147483648 is valid. Testing after
        // each digit keeps a long run of digits from overflowing value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (at == digits)
        return std::nullopt;
    value = negative ? -value : value;
    // Rejects 2147483648 without a minus sign, which the loop let through.
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    // The text advances only on success, past the digits and no further, so the next character can
    // be tested for a comma.
    text.remove_prefix(at);
    return value;
}

bool Fits32(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// "x, y, width, height" at the start of a line, as the rectangle it covers.
std::optional<RegionRect> ReadRectLine(std::string_view line) {
    int32_t numbers[4];
    if (!ReadFourNumbers(line, numbers))
        return std::nullopt;
    // "10, 20, 30, 40" becomes the edges 10, 20, 40, 60. The sums are made in 64 bits so that an
    // overflow is seen instead of wrapping.
    const int64_t right = int64_t(numbers[0]) + numbers[2], bottom = int64_t(numbers[1]) + numbers[3];
    if (!Fits32(right) || !Fits32(bottom))
        return std::nullopt;
    return RegionRect{numbers[0], numbers[1], int32_t(right), int32_t(bottom)};
}

int32_t LeInt(const uint8_t* p) {
    return int32_t(Le32(p));
}

RegionRect ReadRect(const uint8_t* p) {
    return {LeInt(p), LeInt(p + 4), LeInt(p + 8), LeInt(p + 12)};
}

} // namespace

// The piece points into the caller's text and keeps its line feed. A 300-byte line read with limit
// 255 comes back as 255 bytes and then 45. The limit must be above 0, or the text would not
// advance.
std::string_view NextRegionLine(std::string_view& text, size_t limit) {
    size_t length = std::min(text.size(), limit);
    const size_t feed = text.substr(0, length).find('\n');
    if (feed != std::string_view::npos)
        length = feed + 1;
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    return line;
}

// Blanks may precede a number but not a comma, so "1 ,2,3,4" fails. Anything after the fourth
// number is ignored, and on failure numbers may be partly filled.
bool ReadFourNumbers(std::string_view line, int32_t (&numbers)[4]) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (line.empty() || line.front() != ',')
                return false;
            line.remove_prefix(1);
        }
        const std::optional<int64_t> number = ReadNumber(line);
        if (!number)
            return false;
        numbers[i] = int32_t(*number);
    }
    return true;
}

std::vector<RegionRect> ParseRegionRectLines(std::string_view text) {
    std::vector<RegionRect> rects;
    while (!text.empty())
        if (const std::optional<RegionRect> rect = ReadRectLine(NextRegionLine(text, kLineBytes)))
            rects.push_back(*rect);
    return rects;
}

TextRegionResult ParseTextRegion(std::string_view text, RegionRects& region) {
    if (text.empty())
        return TextRegionResult::kNoTag;
    // This call also moves text past the tag line. Only the beginning is compared, so more text
    // may follow the tag, but blanks before it fail.
    if (!NextRegionLine(text, kTagLineBytes).starts_with(kTextTag))
        return TextRegionResult::kWrongTag;
    const std::vector<RegionRect> rects = ParseRegionRectLines(text);
    if (rects.size() < 2)
        return TextRegionResult::kTooFewRects;
    // region is first written here, so the failing results leave it as it was.
    region.bounds = rects.front();
    region.rects.assign(rects.begin() + 1, rects.end());
    return TextRegionResult::kOk;
}

RegionFileTag GetRegionFileTag(std::span<const uint8_t> file) {
    if (file.size() < 2)
        return RegionFileTag::kNone;
    if (file[0] == 'R' && file[1] == 'G')
        return RegionFileTag::kRects;
    if (file[0] == 'P' && file[1] == 'L')
        return RegionFileTag::kPolygon;
    return RegionFileTag::kNone;
}

// The size test comes first because the header fields are read right after it. The count is
// compared by division, so a huge count cannot overflow a product: 64 bytes leave 32 after the
// header, room for two rectangles.
bool ParseRegionDataBlock(std::span<const uint8_t> data, RegionRects& region) {
    if (data.size() < kHeaderSize)
        return false;
    const uint8_t* p = data.data();
    const uint32_t count = Le32(p + 8);
    // The count comes from the file: it must fit in what the file holds.
    if (Le32(p) != kHeaderSize || Le32(p + 4) != kRectangleType ||
        count > (data.size() - kHeaderSize) / kRectBytes)
        return false;
    region.bounds = ReadRect(p + 16);
    region.rects.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        region.rects[i] = ReadRect(p + kHeaderSize + i * kRectBytes);
    return true;
}

std::vector<RegionPoint> ParsePolygonPoints(std::span<const uint8_t> data) {
    // Rounds down: 20 bytes give two points, and the last four bytes are not read.
    std::vector<RegionPoint> points(data.size() / kPointBytes);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {LeInt(&data[i * kPointBytes]), LeInt(&data[i * kPointBytes + 4])};
    return points;
}
