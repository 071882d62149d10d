/*
 * Turns a game's options into four lines of text in a rules window, asking the game for each value
 * on every draw. The view holds only a reference, so the game must outlive it.
 */
#include "games/stock/StockRulesView.h"

#include "games/stock/BusyAcesGame.h"

StockRulesView::StockRulesView(const BusyAcesGame& game)
    : RulesView(("View " + game.GetName() + " Rules").c_str(), 205, 190), game_(game) {}

void StockRulesView::DrawRules() {
    DrawRuleLine(0, game_.GetFilledIn() ? "Foundation already filled in: Yes"
                                        : "Foundation already filled in: No");
    DrawRuleLine(1, "Cards Dealt: " + std::to_string(game_.GetCardsDealt()));
    const int recycles = game_.GetRecycles();
    // The unlimited count is a marker value, so it is shown as a word.
    DrawRuleLine(2, "Number of recycles: " + (recycles == BusyAcesGame::kUnlimitedRecycles
                                                  ? std::string("Infinite")
                                                  : std::to_string(recycles)));
    const std::string rank = RankName(game_.GetStartCard());
    DrawRuleLine(3, rank.empty() ? "Starting Card: Next Card form Deck" : "Starting Card: " + rank);
}
