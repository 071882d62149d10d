// Every test program runs with a runtime folder ($XDG_RUNTIME_DIR) of its own, made when its tests
// start and removed when they end. A game object made without a chosen undo folder would otherwise
// use the developer's: it would leave an undo folder there, or, under the developer's settings
// folder, take the folder of the developer's own copy of the game and delete its snapshots when it
// goes. Each test gives its game objects, and any program it starts, a folder of its own, so the
// runtime folder must hold no undo folder when the tests end.

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

class PrivateRuntimeFolder : public testing::Environment {
public:
    void SetUp() override {
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
            before = value;
        }
        folder = std::make_unique<TempFolder>();
        setenv("XDG_RUNTIME_DIR", folder->Path().c_str(), 1);
    }

    void TearDown() override {
        EXPECT_FALSE(std::filesystem::exists(*folder / "varnel-solitaire"))
            << "a test made an undo folder in the runtime folder instead of one of its own";
        folder.reset();
        if (before) {
            setenv("XDG_RUNTIME_DIR", before->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    std::unique_ptr<TempFolder> folder;
    std::optional<std::string> before;
};

[[maybe_unused]] testing::Environment* const kRegistered =
    testing::AddGlobalTestEnvironment(new PrivateRuntimeFolder);

} // namespace
