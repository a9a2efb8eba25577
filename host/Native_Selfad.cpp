/*
 * Requests an ad description on each activation, parses it into key and value items, and fills the
 * block's label and images from the archive. The request goes out from iv(), and the answer comes
 * back through OnDescription, which starts one LoadImage routine per picture. All blocks share the
 * allAd() list, which a block uses to hide the others when its own ad arrives. A block stays
 * hidden from activation until a non-empty answer comes.
 */
#include "host/Native_Selfad.h"

#include "host/ADManager.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "services/StringUtils.h"

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void SetShown(Image* img, bool shown) {
    if (img) img->gameObject()->SetActive(shown);
}

bool Shown(Image* img) { return img && img->gameObject()->activeSelf(); }
}  // namespace

std::vector<std::pair<ObjectHandle, Native_Selfad*>>& Native_Selfad::allAd() {
    static std::vector<std::pair<ObjectHandle, Native_Selfad*>> all;
    return all;
}

void Native_Selfad::OnEnable() {
    Log::Debug("Native_Selfad enabled: " + gameObject()->name);
    auto& all = allAd();
    ObjectHandle self(gameObject());
    bool known = false;
    // Enabling the same block again must not add a second entry, so both handle and pointer are
    // compared.
    for (auto& [h, ad] : all) known = known || (h == self && ad == this);
    if (!known) all.emplace_back(self, this);
    SetShown(bg, false);
    if (isDelay) StartRoutine(DelayedRequest());
    else iv();
}

Routine Native_Selfad::DelayedRequest() {
    co_await WaitSeconds(0.01f);
    iv();
}

void Native_Selfad::iv() {
    if (!ADManager::instance) return;
    // The answer may come after this block is gone, so the callback holds a Ref and looks it up
    // instead of using this.
    Ref<Native_Selfad> self(this);
    ADManager::instance->showNativeImage([self](const std::string& d) {
        if (Native_Selfad* ad = self.get()) ad->OnDescription(d);
    });
}

void Native_Selfad::OnDescription(const std::string& d) {
    // An empty answer changes nothing: this block stays as it is and another block's ad stays up.
    if (d.empty()) return;
    SetShown(bg, true);
    auto items = ParseDescription(d);
    // Entries are not removed from the list, so the handle is tested before the pointer beside it
    // is used.
    for (auto& [h, ad] : allAd())
        if (ad != this && h.get() && Shown(ad->bg)) SetShown(ad->bg, false);
    // A missing key reads as an empty string here, which clears the label.
    if (adtext) adtext->text = items["clickBnText"];
    const std::string& logoAddress = items["logo"];
    if (!logoAddress.empty() && IsImageName(logoAddress)) {
        Log::Debug("logo:" + logoAddress);
        // LoadImage takes the address by value, so the routine keeps its own copy after items is
        // destroyed on return.
        StartRoutine(LoadImage(logo, logoAddress));
    }
    auto main = MainImage(items);
    if (!main) return;
    Log::Debug((main->first == "img" ? "img：" : "icon:") + main->second);
    StartRoutine(LoadImage(bg, main->second));
}

void Native_Selfad::onAdClick() {
    if (ADManager::instance) ADManager::instance->nativeImageBtnClicked();
    SetShown(bg, false);
}

std::map<std::string, std::string> Native_Selfad::ParseDescription(const std::string& d) {
    std::map<std::string, std::string> items;
    for (const std::string& item : StringUtils::Split(d, ';')) {
        auto parts = StringUtils::Split(item, ',');
        if (parts.empty() || parts[0].empty()) continue;
        // Only the first two parts count: "img,a.png,b" stores "a.png", and "img" alone stores an
        // empty value.
        items[parts[0]] = parts.size() > 1 ? parts[1] : "";
    }
    return items;
}

bool Native_Selfad::IsImageName(const std::string& s) { return EndsWith(s, ".jpg") || EndsWith(s, ".png"); }

std::optional<std::pair<std::string, std::string>> Native_Selfad::MainImage(const std::map<std::string, std::string>& items) {
    for (const char* key : {"img", "icon"}) {
        auto it = items.find(key);
        if (it != items.end() && !it->second.empty() && IsImageName(it->second)) return std::pair{std::string(key), it->second};
    }
    return std::nullopt;
}

std::optional<std::string> Native_Selfad::LocalSprite(const std::string& address) {
    if (address.find("://") != std::string::npos) {
        Log::Warning("native ad: remote image refused (nothing is downloaded): " + address);
        return std::nullopt;
    }
    // Callers have checked the address with IsImageName, so the last four characters are the
    // extension: "ui/icon_video.png" becomes "ui/icon_video".
    std::string stem = address.substr(0, address.size() - 4);
    if (stem.rfind("sprites/", 0) == 0) stem = stem.substr(8);
    // The extension in the address does not bind: a ".png" address resolves to an ".svg" of the
    // same stem if there is one. The result carries no extension.
    for (const char* ext : {".svg", ".png", ".jpg"})
        if (Archive::Exists("sprites/" + stem + ext)) return stem;
    Log::Warning("native ad: no image " + address);
    return std::nullopt;
}

// A routine, as loading an image may take frames; here it reads the archive on the next frame.
Routine Native_Selfad::LoadImage(Image* target, std::string address) {
    co_await NextFrame();
    if (!target) co_return;
    // When no sprite is found, the image keeps its old sprite and alpha, so one that was invisible
    // stays so.
    if (auto sprite = LocalSprite(address)) {
        target->sprite = *sprite;
        target->preserveAspect = true;
        target->color.a = 255;  // an image waiting for its picture is kept invisible
        Log::Debug("native ad image " + *sprite);
    }
}
