#pragma once
#include <vector>

#include "services/BaseUI.h"

class Button;
class Label;

/// The runs played so far: the best time of each role, then the last 50 runs, ten to a page.
class HistoryUI : public BaseUI {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kRowsKept = 50;

    Button* closeBtn = nullptr;
    Button* prevBtn = nullptr;
    Button* nextBtn = nullptr;
    Label* bestTxt = nullptr;
    Label* pageTxt = nullptr;
    std::vector<Label*> rows;
    int page = 0;

    void Awake() override;
    void Start() override;
    void OnShow(const UIArgs& args) override;
    void Refresh();

    static void RegisterTemplate();
};
