/*
 * Turns bare asset names into archive paths and asks the one open archive, or the registered
 * templates, for them.
 */
#include "core/BundleManager.h"

#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Templates.h"

bool BundleManager::LoadAllBundles(std::function<void()>) {
    // archivePath is read only while no archive is open, so changing it after a successful open
    // has no effect.
    if (Archive::IsOpen()) return true;
    if (!Archive::Open(archivePath)) {
        Log::Error("cannot open the asset archive " + archivePath);
        return false;
    }
    return true;
}

bool BundleManager::IsLoaded() { return Archive::IsOpen(); }

std::optional<std::string> BundleManager::LoadTextAsset(const std::string& name, std::function<void()>) {
    return Archive::ReadText("data/" + name + ".json");
}

bool BundleManager::HasTemplate(const std::string& name) { return Templates::Has(name); }

bool BundleManager::HasSprite(const std::string& name) {
    // Either file format is enough.
    return Archive::Exists("sprites/" + name + ".svg") || Archive::Exists("sprites/" + name + ".png");
}

bool BundleManager::HasAudioClip(const std::string& name) {
    return Archive::Exists("audio/" + name + ".wav") || Archive::Exists("audio/" + name + ".ogg");
}
