/*
 * Gives the core tests temporary folders, file writing and a fixture that keeps process-wide state
 * from leaking between tests. SetUp swaps in the private store as the main one and clears the
 * static lists; TearDown undoes this and deletes the folders. A derived fixture that overrides
 * either method has to call the base version as well.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/DataManager.h"
#include "platform/Archive.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "services/AchievementController.h"
#include "services/DailyTaskController.h"

namespace coretest {

// The process id separates test programs running at the same time, and the counter separates calls
// within one. A leftover folder of the same name is removed first, so the result starts empty.
inline std::filesystem::path FreshTempDir(const std::string& tag) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("verdant-core-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on to read the file.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ShippedAssets() { return std::string(VERDANT_SOURCE_DIR) + "/assets"; }

/// A private key-value store, a pinned date and empty static tables for every test.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearHistory();
        dir_ = FreshTempDir("store");
        store_ = KeyValueStore::Open(dir_.string());
        ASSERT_NE(store_, nullptr);
        previousStore_ = KeyValueStore::Main();
        KeyValueStore::SetMain(store_.get());
        PinDate(2024, 1, 1);
        DataManager::ResetForTests();
        AchievementController::achievementInfoList.clear();
        AchievementController::tempAchievementInfoList.clear();
        DailyTaskController::dailyTaskInfoList.clear();
        DailyTaskController::idAndDailyTaskInfoDic.clear();
        DailyTaskController::groupAndDailyTaskListDic.clear();
    }
    void TearDown() override {
        // The main pointer has to move off the private store before reset() destroys it, or it
        // would be left dangling.
        KeyValueStore::SetMain(previousStore_);
        store_.reset();
        Clock::SetNow({});
        DataManager::ResetForTests();
        std::filesystem::remove_all(dir_);
        // Only MountWithReplaced sets assets_. A test that opens the shipped folder itself leaves
        // it empty, so that folder isn't deleted and its archive stays open after the test.
        if (!assets_.empty()) {
            Archive::Close();
            std::filesystem::remove_all(assets_);
        }
        Log::SetQuiet(false);
    }
    static void PinDate(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0) {
        // The lambda captures the numbers by value, because it is called long after this function
        // has returned.
        Clock::SetNow([=] { return LocalDateTime{y, m, d, hh, mm, ss}; });
    }
    /// Mounts a copy of the shipped data with `asset` replaced by `text` (or left out when empty).
    void MountWithReplaced(const std::string& asset, const std::string& text) {
        assets_ = FreshTempDir("assets");
        // Without the recursive option only the files directly inside data are copied, not its
        // subfolders.
        std::filesystem::copy(ShippedAssets() + "/data", assets_ / "data");
        const auto file = assets_ / "data" / (asset + ".json");
        if (text.empty()) std::filesystem::remove(file);
        else WriteFile(file, text);
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(Archive::Open(assets_.string()));
    }

    std::filesystem::path dir_, assets_;
    std::unique_ptr<KeyValueStore> store_;
    KeyValueStore* previousStore_ = nullptr;
};

}  // namespace coretest
