#include "platform/window/ScreenScaler.h"

#include <algorithm>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SCREEN_SCALER_AVX2 1
#endif

namespace {

constexpr std::uint32_t Whole = 256;
// The blended line's pixels after its last column: the eight-wide blend loads eight pixels
// from any of its columns.
constexpr std::size_t LineSlack = 8;
// How many rows below the one being blended the scaling asks for the memory it will touch. Each
// window row lies in a page of its own, and after the program has slept for a frame its lines
// are no longer at hand: fetched a few rows ahead, their arrival overlaps the blending instead
// of stalling it row by row.
constexpr int FetchAhead = 4;
constexpr int PixelsPerCacheLine = 64 / int(sizeof(Pixel));

// Asks for every cache line of `count` pixels from `first`, to be read or to be written.
template <bool ForWriting> void FetchPixels(const Pixel* first, int count) {
    for (int i = 0; i < count; i += PixelsPerCacheLine) {
        __builtin_prefetch(first + i, ForWriting ? 1 : 0);
    }
    __builtin_prefetch(first + count - 1, ForWriting ? 1 : 0);
}

// a and b mixed, b with `weight` parts of 256; red and blue share one multiplication.
Pixel Blend(Pixel a, Pixel b, std::uint32_t weight) {
    const std::uint32_t keep = Whole - weight;
    const std::uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

#if defined(SCREEN_SCALER_AVX2)
// Processors with AVX2 blend eight pixels at a time: the program is built for any x86-64, so
// these paths are compiled for AVX2 alone and chosen at run time.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Eight pixels of `a` mixed with those of `b` channel by channel as Blend mixes them, b with
// `weight` and a with `keep` parts of 256, each share in both 16-bit halves of its pixel's lane.
// A channel's two products add up to at most 255 * 256, so every sum fits its 16 bits.
__attribute__((target("avx2"), always_inline)) inline __m256i
MixEightAvx2(__m256i a, __m256i b, __m256i keep, __m256i weight) {
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i redBlue =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, evenBytes), keep),
                         _mm256_mullo_epi16(_mm256_and_si256(b, evenBytes), weight));
    const __m256i greenRest = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), keep),
                                               _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), weight));
    return _mm256_or_si256(_mm256_srli_epi16(redBlue, 8),
                           _mm256_andnot_si256(evenBytes, greenRest));
}

// BlendRows' arithmetic on the first count - count % 8 pixels; answers how many it did.
__attribute__((target("avx2"))) int BlendRowsAvx2(const Pixel* upper, const Pixel* lower,
                                                  Pixel* out, int count, std::uint32_t weight) {
    const __m256i lowerShare = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i upperShare = _mm256_set1_epi16(static_cast<short>(Whole - weight));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            MixEightAvx2(a, b, upperShare, lowerShare));
    }
    return i;
}

// BlendAcross' arithmetic, eight window pixels at a time for as long as their screen pixels lie
// within eight of the line (so wherever the window is a sixth wider than the screen or more):
// the eight are loaded once and each window pixel's two picked from them. Answers how many it
// did.
__attribute__((target("avx2"))) int BlendAcrossAvx2(const Pixel* line, int firstColumn,
                                                    const ScreenScaler::ColumnTable& columns,
                                                    int first, Pixel* out, int count) {
    // Local pointers, so that the stores to `out` need not reload them.
    const ScreenScaler::Tap* taps = columns.taps.data() + first;
    const std::int32_t* firsts = columns.firsts.data() + first;
    const std::uint32_t* keeps = columns.keeps.data() + first;
    const std::uint32_t* weights = columns.weights.data() + first;
    const __m256i one = _mm256_set1_epi32(1);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const int base = taps[i].index;
        if (taps[i + 7].index + 1 - base > 7) {
            break;
        }
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + (base - firstColumn)));
        const __m256i lefts =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(firsts + i)),
                             _mm256_set1_epi32(base));
        const __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keeps + i));
        const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            MixEightAvx2(_mm256_permutevar8x32_epi32(pixels, lefts),
                         _mm256_permutevar8x32_epi32(pixels, _mm256_add_epi32(lefts, one)), keep,
                         weight));
    }
    return i;
}
#endif

