#include <string>

#include "app/LayoutCheck.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"

namespace LayoutCheck {
namespace {
// Steps go through "try": a screen another change reworks makes the tour skip a step (and say so),
// never stop, so what it can still reach is checked.
std::string Build() {
    const int talents = int(GameConfig::TalentConfig.size());
    const int roles = int(Dx_Config::IDToRoleDic.size());
    std::string s;
    auto line = [&s](const std::string& l) { s += l + "\n"; };
    auto look = [&](const std::string& step) { line("check-layout " + step); };
    auto open = [&](const std::string& screen) {
        line("try show-screen " + screen);
        line("wait 1");  // past the opening zoom
        look(screen);
    };
    auto close = [&] {
        line("key Escape");
        line("wait 0.6");
    };
    line("check-layout loading");
    line("wait 2.5");
    look("start");

    // Menus with empty lists and nothing bought.
    for (const char* screen : {"RoleUI", "TalentUI", "HistoryUI", "AchievementUI", "DailyUI", "SigninUI", "SettingUI",
                               "PropUI", "LockRoleUI", "VideoGetPeasUI", "GetGoldUI"}) {
        open(screen);
        close();
    }
    // The comfort settings, at the text size this pass reads.
    line("try show-screen SettingUI");
    line("wait 1");
    line("try click SettingUI/comfortBtn");
    line("wait 0.6");
    look("comfort settings");
    line("try click SettingUI/comfortCloseBtn");
    line("wait 0.6");
    // The licences page: the longest text of the menus.
    line("try click SettingUI/licencesBtn");
    line("wait 0.6");
    look("licences");
    line("try click SettingUI/licencesCloseBtn");
    line("wait 0.6");
    close();
    // Every talent's and every role's card, then everything bought.
    line("try show-screen TalentUI");
    line("wait 1");
    for (int k = 0; k < talents; ++k) {
        line("try click TalentUI/talent_" + std::to_string(k));
        line("frames 2");
        look("talent " + std::to_string(k));
    }
    line("try give gold 100000000");
    for (int k = 0; k < talents; ++k) {
        line("try click TalentUI/talent_" + std::to_string(k));
        for (int i = 0; i < 12; ++i) line("press TalentUI/upgradeBtn");
        line("frames 2");
        look("maxed talent " + std::to_string(k));
    }
    close();
    line("try show-screen RoleUI");
    line("wait 1");
    for (int k = 0; k < roles; ++k) {
        line("try click RoleUI/role_" + std::to_string(k));
        line("frames 2");
        look("role " + std::to_string(k));
        line("press RoleUI/buyBtn");
        line("wait 0.5");
        look("bought role " + std::to_string(k));
    }
    line("try click RoleUI/role_0");
    close();

    // A run: the HUD, level-ups, the recipe list, an evolution card, pause, chests, the boss bar.
    line("try click StartUI/startBtn");
    line("wait 1.5");
    look("battle");
    line("key U");
    line("wait 1");
    look("level-up");
    line("try click LevelUpUI/evolveBtn");
    line("wait 0.6");
    look("recipes");
    line("try click LevelUpUI/evolveCloseBtn");
    line("wait 0.3");
    line("try click LevelUpUI/optionsParent/option0");
    line("wait 1");
    line("try evolve-ready");
    line("key U");
    line("wait 1");
    look("evolution card");
    line("try click LevelUpUI/evolveBtn");
    line("wait 0.6");
    look("recipes, full");
    line("try click LevelUpUI/evolveCloseBtn");
    line("wait 0.3");
    line("try click LevelUpUI/optionsParent/option0");
    line("wait 1");
    for (const char* w : {"pepper", "cactus", "tomato", "watermelon", "walnut", "durian", "peas", "sugarcane", "chomper",
                          "carambola"})
        line(std::string("try give ") + w + " 8");
    line("wait 0.5");
    look("full hud");
    for (const char* w : {"pepper", "tomato", "watermelon", "chomper"}) line(std::string("try give-evolved ") + w);
    line("wait 0.5");
    look("evolved hud");
    line("key P");
    line("wait 0.6");
    look("pause");
    line("key P");
    line("wait 0.6");
    line("try hud box");
    line("wait 0.6");
    look("weapon chest");
    line("wait 4");
    line("try hud gold");
    line("wait 0.6");
    look("gold chest");
    line("wait 4");
    line("try hud boss 600 1000");
    line("try hud bossshow");
    line("wait 0.6");
    look("boss bar");
    line("try hud bossstage2");
    line("wait 0.5");
    look("boss stage two");
    line("try hud tint on");
    line("try hud die");
    line("wait 6");
    look("revive offer");
    line("try click ResurgenceUI/overBtn");
    line("wait 6");
    look("result");
    line("wait 3");
    look("result, counted");
    line("try click ResultUI/continueBtn");
    line("wait 2");
    look("after the run");
    for (int i = 0; i < 4; ++i) {
        line("wait 2");
        look("notices " + std::to_string(i));
    }
    // The run chooser, then a short run that ends at once: the history holds a run with a mode tag.
    line("try click StartUI/modeBtn");
    line("wait 1");
    look("modes");
    line("try click ModeUI/shortBtn");
    line("wait 0.3");
    look("short run");
    line("try click ModeUI/startBtn");
    line("wait 3");
    look("short run hud");
    line("try hud die");
    line("wait 6");
    line("try click ResurgenceUI/overBtn");
    line("wait 6");
    look("short run result");
    line("try click ResultUI/continueBtn");
    line("wait 3");
    // Lists with rows in them.
    for (const char* screen : {"HistoryUI", "AchievementUI", "DailyUI", "SigninUI"}) {
        open(screen);
        close();
    }
    return s;
}
}  // namespace

std::string Tour() { return Build(); }
}  // namespace LayoutCheck
