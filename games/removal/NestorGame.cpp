#include "games/removal/NestorGame.h"

#include "toolkit/GraphicsManager.h"

NestorGame::NestorGame(GraphicsManager* graphicsManager, int32_t id)
    : ExposedCardsGame(graphicsManager, id,
                       {.columns = kTableColumns + 1,
                        .places = kPlaces,
                        .keepsUnmatched = true,
                        .removalSound = "pair.wav",
                        .refusedSound = "nomatch1.wav",
                        .lingerMilliseconds = 200,
                        .undoSound = UndoSound::WithSnapshot,
                        .undoPoints = 5,
                        .addsStandardCards = false}) {
    fanDx = 70;
    fanDy = 25;
}

Point NestorGame::PlacePosition(int column, int place) const {
    if (column == kPile) {
        return {160, 60};
    }
    return {125 + 70 * column, 180 + 25 * place};
}

bool NestorGame::RepeatsValue(const Card* column, int count, Card card) {
    for (int i = 0; i < count; ++i) {
        if (column[i].Value() == card.Value()) {
            return true;
        }
    }
    return false;
}

// ---- The deal ----------------------------------------------------------------------------------

// A place is stuck once every card left in the pack has been tried there and put back.
bool NestorGame::DealWorks(Deck pack) {
    Card columns[kTableColumns][kPlaces];
    for (int place = 0; place < kPlaces; ++place) {
        for (int c = 0; c < kTableColumns; ++c) {
            int tries = 0;
            Card card = pack.NextCard();
            while (RepeatsValue(columns[c], place, card)) {
                if (++tries > pack.Remaining()) {
                    return false;
                }
                pack.PutBack(card);
                card = pack.NextCard();
            }
            columns[c][place] = card;
        }
    }
    return true;
}

// The rule cannot always be met by putting cards back: when every card left repeats a value of
// the column being filled the deal would never end, so such a pack is shuffled afresh before any
// card is dealt.
void NestorGame::Deal() {
    int attempts = 1;
    while (!DealWorks(deck) && attempts < kMaxDealAttempts) {
        deck.Shuffle();
        ++attempts;
    }
    DealTable(attempts < kMaxDealAttempts || DealWorks(deck));
}

void NestorGame::DealTable(bool checkRepeats) {
    for (int place = 0; place < kPlaces; ++place) {
        for (int c = 0; c < kTableColumns; ++c) {
            DealTo(c);
            while (checkRepeats &&
                   RepeatsValue(fields.columns[c], place, fields.columns[c][place])) {
                const Card card = fields.columns[c][place];
                const Point from = PlacePosition(c, place);
                fields.columns[c][place] = Card();
                deck.PutBack(card);
                DrawColumn(c, true);
                SlideCard(from.x, from.y, stockPos.x, stockPos.y, card, WorkingBuffer(), false,
                          true, -1);
                PlayEffect("flip.wav");
                DrawStockPile(true, stockPos);
                PresentDirty();
                DealTo(c);
            }
        }
    }
}

// ---- Play --------------------------------------------------------------------------------------

// Turning a card needs one in the stock: a press on the spent stock changes nothing.
bool NestorGame::ClickStock(int x, int y) {
    if (!StockTopHolds(stockPos, x, y)) {
        return false;
    }
    if (deck.Remaining() > 0) {
        SaveUndo();
        DealTo(kPile);
    }
    DrawStockPile(true, stockPos);
    DrawColumn(kPile, true);
    PresentDirty();
    return true;
}

bool NestorGame::CompletesSet(int column) const {
    return fields.selected.Count() == 1 && SelectedCard(0).Value() == Exposed(column).Value();
}

int NestorGame::PointsForSet(int /*cards*/) const {
    return 5;
}

bool NestorGame::AnyMoveLeft() const {
    return deck.Remaining() > 0 ||
           AnyExposedPair([](Card a, Card b) { return a.Value() == b.Value(); });
}

// The pile may keep cards, but every card must have been turned.
bool NestorGame::IsCleared() const {
    for (int c = 0; c < kTableColumns; ++c) {
        if (ColumnCount(c) > 0) {
            return false;
        }
    }
    return deck.Remaining() == 0;
}
