/*
 * Keeps one live instance per screen name and shows, hides, creates and destroys screens by that
 * name. ShowUI reuses the instance in panelList or has CreateUI make one from its template, and
 * both paths end in ShowExisting. The map holds handles, so a screen destroyed elsewhere reads as
 * null and is created again on the next show. Toasts and flying coins are instantiated straight
 * from their templates and are not entered in the map.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/BundleManager.h"
#include "core/GameMain.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "ui/FloatTextUI.h"
#include "ui/FlyGoldUI.h"

namespace {
// Names in the order their screens were created, which the map itself does not record;
// ActiveScreens reports in this order.
std::vector<std::string> g_creationOrder;
// The layers below open screens through this manager.
const bool kInstalled = (Screens::Install(&UIManager::ShowUI, &UIManager::HideUI), true);

void ShowExisting(SceneObject* screen, const std::string& parentName, const UIArgs& args) {
    // Only a screen with a BaseUI component receives the arguments; one without it is just
    // activated.
    if (auto* ui = screen->GetComponent<BaseUI>()) ui->OnShow(args);
    else screen->SetActive(true);
    SceneObject* parent = Scene::Find(parentName);
    if (!parent) {
        Log::Error("no parent node " + parentName);
        return;
    }
    screen->SetParent(parent, true);
}
}  // namespace

void UIManager::ShowUI(const std::string& name, const std::string& parentName, const UIArgs& args) {
    // Counting first keeps the lookup of an unknown name from inserting an empty entry into the
    // map.
    if (SceneObject* screen = panelList.count(name) ? panelList[name].get() : nullptr) {
        ShowExisting(screen, parentName, args);
        return;
    }
    CreateUI(name, [parentName, args](SceneObject* screen) { ShowExisting(screen, parentName, args); });
}

void UIManager::HideUI(const std::string& name) {
    SceneObject* screen = panelList.count(name) ? panelList[name].get() : nullptr;
    if (!screen) {
        Log::Error("不存在 " + name);
        return;
    }
    if (auto* ui = screen->GetComponent<BaseUI>()) ui->HideUI({});
    else screen->SetActive(false);
}

SceneObject* UIManager::GetUI(const std::string& name) {
    SceneObject* screen = panelList.count(name) ? panelList[name].get() : nullptr;
    if (!screen) Log::Error("ui 未创建");
    return screen;
}

void UIManager::CreateUI(const std::string& name, std::function<void(SceneObject*)> cb) {
    if (!BundleManager::HasTemplate(name)) {
        Log::Error("no screen template " + name);
        return;
    }
    SceneObject* screen = Templates::Instantiate(name);
    if (!screen) return;
    // The screen is registered before the callback runs, so code reached from its OnShow can
    // already find it by name.
    panelList[name] = ObjectHandle(screen);
    g_creationOrder.push_back(name);
    if (cb) cb(screen);
}

void UIManager::ShowFloatTextUI(const std::string& str) {
    floatTextLoaded = true;
    SceneObject* parent = GameMain::ins && GameMain::ins->UIParent ? GameMain::ins->UIParent : Scene::Find(UI);
    SceneObject* obj = Templates::Instantiate("FloatTextUI", parent);
    if (!obj) return;
    if (auto* t = obj->GetComponent<FloatTextUI>()) {
        t->SetText(str);
        t->TakeTurn();
    }
}

SceneObject* UIManager::ToastBand(SceneObject* parent) {
    // The screen on top says where a toast covers nothing of what it shows.
    if (!parent) return nullptr;
    // Later children are drawn on top, so the search runs backwards: three children are visited as
    // 2, 1, 0, and with none the body is not entered.
    for (size_t i = parent->childCount(); i-- > 0;) {
        SceneObject* screen = parent->GetChild(i);
        // Toasts and coins share this parent but have no entry in panelList, so they are passed
        // over.
        if (!screen->activeInHierarchy() || !panelList.count(screen->name)) continue;
        SceneObject* band = screen->FindDeep("toastBand");
        // The topmost active screen decides alone. If it has no usable band the answer is null,
        // and screens beneath it are not asked.
        return band && band->activeInHierarchy() ? band : nullptr;
    }
    return nullptr;
}

void UIManager::ShowFlyGold(int count, const RectF& targetPos) {
    flyGoldLoaded = true;
    SceneObject* parent = GameMain::ins && GameMain::ins->UIParent ? GameMain::ins->UIParent : Scene::Find(UI);
    for (int i = 0; i < count; ++i) {
        SceneObject* obj = Templates::Instantiate("FlyGoldUI", parent);
        if (!obj) return;
        // The index tells the coins of one burst apart, as they all get the same target.
        if (auto* g = obj->GetComponent<FlyGoldUI>()) g->SetTarget(targetPos, i);
    }
}

std::vector<std::string> UIManager::ActiveScreens() {
    std::vector<std::string> out;
    for (auto& name : g_creationOrder) {
        SceneObject* s = panelList[name].get();
        if (s && s->activeInHierarchy()) out.push_back(name);
    }
    return out;
}

bool UIManager::IsUp(const std::string& name) {
    auto it = panelList.find(name);
    SceneObject* screen = it == panelList.end() ? nullptr : it->second.get();
    if (!screen || !screen->activeInHierarchy()) return false;
    const BaseUI* ui = screen->GetComponent<BaseUI>();
    // A screen playing its closing animation is still active, so ActiveScreens lists it while this
    // returns false.
    return !ui || !ui->Closing();
}

void UIManager::CloseBattleOverlays() {
    for (const char* name : {"LevelUpUI", "GuideLevelUpUI", "PauseUI", "ResurgenceUI", "MoveHintUI"}) {
        auto it = panelList.find(name);
        SceneObject* screen = it == panelList.end() ? nullptr : it->second.get();
        if (!screen || !screen->activeSelf()) continue;
        // One already shrinking away (the screen whose button ended the run) finishes on its own.
        const BaseUI* ui = screen->GetComponent<BaseUI>();
        if (ui && ui->Closing()) continue;
        // Deactivates directly instead of going through HideUI, so the overlay is gone at once.
        screen->SetActive(false);
    }
}

void UIManager::DestroyUI(const std::string& name) {
    auto it = panelList.find(name);
    if (it == panelList.end()) return;
    if (SceneObject* screen = it->second.get()) {
        screen->SetActive(false);
        screen->Destroy();
    }
    panelList.erase(it);
    // The name must leave both lists; otherwise ActiveScreens would look it up again and put an
    // empty entry back into the map.
    g_creationOrder.erase(std::remove(g_creationOrder.begin(), g_creationOrder.end(), name), g_creationOrder.end());
}

void UIManager::Reset() {
    // This drops the handles without destroying the screens. The events are cleared too, since
    // their callbacks can hold raw pointers to screens, as those of TalentUI do.
    panelList.clear();
    g_creationOrder.clear();
    StartUpdateGoldUI.Clear();
    UpdateUI_StartUI_BtnRedPos.Clear();
    UpdateUI_StartUI_PeasRoleBtn.Clear();
    UpdateUI_TalentUI_FefreshRedPos.Clear();
    DealyShowUI_StartUI_NextUI.Clear();
    DealyShowUI_StartUI_StartRoutine.Clear();
    isBackStartUIWithGameUI = false;
    backStartUIWithGameUITimes = 0;
    floatTextLoaded = flyGoldLoaded = false;
}
