#pragma once
#include <map>
#include <string>

#include "platform/EventList.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "services/BaseUI.h"
#include "services/Screens.h"

using UpdateGoldUI = EventList<>;
using UpdateUI = EventList<>;
using DelayShowUI = EventList<>;

/// Shows and hides screens by name. The first show creates a screen from its template; later
/// shows reuse it; hiding only deactivates it.
class UIManager {
public:
    static inline const std::string& NORMAL = Screens::NORMAL;
    static inline const std::string& UI = Screens::UI;

    static inline const std::string& LoadingUI = Screens::LoadingUI;
    static inline const std::string& StartUI = Screens::StartUI;
    static inline const std::string& GamePanel = Screens::GamePanel;
    static inline const std::string& GameUI = Screens::GameUI;
    static inline const std::string LevelUpUI = "LevelUpUI";
    static inline const std::string& GuideLevelUpUI = Screens::GuideLevelUpUI;
    static inline const std::string PauseUI = "PauseUI";
    static inline const std::string& ResurgenceUI = Screens::ResurgenceUI;
    static inline const std::string& ResultUI = Screens::ResultUI;
    static inline const std::string GetGoldUI = "GetGoldUI";
    static inline const std::string TalentUI = "TalentUI";
    static inline const std::string RoleUI = "RoleUI";
    static inline const std::string LockRoleUI = "LockRoleUI";
    static inline const std::string VideoGetPeasUI = "VideoGetPeasUI";
    static inline const std::string AchievementUI = "AchievementUI";
    static inline const std::string UnlockAchievementUI = "UnlockAchievementUI";
    static inline const std::string DailyUI = "DailyUI";
    static inline const std::string SigninUI = "SigninUI";
    static inline const std::string SettingUI = "SettingUI";
    static inline const std::string PropUI = "PropUI";
    static inline const std::string HistoryUI = "HistoryUI";

    /// Every screen created so far, by name. Entries are never removed.
    static inline std::map<std::string, ObjectHandle> panelList;

    static inline UpdateGoldUI StartUpdateGoldUI;
    static inline UpdateUI UpdateUI_StartUI_BtnRedPos;
    static inline UpdateUI UpdateUI_StartUI_PeasRoleBtn;
    static inline UpdateUI UpdateUI_TalentUI_FefreshRedPos;
    static inline DelayShowUI DealyShowUI_StartUI_NextUI;
    static inline DelayShowUI DealyShowUI_StartUI_StartRoutine;
    static inline bool isBackStartUIWithGameUI = false;
    static inline int backStartUIWithGameUITimes = 0;

    static void ShowUI(const std::string& name, const std::string& parentName, const UIArgs& args);
    static void HideUI(const std::string& name);
    static SceneObject* GetUI(const std::string& name);
    static void CreateUI(const std::string& name, std::function<void(SceneObject*)> cb);
    static void ShowFloatTextUI(const std::string& str);
    /// The toast band of the screen on top (a node named "toastBand"), or null.
    static SceneObject* ToastBand(SceneObject* parent);
    /// count coins fly to the screen rectangle targetPos (design px).
    static void ShowFlyGold(int count, const RectF& targetPos);

    /// The screens shown and active now, in the order they were created (for scripts).
    static std::vector<std::string> ActiveScreens();
    /// Forgets every screen and event entry (tests build a fresh world).
    static void Reset();
    /// Destroys a screen so its next show builds it anew, as in a new process.
    static void DestroyUI(const std::string& name);
    /// Closes at once, without their closing animation, the screens that stand over a battle (the
    /// level-up, its first-run tip, pause, the revive offer, the move hint): a run that ends under
    /// one of them must leave nothing of it on the result, the start screen or the next run.
    static void CloseBattleOverlays();
    /// The screen is on show and not closing.
    static bool IsUp(const std::string& name);

    static inline bool floatTextLoaded = false;
    static inline bool flyGoldLoaded = false;
};
