#pragma once
#include <functional>
#include <string>

#include "host/HostActivity.h"
#include "platform/SceneObject.h"

class Image;
class Label;

/// The host the desktop build runs inside. Nothing leaves the machine: ads are either absent,
/// simulated by overlays, or always failing; analytics events go to a local file.
class DesktopHost : public HostActivity {
public:
    enum class Mode { Off, Simulated, Fail };
    enum class VideoOutcome { Complete, Close, Fail };

    struct Config {
        Mode mode = Mode::Off;
        int ggtype = 0;             ///< the answer to getGGtype
        std::string analyticsPath;  ///< JSON lines file; empty: events are not written
        std::string locale;         ///< empty: from the environment
        /// Stand in for a store build: the store extras are offered and a game-centre visit is
        /// confirmed at once.
        bool store = false;
        /// Opens an address in the system browser; empty: the address is only logged.
        std::function<bool(const std::string&)> openUrl;
    };

    explicit DesktopHost(Config config);
    ~DesktopHost() override;

    int getGGtype() override { return config_.ggtype; }
    int getLanguageType() override;
    bool hasStore() override { return config_.store; }

    void showVideo() override;
    void showInsert() override;
    void showInsertSzie(int size) override;
    void FullScreenVideo() override;
    void showBanner() override;
    void showNative(int x, int y, int size) override;
    void hideNative() override;
    void showNativeImage_self() override;
    void nativeImageBtnClicked_self() override;
    void onEvent(const std::string& name) override;
    void androidToast(const std::string& text) override;
    void yszc() override;
    void more() override;
    void slts(int age, const std::string& content) override;
    void exitGame() override;
    void enterVivoGameCenter() override;

    void Tick(float realDt) override;

    /// Ends the simulated video that is showing with this outcome. False if none is showing.
    bool AnswerVideo(VideoOutcome outcome);
    bool VideoPending() const { return videoPending_; }
    float VideoElapsed() const { return videoElapsed_; }
    const std::string& LastToast() const { return lastToast_; }
    /// The privacy policy's confirm dialog is open.
    bool PrivacyAsking() const { return privacy_.get() != nullptr; }
    /// Answers it: a yes opens the page in the system browser.
    void AnswerPrivacy(bool open);
    Mode mode() const { return config_.mode; }

    static const char* ModeName(Mode mode);
    /// 1 (Chinese) for a "zh…" locale, else 2 (English).
    static int LanguageFromLocale(const std::string& locale);
    /// LC_ALL, else LC_MESSAGES, else LANG.
    static std::string EnvironmentLocale();
    /// One analytics line: {"t": <unix seconds>, "event": "<name>"}.
    static std::string AnalyticsLine(long long unixSeconds, const std::string& name);

private:
    void ShowAdBox(ObjectHandle& slot, float& age, const std::string& name, const std::string& caption);
    void UpdateVideo();
    void UpdateToast();
    static void Remove(ObjectHandle& h);

    Config config_;
    bool videoPending_ = false;
    float videoElapsed_ = 0;
    float savedTimeScale_ = 1;  ///< the game's time scale before the video froze it
    ObjectHandle video_;
    Image* videoBar_ = nullptr;      ///< valid while video_ is
    Label* videoSeconds_ = nullptr;  ///< valid while video_ is
    std::string lastToast_;
    ObjectHandle toast_;
    Image* toastBg_ = nullptr;       ///< valid while toast_ is
    Label* toastText_ = nullptr;     ///< valid while toast_ is
    float toastAge_ = 0;
    ObjectHandle insert_, banner_, native_, privacy_;
    float insertAge_ = 0, bannerAge_ = 0;
    bool analyticsWarned_ = false;
};
