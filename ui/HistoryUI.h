#pragma once
#include <string>
#include <vector>

#include "services/BaseUI.h"
#include "ui/WeaponTable.h"

class Button;
class Label;

/// The runs played so far: the best time of each role, then the last 50 runs, seven to a page.
/// A tapped row opens its per-weapon table and offers its kept replay.
class HistoryUI : public BaseUI {
public:
    static constexpr int kRowsPerPage = 7;
    static constexpr int kRowsKept = 50;

    /// One stored run as the rows show it.
    struct Run {
        std::string date;
        int role = 0;
        float seconds = 0;
        int kills = 0;
        int level = 1;
        int gold = 0;
        bool won = false;
        std::vector<int> weapons;  ///< config ids
        std::string replay;        ///< kept replay file name, "" when none was kept
        std::string mode = "normal";
        int tier = 0;
        std::vector<WeaponLine> table;
        bool hasTable = false;
    };

    Button* closeBtn = nullptr;
    Button* prevBtn = nullptr;
    Button* nextBtn = nullptr;
    Label* bestTxt = nullptr;
    Label* pageTxt = nullptr;
    std::vector<SceneObject*> rows;
    SceneObject* detailBox = nullptr;
    std::vector<Run> runs;
    int page = 0;
    /// The run the detail shows; -1 while it is closed.
    int detail = -1;

    void Awake() override;
    void Start() override;
    void OnShow(const UIArgs& args) override;
    void Refresh();
    /// Opens the detail of the run at `index` in `runs`.
    void ShowDetail(int index);
    void CloseDetail();
    /// Plays the kept replay of the run the detail shows, then comes back to it.
    void WatchDetail();

    /// A stored record and its weapon table column; false for a damaged record.
    static bool ParseRun(const std::string& record, const std::string& weaponTable, Run* out);

    static void RegisterTemplate();

private:
    void FillRow(SceneObject* row, const Run& run);
    /// The page and run to show again after a replay watched from here; -1: none.
    int backToPage_ = -1, backToDetail_ = -1;
};
