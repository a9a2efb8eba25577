#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"

class Label;
class Image;

/// A native ad drawn by the game from the description the host sends
/// ("key,value;key,value;…" with clickBnText, logo, img and icon). One block shows at a time.
class Native_Selfad : public Behaviour {
public:
    Label* adtext = nullptr;
    Image* logo = nullptr;
    Image* bg = nullptr;  ///< the visible ad block
    bool isDelay = false;

    /// Every block that has ever been activated.
    static std::vector<std::pair<ObjectHandle, Native_Selfad*>>& allAd();

    void OnEnable() override;

    void iv();
    void flushAd() { iv(); }
    /// The block's button.
    void onAdClick();
    /// The host's answer.
    void OnDescription(const std::string& d);

    /// Items of a description; later repeats of a key win, items with an empty key are skipped.
    static std::map<std::string, std::string> ParseDescription(const std::string& d);
    /// A text ending in ".jpg" or ".png".
    static bool IsImageName(const std::string& s);
    /// The main picture: "img" if it names an image, else "icon" if so. Key and address.
    static std::optional<std::pair<std::string, std::string>> MainImage(const std::map<std::string, std::string>& items);
    /// The archive sprite a local image address names; nothing for a remote address or a
    /// missing sprite (this game never downloads).
    static std::optional<std::string> LocalSprite(const std::string& address);

private:
    Routine DelayedRequest();
    Routine LoadImage(Image* target, std::string address);
};
