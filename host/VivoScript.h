#pragma once
#include "platform/Behaviour.h"

/// The daily visit to the store's game centre: `btn1` opens the dialog `gamecenterLayer`, whose
/// `btn2` asks the host to go there; once the host confirms, the button is gone until tomorrow.
class VivoScript : public Behaviour {
public:
    ObjectHandle gamecenterLayer;
    ObjectHandle btn1;
    ObjectHandle btn2;

    /// Key-value entry: the day of the month (1..31) of the last confirmed visit.
    static constexpr const char* kDayKey = "vivo_gamecenter_day";
    /// Key-value entry: the date of that visit as yyyymmdd, so a visit on the 5th does not also
    /// count for the 5th of a later month.
    static constexpr const char* kDateKey = "vivo_gamecenter_date";

    void Start() override;
    /// Shows the dialog.
    void clickbtn();
    /// Asks the host for the game centre.
    void open();
    /// True when no visit has been confirmed today.
    static bool VisitDue();

private:
    void OnVisited();
};
