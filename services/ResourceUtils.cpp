/*
 * Turns an id or a fixed path into the sprite name the renderer draws by. The short getters only
 * build a path; GetSpriteBypath answers it from the shared map, or asks the archive and remembers
 * the answer.
 */
#include "services/ResourceUtils.h"

#include "platform/Archive.h"

std::string ResourceUtils::GetSprite_Weapon(int id) { return GetSpriteBypath(weaponPath + std::to_string(id)); }
std::string ResourceUtils::GetSprite_Passive(int id) { return GetSpriteBypath(passivePath + std::to_string(id)); }
std::string ResourceUtils::GetSprite_Role(int id) { return GetSpriteBypath(rolePath + std::to_string(id)); }
std::string ResourceUtils::GetSprite_Gold() { return GetSpriteBypath(goldPath); }

std::string ResourceUtils::GetSpriteBypath(const std::string& path) {
    auto it = m_nameAndSpriteDic.find(path);
    if (it != m_nameAndSpriteDic.end()) return it->second;
    // The load itself fails without an archive: answer nothing and remember nothing.
    if (!Archive::IsOpen()) return "";
    // Counts one per path, though the line below may ask the archive twice, for .svg and then
    // .png.
    ++loadCount;
    const bool found = Archive::Exists("sprites/" + path + ".svg") || Archive::Exists("sprites/" + path + ".png");
    std::string sprite = found ? path : "";
    m_nameAndSpriteDic.emplace(path, sprite);
    return sprite;
}
