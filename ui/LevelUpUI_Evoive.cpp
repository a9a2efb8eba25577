/*
 * Lays out one row per evolution recipe, top to bottom in the order of weaponFormulLise, and lets
 * each row's EvoiveItem fill itself.
 */
#include "ui/LevelUpUI_Evoive.h"

#include "core/DxWeaponManager.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "ui/EvoiveItem.h"

void LevelUpUI_Evoive::Init() {
    if (built_) return;
    built_ = true;
    if (!itemParent) itemParent = gameObject()->FindDeep("itemParent");
    if (!itemParent) return;
    float y = 0;
    for (const WeaponFormula& f : DxWeaponManager::weaponFormulLise) {
        SceneObject* row = Templates::Instantiate(itemPre, itemParent);
        if (!row) continue;
        row->name = "item" + std::to_string(m_itemList.size());
        row->localScale = {1, 1, 1};
        auto* item = row->GetComponent<EvoiveItem>();
        if (!item) continue;
        m_itemList.push_back(item);
        item->Init(f);
        if (!row->activeSelf()) continue;
        // Only a row still active after its Init takes a slot, so a hidden one leaves no gap: y
        // runs 115, 360, 605.
        row->EnsureRect().anchoredPosition = {0, y + 115};
        y += 245;
    }
}

void LevelUpUI_Evoive::RegisterTemplate() { EvoiveItem::RegisterTemplate(); }
