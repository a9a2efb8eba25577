/*
 * Parses frame-animation sets from JSON, caches them by name, and plays them by turning elapsed
 * time into a frame index. SetController loads a set and Begin starts a state; each Update then
 * advances the time, shows the frame and fires the events of the frames passed since the last
 * tick. Animators hold raw pointers into the shared cache, so a set must outlive its players.
 * Event handlers may call Play, disable the animator or deactivate the object in the middle of a
 * dispatch, and the event code checks for this after each send.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/WorldRender.h"

using Json = nlohmann::ordered_json;

namespace {
// A bad field: where it is (a JSON path such as "states.Boom.fps") and what is wrong.
struct FieldError {
    std::string field, problem;
};

const std::string kEmpty;

// Owns the sets. A null entry marks a file that was read but failed to parse.
std::unordered_map<std::string, std::unique_ptr<AnimationSet>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<AnimationSet>> cache;
    return cache;
}
// Holds keys of two kinds, file paths for missing sets and "set/state" for unknown states, so each
// is logged once until ClearCache.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

const Json& Member(const Json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) throw FieldError{path + key, "is missing"};
    return *it;
}

float Number(const Json& obj, const char* key, const std::string& path, float fallback, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) throw FieldError{path + key, "is missing"};
        return fallback;
    }
    if (!it->is_number()) throw FieldError{path + key, "must be a number"};
    return it->get<float>();
}

AnimationState ParseState(const std::string& name, const Json& j, const std::string& path) {
    // The path ends in a dot for joining field names, so the dot is cut here: "states.Boom." is
    // reported as "states.Boom".
    if (!j.is_object()) throw FieldError{path.substr(0, path.size() - 1), "must be an object"};
    AnimationState s;
    s.name = name;
    const Json& frames = Member(j, "frames", path);
    if (!frames.is_array() || frames.empty()) throw FieldError{path + "frames", "must be a non-empty list of sprite names"};
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].is_string()) throw FieldError{path + "frames[" + std::to_string(i) + "]", "must be a sprite name"};
        s.frames.push_back(frames[i].get<std::string>());
    }
    s.fps = Number(j, "fps", path, 12, true);
    // Length() divides by fps, so zero must not get through.
    if (!(s.fps > 0)) throw FieldError{path + "fps", "must be above 0"};
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) throw FieldError{path + "loop", "must be true or false"};
        s.loop = it->get<bool>();
    }
    if (auto it = j.find("size"); it != j.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            throw FieldError{path + "size", "must be [w, h]"};
        s.hasSize = true;
        s.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    // Events are read after frames and loop because their limit depends on both. With 4 frames, a
    // looping state accepts 0 to 3; a non-looping one also accepts 4, its end, which a loop would
    // wrap back to 0.
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) throw FieldError{path + "events", "must be a list"};
        for (size_t i = 0; i < it->size(); ++i) {
            std::string ep = path + "events[" + std::to_string(i) + "].";
            const Json& e = (*it)[i];
            if (!e.is_object()) throw FieldError{ep.substr(0, ep.size() - 1), "must be an object"};
            const Json& frame = Member(e, "frame", ep);
            int count = int(s.frames.size());
            if (!frame.is_number_integer() || frame.get<int>() < 0 || frame.get<int>() > count ||
                (frame.get<int>() == count && s.loop))
                throw FieldError{ep + "frame", "must be a frame index (or the frame count on a non-looping state)"};
            const Json& en = Member(e, "name", ep);
            if (!en.is_string() || en.get<std::string>().empty()) throw FieldError{ep + "name", "must be a name"};
            s.events.push_back({frame.get<int>(), en.get<std::string>()});
        }
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationState::Event& a, const AnimationState::Event& b) { return a.frame < b.frame; });
    }
    return s;
}
}  // namespace

const AnimationState* AnimationSet::Find(const std::string& state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::unique_ptr<AnimationSet> AnimationSet::Parse(const std::string& name, const std::string& file,
                                                  const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) throw FieldError{"(top level)", "must be an object"};
        auto set = std::make_unique<AnimationSet>();
        set->name = name;
        const Json& states = Member(j, "states", "");
        if (!states.is_object() || states.empty()) throw FieldError{"states", "must be a non-empty object"};
        for (auto& [key, value] : states.items()) set->states.push_back(ParseState(key, value, "states." + key + "."));
        if (auto it = j.find("default"); it != j.end()) {
            if (!it->is_string() || !set->Find(it->get<std::string>()))
                throw FieldError{"default", "must name one of the states"};
            set->defaultState = it->get<std::string>();
        } else {
            // The ordered JSON type keeps file order, so this is the first state written in the
            // file.
            set->defaultState = set->states.front().name;
        }
        return set;
    } catch (const FieldError& e) {
        Log::Error("[Animator] " + file + ": field \"" + e.field + "\" " + e.problem);
    } catch (const std::exception& e) {
        Log::Error("[Animator] " + file + ": not valid JSON (" + e.what() + ")");
    }
    return nullptr;
}

const AnimationSet* AnimationSet::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::string file = "anims/" + name + ".json";
    auto text = Archive::ReadText(file);
    if (!text) {
        // Not remembered: an archive opened later may have it (said once all the same).
        if (Warned().insert(file).second) Log::Error("[Animator] " + file + ": file is missing");
        return nullptr;
    }
    // A malformed set is stored as null, so later calls return null without parsing or logging
    // again.
    return (cache[name] = Parse(name, file, *text)).get();
}

// Destroys the sets themselves, so an Animator that still points into one needs SetController
// again before its next use.
void AnimationSet::ClearCache() {
    Cache().clear();
    Warned().clear();
}

bool SendAnimationEvent(Behaviour& source, const std::string& name, std::vector<Behaviour*>& scratch) {
    SceneObject* obj = source.gameObject();
    scratch.clear();
    // A handler may add behaviours to the object, which would disturb a loop over the live list.
    for (auto& b : obj->behaviours()) scratch.push_back(b.get());
    for (Behaviour* b : scratch) {
        // Tested before each behaviour, since the previous handler may have deactivated the object
        // or disabled the source.
        if (!obj->activeInHierarchy() || !source.enabled()) return false;
        if (b->enabled()) b->OnAnimationEvent(name);
    }
    return obj->activeInHierarchy() && source.enabled();
}

// --- Animator

void Animator::SetController(const std::string& set) {
    controller_ = set;
    set_ = AnimationSet::Load(set);
    // The old state belongs to the previous set. If the load fails it stays null and Update does
    // nothing.
    state_ = nullptr;
    if (set_) Begin(set_->Find(set_->defaultState));
}

void Animator::Play(const std::string& state) {
    if (!set_) return;
    const AnimationState* s = set_->Find(state);
    if (!s) {
        if (Warned().insert(set_->name + "/" + state).second)
            Log::Warning("[Animator] " + set_->name + ": no state \"" + state + "\"; keeping \"" + CurrentState() + "\"");
        return;
    }
    // Tells the coming OnEnable to keep this state instead of restarting the default one.
    if (!gameObject() || !gameObject()->activeInHierarchy()) playedWhileInactive_ = true;
    Begin(s);
}

// Resets playback to the start. Setting firedThrough_ to -1 leaves frame 0's events pending for
// the next Update that advances time, and the new serial lets a running FireEvents notice the
// restart, even when the same state is played again.
void Animator::Begin(const AnimationState* state) {
    state_ = state;
    time_ = 0;
    firedThrough_ = -1;
    frame_ = 0;
    ++playSerial_;
    if (state_ && gameObject()) Show(state_->frames[0], *state_);
}

const std::string& Animator::CurrentState() const { return state_ ? state_->name : kEmpty; }

float Animator::NormalizedTime() const {
    if (!state_) return 0;
    // With 4 frames at 12 fps the length is 1/3 s, so 0.5 s gives 1.5 on a looping state and 1 on
    // a non-looping one.
    float t = float(time_ / state_->Length());
    return state_->loop ? t : std::min(t, 1.0f);
}

// The small tolerance absorbs rounding from adding up frame times.
bool Animator::IsFinished() const { return state_ && !state_->loop && time_ >= state_->Length() - 1e-6; }

const std::string& Animator::CurrentSprite() const { return state_ ? state_->frames[frame_] : kEmpty; }

void Animator::Awake() {
    // Covers a controller name that was stored while its set could not be loaded, by trying the
    // load again.
    if (!controller_.empty() && !set_) SetController(controller_);
}

void Animator::OnEnable() {
    if (set_ && !playedWhileInactive_) Begin(set_->Find(set_->defaultState));
    playedWhileInactive_ = false;
}

// Forgets a Play made before this call, so only one made while inactive survives the next
// activation.
void Animator::OnDisable() { playedWhileInactive_ = false; }

long Animator::AbsoluteFrame() const {
    // A hair of slack so 5 ticks of 1/60 s land on frame 1 at 12 fps despite rounding.
    long f = long(std::floor(time_ * state_->fps + 1e-4));
    long count = long(state_->frames.size());
    // A non-looping state's "frame count" is its end: reached once the last frame has shown.
    return state_->loop ? f : std::min(f, count);
}

// Maps the running count to a frame to draw. At 12 fps, 0.5 s is count 6: a looping state of 4
// frames shows frame 2, while a non-looping one is capped at 4 and shows its last frame, 3.
int Animator::FrameAt(long absoluteFrame) const {
    long count = long(state_->frames.size());
    return state_->loop ? int(absoluteFrame % count) : int(std::min(absoluteFrame, count - 1));
}

void Animator::Update() {
    if (!state_) return;
    float dt = (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    // A zero or negative step changes nothing and fires nothing, so a negative speed does not play
    // backwards.
    if (!(dt > 0)) return;
    time_ += dt;
    long through = AbsoluteFrame();
    frame_ = FrameAt(through);
    // Shown before the events fire, so that if a handler calls Play, the new state's sprite is the
    // one that stays.
    Show(state_->frames[frame_], *state_);
    FireEvents(through);
}

void Animator::FireEvents(long throughFrame) {
    long count = long(state_->frames.size());
    // A tick longer than a whole loop still raises each frame's events once.
    long from = std::max(firedThrough_ + 1, throughFrame - count + 1);
    // Stored before any handler runs: a Play inside one resets it to -1, and writing it afterwards
    // would lose the new state's frame 0 events.
    firedThrough_ = throughFrame;
    unsigned serial = playSerial_;
    const AnimationState* state = state_;
    // Once a non-looping state has fired its end, the start lies past throughFrame and the loop
    // body no longer runs.
    for (long f = from; f <= throughFrame; ++f) {
        int local = state->loop ? int(f % count) : int(f);
        for (auto& e : state->events) {
            if (e.frame != local) continue;
            // Stops when the animator can no longer dispatch or a handler began a state. The
            // remaining events of this tick are dropped, as firedThrough_ has already moved past
            // them.
            if (!SendAnimationEvent(*this, e.name, scratch_) || serial != playSerial_) return;
        }
    }
}

void Animator::Show(const std::string& sprite, const AnimationState& state) {
    auto* r = gameObject()->GetComponent<SpriteRenderer>();
    if (!r) return;
    r->sprite = sprite;
    // A state without a size leaves the renderer's size alone, including one set by an earlier
    // state.
    if (state.hasSize) r->size = state.size;
}

// Replaces only the sprite; the state's size is in world units and is not applied to a screen
// image.
void ImageAnimator::Show(const std::string& sprite, const AnimationState& state) {
    if (auto* img = gameObject()->GetComponent<Image>()) img->sprite = sprite;
}
