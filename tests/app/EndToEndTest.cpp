// The whole program played as a player plays it: the real message loop on the headless platform,
// scripted mouse and keys, and checks of what the program did (piles, points, the presented
// screen, the settings store, the dialog that runs).
//
// The script is written in stages: each stage looks at the program, then appends the steps it
// has worked out from what it saw (where a card lies, where a dialog's button is); the next stage
// runs once those steps are done. A stage that fails an assertion ends the run: the script runs
// out and the program closes, so a failing run never hangs.

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "framework/AboutDialog.h"
#include "framework/HighScores.h"
#include "framework/HighScoresDialog.h"
#include "framework/RuleHelpDialog.h"
#include "framework/RuleSettingsDialog.h"
#include "framework/WinLoseScreen.h"
#include "games/removal/CribbageSolitaireIGame.h"
#include "games/removal/CribbageSolitaireIIGame.h"
#include "games/removal/PokerSolitaireGame.h"
#include "games/stock/KlondikeGame.h"
#include "platform/window/MessageQueue.h"
#include "settings/Preferences.h"
#include "tests/app/StagedProgramFixture.h"
#include "tests/support/CardNames.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/SkinButton.h"

#include <deque>
#include <filesystem>
#include <string>

namespace {

// The game object seeds its pack from the clock in whole seconds, so the second at which the
// player clicks Klondike picks the deal. This one deals an ace alone in a column and a column
// top that fits on another's.
constexpr uint32_t kDealSecond = 23;
using Popup = PopupMenu* (GameMenus::*)() const;
constexpr Popup kGameMenu = &GameMenus::GameMenu;
constexpr Popup kOptionsMenu = &GameMenus::OptionsMenu;
constexpr Popup kHelpMenu = &GameMenus::HelpMenu;
// Entries of the Game, Options and Help popups.
constexpr size_t kUndoEntry = 0;
constexpr size_t kPauseEntry = 1;
constexpr size_t kEndGameEntry = 3;
constexpr size_t kMainMenuEntry = 4;
constexpr size_t kExitEntry = 5;
constexpr size_t kSfxEntry = 4;
constexpr size_t kAboutEntry = 1;
// A place away from every card, menu and the score panel, and below every title of the chooser.
constexpr Point kRestingPointer{400, 585};

using Piles = KlondikeGame::Piles;
using Place = Point;

bool SamePiles(const Piles& a, const Piles& b) {
    for (int f = 0; f < KlondikeGame::kFoundations; ++f) {
        if (a.foundations[f] != b.foundations[f]) {
            return false;
        }
    }
    if (a.wasteCount != b.wasteCount || !std::equal(a.waste, a.waste + a.wasteCount, b.waste)) {
        return false;
    }
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        if (a.columnCount[c] != b.columnCount[c] || a.faceDownCount[c] != b.faceDownCount[c] ||
            !std::equal(a.columns[c], a.columns[c] + a.columnCount[c], b.columns[c])) {
            return false;
        }
    }
    return true;
}

Card TopCard(const Piles& piles, int column) {
    return piles.columns[column][piles.columnCount[column] - 1];
}

// The moves this test plays, found in the dealt piles.
struct DealtMoves {
    int aceColumn = -1;     // an ace alone in its column
    int from = -1, to = -1; // a column top that fits on another column's top
    int refused = -1;       // a column top that does not fit on `to`
};

DealtMoves FindMoves(const KlondikeGame& game) {
    const Piles& piles = game.GetPiles();
    DealtMoves moves;
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        if (piles.columnCount[c] == 1 && TopCard(piles, c).GetRank() == kAce) {
            moves.aceColumn = c;
        }
    }
    for (int from = 0; from < KlondikeGame::kColumns && moves.to < 0; ++from) {
        for (int to = 0; to < KlondikeGame::kColumns && moves.to < 0; ++to) {
            const bool free = from != to && from != moves.aceColumn && to != moves.aceColumn;
            if (free && piles.faceDownCount[from] > 0 &&
                game.FitsOn(TopCard(piles, from), TopCard(piles, to), false)) {
                moves.from = from;
                moves.to = to;
            }
        }
    }
    for (int c = 0; c < KlondikeGame::kColumns && moves.to >= 0; ++c) {
        if (c != moves.to && c != moves.from && c != moves.aceColumn &&
            !game.FitsOn(TopCard(piles, c), TopCard(piles, moves.to), false)) {
            moves.refused = c;
            break;
        }
    }
    return moves;
}

