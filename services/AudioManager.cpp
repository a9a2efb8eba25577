/*
 * Passes sound requests to one shared output, dropping those that the player's saved settings turn
 * off. Without an output, every request does nothing.
 */
#include "services/AudioManager.h"

#include "core/DataManager.h"
#include "platform/Time.h"
#include "platform/Audio.h"

namespace {
Audio* g_output = nullptr;
}

const std::vector<std::string>& AudioManager::AllClips() {
    static const std::vector<std::string> clips = {
        BGM_0, EnemyHurt, roleup, UseMagic, btn_click, boss_1, resurgence_success, click_start,
        evolve_success, join_resurgence, openbox, gamestart, bullet_pepper_start, unlockRole, EatExpGem,
        over, UseKnife, UseWhip, main_bg, getgold, addHP, drop_weapon, talent_up, player_hurt, showboxui,
        gamewin, bullet_watermelon_explode};
    return clips;
}

void AudioManager::Awake() { ins = this; }

void AudioManager::OnDestroy() {
    // If another instance has since taken ins, destroying this one leaves that pointer alone.
    if (ins == this) ins = nullptr;
}

void AudioManager::SetOutput(Audio* output) { g_output = output; }
Audio* AudioManager::Output() { return g_output; }

void AudioManager::PlayEffect(const std::string& name, float volume) {
    // Fast-forwarded time silences effects only; PlayBGM has no such check.
    if (!DataManager::localData.isEffectOn || !g_output || Time::fastForward) return;
    g_output->PlayEffect(name, volume);
}

void AudioManager::PlayBGM(const std::string& name, bool isLoop, float volume) {
    // With music off this returns before StopMusic, so a track already playing is not stopped
    // here; that takes StopBGM.
    if (!DataManager::localData.isBgmOn || !g_output) return;
    g_output->StopMusic();
    g_output->PlayMusic(name, isLoop, volume);
}

void AudioManager::StopBGM() {
    if (g_output) g_output->StopMusic();
}
