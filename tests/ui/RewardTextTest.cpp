/*
 * Puts reward descriptions through GetRewardDesc and TextLocale::Shown and checks that the result
 * reads in one language. The fixture swaps in a small language table, and Speak starts a
 * LanguageManager whose host reports language 1 (Chinese) or 2 (English). Scene, host hook and
 * table are static state, so they are reset around the cases.
 */
#include "TestWorld.h"
#include "core/LanguageTable.h"
#include "platform/TextLocale.h"
#include "services/LanguageManager.h"
#include "ui/UnlockAchievementUI.h"

// An unlock reward names a thing of another table: it reads whole in the player's language, never
// as English around a Chinese name.
namespace {
class RewardText : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LanguageManager::Reset();
        ContentReport report;
        LanguageManager::SetTable(LanguageTable::FromJson(nlohmann::json::parse(R"({"languageList": [
            {"zh": "{0}金币", "en": "{0} Gold"},
            {"zh": "解锁道具{0}", "en": "Item: {0}"},
            {"zh": "解锁角色{0}", "en": "Role: {0}"},
            {"zh": "经验书", "en": "XP Tome"},
            {"zh": "榴莲", "en": "Durian"}
        ]})"), report));
    }
    void TearDown() override {
        TestWorld::TearDown();
        // The hook is static and would otherwise answer for later tests.
        LanguageManager::askHost = nullptr;
        LanguageManager::Reset();
    }
    void Speak(int type) {
        LanguageManager::askHost = [type] { return type; };
        SceneObject* o = Scene::Create("LanguageManager");
        // Inactive until isChinese is set, so activation finds the value in place.
        o->SetActive(false);
        o->AddComponent<LanguageManager>()->isChinese = true;
        o->SetActive(true);
    }
};

TEST_F(RewardText, UnlockRewardsReadInOneLanguage) {
    // In language 2, 解锁角色榴莲 needs two table entries: Role: {0}, then Durian for the hole. The 奖励：
    // prefix is dropped in both languages.
    struct Case {
        int language;
        const char* desc;
        const char* shown;  // what the label reads once drawn
    } cases[] = {
        {2, "奖励：解锁角色榴莲", "Role: Durian"},
        {2, "奖励：解锁道具经验书", "Item: XP Tome"},
        {2, "奖励：500金币", "500 Gold"},
        {1, "奖励：解锁角色榴莲", "解锁角色榴莲"},
        {1, "奖励：500金币", "500金币"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc);
        Scene::Reset();
        Speak(c.language);
        EXPECT_EQ(TextLocale::Shown(UnlockAchievementUI::GetRewardDesc(c.desc)), c.shown);
    }
    EXPECT_TRUE(LanguageManager::Missing().empty());
}
}  // namespace
