/*
 * Runs the play that concrete card games plug their rules into: dragging, slides, undo, clock,
 * score and shared drawing. A press copies a DragSource into `held`, mouse moves shift its image,
 * and a release either drops it on a target or slides it back. Snapshots are pushed before a move,
 * and an undo commits a game's own fields only after the whole payload was read. The end of a game
 * is reached through the panel: DrawScorePanel asks GetScore, which starts the end sequence while
 * finalScore is unset. Drawing goes to the working buffer and is shown through dirty rectangles.
 */
#include "framework/GameBase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>

#include "audio/MusicEngine.h"
#include "framework/CursorClip.h"
#include "framework/GameTitles.h"
#include "framework/HighScores.h"
#include "framework/SlidePath.h"
#include "platform/kit/Kit.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/CloseRequest.h"
#include "settings/Preferences.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/Toolkit.h"

namespace {

// Pixel blocks of the program are sized with a margin over the true block size.
size_t BlockBytes(int width, int height) {
    // Multiplying before dividing keeps the margin in whole numbers: a size of 1000 gives 1350.
    return GetBlockSize(width, height) * 135 / 100;
}

// The two texts the score panel drew last, shared by every game object.
struct PanelTexts {
    // False after ForgetScorePanel, which makes the next DrawScorePanel paint even if its texts
    // have not changed.
    bool drawn = false;
    std::string label;
    std::string value;
};
PanelTexts lastPanel;

// A slide shows one frame per slot of this many milliseconds, skipping frames when presenting
// is slower, so a slide takes the same time on every screen.
int slideFrameMilliseconds = 2;

constexpr int kAudibleSlideBack = 10; // a refused run moved this far sounds "invalid.wav"

} // namespace

// ---- Construction ------------------------------------------------------------------------------

GameBase::GameBase(GraphicsManager* graphicsManager, int32_t id)
    : cardArt(graphicsManager), undoStack(UndoStack::DefaultFolder()), graphics(graphicsManager),
      gameId(id) {
    // Without a graphics manager there is no art and no menu; the drawing helpers further down
    // test for null themselves.
    if (graphics != nullptr) {
        graphics->LoadCardArt();
    }
    // Only capacity is set aside: the block stays empty, which PutRect takes as nothing to put
    // back.
    saveUnder.reserve(BlockBytes(kCardWidth + 2, kCardHeight + 2));
    if (graphics != nullptr) {
        menus = std::make_unique<GameMenus>(*graphics);
        BuildGameMenu();
    }
}

// A game can be destroyed in the middle of a drag. The pointer's confinement and the held image's
// buffer would outlive the object, so both are given up here.
GameBase::~GameBase() {
    CursorClip::Release();
    menus.reset();
    saveUnder.clear();
    FreeHeldImage();
    undoStack.RemoveAll();
}

void GameBase::ResetDealState() {
    const bool wasPaused = paused;
    endedByUser = false;
    // The panel shows "Starting" until StartClock sets this again.
    clockStarted = false;
    points = 0;
    // With no final score, SetOver may change `over` again and GetScore can run the end sequence
    // for the new deal.
    finalScore = kNoFinalScore;
    paused = false;
    over = false;
    // Left set, this would make the new deal's first TakePickUpSnapshot return without saving.
    pickUpSnapshotPending = false;
    // A deal started while the game stood paused runs: its Game menu must offer "&Pause" again.
    if (wasPaused) {
        BuildGameMenu();
    }
}

void GameBase::ShowNewTable() {
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    Redraw(true);
    PlayGameMusic();
}

// ---- Hit lists ---------------------------------------------------------------------------------

void GameBase::ClearHitLists() {
    ClearDragSources();
    ClearDropTargets();
}

