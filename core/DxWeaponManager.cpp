/*
 * Loads the weapon, passive item, boss, role, prop, drop, coin and recipe tables from
 * configuration documents and answers look-ups against them. The readers follow one path: load the
 * document, find its root array, then convert, check and store its records, gathering problems in
 * the ContentReport they return. A record that fails a value check is still stored, so the report
 * has to be consulted before the tables are relied on. The readers lean on the id-to-type maps in
 * Dx_Config to recognise weapon and passive item ids. The weapon and passive tables load
 * themselves on first look-up, while the other tables stay as they are until their reader runs.
 */
#include "core/DxWeaponManager.h"

#include "core/Dx_Config.h"
#include "core/ShownText.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "services/StringUtils.h"

namespace {
const ShownText kUnknownBoss{"未知"};
// Adds an error for each per-level array shorter than m_maxLevel; longer arrays pass. With
// m_maxLevel 5, an array of 4 entries is reported and one of 6 is not. Nothing is rejected here:
// the caller stores the record whatever the outcome.
void CheckWeapon(const DATA_WeaponInfo& w, const std::string& place, ContentReport& report) {
    // The early return protects the cast below: a level of -1 turned into size_t would become a
    // huge number, and every array would be reported as too short.
    if (w.m_maxLevel < 1) {
        report.errors.push_back(place + ".m_maxLevel: " + std::to_string(w.m_maxLevel) + " is below 1");
        return;
    }
    const auto need = static_cast<size_t>(w.m_maxLevel);
    const std::pair<const char*, size_t> arrays[] = {
        {"m_upgradeDesc", w.m_upgradeDesc.size()},
        {"m_levelUp_atk", w.m_levelUp_atk.size()},
        {"m_levelUp_coolDownTime", w.m_levelUp_coolDownTime.size()},
        {"m_levelUp_count", w.m_levelUp_count.size()},
        {"m_levelUp_life", w.m_levelUp_life.size()},
        {"m_levelUp_repelForce", w.m_levelUp_repelForce.size()},
        {"m_levelUp_speed", w.m_levelUp_speed.size()},
        {"m_levelUp_durability", w.m_levelUp_durability.size()},
        {"m_levelUp_range", w.m_levelUp_range.size()},
    };
    for (const auto& [name, size] : arrays)
        if (size < need)
            report.errors.push_back(place + "." + name + ": holds " + std::to_string(size) + " entries, m_maxLevel " +
                                    std::to_string(w.m_maxLevel) + " needs one per level");
    const std::pair<const char*, const std::vector<std::string>*> rules[] = {{"m_levelUp_speed", &w.m_levelUp_speed},
                                                                           {"m_levelUp_range", &w.m_levelUp_range}};
    // These two arrays hold text. Entry 0 is the starting value and must parse as a number; the
    // later entries are change rules applied to it. The whole array is tested, including entries
    // beyond m_maxLevel.
    for (const auto& [name, texts] : rules) {
        for (size_t i = 0; i < texts->size(); ++i) {
            const std::string& t = (*texts)[i];
            const bool ok = i == 0 ? StringUtils::ParseFloat(t).has_value() : IsValidLevelUpRule(t);
            if (!ok)
                report.errors.push_back(place + "." + name + "[" + std::to_string(i) + "]: \"" + t + "\" is not " +
                                        (i == 0 ? "a number" : "a change rule"));
        }
    }
}

void CheckBoss(const Bossinfo& b, const std::string& place, ContentReport& report) {
    // The size is tested first, so v[0] and v[1] are read only when both exist. Equal minimum and
    // maximum pass.
    auto pair = [&](const char* name, const std::vector<float>& v) {
        if (v.size() != 2)
            report.errors.push_back(place + "." + name + ": needs 2 entries (minimum, maximum), holds " +
                                    std::to_string(v.size()));
        else if (v[0] > v[1])
            report.errors.push_back(place + "." + name + ": minimum is above maximum");
    };
    pair("m_speed", b.m_speed);
    pair("m_idleTimeRange_1", b.m_idleTimeRange_1);
    pair("m_idleTimeRange_2", b.m_idleTimeRange_2);
    if (b.m_maxHP <= 0) report.errors.push_back(place + ".m_maxHP: must be above 0");
    // Checks one stage's thresholds against its parallel number list, which must have the same
    // length. The thresholds are cumulative: {30, 20, 100} is reported at index 1 because 20 is
    // below 30, while equal neighbours pass. {30, 90} ascends but fails the last test, since draws
    // from 90 up would match nothing.
    auto stage = [&](const char* rateName, const std::vector<float>& rate, const char* numName,
                     const std::vector<float>& num) {
        if (rate.empty()) report.errors.push_back(place + "." + rateName + ": is empty");
        if (rate.size() != num.size())
            report.errors.push_back(place + "." + numName + ": holds " + std::to_string(num.size()) + " entries, " +
                                    rateName + " holds " + std::to_string(rate.size()));
        for (size_t i = 1; i < rate.size(); ++i)
            if (rate[i] < rate[i - 1])
                report.errors.push_back(place + "." + rateName + "[" + std::to_string(i) + "]: thresholds must ascend");
        // A draw in [0, 100) at or above the last threshold would pick no skill.
        if (!rate.empty() && rate.back() < 100)
            report.errors.push_back(place + "." + rateName + ": the last threshold must reach 100");
    };
    stage("m_atkRate_1", b.m_atkRate_1, "m_atkNum_1", b.m_atkNum_1);
    stage("m_atkRate_2", b.m_atkRate_2, "m_atkNum_2", b.m_atkNum_2);
}

// Relies on the map handing out its ids in ascending order. For ids 0, 1, 3 the counter stands at
// 2 when 3 arrives, so 2 is reported missing. It stops at the first gap, because after it the
// counter would disagree with the ids that follow. An empty map reports nothing.
template <class Map>
void ReportGaps(const Map& m, const std::string& asset, const std::string& what, ContentReport& report) {
    int expected = 0;
    for (const auto& [id, rec] : m) {
        if (id != expected) {
            report.errors.push_back(asset + ": " + what + " identifiers must run 0, 1, 2, ... without gaps; " +
                                    std::to_string(expected) + " is missing");
            return;
        }
        ++expected;
    }
}
}  // namespace

