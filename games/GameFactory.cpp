/*
 * Turns a game id into a game object through a constant table. Each row of kEntries pairs an id
 * with a function that builds the game and, where there is one, a launch settings function. Find
 * looks the row up and Create calls its builder, handing the id on so that one class can serve
 * several games. Create never runs the settings function; that is left to whoever takes the row
 * from Find.
 */
#include "games/GameFactory.h"

#include "games/building/AuldLangSyneGame.h"
#include "games/building/BeleagueredCastleGame.h"
#include "games/building/CalculationGame.h"
#include "games/building/FortressGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "games/building/SirTommyGame.h"
#include "games/building/SpiderGame.h"
#include "games/removal/AccordionGame.h"
#include "games/removal/BaronessGame.h"
#include "games/removal/BetrothalGame.h"
#include "games/removal/BlockSolitaireGame.h"
#include "games/removal/CribbageSolitaireIGame.h"
#include "games/removal/CribbageSolitaireIIGame.h"
#include "games/removal/DecadeGame.h"
#include "games/removal/GolfGame.h"
#include "games/removal/IdiotsDelightGame.h"
#include "games/removal/MonteCarloGame.h"
#include "games/removal/NestorGame.h"
#include "games/removal/PokerSolitaireGame.h"
#include "games/removal/PyramidGame.h"
#include "games/removal/SimpleAdditionGame.h"
#include "games/removal/TakeFourteenGame.h"
#include "games/stock/AgnesGame.h"
#include "games/stock/BusyAcesGame.h"
#include "games/stock/CanfieldGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "games/stock/GateGame.h"
#include "games/stock/JokerCanfieldGame.h"
#include "games/stock/JokerKlondikeGame.h"
#include "games/stock/KlondikeGame.h"
#include "games/stock/QuadrilleGame.h"

