#pragma once
// Poker Solitaire: a 5 x 5 grid filled one turned card at a time on any empty square; the five
// rows and five columns are scored as poker hands by the American or the English table.

#include <string>

#include "games/removal/GridScoringGame.h"
#include "games/removal/PokerHand.h"

class PokerSolitaireGame : public GridScoringGame {
public:
    static constexpr int32_t kGameId = 40;
    static constexpr const char* kOptionsKey = "Poker Solitaire";

    PokerSolitaireGame(GraphicsManager* graphicsManager, int32_t id);

    // The stored "Scoring" text, "American" when it is missing.
    std::string ScoringMethod() const;

    // The launch form of the settings dialog, unless the player chose not to see it again.
    static bool RunLaunchSettings(GameBase& game);

protected:
    int32_t ScoreLine(const Card* cards) const override;
    void WriteMiddleFields(SnapshotWriter& out) const override;
    bool ReadMiddleFields(SnapshotReader& in, Table& loaded) const override;
    int32_t RunSettingsDialog() override;
    void RunRulesView() override;
};
