/*
 * Loads the content, then gathers problems into one report: sprites and death states that content
 * names but the archive lacks, and Chinese texts the language table cannot translate.
 * ValidateAssets loads first so that the checks see the filled tables, and prints at the end.
 * CheckTranslations works in two passes: it collects texts from templates, documents, tables and
 * code into one list without duplicates, then looks each one up.
 */
#include "core/ValidateAssets.h"

#include <ostream>
#include <set>

#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/LanguageTable.h"
#include "core/Settings.h"
#include "core/ShownText.h"
#include "platform/Archive.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "services/AchievementController.h"

namespace {
// Either format will do, although a missing sprite is reported under its .svg name.
bool SpriteExists(const std::string& name) {
    return Archive::Exists("sprites/" + name + ".svg") || Archive::Exists("sprites/" + name + ".png");
}

void CheckArt(ContentReport& report) {
    // A set, so art shared by several enemies is reported once.
    std::set<std::string> names;
    for (size_t i = 0; i < GameConfig::EnemyConfig.size(); ++i)
        if (!GameConfig::EnemyConfig[i].m_artRes.empty()) names.insert(GameConfig::EnemyConfig[i].m_artRes);
    if (DxWeaponManager::weaponInfoJsonConfigs_Dic)
        for (const auto& [type, w] : *DxWeaponManager::weaponInfoJsonConfigs_Dic)
            names.insert("weapon/weapon/" + std::to_string(w.m_id));
    for (const auto& [id, p] : DxWeaponManager::idAndPassiveWeaponInfo_Dic)
        names.insert("weapon/passiveWeapon/" + std::to_string(id));
    for (const auto& [id, r] : Dx_Config::IDToRoleDic) names.insert("role/" + std::to_string(id));
    for (const char* fixed : {"weapon/1", "weapon/2", "weapon/3", "weapon/4"}) names.insert(fixed);
    for (const auto& n : names)
        if (!SpriteExists(n)) report.warnings.push_back("art: sprites/" + n + ".svg is not in the asset archive");

    // Death states are played from the enemies' shared death animation set.
    const std::string deathSet = "anims/EnemyDeath.json";
    auto text = Archive::ReadText(deathSet);
    // Stays null when the file is absent, does not parse or has no "states"; each enemy then gets
    // a warning below.
    nlohmann::json states;
    if (text) {
        // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
        // test.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("states")) states = doc["states"];
    }
    for (size_t i = 0; i < GameConfig::EnemyConfig.size(); ++i) {
        const std::string& state = GameConfig::EnemyConfig[i].m_deathAnime;
        if (!states.is_object() || !states.contains(state))
            report.warnings.push_back("art: GameData: enemyConfig[" + std::to_string(i) + "].m_deathAnime: state \"" +
                                      state + "\" is not in " + deathSet);
    }
}
}  // namespace

namespace {
// Chinese texts and where each is shown, in the order found.
class ShownTexts {
public:
    void Add(const std::string& text, const std::string& where) {
        // The first place found wins: a text met again elsewhere keeps its first location in the
        // report.
        if (!LanguageTable::NeedsRow(text, 1) || seen_.count(text)) return;
        seen_.insert(text);
        list_.emplace_back(text, where);
    }
    const std::vector<std::pair<std::string, std::string>>& list() const { return list_; }

private:
    std::set<std::string> seen_;
    std::vector<std::pair<std::string, std::string>> list_;
};

// Walks the tree depth first without asking whether a node is active, so labels on hidden panels
// are collected too.
void CollectLabels(const SceneObject* node, const std::string& path, ShownTexts& texts) {
    for (auto& b : node->behaviours())
        if (auto* l = dynamic_cast<Label*>(b.get())) texts.Add(l->text, path);
    for (auto& c : node->children()) CollectLabels(c.get(), path + "/" + c->name, texts);
}

// Builds the location while descending: in document d, {"a": [{"b": "text"}]} is reported at
// "d.a[0].b". Numbers, booleans and nulls are passed over.
void CollectContent(const nlohmann::json& v, const std::string& where, ShownTexts& texts) {
    if (v.is_string()) texts.Add(v.get<std::string>(), where);
    else if (v.is_object())
        for (auto& [k, child] : v.items()) CollectContent(child, where + "." + k, texts);
    else if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) CollectContent(v[i], where + "[" + std::to_string(i) + "]", texts);
}

