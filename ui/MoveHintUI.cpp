/*
 * Shows a moving finger and a line of text until the player first walks. ShowIfNeeded opens it if
 * the saved record lacks isGuidedMove; from then on Update drives everything, watching the player
 * and the battle screen, animating the hand and hiding the hint. Setting the flag and saving it at
 * the first step is what keeps the hint from being opened again.
 */
#include "ui/MoveHintUI.h"

#include <cmath>

#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/GameConfig.h"
#include "core/ShownText.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "ui/BattleKit.h"
#include "services/ScreenKit.h"
#include "ui/UIManager.h"

namespace {
const char* const kName = "MoveHintUI";
constexpr float kHandY = 1250;
// The hand's greatest distance from the centre. The track is 2 * 220 + 160 = 600 wide, so it runs
// 80 past the hand's centre at either end.
constexpr float kSweep = 220;
}  // namespace

void MoveHintUI::ShowIfNeeded() {
    if (DataManager::localData.isGuidedMove) return;
    UIManager::ShowUI(kName, UIManager::UI, {});
}

void MoveHintUI::Awake() {
    ins = this;
    hand_ = gameObject()->FindDeep("hand");
}

void MoveHintUI::OnDestroy() {
    // Clears the pointer only if it is still this object's, so destroying an old instance does not
    // wipe out a newer one.
    if (ins == this) ins = nullptr;
}

void MoveHintUI::OnShow(const UIArgs&) {
    BaseUI::OnShow({});
    // Both sines are 0 at time 0, so the hand starts from the middle on each show.
    clock_ = 0;
}

void MoveHintUI::Update() {
    const Player* player = Player::ins;
    // The count test comes first so that [] is not used for a battle screen that is absent.
    const bool inBattle = UIManager::panelList.count(UIManager::GameUI) && UIManager::panelList[UIManager::GameUI].get() &&
                          UIManager::panelList[UIManager::GameUI].get()->activeInHierarchy();
    // Done before the test below, so the hint goes away in the same frame as the first step.
    if (player && player->playerState == PlayerState::Walk) {
        DataManager::localData.isGuidedMove = true;
        DataManager::SaveData();
    }
    if (DataManager::localData.isGuidedMove || !inBattle) {
        gameObject()->SetActive(false);
        return;
    }
    // Out of the way of whatever pauses the battle (a level-up, the pause screen).
    for (const char* part : {"track", "hand", "band"}) BattleKit::SetShown(gameObject(), part, !GameConfig::IsPause);
    // A slow figure of eight: the finger drags, as a player's would.
    clock_ += Time::unscaledDeltaTime;
    // The vertical sine runs at twice the horizontal rate, which draws the eight: 220 to either
    // side, 60 up and down, one round in about 3.9 seconds (2π / 1.6).
    if (hand_ && hand_->rect())
        hand_->rect()->anchoredPosition = {kSweep * std::sin(clock_ * 1.6f), kHandY + 60 * std::sin(clock_ * 3.2f)};
}

void MoveHintUI::RegisterTemplate() {
    Templates::Register(kName, [] {
        using namespace BattleKit;
        auto root = std::make_unique<SceneObject>(kName);
        root->EnsureRect().Stretch();
        // Nothing here takes a touch: the drag it asks for starts anywhere, this included.
        Image* trail = Decor(root.get(), "track", "", {0.5f, 0}, {0, kHandY}, {2 * kSweep + 160, 14});
        trail->color = Color::White().WithAlpha(90);
        trail->raycastTarget = false;
        Image* hand = Decor(root.get(), "hand", "ui/hand", {0.5f, 0}, {0, kHandY}, {170, 170});
        hand->raycastTarget = false;
        SceneObject* band = UIBuild::Node(root.get(), "band", {0.5f, 0}, {0, kHandY + 190}, {1000, 100});
        UIBuild::AddImage(band, "", Color{30, 20, 10, 150})->raycastTarget = false;
        Label* line = Caption(band, "hintTxt", "按住任意位置拖动来移动", {0.5f, 0.5f}, {0, 0}, {960, 90}, 52);
        line->outlineColor = ScreenKit::kBrown;
        root->AddComponent<MoveHintUI>();
        return root;
    });
}