// Returns null and adds nothing for a null pointer, an empty run or one longer than the record's
// array. The list owns the record; its address stays good while the list grows, until the record
// is removed or the list is cleared.
DragSource* GameBase::AddDragSource(int x, int y, const Card* runCards, int count) {
    if (count < 1 || count > DragSource::kMaxRun || runCards == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<DragSource>();
    record->x = x;
    record->y = y;
    record->count = count;
    std::copy_n(runCards, count, record->cards);
    dragSources.push_back(std::move(record));
    return dragSources.back().get();
}

DropTarget* GameBase::AddDropTarget(int x, int y, int left, int top, int right, int bottom,
                                    int kind) {
    dropTargets.push_back(
        std::make_unique<DropTarget>(DropTarget{x, y, left, top, right, bottom, kind}));
    return dropTargets.back().get();
}

void GameBase::ClearDragSources() {
    dragSources.clear();
}

void GameBase::ClearDropTargets() {
    dropTargets.clear();
}

void GameBase::RemoveDragSource(const DragSource* record) {
    std::erase_if(dragSources, [record](const auto& entry) { return entry.get() == record; });
}

void GameBase::RemoveDropTarget(const DropTarget* record) {
    if (record == nullptr) {
        return;
    }
    const auto found =
        std::find_if(dropTargets.begin(), dropTargets.end(), [record](const auto& entry) {
            // Matched by place and not by address, so that a copy, such as the `landing` handed to
            // Drop, finds its record too. Of two targets at one place the first added goes.
            return entry->x == record->x && entry->y == record->y;
        });
    if (found != dropTargets.end()) {
        dropTargets.erase(found);
    }
}

DragSource* GameBase::DragSourceAt(int x, int y) {
    // Where records overlap, the one added first wins, so the order of the AddDragSource calls
    // matters.
    for (const auto& record : dragSources) {
        if (record->Holds(x, y)) {
            return record.get();
        }
    }
    return nullptr;
}

DropTarget* GameBase::DropTargetAt(int x, int y) {
    for (const auto& record : dropTargets) {
        if (record->Holds(x, y)) {
            return record.get();
        }
    }
    return nullptr;
}

DropTarget* GameBase::FindDropTarget(DragSource* heldRun, int kind) {
    for (const auto& record : dropTargets) {
        // Kind 0 accepts targets of every kind. The kind is tested first, so CanDrop is asked only
        // about targets that could be returned.
        if ((kind == 0 || record->kind == kind) && CanDrop(heldRun, record.get())) {
            return record.get();
        }
    }
    return nullptr;
}

const DragSource* GameBase::DragSourceByIndex(size_t i) const {
    return i < dragSources.size() ? dragSources[i].get() : nullptr;
}

const DropTarget* GameBase::DropTargetByIndex(size_t i) const {
    return i < dropTargets.size() ? dropTargets[i].get() : nullptr;
}

int GameBase::CountRank(const Card* runCards, int rank, int n) {
    if (runCards == nullptr) {
        return 0;
    }
    // A negative n counts nothing; unclamped, the range would end before it begins.
    return static_cast<int>(std::count_if(runCards, runCards + std::max(0, n),
                                          [rank](Card c) { return c.GetRank() == rank; }));
}

void GameBase::GetFanOffset(int& dx, int& dy) {
    dx = fanDx;
    dy = fanDy;
}

// ---- Undo files --------------------------------------------------------------------------------

void GameBase::SaveState(SnapshotWriter& out) {
    // LoadState reads these parts in the same order, so a change to one method needs the same
    // change in the other.
    deck.Save(out);
    cardList1.Save(out);
    cardList2.Save(out);
}

bool GameBase::LoadState(SnapshotReader& in) {
    // The three parts are read into copies, so a payload that fails halfway leaves the members as
    // they were.
    Deck loadedDeck = deck;
    CardList loaded1 = cardList1;
    CardList loaded2 = cardList2;
    if (!loadedDeck.Load(in) || !loaded1.Load(in) || !loaded2.Load(in)) {
        return false;
    }
    deck = loadedDeck;
    cardList1 = loaded1;
    cardList2 = loaded2;
    return true;
}

// Counts the attempt even when the push fails. The missing flag then stands in for the step that
// is not on the stack: the next OpenUndoRead or DiscardUndo uses up the flag and leaves the older
// step below it alone.
bool GameBase::CloseUndoWrite(const SnapshotWriter& snapshot) {
    ++snapshotWrites;
    const bool written = undoStack.Push(gameId, snapshot.Bytes());
    newestSnapshotMissing = !written;
    return written;
}

// A snapshot that was never written restores nothing, as an undo file that is not there would.
std::optional<SnapshotReader> GameBase::OpenUndoRead() {
    if (newestSnapshotMissing) {
        newestSnapshotMissing = false;
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> payload = undoStack.Pop(gameId);
    if (!payload) {
        return std::nullopt;
    }
    return SnapshotReader(std::move(*payload));
}

void GameBase::DiscardUndo() {
    // The newest step was never pushed, so discarding now would throw away the step before it.
    if (newestSnapshotMissing) {
        newestSnapshotMissing = false;
        return;
    }
    undoStack.Discard();
}

// Pops the newest snapshot, which is used up even if it is then refused. Only the deck and the two
// lists are put back on failure, so readOwnPart must keep what it reads in temporaries until this
// returns true.
bool GameBase::RestoreSnapshot(const std::function<bool(SnapshotReader&)>& readOwnPart) {
    std::optional<SnapshotReader> snapshot = OpenUndoRead();
    if (!snapshot) {
        return false;
    }
    const Deck keptDeck = deck;
    const CardList kept1 = cardList1;
    const CardList kept2 = cardList2;
    // LoadState has already changed the deck and lists when the game's own part is read, hence the
    // kept copies. AtEnd refuses a payload with data left over.
    if (LoadState(*snapshot) && readOwnPart(*snapshot) && snapshot->AtEnd()) {
        return true;
    }
    deck = keptDeck;
    cardList1 = kept1;
    cardList2 = kept2;
    return false;
}

// Lays a snapshot out as deck and lists, the game's fields, points, optional further fields, then
// the seconds played. UndoSnapshot reads this same order, so a game must pass matching callbacks
// to both.
bool GameBase::TakeSnapshot(const std::function<void(SnapshotWriter&)>& writeFields,
                            const std::function<void(SnapshotWriter&)>& writeFieldsAfterPoints) {
    SnapshotWriter out = OpenUndoWrite();
    SaveState(out);
    writeFields(out);
    out.WriteInt32(points);
    if (writeFieldsAfterPoints) {
        writeFieldsAfterPoints(out);
    }
    out.WriteInt32(ElapsedSeconds());
    return CloseUndoWrite(out);
}

bool GameBase::UndoSnapshot(const std::function<bool(SnapshotReader&)>& readFields,
                            const std::function<void()>& commitFields) {
    return UndoSnapshot(readFields, {}, commitFields);
}

bool GameBase::UndoSnapshot(const std::function<bool(SnapshotReader&)>& readFields,
                            const std::function<bool(SnapshotReader&)>& readFieldsAfterPoints,
                            const std::function<void()>& commitFields) {
    if (paused || over) {
        return false;
    }
    int32_t savedPoints = 0;
    int32_t savedSeconds = 0;
    const bool restored = RestoreSnapshot([&](SnapshotReader& in) {
        return readFields(in) &&
               in.ReadInRange(savedPoints, -kMaxSnapshotPoints, kMaxSnapshotPoints) &&
               (!readFieldsAfterPoints || readFieldsAfterPoints(in)) &&
               in.ReadInRange(savedSeconds, 0, kMaxSnapshotSeconds);
    });
    if (!restored) {
        return false;
    }
    // The fields are committed before the calls below, since CheckGameOver and Redraw work on the
    // position just taken back.
    commitFields();
    // If this stayed set, a later DropPickUpSnapshot would discard an older move's step.
    pickUpSnapshotPending = false;
    // The change is added to the points as saved: 40 saved points with a change of -5 become 35.
    points = savedPoints + undoPointChange;
    StartClock(savedSeconds);
    CheckGameOver();
    Redraw(true);
    if (undoEffect != nullptr) {
        PlayEffect(undoEffect);
    }
    return true;
}

void GameBase::TakePickUpSnapshot() {
    // One snapshot covers the whole move, however often it is asked for while the run is in hand.
    if (pickUpSnapshotPending) {
        return;
    }
    // A game that takes no snapshot now (paused, over) leaves nothing to drop later.
    const int32_t before = snapshotWrites;
    SaveUndo();
    pickUpSnapshotPending = snapshotWrites != before;
}

void GameBase::DropPickUpSnapshot() {
    // A refused drag that took no snapshot must not discard one, or the move before it could no
    // longer be undone.
    if (!pickUpSnapshotPending) {
        return;
    }
    pickUpSnapshotPending = false;
    DiscardUndo();
}

// Once a final score is stored, `over` stays true whatever the argument says, so a finished and
// scored game cannot be reopened by a later end test. ResetDealState clears both for the next
// deal.
bool GameBase::SetOver(bool isOver) {
    const bool scored = over && finalScore != kNoFinalScore;
    if (!scored) {
        over = isOver;
    }
    return over;
}

bool GameBase::CheckWonOrEnded() {
    return SetOver(endedByUser || IsWon());
}

bool GameBase::SettleOver(bool noMoveLeft, bool positionWon) {
    // AutoGameOverOn matters only for a lack of moves; a win or the user's own ending counts
    // without it.
    return SetOver(endedByUser || positionWon || (noMoveLeft && AutoGameOverOn != 0));
}

bool GameBase::PutBackUnplacedHand(bool handHeld) {
    if (!handHeld) {
        return false;
    }
    CancelMove();
    Redraw(true);
    return true;
}

bool GameBase::SettleStuckOver(bool noMoveLeft) {
    bool isOver = endedByUser || noMoveLeft;
    // With AutoGameOverOn off, a position without moves ends the game only if it is won. A won
    // position that still has moves does not end here, unlike in SettleOver with positionWon.
    if (isOver && AutoGameOverOn == 0 && !endedByUser && !IsWon()) {
        isOver = false;
    }
    return SetOver(isOver);
}

// A close request ends every pause of an animation: the animation then runs to its end at once,
// and the program closes right after it.
void GameBase::Linger(int milliseconds) {
    if (slideFrameMilliseconds > 0 && milliseconds > 0 && !CloseRequest::Poll()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// Saves the undo step before turn or recycle changes anything. A press on an empty stock that
// cannot be recycled saves none, so no undo step stands for a press that did nothing.
void GameBase::PressStock(const std::function<void()>& turn,
                          const std::function<bool()>& recycleLeft,
                          const std::function<void()>& recycle) {
    if (deck.Remaining() > 0) {
        SaveUndo();
        turn();
    } else if (recycleLeft()) {
        SaveUndo();
        recycle();
    }
    CheckGameOver();
}

bool GameBase::StockTopHolds(Point stock, int x, int y) const {
    return CardHolds(GraphicsManager::GetStockTopPosition(stock.x, stock.y, deck.Remaining()), x,
                     y);
}

// Won exactly when the final score enters the table, by the table's own test: a score that
// merely equals the lowest entry, or 0 beside a table of fewer than ten, does not enter it.
bool GameBase::IsWonByHighScore() {
    return over && finalScore != kNoFinalScore && ScoreEntersTable(GetName(), finalScore);
}

std::string GameBase::GetName() const {
    return std::string(GameTitle(gameId));
}

// ---- Drag and drop -----------------------------------------------------------------------------

GameBase::Rect GameBase::RunRect(int x, int y, int count) {
    int dx = 0;
    int dy = 0;
    GetFanOffset(dx, dy);
    const int extra = std::max(0, count - 1);
    return {x, y, x + extra * dx + kCardWidth, y + extra * dy + kCardHeight};
}

void GameBase::SaveRect(std::vector<uint8_t>& block, const Rect& rect) {
    // Both edges belong to the block, hence the + 1: columns 10 to 81 are 72 pixels.
    block.resize(BlockBytes(rect.right - rect.left + 1, rect.bottom - rect.top + 1));
    SetActiveBuffer(WorkingBuffer());
    GetBlock(block, rect.left, rect.right, rect.top, rect.bottom);
}

// Expects the same rectangle that SaveRect was given for this block. An empty block means nothing
// was saved, and the call does nothing.
void GameBase::PutRect(const std::vector<uint8_t>& block, const Rect& rect) {
    if (block.empty()) {
        return;
    }
    SetActiveBuffer(WorkingBuffer());
    PutBlock(block, rect.left, rect.right, rect.top, rect.bottom);
    MarkDirty(rect);
}

void GameBase::DrawHeldRun(const Rect& at) {
    if (heldImage >= 0) {
        // The place is given by the left and bottom edges, as it also is for FloatOnScreen and
        // MoveFloating.
        CopyBufferRectTransparent(0, at.right - at.left, 0, at.bottom - at.top, at.left, at.bottom,
                                  heldImage, WorkingBuffer());
        return;
    }
    int dx = 0;
    int dy = 0;
    GetFanOffset(dx, dy);
    if (graphics != nullptr) {
        graphics->DrawCardRow(at.left, at.top, held.cards, WorkingBuffer(), held.count, dx, dy);
    }
}

void GameBase::BuildHeldImage() {
    FreeHeldImage();
    if (graphics == nullptr) {
        return;
    }
    heldImage =
        AllocateBuffer(dragRect.right - dragRect.left + 1, dragRect.bottom - dragRect.top + 1);
    if (heldImage < 0) {
        return; // no room: the cards are drawn at every move instead
    }
    // The buffer active before is put back at the end, so that later drawing does not land in the
    // held image.
    const int previous = GetActiveBuffer();
    SetActiveBuffer(heldImage);
    FillActiveBuffer(MapRgb(255, 0, 255));
    int dx = 0;
    int dy = 0;
    GetFanOffset(dx, dy);
    graphics->DrawCardRow(0, 0, held.cards, heldImage, held.count, dx, dy);
    SetActiveBuffer(previous);
}

void GameBase::FreeHeldImage() {
    // The floating picture is made from this buffer, so it has to end before the buffer is freed.
    StopFloatingHeldRun();
    if (heldImage >= 0) {
        FreeBuffer(heldImage);
        heldImage = -1;
    }
}

// Shows the run in one of two ways. Floating needs no saved background; otherwise the run is drawn
// into the working buffer and what it covers is kept in saveUnder. heldFloats tells the other drag
// methods which way is in use.
void GameBase::ShowHeldRun() {
    BuildHeldImage();
    if (heldImage >= 0) {
        SetActiveBuffer(heldImage);
        heldFloats =
            FloatOnScreen(0, dragRect.right - dragRect.left, 0, dragRect.bottom - dragRect.top,
                          dragRect.left, dragRect.bottom) != 0;
        SetActiveBuffer(WorkingBuffer());
    }
    if (!heldFloats) {
        SaveRect(saveUnder, dragRect);
        DrawHeldRun(dragRect);
        MarkDirty(dragRect);
    }
}

void GameBase::TakeHeldRunOff() {
    if (heldFloats) {
        StopFloatingHeldRun();
    } else {
        PutRect(saveUnder, dragRect);
    }
}

void GameBase::StopFloatingHeldRun() {
    if (heldFloats) {
        EndFloating();
        heldFloats = false;
    }
}

void GameBase::OnLButtonDown(int /*flags*/, int x, int y) {
    if (paused || over) {
        return;
    }
    // A press while a run is still held means its release never arrived: put it back first so
    // that no card is lost.
    CancelDrag();
    int dx = 0;
    int dy = 0;
    GetFanOffset(dx, dy);
    dragging = false;
    DragSource* record = DragSourceAt(x, y);
    if (record == nullptr) {
        return;
    }
    // A copy is held because the record dies if the hit lists are cleared while the run is in
    // hand.
    held = *record;
    dragging = true;
    PickUp(&held);
    // PickUp may change the held run, so its count is brought back into range before anything is
    // measured by it.
    held.count = std::clamp(held.count, 1, DragSource::kMaxRun);
    // The pointer keeps this distance from the run's corner during the whole drag. It is taken
    // after PickUp, which may have moved held.x and held.y.
    grabX = x - held.x;
    grabY = y - held.y;
    dragRect = RunRect(held.x, held.y, held.count);
    ShowHeldRun();
    PresentDirty();
    const int extra = held.count - 1;
    // The run's left edge is the pointer minus grabX, so these limits keep the whole run on
    // screen. Were the screen 640 and a card 71 wide, grabX 30 and no sideways fan would give a
    // right limit of 599. The last pointer column, 598, then puts the right edge at 639.
    CursorClip::Confine(grabX, grabY, grabX - extra * dx - kCardWidth + kScreenWidth,
                        grabY - extra * dy - kCardHeight + kScreenHeight);
}

void GameBase::OnMouseMove(int /*flags*/, int x, int y) {
    if (paused || over || !dragging) {
        return;
    }
    const Rect moved = RunRect(x - grabX, y - grabY, held.count);
    // A position that does not fit is ignored, and the run stays where it last was until a later
    // move fits.
    if (moved.left < 0 || moved.top < 0 || moved.right >= kScreenWidth ||
        moved.bottom >= kScreenHeight) {
        return;
    }
    if (heldFloats) {
        dragRect = moved;
        MoveFloating(dragRect.left, dragRect.bottom);
        return;
    }
    // The old background goes back before the new one is saved. The two rectangles usually
    // overlap, and saving first would store part of the run's own image as table.
    PutRect(saveUnder, dragRect);
    dragRect = moved;
    SaveRect(saveUnder, dragRect);
    DrawHeldRun(dragRect);
    MarkDirty(dragRect);
    PresentDirty();
}

void GameBase::OnLButtonUp(int /*flags*/, int x, int y) {
    if (paused || over) {
        return;
    }
    if (!dragging) {
        return;
    }
    DropTarget* target = DropTargetAt(x, y);
    // The slide back starts where the image was last drawn rather than at the release point: the
    // cursor clip keeps the two equal, and a clip the system did not honour must not make the
    // slide start off screen.
    const int imageX = dragRect.left;
    const int imageY = dragRect.top;
    // The run must be off the table before Drop or SlideRun draws, or its image would be saved as
    // part of the background.
    TakeHeldRunOff();
    // Put down where it was picked up, the run has not moved: no move, and no undo step.
    const bool backHome = target != nullptr && target->x == held.x && target->y == held.y;
    if (target != nullptr && !backHome && CanDrop(&held, target)) {
        // Drop gets a copy, because the target's record is destroyed if Drop clears the hit lists.
        DropTarget landing = *target;
        Drop(&held, &landing);
        KeepPickUpSnapshot();
    } else {
        SlideRun(imageX, imageY, held.x, held.y, held.count, held.cards, WorkingBuffer(), true,
                 false);
        // Ten pixels in one direction are enough for the sound; a plain click or a slight shake
        // goes back silently.
        if (std::abs(imageX - held.x) >= kAudibleSlideBack ||
            std::abs(imageY - held.y) >= kAudibleSlideBack) {
            PlayEffect("invalid.wav");
        }
        CancelMove();
        DropPickUpSnapshot();
    }
    // Cleared before the end test, because a panel painted while this is set draws the held run
    // again at dragRect.
    dragging = false;
    EndDrag();
    CheckGameOver();
    AfterMove();
}

void GameBase::EndDrag() {
    CursorClip::Release();
    saveUnder.clear();
    FreeHeldImage();
}

void GameBase::CancelDrag() {
    if (!dragging) {
        CursorClip::Release();
        return;
    }
    // There is no slide back here: the run is taken off at once, and the full redraw at the end
    // shows the cards in their place.
    TakeHeldRunOff();
    CancelMove();
    DropPickUpSnapshot();
    dragging = false;
    EndDrag();
    CheckGameOver();
    Redraw(true);
}

void GameBase::OnLButtonDblClk(int /*flags*/, int x, int y) {
    // HandleDoubleClick goes first, and when it returns true the general move below is not tried.
    if (paused || over || HandleDoubleClick(x, y)) {
        return;
    }
    const DragSource* record = DragSourceAt(x, y);
    if (record == nullptr) {
        return;
    }
    DragSource local = *record;
    // Only targets of kind 1 are considered, and the first one that CanDrop accepts is taken.
    const DropTarget* target = FindDropTarget(&local, 1);
    if (target == nullptr) {
        return;
    }
    DropTarget landing = *target;
    // The snapshot of this move; the pick-up below takes none of its own.
    TakePickUpSnapshot();
    dragging = true;
    PickUp(&local);
    local.count = std::clamp(local.count, 1, DragSource::kMaxRun);
    SlideRun(local.x, local.y, landing.x, landing.y, local.count, local.cards, WorkingBuffer(),
             true, false);
    Drop(&local, &landing);
    KeepPickUpSnapshot();
    dragging = false;
    AfterMove();
    CheckGameOver();
}

// ---- Animation ---------------------------------------------------------------------------------

void GameBase::SlideCard(int fromX, int fromY, int toX, int toY, Card card, int buffer,
                         bool leaveDrawn, bool fast, int backIndex) {
    Slide(fromX, fromY, toX, toY, 1, buffer, leaveDrawn, fast, [&](int x, int y) {
        if (graphics == nullptr) {
            return;
        }
        // A negative backIndex shows the card's face; otherwise the card travels face down with
        // that back.
        if (backIndex < 0) {
            graphics->DrawCard(x, y, card, buffer, false);
        } else {
            graphics->DrawCardBack(x, y, backIndex, buffer);
        }
    });
}

void GameBase::SlideRun(int fromX, int fromY, int toX, int toY, int count, const Card* runCards,
                        int buffer, bool leaveDrawn, bool fast) {
    // At least one card is drawn even for a count of 0, so runCards must point to as many cards as
    // are shown.
    const int shown = std::clamp(count, 1, DragSource::kMaxRun);
    int dx = 0;
    int dy = 0;
    GetFanOffset(dx, dy);
    Slide(fromX, fromY, toX, toY, shown, buffer, leaveDrawn, fast, [&](int x, int y) {
        if (graphics != nullptr && runCards != nullptr) {
            graphics->DrawCardRow(x, y, std::span<const Card>(runCards, shown), buffer, shown, dx,
                                  dy);
        }
    });
}

// One scheme for every slide: the background under the image is saved and put back frame by
// frame, the image itself is drawn once and then copied, and the last frame is drawn afresh at
// the destination.
void GameBase::Slide(int fromX, int fromY, int toX, int toY, int count, int buffer, bool leaveDrawn,
                     bool fast, const std::function<void(int, int)>& drawImage) {
    const SlidePath path(fromX, fromY, toX, toY, fast);
    std::vector<uint8_t> background;
    std::vector<uint8_t> image;
    Rect previous;
    const uint32_t start = TickCount();
    for (int frame = 0; frame < path.Frames(); ++frame) {
        const bool last = frame == path.Frames() - 1;
        // The first and last frames are not skipped: the first supplies the image to copy, and the
        // last puts the run exactly at its destination. With slots of 2 ms, frame 4 is skipped
        // once 10 ms have passed, while frame 5 still has until 12.
        if (frame > 0 && !last && FrameSlotPassed(start, frame + 1)) {
            continue; // presenting is slower than the slots: skip to catch up
        }
        if (frame > 0) {
            // The previous background goes back before the next one is saved, or the saved block
            // would contain the moving image.
            PutRect(background, previous);
        }
        const SlidePoint at = path.FramePosition(frame);
        const Rect here = RunRect(at.x, at.y, count);
        SaveRect(background, here);
        // The block kept as `image` is a plain rectangle, so it also holds the start's background
        // wherever the cards leave it uncovered. Drawing the last frame afresh keeps those pixels
        // out of the final picture.
        if (last || frame == 0) {
            drawImage(at.x, at.y);
            if (!last) {
                SaveRect(image, here);
            }
        } else {
            SetActiveBuffer(buffer);
            PutBlock(image, here.left, here.right, here.top, here.bottom);
        }
        MarkDirty(here);
        PresentDirty();
        if (!last) {
            WaitForFrameSlot(start, frame + 1);
        }
        previous = here;
    }
    // The destination is given back as it was, which leaves it to the caller to draw the card
    // there.
    if (!leaveDrawn) {
        PutRect(background, previous);
        PresentDirty();
    }
    saveUnder.clear();
}

bool GameBase::FrameSlotPassed(uint32_t start, int slot) {
    return slideFrameMilliseconds > 0 &&
           TickCount() - start >= static_cast<uint32_t>(slot * slideFrameMilliseconds);
}

// Sleeps only for what is left of the slot: due at 10 ms with 7 gone, it waits 3. A close request
// ends the waiting, so the remaining frames run without a pause.
void GameBase::WaitForFrameSlot(uint32_t start, int slot) {
    if (slideFrameMilliseconds <= 0 || CloseRequest::Poll()) {
        return;
    }
    const uint32_t due = static_cast<uint32_t>(slot * slideFrameMilliseconds);
    const uint32_t elapsed = TickCount() - start;
    if (elapsed < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(due - elapsed));
    }
}

// With 0, which negative values become, slides neither wait nor skip frames, and Linger returns at
// once.
void GameBase::SetSlideFrameTime(int milliseconds) {
    slideFrameMilliseconds = std::max(0, milliseconds);
}

// ---- Score and clock ---------------------------------------------------------------------------

void GameBase::Pause() {
    paused = true;
    pauseStart = Now();
}

void GameBase::Resume() {
    // Moves the start forward by the length of the pause: started at 100, paused at 160 and
    // resumed at 200, the clock starts at 140 and still shows 60 seconds.
    clockStart += Now() - pauseStart;
    // Equal start and stop values mean that the clock has not been stopped yet; GetScore tests for
    // this.
    clockStop = clockStart;
    paused = false;
}

void GameBase::StartClock(int seconds) {
    // Starts the clock as if `seconds` had already been played, which is how an undo sets the time
    // back.
    clockStart = Now() - std::max(0, seconds);
    clockStop = clockStart;
    clockStarted = true;
}

void GameBase::StopClock() {
    clockStop = Now();
}

// On a finished game whose clock was not stopped, clockStop still equals clockStart and the result
// is 0. GetScore therefore stops the clock before the end sequence computes the score.
int GameBase::ElapsedSeconds() const {
    const int64_t end = over ? clockStop : Now();
    return static_cast<int>(std::max<int64_t>(0, end - clockStart));
}

double GameBase::WinBonusFactor() {
    return over && IsWon() ? 1.5 : 1.0;
}

int GameBase::ComputeScore() {
    const int seconds = ElapsedSeconds();
    const double factor = DifficultyFactor();
    const int timeTerm = TimePenalty(seconds);
    const double winFactor = WinBonusFactor();
    // The score is truncated before the win factor and again after it. With 50 points, a time term
    // of -9 and a factor of 1.35, 41 becomes 55.35 and then 55; a win makes that 82.5, so 82.
    // Truncating only once would give 83.
    const int adjusted = TruncateScore((points + timeTerm) * factor);
    return TruncateScore(adjusted * winFactor);
}

int GameBase::GetScore() {
    // Tested before `over`, so a game that ends while paused does not start its end sequence until
    // it is resumed.
    if (paused) {
        return 0;
    }
    if (!over) {
        return ComputeScore();
    }
    if (clockStop == clockStart) {
        StopClock();
    }
    // The end sequence may lead to a new deal, which resets finalScore, so the value returned
    // below need not be the score of the game that ended.
    if (finalScore == kNoFinalScore) {
        RunEndOfGame();
    }
    return finalScore;
}

// Factors such as 1.35 are not exact in binary: 20 x 1.35 comes out a hair below 27. Scores are
// whole points, so a product that close to a whole number is that number before it is truncated.
int GameBase::TruncateScore(double value) {
    const double nearest = std::round(value);
    if (std::abs(value - nearest) < 1e-6) {
        return static_cast<int>(nearest);
    }
    // The cast drops the fraction towards zero: 58.05 gives 58, and -2.7 gives -2.
    return static_cast<int>(value);
}

// The final score is stored before anything else, so that the refreshes that reach the panel
// while the sequence's dialogs are open cannot start it a second time.
void GameBase::RunEndOfGame() {
    finalScore = ComputeScore();
    DrawScorePanel(finalScore);
    // Asked once and kept, so the music and the closing dialog go by the same answer.
    const bool won = IsWon();
    if (won) {
        PlayEndMusic(true);
    } else {
        if (gameId != kCribbageSolitaireOneId && gameId != kPokerSolitaireId && !endedByUser) {
            ShowNoMovesLeft();
        }
        PlayEndMusic(false);
    }
    ShowWinLose(won);
    EnterHighScore();
}

void GameBase::ForgetScorePanel() {
    lastPanel = PanelTexts();
}

void GameBase::OnScoreTick() {
    // An end test that was left unfinished is taken up again on a tick. endTestTick is set only
    // around this call, which lets CheckGameOver tell a tick from a call made after a move.
    if (endTestUnfinished && !over && !paused && !dragging) {
        endTestTick = true;
        CheckGameOver();
        endTestTick = false;
    }
    // A negative score makes the panel ask GetScore, and on a finished game that starts the end
    // sequence.
    DrawScorePanel(-1);
}

void GameBase::DrawScorePanel(int score) {
    if (score < 0) {
        const bool running = !over && !paused;
        score = GetScore();
        // The end of the game may have started a new deal meanwhile ("Play Again"); a running
        // game's score is the one just computed (this runs ten times a second).
        if (!running && !over && !paused) {
            score = ComputeScore();
        }
    }
    std::string label;
    std::string value;
    if (!clockStarted) {
        label = "Game";
        value = "Starting";
    } else if (over && finalScore != kNoFinalScore) {
        // A game ended while paused has no final score until the end of the game runs after
        // the resume; until then the panel keeps showing the pause.
        label = "Final Score";
        value = std::to_string(finalScore);
    } else if (paused) {
        label = "Game";
        value = "Paused";
    } else {
        label = "Score";
        value = std::to_string(score);
    }
    // The texts are compared rather than the score, so ticks that change nothing visible cost no
    // painting.
    if (lastPanel.drawn && lastPanel.label == label && lastPanel.value == value) {
        return;
    }
    lastPanel = {true, label, value};
    PaintScorePanel(label, value);
}

void GameBase::PaintScorePanel(const std::string& label, const std::string& value) {
    if (graphics == nullptr) {
        return;
    }
    const int buffer = WorkingBuffer();
    graphics->DrawDialogFrame(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, buffer);
    SetActiveBuffer(buffer);
    // The panel keeps the main font whatever a dialog or control selected last, so its text
    // does not change its face after the first dialog of a game.
    if (MainFont != 0) {
        SelectFont(MainFont);
    }
    SetColor(graphics->dialogTextColour);
    SetTextJustify(0, -1);
    MoveCursor(kPanelCentreX, kPanelLabelBaseline);
    DrawFontText(label.c_str(), static_cast<int>(label.size()));
    MoveCursor(kPanelCentreX, kPanelValueBaseline);
    DrawFontText(value.c_str(), static_cast<int>(value.size()));
    MarkDirty({kPanelLeft, kPanelTop, kPanelLeft + kPanelWidth, kPanelTop + kPanelHeight});
    // The panel may just have been painted over a run held above it. A floating run is not part of
    // the working buffer and needs no redrawing.
    if (dragging && !heldFloats) {
        DrawHeldRun(dragRect);
    }
    graphics->PresentDirtyRects();
}

// ---- Drawing helpers ---------------------------------------------------------------------------

bool GameBase::RedrawWholeTable(bool present, const std::function<void()>& drawTable) {
    if (graphics != nullptr) {
        graphics->RestoreBackground(0, kScreenWidth - 1, 0, kScreenHeight - 1);
    }
    drawTable();
    return FinishRedraw(present);
}

void GameBase::RestoreArea(int x1, int y1, int x2, int y2) {
    if (graphics == nullptr) {
        return;
    }
    // RestoreBackground takes both horizontal edges first and then the vertical ones, unlike this
    // method's corner by corner order.
    graphics->RestoreBackground(x1, x2, y1, y2);
    MarkDirty({x1, y1, x2, y2});
}

bool GameBase::FinishRedraw(bool present) {
    DrawPanelOverTable(present);
    return CheckGameOver();
}

void GameBase::DrawPanelOverTable(bool present) {
    // The table has just been drawn over the panel. With the old texts remembered, an unchanged
    // panel would be skipped and stay missing.
    ForgetScorePanel();
    DrawScorePanel(-1);
    DrawRootPanelControls();
    if (present) {
        MarkDirty({0, 0, kScreenWidth, kScreenHeight});
        PresentDirty();
    }
}

void GameBase::DrawFannedPile(Point at, const Card* cards, int count, int faceDown, int dx,
                              int dy) {
    if (graphics == nullptr) {
        return;
    }
    const int buffer = WorkingBuffer();
    if (count <= 0) {
        graphics->DrawEmptyPile(at.x, at.y, buffer);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int x = at.x + i * dx;
        const int y = at.y + i * dy;
        // The face-down cards are the lowest: with five cards and faceDown 3, cards 0 to 2 show
        // backs, and 3 and 4 their faces.
        if (i < faceDown) {
            graphics->DrawCardBack(x, y, CardBack(), buffer);
        } else {
            graphics->DrawCard(x, y, cards[i], buffer, false);
        }
    }
}

void GameBase::DrawFannedColumn(bool present, Point at, const Card* cards, int count, int faceDown,
                                int dy) {
    if (present) {
        // Cleared down to the bottom of the screen, since the column may have been longer when it
        // was last drawn.
        RestoreArea(at.x, at.y, at.x + kCardWidth, kScreenHeight - 1);
    }
    DrawFannedPile(at, cards, count, faceDown, 0, dy);
}

void GameBase::DrawFoundationPiles(bool present, int index, Card baseCard, const Card* tops,
                                   const Point* positions, int count) {
    if (graphics == nullptr || count <= 0) {
        return;
    }
    if (present) {
        // A negative index means all piles. The cleared area then spans from the first position to
        // the last, so the positions must run from top left to bottom right, and whatever lies
        // between the piles is cleared too.
        const Point first = positions[index < 0 ? 0 : index];
        const Point last = positions[index < 0 ? count - 1 : index];
        RestoreArea(first.x - 4, first.y - 2, last.x + kCardWidth, last.y + kCardHeight);
    }
    for (int f = 0; f < count; ++f) {
        if (index >= 0 && f != index) {
            continue;
        }
        const Point p = positions[f];
        if (tops[f] == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawFoundation(p.x, p.y, tops[f], WorkingBuffer(), baseCard.GetRank(), -1);
        }
    }
}

void GameBase::DrawPileTops(bool present, int index, const Point* positions, int count,
                            const std::function<Card(int)>& topOf) {
    if (graphics == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (index >= 0 && i != index) {
            continue;
        }
        const Point p = positions[i];
        if (present) {
            // Each pile clears only its own rectangle, so the piles may lie anywhere and what is
            // between them stays.
            RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
        }
        const Card top = topOf(i);
        if (top == Card()) {
            graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
        } else {
            graphics->DrawCard(p.x, p.y, top, WorkingBuffer(), false);
        }
    }
}

// A layer for every five cards, each two pixels left of and one above the one below, the top one
// a pixel higher still: a two-pack stock reaches further than a one-pack stock.
void GameBase::RestoreStockArea(Point at) {
    // A total of 104 cards makes 20 layers, so 40 pixels to the left and 21 above are cleared; 52
    // cards make 10 layers, and the minimums of 22 and 11 apply. Using the total also clears what
    // a fuller stock left behind.
    const int layers = std::max(deck.Total(), deck.Remaining()) / 5;
    RestoreArea(at.x - std::max(22, 2 * layers), at.y - std::max(11, layers + 1), at.x + kCardWidth,
                at.y + kCardHeight);
}

void GameBase::DrawStockPile(bool present, Point at, bool canRedeal) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        RestoreStockArea(at);
    }
    graphics->DrawStock(at.x, at.y, CardBack(), deck.Remaining(), WorkingBuffer(), canRedeal);
}

void GameBase::DrawDealingStock(bool present, Point at) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        RestoreStockArea(at);
    }
    // An empty stock leaves the bare table here, where DrawStockPile would still call DrawStock
    // with no cards.
    if (deck.Remaining() > 0) {
        graphics->DrawStock(at.x, at.y, CardBack(), deck.Remaining(), WorkingBuffer(), true);
    }
}

// ---- Services of the rest of the program -------------------------------------------------------

int GameBase::WorkingBuffer() const {
    return graphics != nullptr ? graphics->workingBuffer : -1;
}

int GameBase::CardBack() const {
    return graphics != nullptr ? graphics->cardBackIndex : 0;
}

void GameBase::MarkDirty(const Rect& rect) {
    if (graphics != nullptr) {
        graphics->AddDirtyRect({rect.left, rect.top, rect.right, rect.bottom});
    }
}

void GameBase::PresentDirty() {
    if (graphics != nullptr) {
        graphics->PresentDirtyRects();
    }
}

void GameBase::PlayEffect(const char* name) {
    if (graphics != nullptr) {
        graphics->PlaySound(name);
    }
}

// The game clock runs on these seconds, while slides time their frames by TickCount in
// milliseconds.
int64_t GameBase::Now() {
    return ClockSeconds();
}