// Registers a template name in the cache; cb runs only when the template exists. A name that fails
// is not cached, so a later request looks it up, counts it and logs it again.
void DxWeaponManager::CreateBullet(const std::string& name, const std::function<void()>& cb) {
    ++templateLoadCount;
    if (!Templates::Has(name)) {
        Log::Error("模板加载失败 ---> " + name);
        return;
    }
    bulletTemplateDic[name] = name;
    if (cb) cb();
}

std::string DxWeaponManager::GetATemplateForObjectPool(const std::string& name) {
    auto it = bulletTemplateDic.find(name);
    if (it == bulletTemplateDic.end()) {
        CreateBullet(name);
        // CreateBullet returns nothing, so a second search is the way to learn whether it
        // succeeded.
        it = bulletTemplateDic.find(name);
        if (it == bulletTemplateDic.end()) return "";
    }
    return it->second;
}

SceneObject* DxWeaponManager::GetBullet(const std::string& name) {
    const std::string tpl = GetATemplateForObjectPool(name);
    // An empty name means the template was not found, and instancing is then skipped. Both kinds
    // of failure end in the same log line, told apart by its last part.
    SceneObject* obj = tpl.empty() ? nullptr : Templates::Instantiate(tpl);
    if (!obj) Log::Error("GetBullet 实例化 出错了 ---> " + name + " => err:" + (tpl.empty() ? "no template" : "instancing failed"));
    return obj;
}

// The fallback is an ordinary weapon type, so a caller cannot tell from the result that the id was
// unknown; only the log shows it.
WeaponType DxWeaponManager::GetWeaponTypeByID(int id) {
    auto it = Dx_Config::IDToWeaponTypeDic.find(id);
    if (it != Dx_Config::IDToWeaponTypeDic.end()) return it->second;
    Log::Error("武器id无效 ---> " + std::to_string(id));
    return WeaponType::Knife;
}

PassiveWeaponType DxWeaponManager::GetPassiveWeaponTypeByID(int id) {
    auto it = Dx_Config::IDToPassiveWeaponTypeDic.find(id);
    if (it != Dx_Config::IDToPassiveWeaponTypeDic.end()) return it->second;
    Log::Error("被动武器id无效 ---> " + std::to_string(id));
    return PassiveWeaponType::Love;
}