/// The row to paste for a missing text: numbers become {0}, {1}… so one row serves every value.
std::string RowFor(const std::string& text) {
    // A text that already has a brace is taken to carry its own slots and is kept whole, since
    // numbering its digits would turn {0} into {{0}}.
    if (text.find('{') != std::string::npos) return "{\"zh\": " + nlohmann::json(text).dump() + ", \"en\": \"\"},";
    std::string zh;
    int slot = 0;
    for (size_t i = 0; i < text.size();) {
        // Comparing single bytes is enough in UTF-8: the bytes of a Chinese character lie outside
        // the ASCII digits, so no character is split.
        if (text[i] < '0' || text[i] > '9') {
            zh += text[i++];
            continue;
        }
        while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
        // One slot stands for a whole run of digits and dots. "Lv.3 +1.5" becomes "Lv.{0} +{1}":
        // the dot after "Lv" comes before any digit and so stays text.
        zh += "{" + std::to_string(slot++) + "}";
    }
    return "{\"zh\": " + nlohmann::json(zh).dump() + ", \"en\": \"\"},";
}
}  // namespace

void CheckTranslations(ContentReport& report, std::vector<std::string>* rows, const std::vector<std::string>* shown) {
    ShownTexts texts;
    // Each template is built just to read its labels and is destroyed at the end of its turn; the
    // list keeps copies of the texts.
    for (const std::string& name : Templates::Names())
        if (std::unique_ptr<SceneObject> made = Templates::Build(name)) CollectLabels(made.get(), name, texts);
    for (const std::string& path : Archive::ListAll()) {
        if (path.rfind("data/", 0) != 0 || path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) continue;
        // Cuts the five characters of "data/" and the five of ".json": "data/modeList.json" has
        // 18, so 8 are kept, "modeList".
        std::string asset = path.substr(5, path.size() - 10);
        // The table's own Chinese column is what the texts are checked against, so it is not a
        // source of texts.
        if (asset == LanguageTable::kAsset) continue;
        auto doc = nlohmann::json::parse(Archive::ReadText(path).value_or(""), nullptr, false);
        if (!doc.is_discarded()) CollectContent(doc, asset, texts);
    }
    for (const auto& t : GameConfig::TalentConfig) {
        texts.Add(t.m_name, "talent " + std::to_string(t.m_id) + " name");
        texts.Add(t.m_desc, "talent " + std::to_string(t.m_id) + " description");
    }
    for (const auto& p : Dx_Config::PlayerConfig) texts.Add(p.m_name, "role table name");
    for (const char* zh : ShownText::All()) texts.Add(zh, "text shown by the code");
    for (const char* notice : {Settings::kNoticeRestoredBackup, Settings::kNoticeStartedFresh, Settings::kNoticeReadOnly,
                               Settings::kNoticeSaveFailed})
        texts.Add(notice, "saved-progress notice");
    if (shown)
        for (const std::string& text : *shown) texts.Add(text, "shown on a screen during the tour of every screen");

    ContentReport tableReport;
    LanguageTable table = LanguageTable::Load(tableReport);
    report.Append(tableReport);
    std::set<std::string> suggested;
    for (const auto& [text, where] : texts.list()) {
        if (table.Translate(text, 1, 2)) continue;
        report.errors.push_back(std::string(LanguageTable::kAsset) + ": no English for " + nlohmann::json(text).dump() +
                                " (" + where + ")");
        // Texts that differ only in their numbers share a row: "3秒" and "5秒" give two errors but
        // one suggested row, "{0}秒". The set's insert tells whether the row is new.
        if (rows && suggested.insert(RowFor(text)).second) rows->push_back(RowFor(text));
    }
}

int ValidateAssets(std::ostream& out, bool checkArt, const std::vector<std::string>* shown) {
    ContentReport report = DataManager::LoadJson();
    if (checkArt) CheckArt(report);
    std::vector<std::string> rows;
    CheckTranslations(report, &rows, shown);
    for (const auto& e : report.errors) out << "error: " << e << "\n";
    for (const auto& w : report.warnings) out << "warning: " << w << "\n";
    // The suggested rows are a help for the reader and add nothing to the count returned.
    if (!rows.empty()) {
        out << "rows to fill in and add to assets/data/" << LanguageTable::kAsset << ".json:\n";
        for (const auto& r : rows) out << "    " << r << "\n";
    }
    const auto n = static_cast<int>(report.ProblemCount());
    out << (n == 0 ? "assets: clean\n" : "assets: " + std::to_string(n) + " problem(s)\n");
    return n;
}
