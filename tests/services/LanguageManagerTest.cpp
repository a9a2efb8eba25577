/*
 * Checks how a language is chosen and how texts, whole screens and single objects follow it.
 * Create makes a manager from a faked host answer, where 1 is Chinese and 2 is English; a choice
 * already in the key-value store takes precedence. Lookups then go through a three-row table in
 * the direction set by the authoring language. Labels keep their authored text and translate what
 * they show, which lets a test switch back and forth on the same screen.
 */
#include <filesystem>
#include <unistd.h>

#include "../TestWorld.h"
#include "core/LanguageTable.h"
#include "platform/KeyValueStore.h"
#include "platform/TextLocale.h"
#include "platform/UI.h"
#include "services/LanguageManager.h"

namespace fs = std::filesystem;

// A manager on a small table; the host's answer and the screens' authoring language per test.
class LanguageManagerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LanguageManager::Reset();
        ContentReport report;
        LanguageManager::SetTable(LanguageTable::FromJson(nlohmann::json::parse(R"({"languageList": [
            {"zh": "开始游戏", "en": "Play"},
            {"zh": "暂停", "en": "Paused"},
            {"zh": "第{0}天", "en": "Day {0}"}
        ]})"), report));
        // The process id keeps test processes running at the same time out of each other's store.
        dir_ = fs::temp_directory_path() / ("verdant-lang-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        store_ = KeyValueStore::Open(dir_.string());
        KeyValueStore::SetMain(store_.get());
    }
    void TearDown() override {
        TestWorld::TearDown();
        LanguageManager::askHost = nullptr;
        LanguageManager::Reset();
        // The main pointer is cleared before the store it refers to is destroyed, and the folder
        // goes last, once nothing has it open.
        KeyValueStore::SetMain(nullptr);
        store_.reset();
        fs::remove_all(dir_);
    }
    // The host's answer has to be installed before the object becomes active, because the manager
    // settles its language at that moment; tests read the result straight after this call without
    // running a frame.
    LanguageManager* Create(int hostAnswer, bool authoredInChinese = true) {
        LanguageManager::askHost = [hostAnswer] { return hostAnswer; };
        SceneObject* o = Scene::Create("LanguageManager");
        // Fields a layout would set, before creation runs.
        o->SetActive(false);
        auto* m = o->AddComponent<LanguageManager>();
        m->isChinese = authoredInChinese;
        o->SetActive(true);
        return m;
    }
    // A screen with a start button and a pause header.
    SceneObject* Screen() {
        SceneObject* canvas = Scene::Create("MainCanvas");
        canvas->EnsureRect().Stretch();
        SceneObject* s = UIBuild::Stretch(canvas, "TestUI");
        start_ = UIBuild::AddLabel(UIBuild::Stretch(s, "startBtn"), "开始游戏", 40);
        SceneObject* hidden = UIBuild::Stretch(s, "header");
        pause_ = UIBuild::AddLabel(hidden, "暂停", 40);
        // The header is switched off so that the pause label tests whether translation also
        // reaches inactive branches.
        hidden->SetActive(false);
        return s;
    }
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
    Label* start_ = nullptr;
    Label* pause_ = nullptr;
};

TEST_F(LanguageManagerTest, KeepsTheHostsAnswerWhateverTheRegion) {
    // The host's English answer stands; it is not replaced by one derived from the ad region.
    EXPECT_EQ(Create(2)->languagType, 2);
    EXPECT_EQ(LanguageManager::getLanguageType(), 2);
    EXPECT_EQ(LanguageManager::getLanguageText("开始游戏"), "Play");
}

TEST_F(LanguageManagerTest, APlayersSavedChoiceWinsOverTheHost) {
    // Saved before Create, since the manager looks for an earlier choice while it starts.
    store_->SetInt(LanguageManager::kSavedKey, 1);
    Create(2);
    EXPECT_EQ(LanguageManager::getLanguageType(), 1);
    EXPECT_EQ(LanguageManager::getLanguageText("开始游戏"), "开始游戏");
}