std::vector<std::string> Captions(const PopupMenu* popup) {
    std::vector<std::string> captions;
    for (Widget* entry : popup->Controls()->Members()) {
        captions.push_back(entry->GetText());
    }
    return captions;
}

class EndToEndTest : public StagedProgramFixture {
protected:
    static KlondikeGame& Game() { return static_cast<KlondikeGame&>(*CurrentGame); }
    static const GameMenus& Menus() { return *CurrentGame->Menus(); }

    // A point 10 pixels into the card at `place`.
    static Point Into(Place place) { return {place.x + 10, place.y + 10}; }
    static Point ColumnTop(int column) {
        return Into(Game().CardPlace(column, Game().GetPiles().columnCount[column] - 1));
    }
    static Point ColumnNext(int column) {
        return Into(Game().CardPlace(column, Game().GetPiles().columnCount[column]));
    }

    void ClickAt(Point p) { Script().Click(p.x, p.y); }
    void OpenByMouse(Popup popup) { ClickAt(Centre((Menus().*popup)()->Title())); }
    // Once the popup shows, its entries have their places: a click on one, then the pointer
    // goes to rest.
    Stage ChooseEntry(Popup popup, size_t entry) {
        return [this, popup, entry] {
            const PopupMenu* menu = (Menus().*popup)();
            ASSERT_TRUE(menu->IsShown());
            const std::vector<Widget*> entries = menu->Controls()->Members();
            ASSERT_LT(entry, entries.size());
            ClickAt(Centre(entries[entry]));
            Rest();
        };
    }
    // Alt held with a title's letter, as the system reports it: every key a system key.
    void AltLetter(uint32_t letter, uint32_t scanCode) {
        Script()
            .Post(WM_SYSKEYDOWN, VK_MENU, MakeKeyLParam(ScanCode::Alt, false, false, true))
            .Post(WM_SYSKEYDOWN, letter, MakeKeyLParam(scanCode, false, false, true))
            .Post(WM_SYSKEYUP, letter, MakeKeyLParam(scanCode, false, true, true))
            .Post(WM_SYSKEYUP, VK_MENU, MakeKeyLParam(ScanCode::Alt, false, true));
    }
    void PressKey(uint32_t key, uint32_t scanCode) {
        Script().KeyDown(key, scanCode).KeyUp(key, scanCode);
    }
    void Rest() { Script().MouseMove(kRestingPointer.x, kRestingPointer.y); }

    // From the logo to a Klondike deal: the logo is dismissed, the clock moves to the deal's
    // second and the chooser's Klondike entry is clicked.
    Stage ChooseKlondike() {
        return [this] {
            ASSERT_FALSE(CurrentGame);
            ASSERT_TRUE(TitleChooser.IsLoaded());
            titleScreen = WholeScreen();
            ClickTitleEntry(KlondikeGame::kKlondikeId);
        };
    }
    Stage KlondikeIsDealt() {
        return [this] {
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), KlondikeGame::kKlondikeId);
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
        };
    }
    Stage FindTheMoves() {
        return [this] {
            moves = FindMoves(Game());
            ASSERT_GE(moves.aceColumn, 0);
            ASSERT_GE(moves.refused, 0);
        };
    }

    // The screen a full redraw of the current position presents; the position is unchanged.
    std::vector<Pixel> RedrawnScreen() {
        CurrentGame->Redraw(true);
        return WholeScreen();
    }

    // The score panel at the top right shows something else than on `screen`.
    bool PanelDiffers(const std::vector<Pixel>& screen) {
        const std::vector<Pixel> now = WholeScreen();
        for (int y = 0; y < 50; ++y) {
            for (int x = 620; x < 750; ++x) {
                if (now[y * 800 + x] != screen[y * 800 + x]) {
                    return true;
                }
            }
        }
        return false;
    }

    bool NoUndoFilesLeft() const {
        std::error_code error;
        return std::filesystem::is_empty(temp / "undo", error) || error;
    }

    std::vector<Pixel> titleScreen;
    DealtMoves moves;
};

