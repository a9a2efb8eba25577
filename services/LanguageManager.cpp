/*
 * Picks the display language and applies it to labels and images. Awake settles languagType,
 * indexes the English sprites and calls Apply, which installs getLanguageText as the TextLocale
 * hook or removes it when the authoring language is shown. Label text is translated through that
 * hook and cache_, while fonts and sprites are changed on the objects themselves by
 * changeTextPart. The small components at the end do the same for single objects when they are
 * created or enabled. The table and the set of missing texts are shared by the process and outlive
 * an instance.
 */
#include "services/LanguageManager.h"

#include "platform/Archive.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TextLocale.h"
#include "platform/UI.h"

namespace {
constexpr const char* kSpriteFolder = "sprites/en/";
// Translate empties the whole cache once it holds more entries than this.
constexpr size_t kCacheLimit = 8192;

std::optional<LanguageTable> g_table;
std::set<std::string> g_missing;

void VisitAll(SceneObject* node, const std::function<void(SceneObject*)>& fn) {
    if (!node) return;
    fn(node);
    for (size_t i = 0; i < node->childCount(); ++i) VisitAll(node->GetChild(i), fn);
}
}  // namespace

void LanguageManager::Awake() {
    // A second manager removes itself and leaves the first one's state alone.
    if (instance && instance != this) {
        gameObject()->Destroy();
        return;
    }
    instance = this;
    // Must come before Apply, which compares the shown language with changeType.
    if (isChinese) changeType = 1;
    // The host's answer is kept as it came: 1 Chinese, 2 English.
    languagType = askHost ? askHost() : 1;
    Log::Info("language: the host answers " + std::to_string(languagType));
    // Later sources win: the host's answer, then the saved choice, then forcedType. Values other
    // than 1 and 2 are ignored in the last two.
    if (KeyValueStore* store = KeyValueStore::Main()) {
        int saved = store->GetInt(kSavedKey, 0);
        if (saved == 1 || saved == 2) languagType = saved;
    }
    if (forcedType == 1 || forcedType == 2) languagType = forcedType;
    LoadSprites();
    Apply();
}

void LanguageManager::OnDestroy() {
    // The duplicate destroyed in Awake ends here too and must not remove the active manager's
    // hook.
    if (instance != this) return;
    instance = nullptr;
    TextLocale::Reset();
}

void LanguageManager::LoadSprites() {
    spriteArr.clear();
    for (const std::string& path : Archive::ListAll()) {
        if (path.rfind(kSpriteFolder, 0) != 0) continue;
        size_t dot = path.rfind('.');
        // "sprites/en/foo.png" becomes "en/foo", dropping the 8 characters of "sprites/" and the
        // extension; ht then maps "foo" to "en/foo".
        std::string name = path.substr(8, dot == std::string::npos ? std::string::npos : dot - 8);  // "en/<name>"
        spriteArr.push_back(name);
        ht.emplace(name.substr(3), name);
    }
}

int LanguageManager::getLanguageType() {
    int type = instance ? instance->languagType : 1;
    // Without an instance the answer is 1; a host value other than 1 counts as 2.
    return type == 1 ? 1 : 2;
}

std::string LanguageManager::getLanguageText(const std::string& str) {
    if (!instance || getLanguageType() == changeType) return str;
    return instance->Translate(str);
}

std::string LanguageManager::Translate(const std::string& str) {
    if (auto it = cache_.find(str); it != cache_.end()) return it->second;
    int to = getLanguageType();
    std::optional<std::string> found = Table().Translate(str, changeType, to);
    // insert reports whether the text is new, so each missing one is logged once, even after the
    // cache was emptied.
    if (!found && g_missing.insert(str).second)
        Log::Warning("language: no row for \"" + str + "\" in " + LanguageTable::kAsset);
    if (cache_.size() > kCacheLimit) cache_.clear();  // texts with live numbers would grow it forever
    // A text without a row is cached as itself, which saves the next table lookup.
    return cache_.emplace(str, found.value_or(str)).first->second;
}

