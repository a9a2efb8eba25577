// In-process battles write a run journal (and saves) into the data folder. Its default, ".", is the
// build folder, shared by every test process ctest runs at once: give each process its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/DataManager.h"

namespace {
class ScratchDataDir : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("verdant-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        DataManager::SetDataDir(dir_.string());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

const auto* const kRegistered = testing::AddGlobalTestEnvironment(new ScratchDataDir);
}  // namespace
