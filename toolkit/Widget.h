#pragma once
// The root of everything the toolkit draws and feeds with input: controls, control groups,
// windows and menus. Widgets never draw on the window: they draw into DrawPage, mark what they
// drew dirty, and whoever runs the input step presents when the root reports NeedsPresent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/WidgetList.h"

class Widget;

// The parent of every top-level window; always null.
inline constexpr Widget* RootWidget = nullptr;

// Only grows: every widget takes the next value, which is also the command id it raises.
extern int32_t WidgetIdCounter;

// Focus states of a control.
enum FocusState : int32_t { FocusNone = 0, FocusFocused = 1, FocusPressed = 2 };

// A widget's dirty flag. Every time a flag is set anywhere a count goes up, so a loop that found
// nothing to present, and has seen the count stay the same since, knows without walking its
// widgets that there is still nothing (a dialog's loop looks after every timer tick).
class DirtyFlag {
public:
    DirtyFlag& operator=(int32_t v) {
        if (v != 0) {
            ++marks_;
        }
        value_ = v;
        return *this;
    }
    operator int32_t() const { return value_; }

    // How many times a flag was set, and a widget joined a list, since the program started.
    static uint64_t Marks() { return marks_; }
    static void CountJoin() { ++marks_; }

private:
    int32_t value_ = 0;
    static inline uint64_t marks_ = 0;
};

// Flags bit 0: Tab steps over the widget.
inline constexpr int32_t SkipOnTab = 1;

class Widget {
public:
    Widget(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual int32_t Show() = 0;
    virtual void Hide() = 0;
    virtual void HandleInput() = 0;
    virtual void Draw() = 0;
    virtual void RedrawFrame() = 0;

    // Save-under: SaveUnder keeps exactly the widget's rectangle; the in-memory variant keeps one
    // pixel more each way and survives restoring, for controls that repaint over a picture.
    virtual void SaveUnder();
    virtual void RestoreUnder();
    virtual void SaveUnderInMemory();
    virtual void RestoreUnderKeep();

    virtual void MoveBy(int32_t dx, int32_t dy) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    virtual void Centre() = 0;
    virtual void CentreHorizontally() = 0;
    virtual void CentreVertically() = 0;
    virtual int32_t ClientLeft() const = 0;
    virtual int32_t ClientRight() const = 0;
    virtual int32_t ClientTop() const = 0;
    virtual int32_t ClientBottom() const = 0;
    virtual void SetClientLeft(int32_t v) = 0;
    virtual void SetClientRight(int32_t v) = 0;
    virtual void SetClientTop(int32_t v) = 0;
    virtual void SetClientBottom(int32_t v) = 0;

    virtual int32_t GetId() const { return id_; }
    virtual int32_t GetX() const { return x_; }
    virtual int32_t GetY() const { return y_; }
    virtual int32_t GetWidth() const { return width_; }
    virtual int32_t GetHeight() const { return height_; }
    virtual int32_t GetFlags() const { return flags_; }
    virtual void SetParent(Widget* parent) { parent_ = parent; }
    virtual void SetId(int32_t id) { id_ = id; }
    virtual void SetX(int32_t v) { x_ = v; }
    virtual void SetY(int32_t v) { y_ = v; }
    virtual void SetWidth(int32_t v) { width_ = v; }
    virtual void SetHeight(int32_t v) { height_ = v; }
    virtual void SetActive(int32_t v) { active_ = v; }
    virtual void SetFlags(int32_t v) { flags_ = v; }
    virtual void SetFocus(int32_t state);
    virtual int32_t GetFocus() const { return focus_; }
    virtual int32_t IsDisabled() const { return disabled_; }
    virtual void SetDisabled(int32_t b);
    virtual void SetText(const std::string& s) { text_ = s; }
    virtual const std::string& GetText() const { return text_; }
    virtual int32_t GetTextLength() const { return static_cast<int32_t>(text_.size()); }
    virtual int32_t IsHighlighted() const { return highlighted_; }
    virtual int32_t IsChecked() const { return checked_; }
    virtual void SetHighlighted(int32_t b);
    virtual void SetChecked(int32_t b);
    virtual int32_t IsActive() const { return active_; }
    virtual int32_t IsShown() const { return shown_; }
    virtual int32_t IsHidden() const { return !shown_; }
    virtual void Refresh() = 0;
    virtual int32_t AddControl(Widget* control) = 0;
    virtual int32_t RemoveControl(Widget* control) = 0;
    virtual int32_t AddChildWindow(Widget* window) = 0;
    virtual int32_t RemoveChildWindow(Widget* window) = 0;
    virtual uint32_t GetBackgroundColour() const;
    virtual void Erase() = 0;
    virtual int32_t NeedsPresent();
    virtual void ClearDirty();

    // Draws every member of the control list in list order: the Draw of control groups, and
    // what a game's redraw calls on its root panel to put the menu bar over the cards.
    void DrawControls();

    WidgetList* Controls() const { return controls_.get(); }
    int32_t IsDirty() const { return dirty_; }
    void MarkDirty() { dirty_ = 1; }

    // The pointer-over test every control uses: strict on all four sides.
    bool PointerOver() const;
    bool PointIn(int32_t px, int32_t py) const {
        return x_ < px && px < x_ + width_ && y_ < py && py < y_ + height_;
    }

protected:
    friend class WidgetList;
    void SaveRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
    void PutRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
    void FreeSaveBlock();
    // The first member of the list; null for an empty list or none.
    static Widget* FirstOf(const WidgetList* list);
    // Controls that repaint over a picture: the first draw keeps the rectangle's pixels and sets
    // the control's `saved` flag; every later draw puts them back first, so nothing of the
    // previous look (a focus mark, a shorter text) stays behind.
    void SaveOnceThenRestore(int32_t& saved, int32_t x1, int32_t x2, int32_t y1, int32_t y2);

    Widget* parent_ = nullptr;
    Widget* prev_ = nullptr;
    Widget* next_ = nullptr;
    std::unique_ptr<WidgetList> controls_;
    std::unique_ptr<WidgetList> childWindows_;
    int32_t id_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t active_ = 0;
    int32_t disabled_ = 0;
    int32_t focus_ = FocusNone;
    int32_t shown_ = 0;
    int32_t flags_ = 0;
    DirtyFlag dirty_;
    int32_t highlighted_ = 0;
    int32_t checked_ = 0;
    std::string text_;
    std::vector<uint8_t> saveBlock_;
    int32_t saveMode_ = -1;
    // Where the saved block came from, so that a restore puts it back exactly there.
    int32_t savedX1_ = 0, savedX2_ = -1, savedY1_ = 0, savedY2_ = -1;
};