void LanguageManager::Apply() {
    // Cached texts hold for one language and one table only.
    cache_.clear();
    if (getLanguageType() == changeType) {
        TextLocale::Reset();
        return;
    }
    TextLocale::Set([](const std::string& s) { return getLanguageText(s); }, font);
}

void LanguageManager::SetLanguage(int type, bool save) {
    languagType = type == 1 ? 1 : 2;
    Log::Info(std::string("language: ") + (languagType == 1 ? "Chinese" : "English"));
    if (save)
        if (KeyValueStore* store = KeyValueStore::Main()) store->SetInt(kSavedKey, languagType);
    // Apply handles texts; changeText then updates fonts and sprites under "MainCanvas".
    Apply();
    changeText();
}

void LanguageManager::changeText() { changeTextPart(Scene::Find("MainCanvas")); }

void LanguageManager::changeTextPart(SceneObject* gopart) {
    // Images are swapped both ways, so a switch back to the authoring language restores them.
    bool authoring = getLanguageType() == changeType;
    VisitAll(gopart, [&](SceneObject* node) {
        for (auto& b : node->behaviours()) {
            if (auto* label = dynamic_cast<Label*>(b.get()); label && !authoring) label->font = font;
            else if (auto* img = dynamic_cast<Image*>(b.get())) changeEnglishImage(img);
        }
    });
}

void LanguageManager::changeEnglishImage(Image* img) {
    if (!img || img->sprite.empty()) return;
    bool english = getLanguageType() != changeType;
    // The "en/" prefix tells which version is shown, so a repeated call changes nothing: "foo"
    // becomes "en/foo" once, and substr(3) turns it back.
    bool isVariant = img->sprite.rfind("en/", 0) == 0;
    if (english && !isVariant) {
        if (auto it = ht.find(img->sprite); it != ht.end()) img->sprite = it->second;
    } else if (!english && isVariant) {
        img->sprite = img->sprite.substr(3);
    }
}

const LanguageTable& LanguageManager::Table() {
    if (!g_table) {
        ContentReport report;
        g_table = LanguageTable::Load(report);
        report.LogAll();
    }
    return *g_table;
}

void LanguageManager::SetTable(LanguageTable table) {
    g_table = std::move(table);
    // Drops translations cached from the previous table.
    if (instance) instance->Apply();
}

const std::set<std::string>& LanguageManager::Missing() { return g_missing; }

void LanguageManager::Reset() {
    g_table.reset();
    g_missing.clear();
    changeType = 2;
    forcedType = 0;
    guoneishow::hasshow = false;
    if (instance) instance->cache_.clear();
    TextLocale::Reset();
}

// --- per-object components

void TranslateObject::Awake() {
    if (LanguageManager::instance) LanguageManager::instance->changeTextPart(gameObject());
}

void TranslateObject_enable::OnEnable() {
    if (LanguageManager::instance) LanguageManager::instance->changeTextPart(gameObject());
}

void ItemTransalte::Awake() {
    LanguageManager* m = LanguageManager::instance;
    bool chineseShown = LanguageManager::getLanguageType() == 1;
    // Acts only when the shown language differs from the authored one: with isChinese set, only
    // when English is shown.
    if (!m || chineseShown == m->isChinese) return;
    if (auto* label = gameObject()->GetComponent<Label>()) {
        label->font = m->font;
        label->text = transstr;
    }
    if (auto* img = gameObject()->GetComponent<Image>(); img && !trancsprite.empty()) img->sprite = trancsprite;
}

void Chinese_show::Awake() { Check(); }

void Chinese_show::OnEnable() { Check(); }

void Chinese_show::Check() {
    bool chinese = LanguageManager::getLanguageType() == 1;
    bool show = chinaShow == 0 ? chinese : !chinese;
    // OnEnable runs Check as well, so SetActive is called only when the state has to change.
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

void guoneishow::Awake() {
    bool chinese = LanguageManager::getLanguageType() == 1;
    SceneObject* l = loading.get();
    if (!chinese) {
        gameObject()->SetActive(false);
        if (l) l->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // hasshow is static: later instances leave `loading` as it is.
    if (l && !hasshow) {
        l->SetActive(true);
        hasshow = true;
    }
}
