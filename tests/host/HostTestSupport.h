/*
 * Gives the host tests a host they control and a fixture to run it in. Calls from the ad manager
 * end up as text in a list owned by the fixture, and a test answers by hand through Reply, whose
 * message is delivered in a later frame. InstallRecording connects the two for an ad type and a
 * region; Count and LastToast then read the list.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/App.h"
#include "core/GameMain.h"
#include "host/AAAUMengEvent.h"
#include "host/ADManager.h"
#include "host/HostBridge.h"

/// A host that records the calls it gets and answers only when told to.
class RecordingHost : public HostActivity {
public:
    // The list is borrowed and must outlive the host. HostWorld sees to that by uninstalling the
    // host in TearDown, while its list still exists.
    explicit RecordingHost(int ggtype, std::vector<std::string>* calls) : ggtype_(ggtype), calls_(calls) {}
    int getGGtype() override { return ggtype_; }
    int getLanguageType() override { return 1; }
    void showVideo() override { Rec("showVideo"); }
    void showInsert() override { Rec("showInsert"); }
    // The size becomes part of the text, so a test has to count "showInsertSzie 40" and not the
    // bare name.
    void showInsertSzie(int size) override { Rec("showInsertSzie " + std::to_string(size)); }
    void FullScreenVideo() override { Rec("FullScreenVideo"); }
    void showBanner() override { Rec("showBanner"); }
    // Only the name is recorded here, so position and size cannot be checked through the list.
    void showNative(int x, int y, int size) override { Rec("showNative"); }
    void hideNative() override { Rec("hideNative"); }
    void showNativeImage_self() override { Rec("showNativeImage_self"); }
    void nativeImageBtnClicked_self() override { Rec("nativeImageBtnClicked_self"); }
    void onEvent(const std::string& name) override { Rec("onEvent " + name); }
    void androidToast(const std::string& text) override { Rec("androidToast " + text); }
    void yszc() override { Rec("yszc"); }
    void more() override { Rec("more"); }
    void slts(int age, const std::string& content) override { Rec("slts"); }
    void exitGame() override { Rec("exitGame"); }
    void enterVivoGameCenter() override { Rec("enterVivoGameCenter"); }

    /// Answers as the phone's host would: a message to "ADManager", delivered later.
    static void Reply(const std::string& message, const std::string& arg = "") { Send(message, arg); }

private:
    void Rec(const std::string& c) { calls_->push_back(c); }
    int ggtype_;
    std::vector<std::string>* calls_;
};

class HostWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Once-only events remember that they were sent, which would silence them in the next
        // test.
        AAAUMengEvent::Reset();
        calls.clear();
    }
    void TearDown() override {
        // The host goes first, before the world it works in is taken down.
        HostBridge::Uninstall();
        TestWorld::TearDown();
    }
    /// A recording host answering getGGtype with `ggtype`, in this region; runs the first frame.
    ADManager* InstallRecording(int ggtype, gnhw area = gnhw::CN) {
        ADManagerLayout layout = HostBridge::Layout();
        layout.Locale_area = area;
        HostBridge::Install(AppOptions{}, std::make_unique<RecordingHost>(ggtype, &calls), layout);
        RunFrames(1);
        return ADManager::instance;
    }
    // Compares whole texts: "onEvent" alone does not count "onEvent StartUI".
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    // Searches from the newest call back. The prefix with its space is 13 characters long, so the
    // text starts at 13. With no toast the result is empty, the same as for an empty toast.
    std::string LastToast() const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind("androidToast ", 0) == 0) return it->substr(13);
        return "";
    }
    std::vector<std::string> calls;
};
