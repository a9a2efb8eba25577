/*
 * Plays music and effects through SDL_mixer, or only records the requests when no device opens.
 * Both outputs pass each clip name to Remember, which keeps a bounded ring that PlayLog unrolls on
 * demand. The mixer output reads clips from the archive, which therefore has to be open first; it
 * caches decoded effects, but loads music anew for every start.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/Archive.h"
#include "platform/Log.h"

namespace {
constexpr size_t kPlayLogLimit = 1000;
// Also the limit on effects heard at once, since each one takes a channel.
constexpr int kEffectChannels = 32;

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::optional<std::vector<uint8_t>> ReadClip(const std::string& name) {
    if (auto bytes = Archive::ReadBytes("audio/" + name + ".ogg")) return bytes;
    return Archive::ReadBytes("audio/" + name + ".wav");
}

// No clip ever ends by itself here: current_ holds until StopMusic or the next PlayMusic, even for
// music that does not loop.
class NullAudio final : public Audio {
public:
    void PlayMusic(const std::string& clip, bool loop, float volume) override {
        Remember("music:" + clip);
        current_ = clip;
    }
    void StopMusic() override { current_.clear(); }
    void PlayEffect(const std::string& clip, float volume) override { Remember(clip); }
    std::string CurrentMusic() const override { return current_; }

private:
    std::string current_;
};

class MixerAudio final : public Audio {
public:
    ~MixerAudio() override {
        // Playback stops before the chunks it reads are freed, and chunks and music are freed
        // while the mixer is still open.
        Mix_HaltChannel(-1);
        StopMusic();
        for (auto& [name, chunk] : effects_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Null (with a warning) when no device opens.
    static std::unique_ptr<MixerAudio> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio subsystem: ") + SDL_GetError());
            return nullptr;
        }
        // Only ogg needs a codec library; a missing one still leaves wav playable.
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            Log::Warning(std::string("audio: no ogg support: ") + Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("audio: cannot open a device: ") + Mix_GetError());
            // Undoes the earlier steps in reverse, so a failed Open leaves no audio subsystem
            // running on its account.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kEffectChannels);
        return std::unique_ptr<MixerAudio>(new MixerAudio());
    }

    void PlayMusic(const std::string& clip, bool loop, float volume) override {
        Remember("music:" + clip);
        // The old music stops before the new clip is looked up, so a missing clip leaves silence.
        // It also has to release musicBytes_ before that is replaced.
        StopMusic();
        auto bytes = ReadClip(clip);
        if (!bytes) return;
        // Mix_Music streams from its source while it plays, so the bytes live as long as it does.
        musicBytes_ = std::move(*bytes);
        SDL_RWops* source = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size()));
        // The 1 hands the source over to SDL_mixer, which closes it.
        music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        if (!music_) {
            Log::Warning("audio: cannot decode music '" + clip + "': " + Mix_GetError());
            musicBytes_.clear();
            return;
        }
        Mix_VolumeMusic(MixVolume(volume));
        // For SDL_mixer -1 repeats without end and 1 plays the clip once.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            Log::Warning("audio: cannot play music '" + clip + "': " + Mix_GetError());
            StopMusic();
            return;
        }
        current_ = clip;
    }

    void StopMusic() override {
        // The order matters: halt, free the music, and only then drop the bytes it streams from.
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
        current_.clear();
    }

    void PlayEffect(const std::string& clip, float volume) override {
        Remember(clip);
        Mix_Chunk* chunk = Effect(clip);
        if (!chunk) return;
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) return;  // every channel busy: drop it rather than cut one short
        // A channel keeps its volume from the effect before, so it is set anew before each start.
        Mix_Volume(channel, MixVolume(volume));
        Mix_PlayChannel(channel, chunk, 0);
    }

    // A clip that ran out leaves current_ filled, so the mixer is asked whether anything still
    // plays.
    std::string CurrentMusic() const override { return Mix_PlayingMusic() ? current_ : std::string(); }

private:
    MixerAudio() = default;

    /// Decoded once; a missing clip is remembered as null so it is not looked up again.
    Mix_Chunk* Effect(const std::string& clip) {
        auto found = effects_.find(clip);
        if (found != effects_.end()) return found->second;
        Mix_Chunk* chunk = nullptr;
        if (auto bytes = ReadClip(clip)) {
            SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
            // The whole clip is decoded into the chunk here, so unlike music it does not need the
            // bytes afterwards.
            chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
            if (!chunk) Log::Warning("audio: cannot decode effect '" + clip + "': " + Mix_GetError());
        }
        effects_[clip] = chunk;
        return chunk;
    }

    // Owns its chunks until the destructor frees them; a null value marks a clip that is missing
    // or did not decode.
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_;
    std::string current_;
};
}  // namespace

std::unique_ptr<Audio> Audio::CreateDevice() {
    if (auto device = MixerAudio::Open()) return device;
    Log::Warning("audio: playing nothing (null output)");
    return CreateNull();
}

std::unique_ptr<Audio> Audio::CreateNull() { return std::make_unique<NullAudio>(); }

void Audio::Remember(const std::string& entry) {
    // Even an overwrite that leaves the size the same makes the ordered copy out of date.
    playLogStale_ = true;
    if (ring_.size() < kPlayLogLimit) {
        ring_.push_back(entry);
        return;
    }
    // Entry 1001 lands in slot 0 and moves oldest_ to 1; after slot 999 it wraps to 0.
    ring_[oldest_] = entry;
    oldest_ = (oldest_ + 1) % ring_.size();
}

// Returns a reference to a cached copy, which a later call may rebuild. With oldest_ at 3 it takes
// slots 3 to 999, then 0 to 2; until the ring is full oldest_ is 0 and the second part is empty.
const std::vector<std::string>& Audio::PlayLog() const {
    if (playLogStale_) {
        playLogStale_ = false;
        playLog_.assign(ring_.begin() + long(oldest_), ring_.end());
        playLog_.insert(playLog_.end(), ring_.begin(), ring_.begin() + long(oldest_));
    }
    return playLog_;
}