TEST_F(LanguageManagerTest, ATextWithoutARowIsLeftAsItIsAndRecorded) {
    Create(2);
    EXPECT_EQ(LanguageManager::getLanguageText("未知的文字"), "未知的文字");
    // No row holds this exact text: it matches the pattern "第{0}天", and the 5 is carried into "Day
    // {0}". A pattern match counts as found, so only the other text is recorded as missing.
    EXPECT_EQ(LanguageManager::getLanguageText("第5天"), "Day 5");
    EXPECT_EQ(LanguageManager::Missing(), (std::set<std::string>{"未知的文字"}));
}

TEST_F(LanguageManagerTest, ScreensAuthoredInEnglishReadInChineseForAChinesePlayer) {
    Create(1, /*authoredInChinese=*/false);
    // With English as the source, the table is read from the en column to the zh column, patterns
    // included.
    EXPECT_EQ(LanguageManager::changeType, 2);
    EXPECT_EQ(LanguageManager::getLanguageText("Play"), "开始游戏");
    EXPECT_EQ(LanguageManager::getLanguageText("Day 2"), "第2天");
}

TEST_F(LanguageManagerTest, InTheAuthoringLanguageAScreenIsLeftAlone) {
    LanguageManager* m = Create(1);
    SceneObject* s = Screen();
    m->changeTextPart(s);
    // An empty font means no override, so the label keeps its default face.
    EXPECT_FALSE(start_->font.has_value());
    EXPECT_FALSE(pause_->font.has_value());
    EXPECT_EQ(start_->Shown(), "开始游戏");
}

TEST_F(LanguageManagerTest, AScreenTranslatedTwiceStaysRightAndSwitchingBackRestoresIt) {
    LanguageManager* m = Create(2);
    SceneObject* s = Screen();
    m->changeTextPart(s);
    // The second pass must start again from the authored text; looking up "Play" as if it were
    // Chinese would find no row.
    m->changeTextPart(s);
    EXPECT_EQ(start_->Shown(), "Play");
    EXPECT_EQ(pause_->Shown(), "Paused");  // hidden nodes too
    EXPECT_EQ(pause_->font, FontFace::Latin);
    EXPECT_EQ(start_->text, "开始游戏");  // the authored text is kept for a later switch

    // The second argument decides whether the choice is stored. Here 1 is saved; the later
    // SetLanguage(2, false) changes the screen but leaves the saved 1 alone.
    m->SetLanguage(1, true);
    EXPECT_EQ(start_->Shown(), "开始游戏");
    EXPECT_EQ(store_->GetInt(LanguageManager::kSavedKey, 0), 1);
    // A text set after the switch follows the language too.
    start_->text = "第3天";
    m->SetLanguage(2, false);
    EXPECT_EQ(start_->Shown(), "Day 3");
    EXPECT_EQ(store_->GetInt(LanguageManager::kSavedKey, 0), 1);
}

// Each object stays inactive until its component's field is set, as in Create, so the component
// does not start with a default value. In language 2 an object with chinaShow 0 is hidden and one
// with 1 stays.
TEST_F(LanguageManagerTest, PerObjectComponentsFollowTheLanguage) {
    Create(2);
    SceneObject* root = Scene::Create("root");
    SceneObject* chineseOnly = root->AddChild("chineseOnly");
    chineseOnly->SetActive(false);
    chineseOnly->AddComponent<Chinese_show>()->chinaShow = 0;
    SceneObject* otherOnly = root->AddChild("otherOnly");
    otherOnly->SetActive(false);
    otherOnly->AddComponent<Chinese_show>()->chinaShow = 1;
    SceneObject* fixed = root->AddChild("fixed");
    fixed->SetActive(false);
    Label* l = UIBuild::AddLabel(fixed, "绿野", 40);
    fixed->AddComponent<ItemTransalte>()->transstr = "Verdant";
    for (SceneObject* o : {chineseOnly, otherOnly, fixed}) o->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(chineseOnly->activeSelf());
    EXPECT_TRUE(otherOnly->activeSelf());
    // Unlike a screen translation, this component replaces the label's text itself, using its own
    // string and not the table.
    EXPECT_EQ(l->text, "Verdant");
    EXPECT_EQ(l->font, FontFace::Latin);
}
