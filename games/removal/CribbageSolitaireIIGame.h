#pragma once
// Cribbage Solitaire II: a 4 x 4 grid filled one turned card at a time, every card after the
// first next to one already placed; the four rows and four columns are scored as cribbage
// hands with a starter turned when the grid is full.

#include "games/removal/GridScoringGame.h"

class CribbageSolitaireIIGame : public GridScoringGame {
public:
    static constexpr int32_t kGameId = 16;
    static constexpr const char* kOptionsKey = "Cribbage Solitaire";

    CribbageSolitaireIIGame(GraphicsManager* graphicsManager, int32_t id);

    // The launch form of the settings dialog, unless the player chose not to see it again.
    static bool RunLaunchSettings(GameBase& game);

protected:
    int32_t ScoreLine(const Card* cards) const override;
    void WriteMiddleFields(SnapshotWriter& out) const override;
    bool ReadMiddleFields(SnapshotReader& in, Table& loaded) const override;
    int32_t RunSettingsDialog() override;
    void RunRulesView() override;
};
