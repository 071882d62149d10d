/*
 * Links widgets into a doubly linked list through their own prev_ and next_, and copies the
 * members out for walks that must survive changes. Two positions are kept apart: the cursor, which
 * insertion, removal and stepping work at, and the selection, which moves round the list in a
 * ring. Contains leaves the cursor on the widget it finds, and Remove relies on that.
 */
#include "toolkit/WidgetList.h"

#include "toolkit/Widget.h"

#include <stdexcept>

void WidgetSnapshot::push_back(Widget* w) {
    if (spill_.empty() && count_ < InlineCount) {
        inline_[count_++] = w;
        return;
    }
    // The 33rd widget moves the first 32 into the vector, since begin() reads from a single array:
    // the vector as soon as it holds anything.
    if (spill_.empty()) {
        spill_.assign(inline_.begin(), inline_.end());
    }
    spill_.push_back(w);
    ++count_;
}

Widget* WidgetSnapshot::at(size_t i) const {
    if (i >= count_) {
        throw std::out_of_range("WidgetSnapshot::at");
    }
    return begin()[i];
}

void WidgetList::InsertAfterCursor(Widget* w) {
    // A widget that comes in dirty needs a look from the loops that skip theirs while no flag
    // is set.
    DirtyFlag::CountJoin();
    if (first_ == nullptr) {
        w->prev_ = w->next_ = nullptr;
        // The first member also becomes the selected one; later insertions leave the selection
        // alone.
        first_ = last_ = cursor_ = selected_ = w;
        return;
    }
    // Without a cursor the widget goes to the end. The cursor then follows it, so widgets inserted
    // in a row keep their order.
    Widget* after = cursor_ != nullptr ? cursor_ : last_;
    w->prev_ = after;
    w->next_ = after->next_;
    if (after->next_ != nullptr) {
        after->next_->prev_ = w;
    } else {
        last_ = w;
    }
    after->next_ = w;
    cursor_ = w;
}

void WidgetList::Append(Widget* w) {
    cursor_ = last_;
    InsertAfterCursor(w);
}

bool WidgetList::AppendUnlessMember(Widget* w) {
    if (Contains(w)) {
        return false;
    }
    Append(w);
    return true;
}

void WidgetList::RemoveAtCursor() {
    Widget* w = cursor_;
    if (w == nullptr) {
        return;
    }
    // The selection must move on while w is still linked, as it needs w's next_. With A, B, C and
    // C selected, removing C selects A; a sole member finds only itself, which leaves no
    // selection. The newly selected widget gets no SetFocus call here.
    if (w == selected_) {
        w->SetFocus(FocusNone);
        selected_ = w->next_ != nullptr ? w->next_ : first_;
        if (selected_ == w) {
            selected_ = nullptr;
        }
    }
    if (w->prev_ != nullptr) {
        w->prev_->next_ = w->next_;
    } else {
        first_ = w->next_;
    }
    if (w->next_ != nullptr) {
        w->next_->prev_ = w->prev_;
    } else {
        last_ = w->prev_;
    }
    w->prev_ = w->next_ = nullptr;
    if (first_ == nullptr) {
        last_ = selected_ = nullptr;
    }
    // The cursor returns to the first member, not to the neighbour of the one removed.
    cursor_ = first_;
}

bool WidgetList::Remove(Widget* w) {
    if (!Contains(w)) {
        cursor_ = first_;
        return false;
    }
    RemoveAtCursor();
    return true;
}

// On a miss the cursor stays where it was.
bool WidgetList::Contains(Widget* w) {
    for (Widget* m = first_; m != nullptr; m = m->next_) {
        if (m == w) {
            cursor_ = m;
            return true;
        }
    }
    return false;
}

bool WidgetList::First() {
    cursor_ = first_;
    return cursor_ != nullptr;
}

bool WidgetList::Last() {
    cursor_ = last_;
    return cursor_ != nullptr;
}

// At the last member this answers false and the cursor stays on it, so a loop can end on the
// answer.
bool WidgetList::Next() {
    if (cursor_ == nullptr || cursor_->next_ == nullptr) {
        return false;
    }
    cursor_ = cursor_->next_;
    return true;
}

bool WidgetList::Prev() {
    if (cursor_ == nullptr || cursor_->prev_ == nullptr) {
        return false;
    }
    cursor_ = cursor_->prev_;
    return true;
}

bool WidgetList::CursorToSelected() {
    if (selected_ == nullptr) {
        return false;
    }
    cursor_ = selected_;
    return true;
}

Widget* WidgetList::BeforeCurrent() const {
    return cursor_ != nullptr ? cursor_->prev_ : nullptr;
}

void WidgetList::SelectCurrent() {
    if (cursor_ != nullptr) {
        selected_ = cursor_;
    }
}

bool WidgetList::Select(Widget* w) {
    for (Widget* m = first_; m != nullptr; m = m->next_) {
        if (m == w) {
            selected_ = w;
            return true;
        }
    }
    return false;
}

// Wraps from the last member to the first, so a sole member stays selected. Neither the cursor nor
// any widget's focus state changes.
bool WidgetList::SelectNext() {
    if (selected_ == nullptr) {
        return false;
    }
    selected_ = selected_->next_ != nullptr ? selected_->next_ : first_;
    return true;
}

bool WidgetList::SelectPrev() {
    if (selected_ == nullptr) {
        return false;
    }
    selected_ = selected_->prev_ != nullptr ? selected_->prev_ : last_;
    return true;
}

WidgetSnapshot WidgetList::Members() const {
    WidgetSnapshot members;
    for (Widget* m = first_; m != nullptr; m = m->next_) {
        members.push_back(m);
    }
    return members;
}

// Wraps like SelectNext but changes nothing in the list; w must not be null.
Widget* WidgetList::NextOf(Widget* w) const {
    return w->next_ != nullptr ? w->next_ : first_;
}

Widget* WidgetList::PrevOf(Widget* w) const {
    return w->prev_ != nullptr ? w->prev_ : last_;
}
