#pragma once
#include <memory>
#include <string>
#include <vector>

/// Audio output: one music channel and overlapping one-shot effects. Clips are looked up in the
/// archive as "audio/<name>.ogg" or "audio/<name>.wav". A missing clip plays nothing, silently.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void PlayMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
    /// The clip now on the music channel, or "" when none plays.
    virtual std::string CurrentMusic() const = 0;

    /// SDL_mixer output on the default device; falls back to the null output (with a warning)
    /// when no device opens.
    static std::unique_ptr<Audio> CreateDevice();
    /// No device: remembers what it was asked to play (headless runs and tests read it).
    static std::unique_ptr<Audio> CreateNull();

    /// Every effect and music clip started since creation, in order, with "music:" before music
    /// names. Both outputs keep it (bounded to the last 1000).
    const std::vector<std::string>& PlayLog() const;

protected:
    void Remember(const std::string& entry);

private:
    // A ring of the last entries (every effect of a battle lands here, so dropping the oldest
    // must not move the rest), put in order only when read.
    std::vector<std::string> ring_;
    size_t oldest_ = 0;
    mutable std::vector<std::string> playLog_;
    mutable bool playLogStale_ = false;
};
