#pragma once
// Every card a game of the stock family holds, gathered pile by pile with the cards implied under
// each foundation top, for the tests that check that no move loses a card or makes one twice.

#include "games/stock/AgnesGame.h"
#include "games/stock/GateGame.h"
#include "tests/support/CardTally.h"

inline CardTally::Counts CardsInPlay(const GateGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    tally.Add(p.waste, p.wasteCount);
    tally.Add(p.leftPost, p.leftPostCount);
    tally.Add(p.rightPost, p.rightPostCount);
    for (int i = 0; i < GateGame::kPiles; ++i) {
        tally.Add(p.tableau[i], p.tableauCount[i]);
    }
    for (const Card& top : p.foundations) {
        tally.AddFoundation(top, p.startRank);
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

inline CardTally::Counts CardsInPlay(const AgnesGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    for (int c = 0; c < AgnesGame::kColumns; ++c) {
        tally.Add(p.columns[c], p.columnCount[c]);
    }
    for (int pile = 0; pile < AgnesGame::kReserves; ++pile) {
        for (int i = 0; i < game.ReserveCount(pile); ++i) {
            tally.Add(game.ReserveCard(pile, i));
        }
    }
    for (const Card& top : p.foundations) {
        tally.AddFoundation(top, game.StartRank());
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}
