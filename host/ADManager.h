#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

class ShownText;

/// Region of the build.
enum class gnhw { EN = 0, CN = 1, APP = 2 };

/// The other form of a rewarded-video request: a receiver told about each outcome by index.
class ADCallback {
public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;
    virtual void onVideoFailed(int i) = 0;
    virtual void onVideoClose(int i) = 0;
    virtual void onVideoShow(int i) = 0;
};

/// What the layout sets on the ad manager.
struct ADManagerLayout {
    std::string calssl;
    gnhw Locale_area = gnhw::CN;
    bool hasMore = false;
    bool isApplication = false;
    int startAdtime = 0;
};

/// The game's single bridge to the host's ads, toasts, analytics and store pages. Lives on the
/// scene object "ADManager" for the whole process; host messages address it by name.
class ADManager : public Behaviour {
public:
    static inline ADManager* instance = nullptr;

    explicit ADManager(ADManagerLayout layout = {});

    std::string calssl;
    gnhw Locale_area = gnhw::CN;
    bool isGuoNei = true;
    int ggtype = 0;
    bool hasMore = false;
    bool isApplication = false;
    int startAdtime = 0;
    /// The host reports a store with extras to offer (asked at creation).
    bool hasStore = false;
    int insertTimeLimit = 0;    ///< s between interstitials
    float insertTimeCount = 0;  ///< s left before the next interstitial may show
    ObjectHandle logoimg;

    std::function<void()> action, falsecb;
    ADCallback* adcallback = nullptr;  ///< not owned; must outlive its request
    int ADIndex = 0;
    std::function<void(const std::string&)> snircb;
    std::function<void()> evgcsuccb;
    std::function<void()> exitcb;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Calls of the game.
    void showVideo(std::function<void()> action1, std::function<void()> falsecb1);
    void showVideo(ADCallback* adc, int index);
    void showInsert();
    void showInsertCloseSize(int size);
    void ShowInsertDelay(float delay);
    void showFullScreenVideo();
    void showBanner();
    void showNative(int x, int y, int size);
    void hideNative();
    void showNativeImage(std::function<void(const std::string&)> rcb);
    void nativeImageBtnClicked();
    void onEvent(const std::string& str);
    void androidToast(const std::string& str);
    void yizc();
    void more();
    void showslts(int age, const std::string& content);
    void exitGame();
    void reigstExitCb(std::function<void()> ecb);
    void enterVivoGameCenter(std::function<void()> succcb);

    // Operations the host's messages call.
    void onVideoShow();
    void onVideoComplete();
    void onVideoClose();
    void onVideoFailed();
    void onRetrurnBtnStr(const std::string& str);
    void enterVivoGameCenterSucccess();
    void hostExitGame();

    /// Delivers a host message by its name. False (and a warning) for an unknown name.
    bool ReceiveMessage(const std::string& name, const std::string& arg);

    /// Interval between interstitials for an ad type.
    static int InsertTimeLimitFor(int ggtype);
    /// Every analytics event sent in this process, oldest first.
    static const std::vector<std::string>& SentEvents();
    static void ClearSentEvents();

private:
    bool PassInsertGate();
    void Toast(const ShownText& domestic, const char* english);
    void ClearVideoRequest();
    Routine InsertDelayRoutine(float delay);
    Routine HideLogoRoutine();
};
