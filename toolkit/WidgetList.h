#pragma once
// An intrusive list of widgets: the links live in the widgets themselves, so a widget can be in
// one list at a time and the list owns nothing. The cursor drives iteration; the selected member
// is the one that carries the keyboard focus.

#include <array>
#include <cstddef>
#include <vector>

class Widget;

// The members of a list at one moment, in list order, as WidgetList::Members answers them. The
// first InlineCount are kept in the object itself, so the walks that run at every input step
// (a dialog's controls, ten times a second on its timer) take no memory from the heap; a longer
// list goes on in a vector.
class WidgetSnapshot {
public:
    static constexpr size_t InlineCount = 32;

    void push_back(Widget* w);

    Widget* const* begin() const { return spill_.empty() ? inline_.data() : spill_.data(); }
    Widget* const* end() const { return begin() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Widget* operator[](size_t i) const { return begin()[i]; }
    Widget* at(size_t i) const;
    Widget* back() const { return begin()[count_ - 1]; }
    operator std::vector<Widget*>() const { return {begin(), end()}; }

private:
    std::array<Widget*, InlineCount> inline_{};
    std::vector<Widget*> spill_;
    size_t count_ = 0;
};

class WidgetList {
public:
    void InsertAfterCursor(Widget* w);
    void RemoveAtCursor();
    bool Remove(Widget* w);
    bool Contains(Widget* w);

    bool First();
    bool Last();
    bool Next();
    bool Prev();
    bool CursorToSelected();

    Widget* Current() const { return cursor_; }
    Widget* Selected() const { return selected_; }
    Widget* BeforeCurrent() const;
    Widget* FirstMember() const { return first_; }
    bool IsEmpty() const { return first_ == nullptr; }

    void SelectCurrent();
    bool Select(Widget* w);
    bool SelectNext();
    bool SelectPrev();

    // Appends at the end whatever the cursor, as groups and menus add their members.
    void Append(Widget* w);
    // Append, unless w is a member already (the cursor is then left on it); answers whether it
    // was appended.
    bool AppendUnlessMember(Widget* w);

    // The members in list order, taken before the walk: a member's input may add or remove
    // members (a popup rebuilding its entries), which must not derail the walk.
    WidgetSnapshot Members() const;
    Widget* NextOf(Widget* w) const;
    Widget* PrevOf(Widget* w) const;
    Widget* LastMember() const { return last_; }

private:
    Widget* first_ = nullptr;
    Widget* last_ = nullptr;
    Widget* cursor_ = nullptr;
    Widget* selected_ = nullptr;
};
