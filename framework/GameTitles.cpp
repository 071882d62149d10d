/*
 * Turns a one-based game id into its title through a table fixed at compile time, with an empty
 * view for an id out of range.
 */
#include "framework/GameTitles.h"

#include <array>

namespace {

// The slot is the id less one, so inserting or moving a title changes the ids of others. Scores
// are stored under the title, so a renamed game no longer finds its old ones.
constexpr std::array<std::string_view, GameCount> kTitles{
    "Accordion",
    "Aces Up",
    "Agnes",
    "Auld Lang Syne",
    "Baroness",
    "Beleaguered Castle",
    "Betrothal",
    "Block Solitaire",
    "Busy Aces",
    "Calculation",
    "Canfield",
    "Chameleon",
    "Chessboard",
    "Citadel",
    "Cribbage Solitaire I",
    "Cribbage Solitaire II",
    "Decade",
    "Emperor",
    "Fortress",
    "Fortune's Favor",
    "Forty Thieves",
    "Four Kings",
    "Four Seasons",
    "Gate",
    "Golf",
    "Idiot's Delight",
    "Indian",
    "Joker Canfield",
    "Joker Klondike",
    "King Albert",
    "Klondike",
    "Limited",
    "Lucas",
    "Maria",
    "Midshipman",
    "Monte Carlo",
    "Nestor",
    "Number Ten",
    "Octave",
    "Poker Solitaire",
    "Prince Albert",
    "Puss In Corner",
    "Pyramid I",
    "Pyramid II",
    "Quadrille",
    "Rank and File",
    "Rouge Et Noir",
    "Scorpion",
    "Selective Canfield",
    "Simple Addition",
    "Simplicity",
    "Sir Tommy",
    "Spider",
    "Spiderette",
    "Storehouse",
    "Streets and Alleys",
    "Take Fourteen",
    "Thumb and Pouch",
    "Whitehead",
    "Will o' the Wisp",
};

} // namespace

std::string_view GameTitle(int32_t id) {
    if (id < 1 || id > GameCount) {
        return {};
    }
    // Id 1 reads slot 0, "Accordion", and id 60 reads slot 59, "Will o' the Wisp".
    return kTitles[static_cast<size_t>(id - 1)];
}
