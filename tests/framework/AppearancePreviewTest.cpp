// The appearance choosers' previews with the generated artwork, through the real modal loop: the
// box shows the art of the number in the spin box, follows it as it changes, and leaves nothing
// behind when the dialog closes.

#include "tests/toolkit/DialogFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/Preferences.h"
#include "framework/AppearanceDialog.h"
#include "framework/AppearancePreview.h"
#include "platform/kit/Kit.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SpinBox.h"

namespace {

constexpr int32_t BoxWidth = AppearancePreview::Width;
constexpr int32_t BoxHeight = AppearancePreview::Height;
constexpr int32_t CardWidth = GraphicsManager::kCardCellWidth;
constexpr int32_t CardTop = (BoxHeight - GraphicsManager::kCardCellHeight) / 2;

using Pixels = std::vector<Pixel>;

Pixels Area(int buffer, int32_t left, int32_t top, int32_t width, int32_t height) {
    const BufferView view = GetBufferView(buffer);
    Pixels pixels;
    for (int32_t y = top; y < top + height; ++y) {
        for (int32_t x = left; x < left + width; ++x) {
            pixels.push_back(view.pixels[y * view.width + x]);
        }
    }
    return pixels;
}

class AppearancePreviewTest : public DialogFixture {
public:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(VS_DATA_DIR);
        DialogFixture::SetUp();
        Graphics->LoadTheme(0);
        SetActiveBuffer(page);
        FillActiveBuffer(MapRgb(1, 2, 3));
        reference = AllocateBuffer(800, 600);
    }
    void TearDown() override {
        FreeBuffer(reference);
        CardFrontIndex = CardBackIndex = BackgroundIndex = 0;
        DialogFixture::TearDown();
        std::filesystem::current_path(previous);
    }

    // The preview box as the player sees it now.
    Pixels Box(const AppearanceDialog& dialog) const {
        return Area(page, dialog.PreviewLeft(), dialog.PreviewTop(), BoxWidth, BoxHeight);
    }
    // The box as the graphics manager draws the art of the index on the dialog's face: the
    // back or the three cards with the game's own drawing.
    Pixels Expected(const AppearanceDialog& dialog, Appearance kind, int32_t index) {
        const int32_t left = dialog.PreviewLeft(), top = dialog.PreviewTop();
        CopyBufferRect(left - dialog.GetX(), left - dialog.GetX() + BoxWidth - 1,
                       top - dialog.GetY(), top - dialog.GetY() + BoxHeight - 1, left,
                       top + BoxHeight - 1, DialogArt, reference);
        if (kind == Appearance::CardBack) {
            Graphics->DrawCardBack(left + (BoxWidth - CardWidth) / 2, top + CardTop, index,
                                   reference);
        } else {
            const int32_t front = CardFrontIndex;
            CardFrontIndex = index;
            Graphics->LoadCardArt();
            const Card cards[] = {Card(2, Card::kAce), Card(1, Card::kKing), Card(0, 8)};
            for (int i = 0; i < 3; ++i) {
                Graphics->DrawCard(left + i * (CardWidth + (BoxWidth - 3 * CardWidth) / 2),
                                   top + CardTop, cards[i], reference, false);
            }
            CardFrontIndex = front;
            Graphics->LoadCardArt();
        }
        return Area(reference, left, top, BoxWidth, BoxHeight);
    }
    void StepUp() { PressKey(VK_UP, ScanCode::Keypad8); }
    void ClickOn(const Widget* w) {
        Script().Click(w->GetX() + w->GetWidth() / 2, w->GetY() + w->GetHeight() / 2);
    }

    std::filesystem::path previous;
    int reference = -1;
};

// Two numbers of each card chooser: the one the dialog opens with and the one three Up keys
// (or typing) lead to; each shows its own art, and the two differ.
TEST_F(AppearancePreviewTest, TheCardPreviewsShowTheArtOfTheNumber) {
    struct Case {
        Appearance kind;
        int32_t first, second;
        bool typed;
    } cases[] = {
        {Appearance::CardBack, 4, 7, false},
        {Appearance::CardBack, 0, 20, true},
        {Appearance::CardFront, 0, 3, false},
        {Appearance::CardFront, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ": " + std::to_string(c.first) +
                     " -> " + std::to_string(c.second));
        AppearanceDialog::Setting(c.kind) = c.first;
        AppearanceDialog dialog(c.kind);
        Pixels first;
        Script().Call([&] {
            EXPECT_EQ(dialog.PreviewIndex(), c.first);
            first = Box(dialog);
            EXPECT_EQ(first, Expected(dialog, c.kind, c.first));
        });
        if (c.typed) {
            PressKey(VK_BACK, ScanCode::Backspace);
            for (char digit : std::to_string(c.second)) {
                PressKey(uint32_t(digit), digit == '0' ? ScanCode::Digit0
                                                       : ScanCode::Digit1 + uint32_t(digit - '1'));
            }
        } else {
            for (int32_t i = c.first; i < c.second; ++i) {
                StepUp();
            }
        }
        Script().Call([&] {
            EXPECT_EQ(dialog.PreviewIndex(), c.second);
            const Pixels second = Box(dialog);
            EXPECT_NE(second, first);
            EXPECT_EQ(second, Expected(dialog, c.kind, c.second));
        });
        PressKey(VK_ESCAPE, ScanCode::Escape);
        EXPECT_EQ(dialog.RunModal(), DialogCancel);
    }
}

