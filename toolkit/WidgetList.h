#pragma once
// An intrusive list of widgets: the links live in the widgets themselves, so a widget can be in
// one list at a time and the list owns nothing. The cursor drives iteration; the selected member
// is the one that carries the keyboard focus.

#include <vector>

class Widget;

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
    std::vector<Widget*> Members() const;
    Widget* NextOf(Widget* w) const;
    Widget* PrevOf(Widget* w) const;
    Widget* LastMember() const { return last_; }

private:
    Widget* first_ = nullptr;
    Widget* last_ = nullptr;
    Widget* cursor_ = nullptr;
    Widget* selected_ = nullptr;
};