DATA_WeaponInfo DxWeaponManager::GetWeaponInfo(WeaponType type) {
    // The reader creates the map before it opens the document, so the dereference below is valid
    // even when loading fails, and a failed load is not repeated on each call. The report is
    // logged because this caller has nobody to hand it to.
    if (!weaponInfoJsonConfigs_Dic) ReadWeaponConfigJson().LogAll();
    auto& dic = *weaponInfoJsonConfigs_Dic;
    auto it = dic.find(type);
    if (it != dic.end()) return it->second;
    Log::Error("获取武器属性 出错 ---> " + QualifiedName(type));
    // Falls back in two steps: the Knife record, then a default-constructed one when the table
    // lacks Knife as well, for example after a failed load.
    auto fallback = dic.find(WeaponType::Knife);
    return fallback != dic.end() ? fallback->second : DATA_WeaponInfo{};
}

Data_PassiveWeaponInfo DxWeaponManager::GetPassiveWeaponInfoByType(PassiveWeaponType type) {
    // Same on-demand load as for weapons; the reader always leaves a map in place, if only an
    // empty one.
    if (!passiveWeaponInfo_Dic) ReadPassiveWeaponConfigJson().LogAll();
    auto& dic = *passiveWeaponInfo_Dic;
    auto it = dic.find(type);
    if (it != dic.end()) return it->second;
    Log::Error("获取武器属性 出错 ---> " + QualifiedName(type));
    auto fallback = dic.find(PassiveWeaponType::Love);
    return fallback != dic.end() ? fallback->second : Data_PassiveWeaponInfo{};
}

// The id is that of the base weapon, because the table is keyed by m_needWeaponId and not by the
// evolved weapon. An unknown id yields a default-constructed recipe.
WeaponFormula DxWeaponManager::GetWeaponFormulaByWeaponId(int id) {
    auto it = weaponFormula_Dic.find(id);
    if (it != weaponFormula_Dic.end()) return it->second;
    Log::Error("没有这个武器的配方 ---> " + std::to_string(id));
    return {};
}

// Needs a recipe for the weapon, the weapon at its top level if the recipe asks for that, and the
// required passive item among those held. A weapon without a recipe is an ordinary case here, so
// nothing is logged.
bool DxWeaponManager::GetEvolvableByWeaponID(const HeldLevel& weapon, const std::vector<HeldLevel>& heldPassives) {
    auto it = weaponFormula_Dic.find(weapon.id);
    if (it == weaponFormula_Dic.end()) return false;
    const WeaponFormula& f = it->second;
    if (f.m_isNeedWeaponMaxlevel && weapon.level < weapon.maxLevel) return false;
    for (const HeldLevel& p : heldPassives) {
        if (p.id != f.m_needPassiceId) continue;
        // The first held item with the required id settles the answer, even when it is no. If the
        // recipe wants the item at its top level, level 2 of 5 gives false and 5 of 5 gives true;
        // otherwise holding it is enough.
        return !f.m_isNeedPassiceMaxlevel || p.level >= p.maxLevel;
    }
    return false;
}

// The values meet the rules CheckBoss applies to loaded records: ranges ordered, health above 0,
// and a single threshold of 100 with a number list of equal length. Keep them so when changing
// this record, since it does not pass through that check.
Bossinfo DxWeaponManager::FallbackBossinfo() {
    Bossinfo b;
    b.m_id = 0;
    b.m_name = kUnknownBoss;
    b.m_preName = "Boss_Chomper";
    b.m_maxHP = 10000;
    b.m_armor = 0;
    b.m_speed = {1.5f, 2};
    b.m_changeStageHP = 0.5f;
    b.m_atkRange = 10;
    b.m_stopRange = 5;
    b.m_atkRate_1 = {100};
    b.m_atkNum_1 = {100};
    b.m_atkRate_2 = {100};
    b.m_atkNum_2 = {100};
    b.m_idleTimeRange_1 = {3, 5};
    b.m_idleTimeRange_2 = {2, 3};
    return b;
}