TEST_F(EndToEndTest, PlayingKlondikeFromTheTitleAndBack) {
    RememberPlayer("Ann");
    bool reachedTheEnd = false;
    Piles dealt, before;
    std::vector<Pixel> screenBefore;
    int undosBefore = 0;

    Play({
        DismissTheLogo(kDealSecond),
        ChooseKlondike(),
        KlondikeIsDealt(),
        FindTheMoves(),
        [&] {
            EXPECT_NE(ScreenDifference(WholeScreen(), titleScreen), "same");
            EXPECT_EQ(Game().Points(), 0);
            dealt = Game().GetPiles();
            Script().Drag(ColumnTop(moves.from), ColumnNext(moves.to), 6);
        },
        [&] {
            // The legal move: one card from one column to the other, which scores nothing.
            const Piles& piles = Game().GetPiles();
            EXPECT_EQ(piles.columnCount[moves.from], dealt.columnCount[moves.from] - 1);
            EXPECT_EQ(piles.columnCount[moves.to], dealt.columnCount[moves.to] + 1);
            EXPECT_EQ(TopCard(piles, moves.to), TopCard(dealt, moves.from));
            EXPECT_EQ(Game().Points(), 0);
            EXPECT_FALSE(Game().IsDragging());
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            // The face-down card left on top turns over with a press.
            before = piles;
            ClickAt(ColumnTop(moves.from));
        },
        [&] {
            EXPECT_EQ(Game().GetPiles().faceDownCount[moves.from],
                      before.faceDownCount[moves.from] - 1);
            EXPECT_EQ(Game().Points(), 5);
            // A card that does not fit is dragged to the same column.
            before = Game().GetPiles();
            screenBefore = WholeScreen();
            undosBefore = Game().UndoCount();
            const Point from = ColumnTop(moves.refused);
            const Point to = ColumnNext(moves.to);
            Script()
                .LeftDown(from.x, from.y)
                .MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
        },
        [&] {
            EXPECT_TRUE(Game().IsDragging());
            EXPECT_NE(ScreenDifference(WholeScreen(), screenBefore), "same");
            const Point to = ColumnNext(moves.to);
            Script().MouseMove(to.x, to.y, MK_LBUTTON).LeftUp(to.x, to.y);
        },
        [&] {
            // Refused: the card slid back, nothing changed and no undo step is left.
            EXPECT_FALSE(Game().IsDragging());
            EXPECT_TRUE(SamePiles(Game().GetPiles(), before));
            EXPECT_EQ(Game().Points(), 5);
            EXPECT_EQ(Game().UndoCount(), undosBefore);
            EXPECT_EQ(ScreenDifference(WholeScreen(), screenBefore), "same");
            // A double-click sends the ace home; the press and release before it move nothing.
            const Point ace = ColumnTop(moves.aceColumn);
            Script()
                .LeftDown(ace.x, ace.y)
                .LeftUp(ace.x, ace.y)
                .LeftDoubleClick(ace.x, ace.y)
                .LeftUp(ace.x, ace.y);
        },
        [&] {
            const Piles& piles = Game().GetPiles();
            EXPECT_EQ(piles.columnCount[moves.aceColumn], 0);
            const Card ace = TopCard(before, moves.aceColumn);
            EXPECT_EQ(std::count(std::begin(piles.foundations), std::end(piles.foundations), ace),
                      1);
            EXPECT_EQ(Game().Points(), 10);
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            OpenByMouse(kGameMenu);
        },
        ChooseEntry(kGameMenu, kUndoEntry),
        [&] {
            // The ace is back in its column; the undo takes its 5 points and 5 more.
            EXPECT_TRUE(SamePiles(Game().GetPiles(), before));
            EXPECT_EQ(Game().Points(), 0);
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        },
        [&] {
            EXPECT_FALSE(CurrentGame);
            EXPECT_EQ(ScreenDifference(WholeScreen(), titleScreen), "same");
            EXPECT_TRUE(NoUndoFilesLeft());
            reachedTheEnd = true;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        },
    });

    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(reachedTheEnd);
    EXPECT_EQ(Script().StepsLeft(), 0u);
    EXPECT_EQ(MainWindowHandle, NoWindow);
    EXPECT_FALSE(CurrentGame);
    EXPECT_FALSE(Graphics);
}

