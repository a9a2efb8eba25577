#pragma once
#include <string>

#include "platform/Behaviour.h"

class Audio;

/// Music and one-shot effects. Callers pass the clip fields below, never literal names.
class AudioManager : public Behaviour {
public:
    static inline AudioManager* ins = nullptr;

    static inline const std::string BGM_0 = "BGM_0";
    static inline const std::string EnemyHurt = "EnemyHurt";
    static inline const std::string LevelUpUI = "roleup";
    static inline const std::string UseMagic = "UseMagic";
    static inline const std::string btn_click = "btn_click";
    static inline const std::string boss_1 = "boss_1";
    static inline const std::string resurgence_success = "resurgence_success";
    static inline const std::string click_start = "click_start";
    static inline const std::string roleup = "roleup";
    static inline const std::string evolve_success = "evolve_success";
    static inline const std::string join_resurgence = "join_resurgence";
    static inline const std::string openbox = "openbox";
    static inline const std::string gamestart = "gamestart";
    static inline const std::string bullet_pepper_start = "bullet_pepper_start";
    static inline const std::string unlockRole = "unlockRole";
    static inline const std::string EatExpGem = "EatExpGem";
    static inline const std::string FailResultUI = "over";
    static inline const std::string UseKnife = "UseKnife";
    static inline const std::string UseWhip = "UseWhip";
    static inline const std::string main_bg = "main_bg";
    static inline const std::string getgold = "getgold";
    static inline const std::string addHP = "addHP";
    static inline const std::string drop_weapon = "drop_weapon";
    static inline const std::string over = "over";
    static inline const std::string talent_up = "talent_up";
    static inline const std::string player_hurt = "player_hurt";
    static inline const std::string showboxui = "showboxui";
    static inline const std::string gamewin = "gamewin";
    static inline const std::string bullet_watermelon_explode = "bullet_watermelon_explode";

    /// Every clip name above, once each.
    static const std::vector<std::string>& AllClips();

    void Awake() override;
    void OnDestroy() override;

    /// Plays the clip once if effects are on.
    void PlayEffect(const std::string& name, float volume);
    /// Restarts the music with this clip if music is on.
    void PlayBGM(const std::string& name, bool isLoop, float volume);
    void StopBGM();

    /// The output the game plays through (device or null), owned by the app.
    static void SetOutput(Audio* output);
    static Audio* Output();
};
