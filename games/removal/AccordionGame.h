#pragma once
// Accordion: the whole pack face up as one line, shown in rows of eleven. A card is dragged onto
// the card next to it on the left or the third one to the left (counting only places that still
// hold cards) when the two share a rank or a suit; the covered card leaves the game.

#include "framework/GameBase.h"
#include "toolkit/CardGeometry.h"

class AccordionGame : public GameBase {
public:
    static constexpr int32_t kId = 1;
    static constexpr int kPlaces = 55; // the line's 52 and three that stay empty
    static constexpr int kLine = 52;

    struct Fields {
        Card line[kPlaces];
    };

    AccordionGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CanDrop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void Undo() override;
    bool IsWon() override;
    bool HandleInput() override { return HandleInputNoRules(); }

    const Fields& GetFields() const { return fields; }
    static Point PlacePosition(int place);
    static int PlaceAt(Point position);
    static bool IsMatch(Card a, Card b);
    // The place `steps` cards to the left of `place`, counting only places that hold a card; -1
    // when the line has no such card.
    int CardToTheLeft(int place, int steps) const;
    int CardsLeft() const;

protected:
    bool AnyMatch() const;
    void RegisterDragSources();
    void AddPlaceTarget(int place);
    void DrawPlace(int place);

    Fields fields;
    Card heldCard;
    int heldPlace = -1;
};
