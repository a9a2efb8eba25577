#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "BattleScreensFixture.h"
#include "platform/Audio.h"
#include "services/AudioManager.h"

/// The menus on a fresh first-run save, with a recording audio output and rewarded videos that
/// wait for the test to answer them.
class MenuFixture : public BattleScreensFixture {
public:
    /// Shows a screen and lets its opening finish.
    static void Open(const std::string& screen) {
        UIManager::ShowUI(screen, UIManager::UI, {});
        RunSeconds(0.3f);
    }

protected:
    void SetUp() override {
        BattleScreensFixture::SetUp();
        audio = Audio::CreateNull();
        AudioManager::SetOutput(audio.get());
        Scene::Create("AudioManager")->AddComponent<AudioManager>();
        GameMain::videoHandler = [this](std::function<void()> succ) {
            ++videosAsked;
            pendingVideo = std::move(succ);
        };
        StartUI::onStartRun = BattleSetup::StartRun;
    }
    void TearDown() override {
        GameMain::videoHandler = nullptr;
        StartUI::onStartRun = nullptr;
        BattleScreensFixture::TearDown();
        AudioManager::SetOutput(nullptr);
    }

    static void Close(const std::string& screen) {
        UIManager::HideUI(screen);
        RunSeconds(0.3f);
    }
    /// Presses a button and lets any screen change finish.
    static void Tap(const std::string& screen, const std::string& node) {
        Press(screen, node);
        RunSeconds(0.3f);
    }
    /// Flips a toggle as a press does.
    static void Flip(const std::string& screen, const std::string& node) {
        SceneObject* n = Screen(screen)->FindDeep(node);
        ASSERT_NE(n, nullptr) << node;
        ASSERT_NE(n->GetComponent<Toggle>(), nullptr) << node;
        n->GetComponent<Toggle>()->Click();
    }
    static bool NodeShown(const std::string& screen, const std::string& node) {
        SceneObject* n = Screen(screen)->FindDeep(node);
        return n && n->activeInHierarchy();
    }
    /// Answers the video asked for last: watched to the end.
    void CompleteVideo() {
        ASSERT_TRUE(pendingVideo);
        auto succ = std::move(pendingVideo);
        pendingVideo = nullptr;
        succ();
        RunSeconds(0.3f);
    }
    long Played(const std::string& clip) const {
        const auto& log = audio->PlayLog();
        return std::count(log.begin(), log.end(), clip);
    }
    static LocalData& D() { return DataManager::localData; }

    std::unique_ptr<Audio> audio;
    std::function<void()> pendingVideo;
    int videosAsked = 0;
};