// Does not load the table on demand: before ReadBossConfigJson has run, any id gets the fallback
// boss.
Bossinfo DxWeaponManager::GetBossinfoById(int id) {
    auto it = m_bossConfigDic.find(id);
    if (it != m_bossConfigDic.end()) return it->second;
    Log::Error("获取boss数据失败 id无效 => " + std::to_string(id));
    return FallbackBossinfo();
}

ContentReport DxWeaponManager::ReadWeaponConfigJson() {
    const std::string asset = "WeaponList", key = "weaponConfig";
    ContentReport report;
    // Comes before loading on purpose: it drops earlier records and marks the table as read, which
    // GetWeaponInfo depends on even if the document cannot be loaded.
    weaponInfoJsonConfigs_Dic.emplace();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<JSON_WeaponInfoJsonConfig>(*arr, asset, key, report, [&](const JSON_WeaponInfoJsonConfig& s, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        // The table is keyed by type, so a record whose id maps to no type has no place to go and
        // is dropped before its other values are checked.
        auto typeIt = Dx_Config::IDToWeaponTypeDic.find(s.m_id);
        if (typeIt == Dx_Config::IDToWeaponTypeDic.end()) {
            report.errors.push_back(place + ".m_id: " + std::to_string(s.m_id) + " names no weapon type");
            return;
        }
        DATA_WeaponInfo w = ToWeaponInfo(s);
        // Runs before the duplicate test, so errors in a record that is then skipped still count
        // in the report.
        CheckWeapon(w, place, report);
        // The first record for a type wins. The test is on the type, so two different ids mapped
        // to one type would collide as well.
        if (weaponInfoJsonConfigs_Dic->count(typeIt->second)) {
            Log::Error("有一个武器id是一样的！！！");
            report.warnings.push_back(place + ".m_id: " + std::to_string(s.m_id) + " is a duplicate; skipped");
            return;
        }
        weaponInfoJsonConfigs_Dic->emplace(typeIt->second, std::move(w));
    });
    // A known weapon without a record is only a warning; GetWeaponInfo then answers with its
    // fallback.
    for (const auto& [id, type] : Dx_Config::IDToWeaponTypeDic)
        if (!weaponInfoJsonConfigs_Dic->count(type))
            report.warnings.push_back(asset + ": no record for weapon id " + std::to_string(id) + " (" +
                                      EnumName(type) + ")");
    return report;
}

ContentReport DxWeaponManager::ReadPassiveWeaponConfigJson() {
    const std::string asset = "passiveWeaponList", key = "passiveWeaponList";
    ContentReport report;
    // Both passive tables are emptied together, as they hold the same records under two keys: the
    // type and the numeric id.
    passiveWeaponInfo_Dic.emplace();
    idAndPassiveWeaponInfo_Dic.clear();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<Data_PassiveWeaponInfo>(*arr, asset, key, report, [&](const Data_PassiveWeaponInfo& p, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        auto typeIt = Dx_Config::IDToPassiveWeaponTypeDic.find(p.m_id);
        if (typeIt == Dx_Config::IDToPassiveWeaponTypeDic.end()) {
            report.errors.push_back(place + ".m_id: " + std::to_string(p.m_id) + " names no passive item type");
            return;
        }
        // Reported but not dropped; the record goes on to be stored.
        if (p.m_maxLevel < 1) report.errors.push_back(place + ".m_maxLevel: must be at least 1");
        if (passiveWeaponInfo_Dic->count(typeIt->second)) {
            Log::Error("有一个被动武器id是一样的！！！可能是数据写错了，也可能是没有数据");
            report.warnings.push_back(place + ".m_id: " + std::to_string(p.m_id) + " is a duplicate; skipped");
            return;
        }
        // Both insertions come after the duplicate test, so a skipped record enters neither table
        // and the two stay in step.
        passiveWeaponInfo_Dic->emplace(typeIt->second, p);
        idAndPassiveWeaponInfo_Dic.emplace(p.m_id, p);
    });
    // Walks the enum values from 0 up and not the id map, so the number in the warning is the enum
    // value, which need not equal the record's m_id.
    for (int i = 0; i < PassiveWeaponTypeCount; ++i)
        if (!passiveWeaponInfo_Dic->count(static_cast<PassiveWeaponType>(i)))
            report.warnings.push_back(asset + ": no record for passive item " + std::to_string(i) + " (" +
                                      EnumName(static_cast<PassiveWeaponType>(i)) + ")");
    return report;
}

