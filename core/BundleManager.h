#pragma once
#include <functional>
#include <optional>
#include <string>

/// The game's asset archive, opened once at start-up and never closed. Assets are found by
/// name: text "data/NAME.json", sprites "sprites/NAME.svg|png", clips "audio/NAME.wav|ogg",
/// templates by the builders registered in code.
class BundleManager {
public:
    /// Where the archive lives (set from the command line before start-up).
    static inline std::string archivePath = "StreamingAssets/gameasset";

    /// Opens the archive if it is not open yet. The callback is accepted and never called.
    static bool LoadAllBundles(std::function<void()> cb = {});
    static bool IsLoaded();

    /// The text asset NAME, or nothing.
    static std::optional<std::string> LoadTextAsset(const std::string& name, std::function<void()> cb = {});
    /// True when a template of that name can be instantiated.
    static bool HasTemplate(const std::string& name);
    static bool HasSprite(const std::string& name);
    static bool HasAudioClip(const std::string& name);
};