// Blends two rows pixel by pixel: the same arithmetic as Blend, several pixels at a time where
// the processor has 16-bit lanes for it.
void BlendRows(const Pixel* upper, const Pixel* lower, Pixel* out, int count,
               std::uint32_t weight) {
    int i = 0;
#if defined(SCREEN_SCALER_AVX2)
    if (HasAvx2()) {
        i = BlendRowsAvx2(upper, lower, out, count, weight);
    }
#endif
#if defined(__SSE2__)
    const __m128i lowerShare = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upperShare = _mm_set1_epi16(static_cast<short>(Whole - weight));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), upperShare),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lowerShare));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), upperShare),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), lowerShare));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
    }
#endif
    for (; i < count; ++i) {
        out[i] = Blend(upper[i], lower[i], weight);
    }
}

// Blends each window pixel of a row, columns first..first+count-1, from its two neighbouring
// pixels of `line`: the same arithmetic as Blend, several pixels at a time where the processor
// has 16-bit lanes for it.
void BlendAcross(const Pixel* line, int firstColumn, const ScreenScaler::ColumnTable& columns,
                 int first, Pixel* out, int count) {
    const ScreenScaler::Tap* taps = columns.taps.data() + first;
    int i = 0;
#if defined(SCREEN_SCALER_AVX2)
    if (HasAvx2()) {
        i = BlendAcrossAvx2(line, firstColumn, columns, first, out, count);
    }
#endif
#if defined(__SSE2__)
    const ScreenScaler::TapShares* shares = columns.shares.data() + first;
    const __m128i zero = _mm_setzero_si128();
    // The pixel pair's channels interleaved, each multiplied by its share and summed.
    const auto mixed = [&](int k) {
        const __m128i pair =
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + (taps[k].index - firstColumn)));
        const __m128i channels =
            _mm_unpacklo_epi8(_mm_unpacklo_epi8(pair, _mm_srli_si128(pair, 4)), zero);
        const __m128i share = _mm_load_si128(reinterpret_cast<const __m128i*>(shares[k].lanes));
        return _mm_srli_epi32(_mm_madd_epi16(channels, share), 8);
    };
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_packs_epi32(mixed(i), mixed(i + 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, zero));
    }
#endif
    for (; i < count; ++i) {
        const Pixel* pair = line + (taps[i].index - firstColumn);
        out[i] = Blend(pair[0], pair[1], taps[i].weight);
    }
}

} // namespace

void ScreenScaler::Configure(int fromWidth, int fromHeight, int viewWidth, int viewHeight) {
    if (fromWidth == screenWidth && fromHeight == screenHeight &&
        int(columns.taps.size()) == viewWidth && int(rows.size()) == viewHeight) {
        return;
    }
    screenWidth = fromWidth;
    screenHeight = fromHeight;
    columns = Columns(Taps(fromWidth, viewWidth));
    rows = Taps(fromHeight, viewHeight);
}

ScreenScaler::ColumnTable ScreenScaler::Columns(std::vector<Tap> taps) {
    ColumnTable table;
    table.shares.resize(taps.size());
    for (std::size_t x = 0; x < taps.size(); ++x) {
        const std::uint32_t keep = Whole - taps[x].weight;
        for (int lane = 0; lane < 8; lane += 2) {
            table.shares[x].lanes[lane] = std::int16_t(keep);
            table.shares[x].lanes[lane + 1] = std::int16_t(taps[x].weight);
        }
        table.firsts.push_back(taps[x].index);
        table.keeps.push_back(keep * 0x10001);
        table.weights.push_back(taps[x].weight * 0x10001);
    }
    table.taps = std::move(taps);
    return table;
}

