/*
 * Shows one evolution recipe as a row of three icon and name pairs: the needed weapon, the needed
 * passive item and the resulting weapon. Init looks up all three in the configured tables before
 * it writes anything, so a recipe with an unknown part hides the row instead of showing half of
 * it. The template numbers its nodes 1 to 3, and Awake finds them by those names.
 */
#include "ui/EvoiveItem.h"

#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/ResourceUtils.h"
#include "services/ScreenKit.h"
#include "ui/BattleKit.h"

namespace {
// The configured weapon of an identifier, if the tables know it.
const DATA_WeaponInfo* WeaponConfig(int id) {
    auto type = Dx_Config::IDToWeaponTypeDic.find(id);
    // The weapon table is held by pointer and may not be there yet; that counts as an unknown
    // weapon.
    if (type == Dx_Config::IDToWeaponTypeDic.end() || !DxWeaponManager::weaponInfoJsonConfigs_Dic) return nullptr;
    auto it = DxWeaponManager::weaponInfoJsonConfigs_Dic->find(type->second);
    // Points into the table itself, so use it at once and do not keep it.
    return it == DxWeaponManager::weaponInfoJsonConfigs_Dic->end() ? nullptr : &it->second;
}

std::string Entry(int level, const std::string& name) { return "Lv." + std::to_string(level) + " " + name; }
}  // namespace

void EvoiveItem::Awake() {
    SceneObject* r = gameObject();
    weaponIcon_1 = BattleKit::ImageAt(r, "weaponIcon_1");
    weaponIcon_2 = BattleKit::ImageAt(r, "weaponIcon_2");
    weaponIcon_3 = BattleKit::ImageAt(r, "weaponIcon_3");
    nameTxt_1 = BattleKit::LabelAt(r, "nameTxt_1");
    nameTxt_2 = BattleKit::LabelAt(r, "nameTxt_2");
    nameTxt_3 = BattleKit::LabelAt(r, "nameTxt_3");
}

void EvoiveItem::Init(const WeaponFormula& formula) {
    // Init may be called before Awake has run; an unset first icon is the sign that the nodes
    // still have to be found.
    if (!weaponIcon_1) Awake();
    const DATA_WeaponInfo* base = WeaponConfig(formula.m_needWeaponId);
    const DATA_WeaponInfo* evolved = WeaponConfig(formula.m_weaponId);
    auto passive = DxWeaponManager::idAndPassiveWeaponInfo_Dic.find(formula.m_needPassiceId);
    // The first icon and label stand for all six, which the template builds in one loop. A row
    // hidden here is not shown again by a later Init.
    if (!base || !evolved || passive == DxWeaponManager::idAndPassiveWeaponInfo_Dic.end() || !weaponIcon_1 || !nameTxt_1) {
        gameObject()->SetActive(false);
        return;
    }
    weaponIcon_1->sprite = ResourceUtils::GetSprite_Weapon(formula.m_needWeaponId);
    // Shows the level the recipe asks for: with a maximum of 8 it reads "Lv.8" when the maximum is
    // required, otherwise "Lv.1". The passive item follows the same rule.
    nameTxt_1->text = Entry(formula.m_isNeedWeaponMaxlevel ? base->m_maxLevel : 1, base->m_weaponName);
    weaponIcon_2->sprite = ResourceUtils::GetSprite_Passive(formula.m_needPassiceId);
    nameTxt_2->text = Entry(formula.m_isNeedPassiceMaxlevel ? passive->second.m_maxLevel : 1, passive->second.m_name);
    weaponIcon_3->sprite = ResourceUtils::GetSprite_Weapon(formula.m_weaponId);
    nameTxt_3->text = Entry(1, evolved->m_weaponName);
}

void EvoiveItem::RegisterTemplate() {
    Templates::Register("EvoiveItem", [] {
        using namespace BattleKit;
        auto root = std::make_unique<SceneObject>("EvoiveItem");
        root->EnsureRect().Place({0.5f, 0}, {0, 0}, {920, 230});
        ScreenKit::Slice(UIBuild::AddImage(root.get(), "ui/panel_inset"), 32, 1.2f);
        SceneObject* r = root.get();
        // Slot centres lie 320 px apart and the names are 280 px wide, so neighbouring names keep
        // a 40 px gap. The plus and the arrow go in the spaces between the slots.
        const float xs[3] = {140, 460, 780};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            SceneObject* slot = UIBuild::Node(r, "slot_" + n, {0, 0}, {xs[i], 92}, {136, 136});
            // The third slot holds the result and gets the lighter frame.
            UIBuild::AddImage(slot, i == 2 ? "ui/slot_light" : "ui/slot")->raycastTarget = false;
            Decor(slot, "weaponIcon_" + n, "", {0.5f, 0.5f}, {0, 0}, {112, 112});
            Caption(r, "nameTxt_" + n, "", {0, 0}, {xs[i], 190}, {280, 56}, 32, ScreenKit::kBrown)->outlineWidth = 0;
        }
        Decor(r, "plus", "ui/icon_plus", {0, 0}, {305, 92}, {72, 72});
        Decor(r, "arrow", "ui/icon_arrow", {0, 0}, {615, 92}, {80, 80});
        root->AddComponent<EvoiveItem>();
        return root;
    });
}
