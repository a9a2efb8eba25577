#pragma once
#include <memory>
#include <string>
#include <vector>

/// The activity the game runs inside. On a phone every call below crosses into the platform's
/// activity class; on the desktop a stand-in answers. The two queries are asked once at
/// start-up; every other call returns at once and any answer comes later as a HostMessage.
class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Queries.
    virtual int getGGtype() = 0;
    virtual int getLanguageType() = 0;
    /// True when the build is sold through a store whose extras (game-centre visit, more games,
    /// privacy policy) the screens must offer. Asked once at start-up.
    virtual bool hasStore() { return false; }

    // Static calls on the activity class; none returns a value.
    virtual void showVideo() = 0;
    virtual void showInsert() = 0;
    virtual void showInsertSzie(int size) = 0;
    virtual void FullScreenVideo() = 0;
    virtual void showBanner() = 0;
    virtual void showNative(int x, int y, int size) = 0;
    virtual void hideNative() = 0;
    virtual void showNativeImage_self() = 0;
    virtual void nativeImageBtnClicked_self() = 0;
    virtual void onEvent(const std::string& name) = 0;
    virtual void androidToast(const std::string& text) = 0;
    virtual void yszc() = 0;
    virtual void more() = 0;
    virtual void slts(int age, const std::string& content) = 0;
    virtual void exitGame() = 0;
    virtual void enterVivoGameCenter() = 0;

    /// The host's own clock, once per tick before its messages are delivered (real seconds).
    virtual void Tick(float realDt) {}

    /// The activity the game talks to; null until the bridge is installed.
    static HostActivity* Current();
    static void SetCurrent(std::unique_ptr<HostActivity> activity);

protected:
    /// Queues a message to the ad manager; it arrives on the main loop in a later update.
    static void Send(const std::string& message, const std::string& arg = "");
};

/// One message from the host to the scene object "ADManager".
struct HostMessage {
    std::string name;
    std::string arg;
};

/// The queue of host messages, drained once per tick by the HostBridge object.
namespace HostMessages {
void Post(HostMessage message);
/// Takes every message queued so far; those posted while they are handled wait for the next drain.
std::vector<HostMessage> TakeAll();
size_t Pending();
void Clear();
}  // namespace HostMessages