namespace {

// Gives every game class the same function signature, so that builders of unrelated types fit one
// table column. Game must have a constructor taking the graphics manager and the id, and must
// derive from GameBase, or the table does not compile. The object is later deleted through a
// GameBase pointer, so GameBase needs a virtual destructor.
template <class Game> std::unique_ptr<GameBase> Make(GraphicsManager* graphics, int32_t id) {
    return std::make_unique<Game>(graphics, id);
}

// These constants are plain function pointers that keep each table row short; no game is built
// until one is called. This one serves ids 2, 31, 58 and 59, and the class tells them apart only
// by the id it is given.
constexpr auto Klondike = &Make<KlondikeGame>;
// Serves ids 43 and 44, of which only 43 has launch settings.
constexpr auto Pyramid = &Make<PyramidGame>;
constexpr auto MonteCarlo = &Make<MonteCarloGame>;
constexpr auto IdiotsDelight = &Make<IdiotsDelightGame>;
constexpr auto Golf = &Make<GolfGame>;
constexpr auto Decade = &Make<DecadeGame>;
constexpr auto Betrothal = &Make<BetrothalGame>;
constexpr auto Accordion = &Make<AccordionGame>;
constexpr auto Agnes = &Make<AgnesGame>;
constexpr auto TakeFourteen = &Make<TakeFourteenGame>;
constexpr auto SimpleAddition = &Make<SimpleAdditionGame>;
constexpr auto Nestor = &Make<NestorGame>;
constexpr auto BlockSolitaire = &Make<BlockSolitaireGame>;
constexpr auto Baroness = &Make<BaronessGame>;
// A class of its own for id 29, though its row uses the settings function of KlondikeGame, as row
// 31 does. A change to that function therefore reaches both games.
constexpr auto JokerKlondike = &Make<JokerKlondikeGame>;
constexpr auto Quadrille = &Make<QuadrilleGame>;
// The most shared builder, with ten ids: 18, 21, 27, 32 to 35, 38, 39 and 46. Only 21 has launch
// settings, so a change to the class must be checked against all ten.
constexpr auto FortyThieves = &Make<FortyThievesGame>;
constexpr auto CribbageSolitaireI = &Make<CribbageSolitaireIGame>;
constexpr auto CribbageSolitaireII = &Make<CribbageSolitaireIIGame>;
// A settings function, not a builder: it belongs in the third column of a row, while the Make
// pointers belong in the second.
constexpr auto CribbageIISettings = &CribbageSolitaireIIGame::RunLaunchSettings;
constexpr auto PokerSolitaire = &Make<PokerSolitaireGame>;
constexpr auto PokerSettings = &PokerSolitaireGame::RunLaunchSettings;
// Serves ids 6, 14 and 56, none of them with launch settings.
constexpr auto BeleagueredCastle = &Make<BeleagueredCastleGame>;
constexpr auto Fortress = &Make<FortressGame>;
constexpr auto KingAlbert = &Make<KingAlbertGame>;
constexpr auto Scorpion = &Make<ScorpionGame>;
constexpr auto PrinceAlbert = &Make<PrinceAlbertGame>;
// Serves ids 11, 12, 49 and 55. Only row 11 names the settings function, so sharing a builder does
// not bring the settings along.
constexpr auto Canfield = &Make<CanfieldGame>;
constexpr auto Gate = &Make<GateGame>;
// Builds id 28 from its own class, but the row borrows the settings function of CanfieldGame,
// which row 11 uses too.
constexpr auto JokerCanfield = &Make<JokerCanfieldGame>;
constexpr auto BusyAces = &Make<BusyAcesGame>;
constexpr auto FortunesFavor = &Make<FortunesFavorGame>;
// Shared by all four rows that BusyAces builds: 9, 23, 47 and 51.
constexpr auto BusyAcesSettings = &BusyAcesGame::RunLaunchSettings;
// Serves ids 53, 54 and 60; only 53 has launch settings.
constexpr auto Spider = &Make<SpiderGame>;
constexpr auto Calculation = &Make<CalculationGame>;
constexpr auto SirTommy = &Make<SirTommyGame>;
constexpr auto AuldLangSyne = &Make<AuldLangSyneGame>;

// One row per built game, in game-id order (the titles are in framework/GameTitles.cpp).
const GameEntry kEntries[] = {
    {1, Accordion, nullptr},                                  // Accordion
    {2, Klondike, nullptr},                                   // Aces Up
    {3, Agnes, &AgnesGame::RunAgnesSettingsAtLaunch},         // Agnes
    {4, AuldLangSyne, &AuldLangSyneGame::RunLaunchSettings},  // Auld Lang Syne
    {5, Baroness, nullptr},                                   // Baroness
    {6, BeleagueredCastle, nullptr},                          // Beleaguered Castle
    {7, Betrothal, nullptr},                                  // Betrothal
    {8, BlockSolitaire, nullptr},                             // Block Solitaire
    {9, BusyAces, BusyAcesSettings},                          // Busy Aces
    {10, Calculation, &CalculationGame::RunLaunchSettings},   // Calculation
    {11, Canfield, &CanfieldGame::RunLaunchSettings},         // Canfield
    {12, Canfield, nullptr},                                  // Chameleon
    {13, Fortress, nullptr},                                  // Chessboard
    {14, BeleagueredCastle, nullptr},                         // Citadel
    {15, CribbageSolitaireI, nullptr},                        // Cribbage Solitaire I
    {16, CribbageSolitaireII, CribbageIISettings},            // Cribbage Solitaire II
    {17, Decade, nullptr},                                    // Decade
    {18, FortyThieves, nullptr},                              // Emperor
    {19, Fortress, nullptr},                                  // Fortress
    {20, FortunesFavor, nullptr},                             // Fortune's Favor
    {21, FortyThieves, &FortyThievesGame::RunLaunchSettings}, // Forty Thieves
    {22, Calculation, nullptr},                               // Four Kings
    {23, BusyAces, BusyAcesSettings},                         // Four Seasons
    {24, Gate, &GateGame::RunLaunchSettings},                 // Gate
    {25, Golf, &GolfGame::RunLaunchSettings},                 // Golf
    {26, IdiotsDelight, nullptr},                             // Idiot's Delight
    {27, FortyThieves, nullptr},                              // Indian
    {28, JokerCanfield, &CanfieldGame::RunLaunchSettings},    // Joker Canfield
    {29, JokerKlondike, &KlondikeGame::RunSettingsAtLaunch},  // Joker Klondike
    {30, KingAlbert, nullptr},                                // King Albert
    {31, Klondike, &KlondikeGame::RunSettingsAtLaunch},       // Klondike
    {32, FortyThieves, nullptr},                              // Limited
    {33, FortyThieves, nullptr},                              // Lucas
    {34, FortyThieves, nullptr},                              // Maria
    {35, FortyThieves, nullptr},                              // Midshipman
    {36, MonteCarlo, &MonteCarloGame::RunLaunchSettings},     // Monte Carlo
    {37, Nestor, nullptr},                                    // Nestor
    {38, FortyThieves, nullptr},                              // Number Ten
    {39, FortyThieves, nullptr},                              // Octave
    {40, PokerSolitaire, PokerSettings},                      // Poker Solitaire
    {41, PrinceAlbert, nullptr},                              // Prince Albert
    {42, SirTommy, nullptr},                                  // Puss In Corner
    {43, Pyramid, &PyramidGame::RunLaunchSettings},           // Pyramid I
    {44, Pyramid, nullptr},                                   // Pyramid II
    {45, Quadrille, &QuadrilleGame::RunSettingsAtLaunch},     // Quadrille
    {46, FortyThieves, nullptr},                              // Rank and File
    {47, BusyAces, BusyAcesSettings},                         // Rouge Et Noir
    {48, Scorpion, nullptr},                                  // Scorpion
    {49, Canfield, nullptr},                                  // Selective Canfield
    {50, SimpleAddition, nullptr},                            // Simple Addition
    {51, BusyAces, BusyAcesSettings},                         // Simplicity
    {52, SirTommy, nullptr},                                  // Sir Tommy
    {55, Canfield, nullptr},                                  // Storehouse
    {53, Spider, &SpiderGame::RunLaunchSettings},             // Spider
    {54, Spider, nullptr},                                    // Spiderette
    {56, BeleagueredCastle, nullptr},                         // Streets and Alleys
    {57, TakeFourteen, nullptr},                              // Take Fourteen
    {58, Klondike, nullptr},                                  // Thumb and Pouch
    {59, Klondike, nullptr},                                  // Whitehead
    {60, Spider, nullptr},                                    // Will o' the Wisp
};

} // namespace

// The answer points into the constant table, so it stays valid for the whole run and must not be
// deleted. It is null for an id without a row, such as 0 or 61.
const GameEntry* GameFactory::Find(int32_t gameId) {
    // A plain scan, so the rows need not be sorted: 55 stands before 53 and is still found. If an
    // id appeared twice, the first row would win.
    for (const GameEntry& entry : kEntries) {
        if (entry.id == gameId) {
            return &entry;
        }
    }
    return nullptr;
}

// The caller owns the new game. An unknown id gives an empty pointer, so test the result before
// using it.
std::unique_ptr<GameBase> GameFactory::Create(GraphicsManager* graphics, int32_t gameId) {
    const GameEntry* entry = Find(gameId);
    // The id goes along with graphics because the builder alone does not say which game is meant:
    // 11 and 12 both reach CanfieldGame. graphics is passed on unchecked.
    return entry != nullptr ? entry->create(graphics, gameId) : nullptr;
}
