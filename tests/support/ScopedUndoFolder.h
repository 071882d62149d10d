#pragma once
// A folder of the test's own for the snapshots of every game object made while it lives; the
// system's choice comes back when it goes.

#include "framework/UndoStack.h"
#include "tests/support/TempFolder.h"

class ScopedUndoFolder {
public:
    ScopedUndoFolder() { UndoStack::SetDefaultFolder(folder / "undo"); }
    ~ScopedUndoFolder() { UndoStack::SetDefaultFolder({}); }
    ScopedUndoFolder(const ScopedUndoFolder&) = delete;
    ScopedUndoFolder& operator=(const ScopedUndoFolder&) = delete;

private:
    TempFolder folder;
};