// Each pixel inside the frame is the mean of its 7 x 7 block of the theme's backdrop, as the
// theme loads it for a game.
TEST_F(AppearancePreviewTest, TheBackgroundPreviewIsTheThemesBackdropReduced) {
    constexpr int32_t s = AppearancePreview::BackdropScale;
    constexpr int32_t w = 800 / s, h = 600 / s;
    auto matchesTheme = [&](const AppearanceDialog& dialog, int32_t theme) {
        Graphics->LoadTheme(theme);
        const BufferView backdrop = GetBufferView(Graphics->backdrop);
        const BufferView screen = GetBufferView(page);
        const int32_t left = dialog.PreviewLeft() + (BoxWidth - w) / 2;
        const int32_t top = dialog.PreviewTop() + (BoxHeight - h) / 2;
        int32_t worst = 0;
        for (int32_t ry = 0; ry < h; ++ry) {
            for (int32_t rx = 0; rx < w; ++rx) {
                int32_t sum[3] = {0, 0, 0};
                for (int32_t y = ry * s; y < ry * s + s; ++y) {
                    for (int32_t x = rx * s; x < rx * s + s; ++x) {
                        const Pixel p = backdrop.pixels[y * 800 + x];
                        sum[0] += PixelRed(p), sum[1] += PixelGreen(p), sum[2] += PixelBlue(p);
                    }
                }
                const Pixel shown = screen.pixels[(top + ry) * 800 + left + rx];
                const int32_t channel[3] = {PixelRed(shown), PixelGreen(shown), PixelBlue(shown)};
                for (int k = 0; k < 3; ++k) {
                    worst = std::max(worst, std::abs(channel[k] - sum[k] / (s * s)));
                }
            }
        }
        Graphics->LoadTheme(0);
        return worst <= 1;
    };
    BackgroundIndex = 1;
    AppearanceDialog dialog(Appearance::Background);
    Pixels first;
    Script().Call([&] {
        first = Box(dialog);
        EXPECT_TRUE(matchesTheme(dialog, 1));
    });
    StepUp();
    StepUp();
    StepUp();
    Script().Call([&] {
        EXPECT_EQ(dialog.PreviewIndex(), 4);
        EXPECT_NE(Box(dialog), first);
        EXPECT_TRUE(matchesTheme(dialog, 4));
    });
    PressKey(VK_RETURN, ScanCode::Enter); // Enter in the number field: OK
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenIndex(), 4);
    EXPECT_EQ(BackgroundIndex, 1); // the caller applies the choice
}

// The box lies inside the dialog, so closing it puts back every pixel it covered; so does
// stepping past the last number, which the preview shows as the last.
TEST_F(AppearancePreviewTest, ClosingLeavesTheScreenAsItWas) {
    for (Appearance kind : {Appearance::CardFront, Appearance::CardBack, Appearance::Background}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AppearanceDialog::Setting(kind) = AppearanceDialog::LastIndex(kind);
        const Pixels before = Area(page, 0, 0, 800, 600);
        AppearanceDialog dialog(kind);
        EXPECT_GE(dialog.PreviewLeft(), dialog.GetX() + 8);
        EXPECT_LE(dialog.PreviewLeft() + BoxWidth, dialog.GetX() + dialog.GetWidth() - 8);
        PressKey(VK_BACK, ScanCode::Backspace);
        PressKey('9', ScanCode::Digit1 + 8);
        PressKey('9', ScanCode::Digit1 + 8);
        Script().Call([&] {
            EXPECT_EQ(dialog.PreviewIndex(), AppearanceDialog::LastIndex(kind));
            EXPECT_NE(Area(page, 0, 0, 800, 600), before);
        });
        ClickOn(dialog.CancelButton());
        EXPECT_EQ(dialog.RunModal(), DialogCancel);
        EXPECT_TRUE(Area(page, 0, 0, 800, 600) == before);
    }
}

} // namespace
