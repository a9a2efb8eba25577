#pragma once
#include <map>
#include <string>

/// Sprites of icons looked up by path. The renderer draws by name, so a lookup answers the sprite
/// name (the path) when the archive holds "sprites/<path>.svg" or ".png", else "".
class ResourceUtils {
public:
    static inline const std::string weaponPath = "weapon/weapon/";
    static inline const std::string passivePath = "weapon/passiveWeapon/";
    static inline const std::string rolePath = "role/";
    static inline const std::string goldPath = "weapon/2";

    static std::string GetSprite_Weapon(int id);
    static std::string GetSprite_Passive(int id);
    static std::string GetSprite_Role(int id);
    static std::string GetSprite_Gold();
    /// Cached by path, a missing sprite included; nothing is cached while no archive is open.
    static std::string GetSpriteBypath(const std::string& path);

    /// Path → sprite name ("" when missing).
    static inline std::map<std::string, std::string> m_nameAndSpriteDic;
    /// Archive look-ups made so far (tests check the cache with it).
    static inline int loadCount = 0;
};