ContentReport DxWeaponManager::ReadBossConfigJson() {
    const std::string asset = "BossConfigJson", key = "bossInfoList";
    ContentReport report;
    m_bossConfigDic.clear();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<Bossinfo>(*arr, asset, key, report, [&](const Bossinfo& b, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        // A boss with bad values is reported yet still stored under its id, unless that id is
        // already taken.
        CheckBoss(b, place, report);
        if (m_bossConfigDic.count(b.m_id)) {
            Log::Error("有一个boss ID 重复");
            report.warnings.push_back(place + ".m_id: " + std::to_string(b.m_id) + " is a duplicate; skipped");
            return;
        }
        m_bossConfigDic.emplace(b.m_id, b);
    });
    if (!m_bossConfigDic.count(0)) report.warnings.push_back(asset + ": no boss with m_id 0 (the boss level's boss)");
    return report;
}

namespace {
/// Adds the records of `asset` to `dic` by `m_id`; a duplicate logs an empty error line.
template <class Rec, class Check>
ContentReport ReadIdTable(const std::string& asset, const std::string& key, std::map<int, Rec>& dic, Check check) {
    // The table passed in is not emptied first. Records already present win, so reading the same
    // document again over a filled table reports its records as duplicates.
    ContentReport report;
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<Rec>(*arr, asset, key, report, [&](const Rec& r, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        // The table-specific check adds to the report and cannot stop the record from being
        // stored; it also sees records that turn out to be duplicates.
        check(r, place, report);
        if (dic.count(r.m_id)) {
            Log::Error("");
            report.warnings.push_back(place + ".m_id: " + std::to_string(r.m_id) + " is a duplicate; skipped");
            return;
        }
        dic.emplace(r.m_id, r);
    });
    return report;
}
}  // namespace

ContentReport DxWeaponManager::ReadRoleConfigJson() {
    auto report = ReadIdTable("roleList", "RoleList", Dx_Config::IDToRoleDic,
                              [](const Data_RoleInfo& r, const std::string& place, ContentReport& rep) {
                                  // -1 is let through explicitly because it stands for no weapon
                                  // and is not in the type map.
                                  if (r.m_weaponid != -1 && !Dx_Config::IDToWeaponTypeDic.count(r.m_weaponid))
                                      rep.errors.push_back(place + ".m_weaponid: " + std::to_string(r.m_weaponid) +
                                                           " names no weapon (use -1 for none)");
                                  if (r.m_gold < 0) rep.errors.push_back(place + ".m_gold: must not be negative");
                              });
    // Runs on the finished table, so file order does not matter and skipped duplicates leave no
    // gap: ids 0, 2, 1, 1 pass here with just the duplicate warning.
    ReportGaps(Dx_Config::IDToRoleDic, "roleList", "role", report);
    return report;
}

ContentReport DxWeaponManager::ReadPropConfigJson() {
    // Props have no value rules of their own, so the check is empty and only repeated ids are
    // handled.
    return ReadIdTable("propList", "PropList", Dx_Config::IDToPropDic,
                       [](const Data_PropInfo&, const std::string&, ContentReport&) {});
}

ContentReport DxWeaponManager::ReadEnemyDropConfigJson() {
    return ReadIdTable("dropList", "DropList", Dx_Config::IDToDropDic,
                       [](const Data_EnemyDropInfo& d, const std::string& place, ContentReport& rep) {
                           // The id doubles as an enemy type number, so it must lie from 0 to
                           // EnemyTypeCount - 1. Enemy types without a record are not reported.
                           if (d.m_id < 0 || d.m_id >= EnemyTypeCount)
                               rep.errors.push_back(place + ".m_id: " + std::to_string(d.m_id) +
                                                    " names no enemy type");
                       });
}

