/*
 * Fits the general grid game to cribbage by handing it a layout and a score for one line of four
 * cards. The starter in the shared table enters each line's score, so it is also written to and
 * read from the snapshot. Settings and rules open as modal dialogs.
 */
#include "games/removal/CribbageSolitaireIIGame.h"

#include <string>

#include "games/removal/CribbageHand.h"
#include "games/removal/GridRulesView.h"
#include "games/removal/ReserveSettingsDialog.h"

namespace {

const GridScoringGame::Layout kLayout = {
    .side = 4,
    .firstSquare = {400, 110},
    .pitchX = 70,
    .pitchY = 100,
    .stock = {130, 110},
    .current = {200, 110},
    .reserves = {{130, 310}, {200, 310}, {270, 310}},
    .rowScoreX = 380,
    .columnScoreY = 100,
    .placesNextToPlaced = true,
    .turnsStarter = true,
    .starter = {130, 210},
    .optionsKey = CribbageSolitaireIIGame::kOptionsKey,
    .turnSound = "flip.wav",
};

} // namespace

CribbageSolitaireIIGame::CribbageSolitaireIIGame(GraphicsManager* graphicsManager, int32_t id)
    : GridScoringGame(graphicsManager, id, kLayout) {}

int32_t CribbageSolitaireIIGame::ScoreLine(const Card* cards) const {
    // The starter counts as a fifth card in each line: four cards of one suit score 4 for the
    // flush, or 5 if the starter shares it.
    return CribbageHand::Score(table.starter, cards[0], cards[1], cards[2], cards[3]);
}

void CribbageSolitaireIIGame::WriteMiddleFields(SnapshotWriter& out) const {
    out.WriteCard(table.starter);
}

bool CribbageSolitaireIIGame::ReadMiddleFields(SnapshotReader& in, Table& loaded) const {
    return in.ReadCard(loaded.starter);
}

bool CribbageSolitaireIIGame::RunLaunchSettings(GameBase& /*game*/) {
    // A set flag skips the dialog and counts as consent to start; otherwise just kStarted does.
    if (RuleOptions(kOptionsKey, true).ReadFlag("DontShowAgain", false, false)) {
        return true;
    }
    return ReserveSettingsDialog(ReserveSettingsDialog::kCribbage, false).RunModal() ==
           RuleSettingsDialog::kStarted;
}

int32_t CribbageSolitaireIIGame::RunSettingsDialog() {
    return ReserveSettingsDialog(ReserveSettingsDialog::kCribbage, true).RunModal();
}

void CribbageSolitaireIIGame::RunRulesView() {
    GridRulesView("View Cribbage Squares Rules", 225, 150,
                  {"Reserve Piles: " + std::to_string(ReservePiles()),
                   "Cards per Reserve Pile: " + std::to_string(CardsPerPile())})
        .RunModal();
}
