#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentReport.h"
#include "core/LocalData.h"

class KeyValueStore;

/// The game data documents and the saved-progress record.
class DataManager {
public:
    /// The saved-progress record; default-constructed until ReadData runs.
    static inline LocalData localData;
    /// The 5-character key of the file form.
    static const std::u16string xorKeys;
    /// Format of records this build writes. 1: achievement rewards waiting to be paid are stored
    /// (`pendingAchievementList`); records before it never paid any.
    static constexpr int kDataVersion = 1;

    /// Reads every configuration document of the open archive into its tables, in start-up order.
    /// Never throws; the returned report (also kept, see ContentReport()) lists every problem.
    static ::ContentReport LoadJson();
    /// The report of the last LoadJson.
    static const ::ContentReport& ContentReport() { return contentReport_; }
    /// True once LoadJson has run and found no errors; a run must not start otherwise.
    static bool IsContentValid() { return contentLoaded_ && contentReport_.Ok(); }

    /// How the last ReadData came by the record.
    enum class ReadOutcome { FirstRun, Stored, RecoveredLastGood, RecoveredFirstRun };
    /// Reads the record from the store (or creates it), then runs the daily-task roll-over.
    static ReadOutcome ReadData();
    /// Stores the record under "GameData" and, on success, as the last good copy, then refreshes
    /// the store's backup file. A failure tells the player once (a notice) until a save works
    /// again; every save moment tries anew.
    static bool SaveData();
    /// True from a failed save until the next one that works.
    static bool SaveFailing() { return saveFailing_; }

    /// What the player must be told about their saved progress (a damaged file replaced, a save
    /// that failed). Notices posted before a handler is set wait for it.
    static void PostStorageNotice(const std::string& text);
    static void SetStorageNoticeHandler(std::function<void(const std::string&)> handler);
    /// Saves and adds a finished run to the history in the same transaction (the gold it paid
    /// and its row are stored together or not at all).
    static bool SaveDataWithRun(const std::string& runRecord, const std::string& weaponTable = "");
    /// Sets the first-run values on the existing record.
    static void InitGameData();
    /// Brings a record read from an older build up to kDataVersion: achievements it unlocked were
    /// never paid, so they all become pending. Runs once; the version then marks it done.
    static void MigrateLocalData(LocalData& data);
    /// True when the last ReadData found no stored record (a new install).
    static bool IsNewInstall() { return newInstall_; }

    /// Folder of the file form; set at start-up.
    static void SetDataDir(const std::string& path) { dataDir_ = path; }
    static const std::string& DataDir() { return dataDir_; }
    static std::string SaveFilePath();
    /// The file form: the scrambled JSON text in "/Sava.data" (UTF-16 code units, little-endian).
    static bool SaveDataToFile();
    static bool ReadDataFromFile();
    /// XOR of every UTF-16 code unit with the key unit at position i mod 5; its own inverse.
    static std::u16string XorEncryptAndDecrypt(const std::u16string& data);

    /// Reads a stored text as a record without touching the current one (nothing when it is not
    /// a readable record; `why` says what is wrong).
    static std::optional<LocalData> ParseStoredRecord(const std::string& text, std::string* why = nullptr);

    /// The stored text of the current record.
    static std::string SerializeLocalData();

    /// Empty record and tables, as at process start (tests).
    static void ResetForTests();

private:
    /// One save: `write` stores the serialised record; the notices, the last good copy and the
    /// backup follow the same rules for every kind of save.
    static bool SaveWith(const std::function<bool(KeyValueStore&, const std::string&)>& write);
    static inline ::ContentReport contentReport_;
    static inline bool contentLoaded_ = false;
    static inline bool newInstall_ = false;
    static inline bool saveFailing_ = false;
    static inline std::function<void(const std::string&)> noticeHandler_;
    static inline std::vector<std::string> pendingNotices_;
    static inline std::string dataDir_ = ".";
};
