// Speed of the kit's copies beside plain memcpy of the same bytes, of a line of bitmap text, of
// presenting the whole working buffer and of drawing the largest pictures a theme loads.

#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/runtime/Runtime.h"
#include "toolkit/FontText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCardWidth = 53;
constexpr int kCardHeight = 83;
constexpr Pixel kMagenta = MapRgb(255, 0, 255);

// Writes straight through the buffer's view, with rows view.width pixels apart and no gap between
// them. The colour function is called once per pixel, which is slow, so the benchmarks fill their
// buffers before the timed loop starts.
void Fill(int handle, Pixel (*colour)(int x, int y)) {
    BufferView view = GetBufferView(handle);
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            view.pixels[y * view.width + x] = colour(x, y);
        }
    }
}

Pixel Gradient(int x, int y) {
    // Each channel wraps at 256, so x = 300 gives red 44. Within a card x stays below 53, so red
    // never reaches 255 and no pixel of the face can equal kMagenta by chance.
    return MapRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
}

// A card cell: a face with transparent rounded corners, as the card strips hold them.
Pixel CardCell(int x, int y) {
    // Distances to the nearest side edge and to the nearest top or bottom edge, so one test serves
    // all four corners. The sum is below 3 for six pixels a corner: three in the outermost row,
    // then two, then one.
    const int dx = std::min(x, kCardWidth - 1 - x);
    const int dy = std::min(y, kCardHeight - 1 - y);
    return dx + dy < 3 ? kMagenta : Gradient(x, y);
}

void BM_MemcpyScreen(benchmark::State& state) {
    std::vector<Pixel> from(kWidth * kHeight, 1), to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        // Without these two calls the compiler could see that nobody reads the copy and drop the
        // memcpy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * sizeof(Pixel)));
}
BENCHMARK(BM_MemcpyScreen);

void BM_CopyBufferRectScreen(benchmark::State& state) {
    ResetGraphicsKit();
    const int source = AllocateBuffer(kWidth, kHeight);
    const int target = AllocateBuffer(kWidth, kHeight);
    Fill(source, Gradient);
    for (auto _ : state) {
        CopyBufferRect(0, kWidth - 1, 0, kHeight - 1, 0, kHeight - 1, source, target);
        benchmark::ClobberMemory();
    }
    // One pass counts 800 x 600 x 4 = 1,920,000 bytes, the figure that makes the rate comparable
    // with the memcpy benchmark. The 64-bit iteration count comes first, so the product does not
    // overflow an int.
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_CopyBufferRectScreen);

void BM_MemcpyCard(benchmark::State& state) {
    std::vector<Pixel> from(kCardWidth * kCardHeight, 1), to(kCardWidth * kCardHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyCard);

void BM_TransparentCard(benchmark::State& state) {
    ResetGraphicsKit();
    SetTransparentIndex(34, 1);
    SetTransparentIndex(253, 1);
    const int card = AllocateBuffer(kCardWidth, kCardHeight);
    const int target = AllocateBuffer(kWidth, kHeight);
    Fill(card, CardCell);
    for (auto _ : state) {
        // The card is 53 x 83, so at 300, 300 it lies wholly inside the 800 x 600 target.
        CopyBufferRectTransparent(0, kCardWidth - 1, 0, kCardHeight - 1, 300, 300, card, target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransparentCard);

// A 96-character font of 8 x 13 cells whose glyphs all carry ink, written to a temporary file.
std::string WriteBenchFont() {
    const int rows = 13;
    // Two header bytes, two tables of 96 bytes at offsets 2 and 98, then 13 one-byte rows per
    // glyph from offset 194: 1,442 bytes in all.
    std::vector<std::uint8_t> file(2 + 96 * (rows + 2), 0);
    file[0] = 1;
    file[1] = rows;
    for (int i = 0; i < 96; ++i) {
        file[2 + static_cast<std::size_t>(i)] = 7;
        file[2 + 96 + static_cast<std::size_t>(i)] = rows;
        for (int r = 0; r < rows; ++r) {
            // The sum i + r differs in every row of a glyph, so at most one of its rows can come
            // out zero, as with i = 85, r = 5.
            file[2 + 192 + static_cast<std::size_t>(i * rows + r)] =
                static_cast<std::uint8_t>(0x5A ^ (i + r));
        }
    }
    // The process id keeps benchmarks running at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench-font-" + std::to_string(getpid()) + ".fgf"))
                                 .string();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the caller loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    return path;
}

void BM_FontTextLine(benchmark::State& state) {
    ResetGraphicsKit();
    ResetFontText();
    const std::string path = WriteBenchFont();
    const int font = LoadFont(path);
    // Removed before the handle is checked, so a failed load leaves no file behind either.
    std::remove(path.c_str());
    if (font == 0) {
        state.SkipWithError("font not loaded");
        return;
    }
    SetActiveBuffer(AllocateBuffer(kWidth, kHeight));
    SetColor(MapRgb(255, 255, 255));
    const std::string line = "The quick brown fox jumps over the lazy ";
    for (auto _ : state) {
        // Every pass starts at the same point and so draws the same pixels. Forty cells of 8
        // pixels take 320, which keeps the line inside the buffer.
        MoveCursor(100, 300);
        DrawFontText(line.data(), static_cast<int>(line.size()));
        benchmark::ClobberMemory();
    }
    state.counters["characters"] = static_cast<double>(line.size());
    ResetFontText();
}
BENCHMARK(BM_FontTextLine);

void BM_PasteToScreen(benchmark::State& state) {
    ResetGraphicsKit();
    MemoryPresenter screen;
    SetPresenter(&screen);
    const int buffer = AllocateBuffer(kWidth, kHeight);
    Fill(buffer, Gradient);
    SetActiveBuffer(buffer);
    for (auto _ : state) {
        PasteToScreen(0, kWidth - 1, 0, kHeight - 1, 0, kHeight - 1);
        screen.ClearHistory();
        benchmark::ClobberMemory();
    }
    // The presenter is a local object, so it is detached before it goes out of scope.
    SetPresenter(nullptr);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_PasteToScreen);

// A picture of the generated data folder drawn into a buffer of its size.
void DrawPictureFile(benchmark::State& state, const char* file, int (*show)(std::string_view, int),
                     int width, int height) {
    SetDataFolder(VS_DATA_DIR);
    if (!EnterDataFolder()) {
        state.SkipWithError("the generated data folder is missing");
        return;
    }
    ResetGraphicsKit();
    SetActiveBuffer(AllocateBuffer(width, height));
    for (auto _ : state) {
        // The result is checked on every pass, and a failure must leave the loop explicitly
        // because SkipWithError does not.
        if (show(file, 0) != kPictureShown) {
            state.SkipWithError("the picture was not drawn");
            break;
        }
        benchmark::ClobberMemory();
    }
}

// The theme's title strips, a 901 x 901 picture of three bytes a pixel.
void BM_DrawTitleStripsBmp(benchmark::State& state) {
    DrawPictureFile(state, "artwork\\ingame_title1_3_6.bmp", ShowBmpFile, 901, 901);
}
BENCHMARK(BM_DrawTitleStripsBmp)->Unit(benchmark::kMillisecond);

void BM_DrawTitleJpeg(benchmark::State& state) {
    DrawPictureFile(state, "artwork\\title.jpg", ShowJpegFile, kWidth, kHeight);
}
BENCHMARK(BM_DrawTitleJpeg)->Unit(benchmark::kMillisecond);

} // namespace