ContentReport DxWeaponManager::ReadCoinDropConfigJson() {
    auto report = ReadIdTable("coinList", "CoinList", Dx_Config::IDToCoinDic,
                              [](const Data_CoinDropInfo& c, const std::string& place, ContentReport& rep) {
                                  if (c.m_num < 0) rep.errors.push_back(place + ".m_num: must not be negative");
                                  // Clamping to 0 keeps a negative m_num, already reported above,
                                  // from turning into a huge size_t and causing a second,
                                  // misleading error. With m_num 3, two coin values are an error
                                  // and four are accepted.
                                  if (c.coin.size() < static_cast<size_t>(std::max(c.m_num, 0)))
                                      rep.errors.push_back(place + ".coin: holds " + std::to_string(c.coin.size()) +
                                                           " values, m_num needs " + std::to_string(c.m_num));
                                  // A coin's gold is added to the run's: a negative or huge one takes gold or overflows it.
                                  for (size_t i = 0; i < c.coin.size(); ++i)
                                      if (c.coin[i] < 0 || c.coin[i] > 1'000'000)
                                          rep.errors.push_back(place + ".coin[" + std::to_string(i) + "]: " + std::to_string(c.coin[i]) +
                                                               " is not from 0 to 1000000");
                              });
    // Coin sets follow the same rule as roles: ids run from 0 without a hole.
    ReportGaps(Dx_Config::IDToCoinDic, "coinList", "coin set", report);
    return report;
}

ContentReport DxWeaponManager::ReadWeaponFormulaConfigJson() {
    const std::string asset = "weaponFormulaList", key = "weaponFormulaList";
    ContentReport report;
    // The map and the list are emptied together and filled together below, so right after a read
    // they hold the same recipes.
    weaponFormula_Dic.clear();
    weaponFormulLise.clear();
    auto doc = LoadConfigDocument(asset, report);
    const nlohmann::json* arr = doc ? ConfigRootArray(*doc, asset, key, report) : nullptr;
    if (!arr) return report;
    ReadRecords<WeaponFormula>(*arr, asset, key, report, [&](const WeaponFormula& f, size_t i) {
        const std::string place = RecordPlace(asset, key, i);
        // Ids from 100 up count as evolved weapons and lower ones as base weapons. An id must be
        // on the right side of 100 and also be a known weapon: a recipe making weapon 5 fails here
        // even if weapon 5 exists.
        if (f.m_weaponId < 100 || !Dx_Config::IDToWeaponTypeDic.count(f.m_weaponId))
            report.errors.push_back(place + ".m_weaponId: " + std::to_string(f.m_weaponId) + " names no evolved weapon");
        if (f.m_needWeaponId >= 100 || !Dx_Config::IDToWeaponTypeDic.count(f.m_needWeaponId))
            report.errors.push_back(place + ".m_needWeaponId: " + std::to_string(f.m_needWeaponId) +
                                    " names no base weapon");
        if (!Dx_Config::IDToPassiveWeaponTypeDic.count(f.m_needPassiceId))
            report.errors.push_back(place + ".m_needPassiceId: " + std::to_string(f.m_needPassiceId) +
                                    " names no passive item");
        // One base weapon can have one recipe. A second one is left out of both the map and the
        // list, even if it leads to a different evolved weapon.
        if (weaponFormula_Dic.count(f.m_needWeaponId)) {
            Log::Error("有一个武器的有两个配方 现在不支持这样！！");
            report.warnings.push_back(place + ".m_needWeaponId: a second recipe for weapon " +
                                      std::to_string(f.m_needWeaponId) + "; skipped");
            return;
        }
        weaponFormula_Dic.emplace(f.m_needWeaponId, f);
        weaponFormulLise.push_back(f);
    });
    return report;
}

// Resetting the two optional tables, instead of clearing them, makes the next look-up read the
// documents again; the recipe and boss tables stay empty until their readers are called.
// WeaponParent is only forgotten here, not destroyed. Tables kept in Dx_Config are not touched.
void DxWeaponManager::ResetAll() {
    WeaponParent = nullptr;
    bulletTemplateDic.clear();
    templateLoadCount = 0;
    weaponInfoJsonConfigs_Dic.reset();
    passiveWeaponInfo_Dic.reset();
    idAndPassiveWeaponInfo_Dic.clear();
    weaponFormula_Dic.clear();
    weaponFormulLise.clear();
    m_bossConfigDic.clear();
}
