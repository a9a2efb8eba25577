#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"

class EvoiveItem;

/// The recipe list of the level-up screen: one row per evolution recipe, in file order.
class LevelUpUI_Evoive : public Behaviour {
public:
    SceneObject* itemParent = nullptr;
    /// Template name of one row.
    std::string itemPre = "EvoiveItem";
    std::vector<EvoiveItem*> m_itemList;

    /// Builds the rows once; later calls do nothing.
    void Init();

    static void RegisterTemplate();

private:
    bool built_ = false;
};
