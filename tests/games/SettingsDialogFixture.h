#pragma once
// The tests of the games' rule-settings dialogs: the headless toolkit, a private settings store
// and a scripted input source that runs the dialog's real modal loop.

#include <memory>
#include <optional>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScriptedMessageSource.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/ScopedUndoFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/ToolkitFixture.h"

class SettingsDialogFixture : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        Registry::UseFile(folder.Path() / "settings.sqlite");
        MessageQueue::Current().Reset();
        auto owned = std::make_unique<ScriptedMessageSource>();
        script = owned.get();
        MessageQueue::Current().SetSource(std::move(owned));
    }
    void TearDown() override {
        MessageQueue::Current().SetSource(nullptr);
        MessageQueue::Current().Reset();
        ToolkitFixture::TearDown();
    }

    static void Store(const char* key, const char* name, uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(key).WriteDword(name, value));
    }
    static std::optional<uint32_t> Stored(const char* key, const char* name) {
        return RegReadDword(RegistryKey::Create(key), name);
    }

    TempFolder folder;
    ScopedUndoFolder undoFolder; // for the games whose option values a dialog is compared with
    ScriptedMessageSource* script = nullptr;
};
