/*
 * Loads the game's configuration tables and owns the player's record: its defaults, reading,
 * recovery, migration and saving. LoadJson refills the shared static tables and gathers all
 * problems in one report, which decides whether a run may start. ReadData fills localData from the
 * key-value store, falling back on the last good copy and then on first-run defaults. Both save
 * calls go through SaveWith, which refreshes that copy only after a successful write. A separate
 * pair of methods writes and reads the same record as a scrambled UTF-16 file.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/Clock.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "core/Settings.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "services/AchievementController.h"
#include "services/DailyTaskController.h"
#include "services/StringUtils.h"

const std::u16string DataManager::xorKeys = Settings::kSaveFileXorKey;

namespace {
/// Entries 1..118 of the curve are read by the level-up rule.
constexpr size_t kMinExpEntries = 119;

// Reports problems of one converted row without rejecting it; an error still blocks play through
// the report. `index` is the row's position in the kept table, while `place` names its position in
// the document.
void CheckEnemy(const EnemyConfig& e, size_t index, const std::string& place, ContentReport& report) {
    if (static_cast<size_t>(e.m_enemyType) != index)
        report.warnings.push_back(place + ".m_enemyType: " + std::to_string(static_cast<int>(e.m_enemyType)) +
                                  " differs from its position " + std::to_string(index));
    if (e.m_maxHP <= 0) report.errors.push_back(place + ".m_maxHP: must be above 0");
    if (e.m_radius <= 0) report.errors.push_back(place + ".m_radius: must be above 0");
    // Items and weights are matched by position, so three items with two weights would leave the
    // last item without one.
    if (e.m_dropItem.size() != e.m_dropRate.size())
        report.errors.push_back(place + ".m_dropRate: holds " + std::to_string(e.m_dropRate.size()) +
                                " weights for " + std::to_string(e.m_dropItem.size()) + " items");
    for (size_t i = 0; i < e.m_dropItem.size(); ++i)
        if (e.m_dropItem[i] < 0 || e.m_dropItem[i] >= ItemTypeCount)
            report.errors.push_back(place + ".m_dropItem[" + std::to_string(i) + "]: " +
                                    std::to_string(e.m_dropItem[i]) + " names no item type");
    for (size_t i = 0; i < e.m_dropRate.size(); ++i)
        if (e.m_dropRate[i] < 0)
            report.errors.push_back(place + ".m_dropRate[" + std::to_string(i) + "]: weights must not be negative");
}

void ReadGameData(ContentReport& report) {
    const std::string asset = "GameData";
    auto doc = LoadConfigDocument(asset, report);
    if (!doc) return;
    if (const nlohmann::json* enemies = ConfigRootArray(*doc, asset, "enemyConfig", report)) {
        ReadRecords<EnemyJsonConfig>(*enemies, asset, "enemyConfig", report, [&](const EnemyJsonConfig& s, size_t i) {
            EnemyConfig e = ToEnemyConfig(s);
            // The expected type is the table's current size, not `i`, because a row that failed to
            // read is skipped and shifts the later ones. If row 2 is unreadable, row 3 lands at
            // position 2 and its type 3 draws a warning, as lookups go by position.
            CheckEnemy(e, GameConfig::EnemyConfig.size(), RecordPlace(asset, "enemyConfig", i), report);
            GameConfig::EnemyConfig.push_back(std::move(e));
        });
        if (GameConfig::EnemyConfig.size() < static_cast<size_t>(EnemyTypeCount))
            report.errors.push_back(asset + ": enemyConfig holds " + std::to_string(GameConfig::EnemyConfig.size()) +
                                    " readable rows; every EnemyType needs one (" + std::to_string(EnemyTypeCount) +
                                    ")");
    }
    if (const nlohmann::json* exp = ConfigRootArray(*doc, asset, "expConfig", report)) {
        ReadRecords<ExpConfig>(*exp, asset, "expConfig", report,
                               [&](const ExpConfig& e, size_t) { GameConfig::ExpConfig.push_back(e); });
        const auto& curve = GameConfig::ExpConfig;
        // Entry 118 is the last one needed and indices start at 0, hence 119 entries.
        if (curve.size() < kMinExpEntries)
            report.errors.push_back(asset + ": expConfig holds " + std::to_string(curve.size()) +
                                    " entries, needs at least " + std::to_string(kMinExpEntries));
        // Starts at 2 because entry 0 takes no part in the checks and entry 1, having no level
        // before it, is tested separately below. Equal neighbours fail too: 100, 100 would make a
        // level that needs no experience. Reporting stops at the first such step.
        for (size_t i = 2; i < curve.size(); ++i)
            if (curve[i].m_exp <= curve[i - 1].m_exp) {
                report.errors.push_back(RecordPlace(asset, "expConfig", i) + ".m_exp: " +
                                        std::to_string(curve[i].m_exp) + " does not rise above the previous level");
                break;
            }
        if (curve.size() > 1 && curve[1].m_exp <= 0)
            report.errors.push_back(RecordPlace(asset, "expConfig", 1) + ".m_exp: must be above 0");
    }
}
}  // namespace

::ContentReport DataManager::LoadJson() {
    ::ContentReport report;
    try {
        // The readers append, so a second load without clearing would double the rows, and the
        // enemy check, which takes positions from the table size, would compare against shifted
        // ones.
        GameConfig::EnemyConfig.clear();
        GameConfig::ExpConfig.clear();
        Dx_Config::IDToRoleDic.clear();
        Dx_Config::IDToPropDic.clear();
        Dx_Config::IDToDropDic.clear();
        Dx_Config::IDToCoinDic.clear();
        ReadGameData(report);
        report.Append(DxWeaponManager::ReadWeaponConfigJson());
        report.Append(DxWeaponManager::ReadPassiveWeaponConfigJson());
        report.Append(DxWeaponManager::ReadBossConfigJson());
        report.Append(DxWeaponManager::ReadRoleConfigJson());
        report.Append(DxWeaponManager::ReadPropConfigJson());
        report.Append(DxWeaponManager::ReadEnemyDropConfigJson());
        report.Append(DxWeaponManager::ReadCoinDropConfigJson());
        report.Append(AchievementController::ReadAchievementConfigJson());
        report.Append(DailyTaskController::ReadDailyTaskConfigJson());
        // Recipes are read again for every run; reading them here finds broken ones before any run.
        report.Append(DxWeaponManager::ReadWeaponFormulaConfigJson());
    } catch (const std::exception& e) {
        // An exception that escapes a reader skips all the readers after it. The tables may then
        // be partly filled, and this error line keeps Ok() false so that no run starts on them.
        report.errors.push_back(std::string("content loading stopped: ") + e.what());
    }
    report.LogAll();
    if (!report.Ok()) Log::Error("游戏数据有 " + std::to_string(report.errors.size()) + " 个错误，不能开始游戏");
    contentReport_ = report;
    contentLoaded_ = true;
    return report;
}

void DataManager::InitGameData() {
    LocalData& d = localData;
    // A fresh record starts at the current version, so MigrateLocalData leaves it alone.
    d.dataVersion = kDataVersion;
    d.isBgmOn = true;
    d.isEffectOn = true;
    d.isFloatTextOn = true;
    d.gameProgress = 0;
    d.weaponUnlockInfo.assign(5, true);
    d.gold = 0;
    // One level per TalentType, the size that ReadData also enforces on stored records.
    d.talentLevel.assign(TalentTypeCount, 0);
    d.totalTalentLevel = 0;
    d.totalTalentCost = 0;
    d.isPropUnlock.clear();
    d.isguide = true;
    d.isGuidedLevelUp = false;
    d.isOpenedTalent = false;
    d.isOpenedDaily = false;
    d.unlockAchievementList.clear();
    d.s_collectDropCount = 0;
    d.s_killEnemyCount = 0;
    d.s_recoveryHpCount = 0;
    d.s_destoryPropCount = 0;
    d.s_killEnemyIdAndCountDic = {};
    d.unlockedPassiveWeaponDic = SerializationDictionary<int, bool>({{4, false}, {5, false}, {9, false}, {10, false}});
    d.unlockedInitiativeWeaponDic =
        SerializationDictionary<int, bool>({{0, false}, {3, false}, {4, false}, {5, false}, {12, false}});
    // Role 0 is the one unlocked from the start, matching the selected `roleid` of 0 below.
    d.unlockedRoleDic = SerializationDictionary<int, bool>({{0, true}, {1, false}, {2, false}, {4, false}});
    d.isFirstGame = true;
    d.firtDate = StringUtils::GetDateStr();
    d.signinDate = "";
    d.signinProgress = 0;
    d.roleid = 0;
    d.pendingAchievementList.clear();
    d.isGuidedMove = false;
}

// Brings an older record up to the current version in place. Steps are guarded by the version they
// upgrade from, and the version is raised at the end, so a second call changes nothing. The
// duplicate check keeps rewards single: unlocked {1, 2} with pending {2} gives pending {2, 1}.
void DataManager::MigrateLocalData(LocalData& d) {
    if (d.dataVersion >= kDataVersion) return;
    if (d.dataVersion < 1) {
        // Builds before version 1 kept pending rewards in memory only and no screen paid them.
        for (int id : d.unlockAchievementList)
            if (std::find(d.pendingAchievementList.begin(), d.pendingAchievementList.end(), id) ==
                d.pendingAchievementList.end())
                d.pendingAchievementList.push_back(id);
        if (!d.pendingAchievementList.empty())
            Log::Info("存档升级：" + std::to_string(d.pendingAchievementList.size()) + " 个已解锁成就的奖励待发放");
    }
    d.dataVersion = kDataVersion;
}

std::string DataManager::SerializeLocalData() { return LocalDataToJson(localData).dump(); }

namespace {
/// The record read from `text`, or nothing when the text is not a readable record. Members that
/// did not read are named in `problems` (they read as empty values).
std::optional<LocalData> ParseRecord(const std::string& text, std::string& why,
                                     std::vector<std::string>* problems = nullptr) {
    try {
        std::vector<std::string> found;
        // Two degrees of damage are told apart: text that cannot be parsed throws and yields no
        // record, while single unreadable members are only listed in `found` and the record is
        // still used.
        LocalData d = LocalDataFromJson(nlohmann::json::parse(text), &found);
        for (const auto& p : found) Log::Warning("存档字段无法读取，使用空值: " + p);
        if (problems) *problems = std::move(found);
        return d;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

/// Stores `text` under a fresh "GameData.corrupt.<stamp>" key (or the one already holding it).
std::string KeepAside(KeyValueStore& store, const std::string& text) {
    std::string keptKey = Settings::kCorruptKeyPrefix + Clock::StampNow();
    // Stops at a key that is free or already holds this very text, so keeping the same text twice
    // under one stamp makes no second copy. A different text under that stamp moves on to the
    // suffix "-2", then "-3".
    for (int n = 2; store.Has(keptKey) && store.Get(keptKey) != text; ++n)
        keptKey = Settings::kCorruptKeyPrefix + Clock::StampNow() + "-" + std::to_string(n);
    store.Set(keptKey, text);
    return keptKey;
}
}  // namespace

std::optional<LocalData> DataManager::ParseStoredRecord(const std::string& text, std::string* why) {
    std::string reason;
    auto record = ParseRecord(text, reason);
    if (why) *why = reason;
    return record;
}

DataManager::ReadOutcome DataManager::ReadData() {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) Log::Error("没有可用的存储，存档无法读取");
    // Without a store the text is empty and the first-run branch is taken; the branches that use
    // `*store` need a non-empty text, so they are reached only when a store exists.
    const std::string text = store ? store->Get(Settings::kSaveKey).value_or("") : "";
    ReadOutcome outcome = ReadOutcome::Stored;
    newInstall_ = false;
    if (text.empty()) {
        InitGameData();
        newInstall_ = true;
        outcome = ReadOutcome::FirstRun;
    } else {
        std::string why;
        std::vector<std::string> problems;
        if (auto d = ParseRecord(text, why, &problems)) {
            localData = std::move(*d);
            // The next save would overwrite the members that did not read: keep the original text.
            if (!problems.empty()) Log::Error("存档有无法读取的字段，原文已保存到 " + KeepAside(*store, text));
        } else {
            // Never lose an unreadable record: keep it aside, then fall back on the last good copy.
            const std::string keptKey = KeepAside(*store, text);
            Log::Error("存档无法解析 (" + why + ")，原文已保存到 " + keptKey);
            const std::string good = store->Get(Settings::kLastGoodKey).value_or("");
            std::string goodWhy;
            // The last good copy is parsed by the same rules, so one with a few unreadable members
            // is still accepted; those members are logged and stay empty.
            auto last = good.empty() ? std::nullopt : ParseRecord(good, goodWhy);
            if (last) {
                localData = std::move(*last);
                outcome = ReadOutcome::RecoveredLastGood;
                Log::Error("已从上一次完好的存档恢复");
            } else {
                // Starting from a blank record ensures that a member InitGameData does not set
                // cannot carry over an earlier value.
                localData = LocalData{};
                InitGameData();
                outcome = ReadOutcome::RecoveredFirstRun;
                Log::Error("没有完好的存档副本，使用初始存档");
            }
        }
    }
    // Talent screens index this by TalentType; a record from an older build may hold fewer.
    if (localData.talentLevel.size() < static_cast<size_t>(TalentTypeCount))
        localData.talentLevel.resize(TalentTypeCount, 0);
    // Runs before the achievement controller restores its pending list, since migration may add
    // ids to `pendingAchievementList`. It applies to records from all branches, including one
    // recovered from the last good copy.
    MigrateLocalData(localData);
    AchievementController::RestorePendingList();
    DailyTaskController::InitDailyTask();
    Log::Debug(SerializeLocalData());
    return outcome;
}

// Shared path of both save calls; `write` stores the serialized record and returns whether that
// worked. False means the record was not stored, be it for a missing store, a read-only one or a
// failed write. `saveFailing_` spans calls: the first failure of a streak posts a notice, later
// ones only log, and a success ends the streak so that a new failure is announced again.
bool DataManager::SaveWith(const std::function<bool(KeyValueStore&, const std::string&)>& write) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) {
        Log::Error("没有可用的存储，存档未保存");
        return false;
    }
    if (store->ReadOnly()) {
        // The player already sees that progress cannot be saved here.
        Log::Debug("存档只读，未保存");
        return false;
    }
    const std::string text = SerializeLocalData();
    if (!write(*store, text)) {
        // A full disk fails every save moment until space is freed: say so once, retry each time.
        if (!saveFailing_) {
            Log::Error("存档保存失败");
            PostStorageNotice(Settings::kNoticeSaveFailed);
        } else {
            Log::Debug("存档保存失败");
        }
        saveFailing_ = true;
        return false;
    }
    if (saveFailing_) Log::Info("存档已保存");
    saveFailing_ = false;
    // Updated only after the main write succeeded, so a failed save leaves the previous copy for
    // ReadData to fall back on. The result is ignored: the save itself is already done.
    store->Set(Settings::kLastGoodKey, text);
    store->Backup();
    return true;
}

bool DataManager::SaveData() {
    return SaveWith([](KeyValueStore& store, const std::string& text) { return store.Set(Settings::kSaveKey, text); });
}

bool DataManager::SaveDataWithRun(const std::string& runRecord, const std::string& weaponTable) {
    // The record and the run data are handed to the store in a single call, so one result covers
    // both and decides whether the last good copy moves on.
    return SaveWith([&](KeyValueStore& store, const std::string& text) {
        return store.SetWithRun(Settings::kSaveKey, text, runRecord, weaponTable);
    });
}

// Saving can fail before any screen is there to show it, so notices wait in a queue until a
// handler is set.
void DataManager::PostStorageNotice(const std::string& text) {
    if (noticeHandler_) noticeHandler_(text);
    else pendingNotices_.push_back(text);
}

void DataManager::SetStorageNoticeHandler(std::function<void(const std::string&)> handler) {
    noticeHandler_ = std::move(handler);
    // An empty handler detaches the current one; later notices are queued again.
    if (!noticeHandler_) return;
    // The queue is emptied before the handler is called, so a handler that sets a new one in turn
    // does not deliver the same notices again.
    auto pending = std::move(pendingNotices_);
    pendingNotices_.clear();
    for (const auto& text : pending) noticeHandler_(text);
}

std::string DataManager::SaveFilePath() { return dataDir_ + Settings::kSaveFileName; }

// XOR is its own inverse, so the same call scrambles and restores, provided the key is unchanged.
// The key repeats over the data: with a key of 4 units, unit 5 uses key unit 1. It must hold at
// least one unit, because its length is the divisor.
std::u16string DataManager::XorEncryptAndDecrypt(const std::u16string& data) {
    std::u16string out = data;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ xorKeys[i % xorKeys.size()]);
    return out;
}

namespace {
// Expects valid UTF-8, as dump() produces; the lead byte alone decides the length. The bytes e5 ad
// 98 give 0x5, then 0x16d, then 0x5b58, a single unit.
std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) { cp = c & 0x1f; len = 2; }
        else if ((c >> 4) == 0xe) { cp = c & 0x0f; len = 3; }
        else { cp = c & 0x07; len = 4; }
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        i += len;
        // Code points above 0xffff need a surrogate pair: 0x1f600 less 0x10000 is 0xf600, whose
        // upper bits 0x3d give 0xd83d and whose lower ten bits 0x200 give 0xde00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Reverses the pair split: 0xd83d followed by 0xde00 becomes 0x1f600 again, and `++i`
        // consumes the second half. A surrogate without its partner is encoded as three bytes like
        // an ordinary unit, which the JSON parser then rejects as invalid UTF-8.
        uint32_t cp = s[i];
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < s.size() && s[i + 1] >= 0xdc00 && s[i + 1] < 0xe000)
            cp = 0x10000 + ((cp - 0xd800) << 10) + (s[++i] - 0xdc00);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    return out;
}
}  // namespace

bool DataManager::SaveDataToFile() {
    const std::string text = SerializeLocalData();
    Log::Debug(text);
    // Scrambling works on UTF-16 units, so a reader has to undo it before converting back to
    // UTF-8.
    const std::u16string scrambled = XorEncryptAndDecrypt(Utf8ToUtf16(text));
    std::ofstream f(SaveFilePath(), std::ios::binary | std::ios::trunc);
    // Units are written as raw byte pairs, low byte first, whatever the platform's byte order.
    // Scrambled units can be lone surrogates, so they are not valid text to re-encode.
    for (char16_t u : scrambled) {
        f.put(static_cast<char>(u & 0xff));
        f.put(static_cast<char>(u >> 8));
    }
    // A failed open sets the stream's fail state and the puts leave it set, so this check also
    // covers a file that could not be opened.
    if (!f) {
        Log::Error("存档文件写入失败: " + SaveFilePath());
        return false;
    }
    return true;
}

bool DataManager::ReadDataFromFile() {
    std::ifstream f(SaveFilePath(), std::ios::binary);
    if (!f) {
        Log::Error("存档文件不存在: " + SaveFilePath());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::u16string units;
    // Rebuilds units from low and high byte: 0x58 then 0x5b gives 0x5b58. The unsigned casts
    // matter where char is signed, as a low byte of 0x98 would otherwise fill the upper half with
    // ones. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    const std::string text = Utf16ToUtf8(XorEncryptAndDecrypt(units));
    Log::Debug(text);
    std::string why;
    auto d = ParseRecord(text, why);
    if (!d) {
        Log::Error("存档文件无法解析: " + why);
        return false;
    }
    // Replaced only after a successful parse, so a missing or unreadable file leaves the current
    // record untouched.
    localData = std::move(*d);
    return true;
}

// The state is static and outlives a single test, so the record, the flags, the notice queue and
// the content tables are put back by hand. New static state in this class needs a line here, or
// one test's leftovers reach the next.
void DataManager::ResetForTests() {
    localData = LocalData{};
    AchievementController::tempAchievementInfoList.clear();
    contentReport_ = {};
    contentLoaded_ = false;
    newInstall_ = false;
    saveFailing_ = false;
    noticeHandler_ = nullptr;
    pendingNotices_.clear();
    GameConfig::EnemyConfig.clear();
    GameConfig::ExpConfig.clear();
    Dx_Config::IDToRoleDic.clear();
    Dx_Config::IDToPropDic.clear();
    Dx_Config::IDToDropDic.clear();
    Dx_Config::IDToCoinDic.clear();
    Dx_Config::ResetRuntimeState();
    DxWeaponManager::ResetAll();
}