// Each window pixel's centre, in 256ths of a screen pixel from the first screen pixel's
// centre, falls between two screen pixels; at the edges it takes the edge pixel alone.
std::vector<ScreenScaler::Tap> ScreenScaler::Taps(int screenSize, int viewSize) {
    std::vector<Tap> taps(std::size_t(std::max(viewSize, 0)));
    const std::int64_t lastCentre = std::int64_t(screenSize - 1) * Whole;
    for (int t = 0; t < viewSize; ++t) {
        const std::int64_t centre =
            (2 * std::int64_t(t) + 1) * screenSize * Whole / (2 * std::int64_t(viewSize)) -
            Whole / 2;
        if (centre <= 0) {
            taps[std::size_t(t)] = Tap{0, 0};
        } else if (centre >= lastCentre) {
            taps[std::size_t(t)] = Tap{screenSize - 1, 0};
        } else {
            taps[std::size_t(t)] = Tap{int(centre / Whole), std::uint32_t(centre % Whole)};
        }
    }
    return taps;
}

// The window pixels whose two screen pixels include one of first..end-1.
std::pair<int, int> ScreenScaler::Reach(const std::vector<Tap>& taps, int first, int end) {
    const auto begin = std::partition_point(
        taps.begin(), taps.end(), [first](const Tap& tap) { return tap.index + 1 < first; });
    const auto stop =
        std::partition_point(begin, taps.end(), [end](const Tap& tap) { return tap.index < end; });
    return {int(begin - taps.begin()), int(stop - taps.begin())};
}

ScreenScaler::Area ScreenScaler::Reach(int left, int top, int right, int bottom) const {
    const auto [firstColumn, endColumn] = Reach(columns.taps, left, right);
    const auto [firstRow, endRow] = Reach(rows, top, bottom);
    return Area{firstColumn, firstRow, endColumn, endRow};
}

FloatingPicture::Sprite ScreenScaler::ScaleSprite(const FloatingPicture::Sprite& picture, int x,
                                                  int y, Area& placed) const {
    placed = Reach(x, y, x + picture.width, y + picture.height);
    FloatingPicture::Sprite sprite;
    if (placed.Empty()) {
        return sprite;
    }
    sprite.width = placed.right - placed.left;
    sprite.height = placed.bottom - placed.top;
    sprite.colour.resize(std::size_t(sprite.width) * std::size_t(sprite.height));
    sprite.cover.resize(sprite.colour.size());
    // A picture row's colours and covers, or none beyond the picture.
    struct PictureRow {
        const Pixel* colour = nullptr;
        const std::uint16_t* cover = nullptr;
    };
    const auto pictureRow = [&picture](int screenRow) {
        if (screenRow < 0 || screenRow >= picture.height) {
            return PictureRow{};
        }
        const std::size_t start = std::size_t(screenRow) * std::size_t(picture.width);
        return PictureRow{picture.colour.data() + start, picture.cover.data() + start};
    };
    std::size_t at = 0;
    for (int viewY = placed.top; viewY < placed.bottom; ++viewY) {
        const Tap& row = rows[std::size_t(viewY)];
        const std::uint32_t rowShares[2] = {Whole - row.weight, row.weight};
        const PictureRow pictureRows[2] = {pictureRow(row.index - y),
                                           pictureRow(row.index + 1 - y)};
        for (int viewX = placed.left; viewX < placed.right; ++viewX, ++at) {
            const Tap& column = columns.taps[std::size_t(viewX)];
            const std::uint32_t columnShares[2] = {Whole - column.weight, column.weight};
            // Shares make 65536 in all, so each sum (cover's at most 65536 x 256) fits 32 bits.
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            std::uint32_t cover = 0;
            for (int across = 0; across < 2; ++across) {
                const int pictureX = column.index + across - x;
                if (pictureX < 0 || pictureX >= picture.width) {
                    continue;
                }
                for (int down = 0; down < 2; ++down) {
                    const PictureRow& from = pictureRows[down];
                    const std::uint32_t share = rowShares[down] * columnShares[across];
                    if (from.colour == nullptr || from.cover[pictureX] == 0 || share == 0) {
                        continue;
                    }
                    const Pixel pixel = from.colour[pictureX];
                    red += share * std::uint32_t(PixelRed(pixel));
                    green += share * std::uint32_t(PixelGreen(pixel));
                    blue += share * std::uint32_t(PixelBlue(pixel));
                    cover += share * from.cover[pictureX];
                }
            }
            sprite.colour[at] = MakePixel(int(red >> 16), int(green >> 16), int(blue >> 16));
            // Rounded up, so that the picture's share and the share kept of what lies under it
            // never add up to more than a whole channel.
            sprite.cover[at] = std::uint16_t((cover + 0xFFFF) >> 16);
        }
    }
    sprite.SplitRows();
    return sprite;
}

