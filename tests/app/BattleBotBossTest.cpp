#include "app/BattleBot.h"
#include "enemies/BossFixture.h"
#include "platform/GameInput.h"

namespace {
class BotAgainstBoss : public BossFixture {
protected:
    BattleBot* MakeBot() {
        auto* bot = Scene::Create("BattleBot")->AddComponent<BattleBot>();
        bot->skill = BattleBot::Skill::Smart;
        return bot;
    }
};

// The smart bot reads the marks: venom thrown at where it stands, and a charge down a lane through
// it, find it gone by the time they land; the same throw hits a player who stands still.
TEST_F(BotAgainstBoss, StepsOutOfWhatIsMarkedBeforeItLands) {
    EnterFight();
    BaseBoss* boss = spawner().Boss();
    ASSERT_NE(boss, nullptr);
    // Only the test starts skills: the boss rests between them.
    boss->bossInfo.m_idleTimeRange_1 = {60, 60};
    boss->m_ramdomTime = 60;
    auto* venom = boss->gameObject()->GetComponentInChildren<ChomperWeapon_Venom>();
    std::vector<float> chargeOnly(boss->bossSkillConfigs.size(), 0);
    chargeOnly.back() = 100;
    ASSERT_EQ(boss->bossSkillConfigs.back().skillName, "charge");
    const Vec2 stand = boss->Position2() + Vec2{0, -4.6f};

    struct Case {
        const char* what;
        bool bot;
        bool hit;
    } cases[] = {{"venom, nobody steering", false, true}, {"charge, nobody steering", false, true},
                 {"venom, the bot", true, false}, {"charge, the bot", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacePlayer(stand);
        RunFrames(2);
        BattleBot* bot = c.bot ? MakeBot() : nullptr;
        const float full = PlayerHP();
        if (std::string(c.what).rfind("venom", 0) == 0) {
            venom->Attack(0.2f, 20, 1);
        } else {
            boss->gameObject()->SetPosition(stand + Vec2{0, 4.6f});
            boss->bossInfo.m_atkRate_1 = chargeOnly;
            boss->RunARandomAtk();
        }
        RunSeconds(2.5f);
        if (c.hit)
            EXPECT_LT(PlayerHP(), full);
        else
            EXPECT_FLOAT_EQ(PlayerHP(), full);
        if (bot) bot->gameObject()->Destroy();
        GameInput::stick = {};
        panel->DestroyBossBullet();
        player().playerInfo.HP = full;
        RunFrames(60);
    }
}
}  // namespace
