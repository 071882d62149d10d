#pragma once
// Where a game's top cards lie, from the counts its piles hold: the top card of a column (or a
// tableau pile), and the place the next card put on it would take.

#include "toolkit/CardGeometry.h"

template <class Game> Point ColumnTopPlace(const Game& game, int c) {
    return game.CardPlace(c, game.GetPiles().columnCount[c] - 1);
}
template <class Game> Point ColumnNextPlace(const Game& game, int c) {
    return game.CardPlace(c, game.GetPiles().columnCount[c]);
}

template <class Game> Point PileTopPlace(const Game& game, int p) {
    return game.CardPlace(p, game.GetPiles().tableauCount[p] - 1);
}
template <class Game> Point PileNextPlace(const Game& game, int p) {
    return game.CardPlace(p, game.GetPiles().tableauCount[p]);
}