// The copy's buffer row that holds the screen's row, the buffer's edge row beyond it.
const Pixel* ScreenScaler::BufferRow(const ScreenCopy& copy, int screenRow) {
    const int y = std::clamp(screenRow + copy.sourceY - copy.y, 0, copy.bufferHeight - 1);
    return copy.buffer + std::ptrdiff_t(y) * copy.bufferWidth;
}

// The screen's columns that the area's window columns blend, and of those the ones the copy's
// buffer holds: the same for every row of the area.
ScreenScaler::ColumnSpan ScreenScaler::SpanOf(const ScreenCopy& copy, const Area& area) const {
    ColumnSpan span;
    span.first = columns.taps[std::size_t(area.left)].index;
    span.last = std::min(columns.taps[std::size_t(area.right - 1)].index + 1, screenWidth - 1);
    span.toBuffer = copy.sourceX - copy.x;
    span.insideFirst = std::max(span.first, -span.toBuffer);
    span.insideLast = std::min(span.last, copy.bufferWidth - 1 - span.toBuffer);
    return span;
}

// The screen's columns of the span blended between the row's two screen rows into `line`, with
// the last repeated once more (an edge pixel's second tap weighs nothing) and room after it for
// the eight-wide loads. Screen pixels the copy's buffer does not hold repeat its edge.
void ScreenScaler::GatherLine(const ScreenCopy& copy, const Tap& row, const ColumnSpan& span) {
    const Pixel* upper = BufferRow(copy, row.index);
    const Pixel* lower = BufferRow(copy, row.index + 1);
    if (span.HoldsAny()) {
        BlendRows(upper + span.insideFirst + span.toBuffer,
                  lower + span.insideFirst + span.toBuffer,
                  line.data() + (span.insideFirst - span.first),
                  span.insideLast - span.insideFirst + 1, row.weight);
    }
    const auto repeatEdge = [&](int from, int to) {
        for (int column = from; column <= to; ++column) {
            const int x = std::clamp(column + span.toBuffer, 0, copy.bufferWidth - 1);
            line[std::size_t(column - span.first)] = Blend(upper[x], lower[x], row.weight);
        }
    };
    repeatEdge(span.first, std::min(span.insideFirst - 1, span.last));
    repeatEdge(std::max(span.insideLast + 1, span.first), span.last);
    const std::size_t count = std::size_t(span.last - span.first + 1);
    line[count] = line[count - 1];
}

// Asks for the memory the window row `y` of the area will touch: its screen row below (the one
// above is the row before's lower one, asked for already) and the window pixels.
void ScreenScaler::FetchRow(const ScreenCopy& copy, const ColumnSpan& span, int y, Pixel* viewRow,
                            int width) const {
    if (span.HoldsAny()) {
        FetchPixels<false>(BufferRow(copy, rows[std::size_t(y)].index + 1) + span.insideFirst +
                               span.toBuffer,
                           span.insideLast - span.insideFirst + 1);
    }
    FetchPixels<true>(viewRow, width);
}

void ScreenScaler::Scale(const ScreenCopy& copy, const Area& area, Pixel* view, int viewPitch) {
    if (area.Empty()) {
        return;
    }
    const ColumnSpan span = SpanOf(copy, area);
    line.resize(std::size_t(span.last - span.first + 1) + LineSlack);
    const int width = area.right - area.left;
    const auto viewRow = [&](int y) { return view + std::ptrdiff_t(y) * viewPitch + area.left; };
    for (int y = area.top; y < area.bottom; ++y) {
        if (const int ahead = y + FetchAhead; ahead < area.bottom) {
            FetchRow(copy, span, ahead, viewRow(ahead), width);
        }
        GatherLine(copy, rows[std::size_t(y)], span);
        BlendAcross(line.data(), span.first, columns, area.left, viewRow(y), width);
    }
}
