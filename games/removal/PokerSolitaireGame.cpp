/*
 * Adapts the general grid scoring game to poker hands on a five by five grid. The base class gets
 * its layout from here and calls back for the score of a line, the extra snapshot fields and the
 * dialogs. Scores depend on the stored scoring method, which is read again for each line.
 */
#include "games/removal/PokerSolitaireGame.h"

#include "games/removal/GridRulesView.h"
#include "games/removal/ReserveSettingsDialog.h"

namespace {

const GridScoringGame::Layout kLayout = {
    .side = 5,
    .firstSquare = {330, 120},
    .pitchX = 70,
    .pitchY = 82,
    .stock = {100, 80},
    .current = {170, 80},
    .reserves = {{100, 240}, {170, 240}, {240, 240}},
    .rowScoreX = 310,
    .columnScoreY = 110,
    .placesNextToPlaced = false,
    .turnsStarter = false,
    .starter = {0, 0},
    .optionsKey = PokerSolitaireGame::kOptionsKey,
    .turnSound = "",
};

constexpr int kLineScoreFields = GridScoringGame::kMaxLines;

} // namespace

PokerSolitaireGame::PokerSolitaireGame(GraphicsManager* graphicsManager, int32_t id)
    : GridScoringGame(graphicsManager, id, kLayout) {}

std::string PokerSolitaireGame::ScoringMethod() const {
    return options.ReadText("Scoring", "American", "American");
}

int32_t PokerSolitaireGame::ScoreLine(const Card* cards) const {
    return PokerHand::Evaluate(cards, PokerHand::ScoringNamed(ScoringMethod().c_str()));
}

// ReadMiddleFields has to read the same fields in the same order and number, or the rest of the
// snapshot is misread.
void PokerSolitaireGame::WriteMiddleFields(SnapshotWriter& out) const {
    out.WriteInt32s(table.lineScores, kLineScoreFields);
    out.WriteInt32(table.lineTotal);
}

bool PokerSolitaireGame::ReadMiddleFields(SnapshotReader& in, Table& loaded) const {
    return in.ReadInt32s(loaded.lineScores, kLineScoreFields) && in.ReadInt32(loaded.lineTotal);
}

// Returns true without showing the dialog if the player chose to skip it; otherwise only a dialog
// closed with kStarted gives true.
bool PokerSolitaireGame::RunLaunchSettings(GameBase& /*game*/) {
    if (RuleOptions(kOptionsKey, true).ReadFlag("DontShowAgain", false, false)) {
        return true;
    }
    return ReserveSettingsDialog(ReserveSettingsDialog::kPoker, false).RunModal() ==
           RuleSettingsDialog::kStarted;
}

int32_t PokerSolitaireGame::RunSettingsDialog() {
    return ReserveSettingsDialog(ReserveSettingsDialog::kPoker, true).RunModal();
}

void PokerSolitaireGame::RunRulesView() {
    GridRulesView("View Poker Squares Rules", 215, 170,
                  {"Reserve Piles: " + std::to_string(ReservePiles()),
                   "Cards per Reserve Pile: " + std::to_string(CardsPerPile()),
                   "Scoring Method: " + ScoringMethod()})
        .RunModal();
}