TEST_F(EndToEndTest, MenusDialogsTheEndOfAGameAndARestart) {
    RememberPlayer("Ann");
    bool reachedTheEnd = false;
    std::vector<Pixel> screenBefore;
    Piles firstDeal;
    auto noDialog = [] { return Dialog::Innermost() == nullptr; };
    auto gameCaptions = [] { return Captions(Menus().GameMenu()); };

    Play({
        DismissTheLogo(kDealSecond),
        ChooseKlondike(),
        KlondikeIsDealt(),
        FindTheMoves(),
        [&] { Rest(); },
        [&] {
            screenBefore = WholeScreen();
            OpenByMouse(kGameMenu);
        },
        [&] {
            EXPECT_TRUE(Menus().GameMenu()->IsShown());
            EXPECT_EQ(gameCaptions(), (std::vector<std::string>{"Undo", "Pause", "New Game",
                                                                "End Game", "Main Menu", "Exit"}));
        },
        ChooseEntry(kGameMenu, kPauseEntry),
        [&] {
            EXPECT_TRUE(CurrentGame->IsPaused());
            EXPECT_FALSE(Menus().GameMenu()->IsShown());
            EXPECT_EQ(gameCaptions()[kPauseEntry], "Resume");
            EXPECT_EQ(CurrentGame->DragSourceCount(), 0u); // nothing can be picked up
            Script().Advance(100);                         // the panel shows the pause
            AltLetter('G', ScanCode::G);
        },
        [&] {
            EXPECT_TRUE(PanelDiffers(screenBefore));
            EXPECT_TRUE(Menus().GameMenu()->IsShown());
            PressKey('R', ScanCode::R);
        },
        [&] {
            EXPECT_FALSE(CurrentGame->IsPaused());
            EXPECT_FALSE(Menus().GameMenu()->IsShown());
            EXPECT_EQ(gameCaptions()[kPauseEntry], "Pause");
            EXPECT_GT(CurrentGame->DragSourceCount(), 0u);
            Script().Advance(100);
        },
        [&] {
            EXPECT_EQ(ScreenDifference(WholeScreen(), screenBefore), "same");
            AltLetter('H', ScanCode::H);
            PressKey('R', ScanCode::R);
        },
        [&] {
            // The rule help runs with the clock held.
            const auto* help = dynamic_cast<RuleHelpDialog*>(Dialog::Innermost());
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(CurrentGame->IsPaused());
            ClickAt(Centre(help->OkButton()));
            Rest();
        },
        [&] {
            EXPECT_TRUE(noDialog());
            EXPECT_FALSE(CurrentGame->IsPaused());
            EXPECT_EQ(ScreenDifference(WholeScreen(), screenBefore), "same");
            OpenByMouse(kHelpMenu);
        },
        ChooseEntry(kHelpMenu, kAboutEntry),
        [&] {
            const auto* about = dynamic_cast<AboutDialog*>(Dialog::Innermost());
            ASSERT_NE(about, nullptr);
            ClickAt(Centre(about->OkButton()));
            Rest();
        },
        [&] {
            EXPECT_TRUE(noDialog());
            EXPECT_EQ(ScreenDifference(WholeScreen(), screenBefore), "same");
            // The ace goes home for 5 points, then the player ends the game.
            const Point ace = ColumnTop(moves.aceColumn);
            Script().LeftDoubleClick(ace.x, ace.y).LeftUp(ace.x, ace.y);
            OpenByMouse(kGameMenu);
        },
        ChooseEntry(kGameMenu, kEndGameEntry),
        [&] {
            // The lose picture stands, with no dialog yet, until its five seconds are up.
            EXPECT_TRUE(noDialog());
            EXPECT_TRUE(CurrentGame->IsOver());
            Script().Advance(WinLoseScreen::kShowMilliseconds);
        },
        [&] {
            // After the lose picture: the high-score table with the new entry.
            const auto* scores = dynamic_cast<HighScoresDialog*>(Dialog::Innermost());
            ASSERT_NE(scores, nullptr);
            EXPECT_EQ(scores->GetText(), "Klondike High Scores");
            EXPECT_TRUE(CurrentGame->IsOver());
            EXPECT_TRUE(CurrentGame->EndedByUser());
            EXPECT_EQ(CurrentGame->FinalScore(), 7); // 5 points at Klondike's factor of 1.5
            const std::vector<HighScoreEntry> table = ReadHighScores("Klondike");
            ASSERT_EQ(table.size(), 1u);
            EXPECT_EQ(table[0].name, "Ann");
            EXPECT_EQ(table[0].score, 7);
            EXPECT_EQ(scores->HighlightedRow(), 0);
            ASSERT_NE(scores->PlayAgainButton(), nullptr);
            firstDeal = Game().GetPiles();
            ClickAt(Centre(scores->PlayAgainButton()));
            Rest();
        },
        [&] {
            EXPECT_TRUE(noDialog());
            EXPECT_FALSE(CurrentGame->IsOver());
            EXPECT_EQ(CurrentGame->FinalScore(), GameBase::kNoFinalScore);
            EXPECT_EQ(CurrentGame->Points(), 0);
            EXPECT_FALSE(SamePiles(Game().GetPiles(), firstDeal));
            Script().Advance(100);
        },
        [&] {
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            OpenByMouse(kOptionsMenu);
        },
        ChooseEntry(kOptionsMenu, kSfxEntry),
        [&] {
            EXPECT_EQ(SoundEffectsOn, 0);
            EXPECT_FALSE(Menus().IsChecked(GameMenus::Check::Sfx));
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        },
        [&] {
            EXPECT_FALSE(CurrentGame);
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        },
    });
    EXPECT_EQ(WinMain(), 0);
    ASSERT_EQ(MainWindowHandle, NoWindow);

    // The program again, on the same store: the score and the switched-off effects are there.
    SoundEffectsOn = 1;
    PlayerName.clear();
    Play({
        DismissTheLogo(kDealSecond),
        [&] {
            EXPECT_EQ(PlayerName, "Ann");
            EXPECT_EQ(SoundEffectsOn, 0);
            EXPECT_EQ(ReadHighScores("Klondike").size(), 1u);
        },
        ChooseKlondike(),
        KlondikeIsDealt(),
        [&] {
            EXPECT_FALSE(Menus().IsChecked(GameMenus::Check::Sfx));
            EXPECT_TRUE(Menus().IsChecked(GameMenus::Check::Music));
            reachedTheEnd = true;
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape).KeyDown(VK_ESCAPE, ScanCode::Escape);
        },
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(reachedTheEnd);
    EXPECT_EQ(Script().StepsLeft(), 0u);
    EXPECT_FALSE(Graphics);
}

// "&Main Menu" and F12 leave a game as Esc does; "E&xit" ends the program from inside a game,
// which then goes with everything it holds.
TEST_F(EndToEndTest, LeavingAGameByItsMenuByF12AndEndingTheProgramFromIt) {
    RememberPlayer("Ann");
    // Three deals: without their sound effects, which the program waits for, they take no time.
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    bool reachedTheExit = false;
    std::vector<Pixel> firstTitle;
    auto backOnTheTitle = [&] {
        EXPECT_FALSE(CurrentGame);
        EXPECT_EQ(ScreenDifference(WholeScreen(), firstTitle), "same");
        EXPECT_TRUE(NoUndoFilesLeft());
    };
    Play({
        DismissTheLogo(kDealSecond),
        ChooseKlondike(),
        KlondikeIsDealt(),
        [&] {
            firstTitle = titleScreen;
            OpenByMouse(kGameMenu);
        },
        ChooseEntry(kGameMenu, kMainMenuEntry),
        backOnTheTitle,
        ChooseKlondike(),
        KlondikeIsDealt(),
        [&] { Script().KeyDown(VK_F12, ScanCode::F12); },
        backOnTheTitle,
        ChooseKlondike(),
        KlondikeIsDealt(),
        [&] {
            Game().SaveUndo(); // an undo file that must go with the game
            ASSERT_FALSE(NoUndoFilesLeft());
            reachedTheExit = true;
            OpenByMouse(kGameMenu);
        },
        ChooseEntry(kGameMenu, kExitEntry),
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(MainWindowHandle, NoWindow);
    EXPECT_FALSE(CurrentGame);
    EXPECT_FALSE(Graphics);
    EXPECT_TRUE(NoUndoFilesLeft());
    EXPECT_TRUE(reachedTheExit);
    EXPECT_EQ(Script().StepsLeft(),
              1u); // the pointer's move after the click: the program had ended
}

// The three scoring games from their chooser entries: the grid games' settings dialog first,
// one move, and Esc back to the title.
TEST_F(EndToEndTest, TheScoringGamesLaunchPlayAMoveAndReturn) {
    RememberPlayer("Ann");
    bool reachedTheEnd = false;
    const int32_t ids[] = {CribbageSolitaireIGame::kGameId, CribbageSolitaireIIGame::kGameId,
                           PokerSolitaireGame::kGameId};
    std::deque<Stage> run = {DismissTheLogo(kDealSecond)};
    for (const int32_t id : ids) {
        const bool hasSettings = id != CribbageSolitaireIGame::kGameId;
        run.push_back([this, id] {
            ASSERT_FALSE(CurrentGame);
            titleScreen = WholeScreen();
            ClickTitleEntry(id);
        });
        if (hasSettings) {
            run.push_back([this] {
                auto* dialog = dynamic_cast<RuleSettingsDialog*>(Dialog::Innermost());
                ASSERT_NE(dialog, nullptr);
                EXPECT_FALSE(CurrentGame);
                EXPECT_EQ(dialog->StartButton()->GetText(), "Start");
                ClickAt(Centre(dialog->StartButton()));
            });
        }
        run.push_back([this, id] {
            ASSERT_TRUE(CurrentGame);
            ASSERT_EQ(CurrentGame->GameId(), id);
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            if (id == CribbageSolitaireIGame::kGameId) {
                auto& game = static_cast<CribbageSolitaireIGame&>(*CurrentGame);
                const auto from = game.HandPosition(0);
                const auto to = game.CribPosition(2);
                Script().Drag({from.x + 10, from.y + 10}, {to.x + 10, to.y + 10}, 6);
            } else {
                auto& game = static_cast<GridScoringGame&>(*CurrentGame);
                const auto square = game.SquarePosition(0);
                ClickAt({square.x + 10, square.y + 10});
            }
        });
        run.push_back([this, id] {
            EXPECT_EQ(CurrentGame->UndoCount(), 1);
            EXPECT_FALSE(CurrentGame->IsDragging());
            if (id == CribbageSolitaireIGame::kGameId) {
                auto& game = static_cast<CribbageSolitaireIGame&>(*CurrentGame);
                EXPECT_NE(game.GetTable().crib[2], Card());
            } else {
                auto& game = static_cast<GridScoringGame&>(*CurrentGame);
                EXPECT_NE(game.GetTable().grid[0], Card());
            }
            EXPECT_EQ(ScreenDifference(WholeScreen(), RedrawnScreen()), "same");
            Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
        });
        run.push_back([this] {
            EXPECT_FALSE(CurrentGame);
            EXPECT_EQ(ScreenDifference(WholeScreen(), titleScreen), "same");
            EXPECT_TRUE(NoUndoFilesLeft());
        });
    }
    run.push_back([&] {
        reachedTheEnd = true;
        Script().KeyDown(VK_ESCAPE, ScanCode::Escape);
    });
    Play(std::move(run));

    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(reachedTheEnd);
    EXPECT_FALSE(CurrentGame);
}

} // namespace
