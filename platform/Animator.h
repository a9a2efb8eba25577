#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class SpriteRenderer;
class Image;

/// One state of a frame-animation set ("anims/<set>.json").
struct AnimationState {
    struct Event {
        int frame = 0;  ///< frame index; equal to the frame count on a non-looping state: its end
        std::string name;
    };
    std::string name;
    std::vector<std::string> frames;  ///< sprite names
    float fps = 12;
    bool loop = true;
    bool hasSize = false;
    Vec2 size;                        ///< world units, when hasSize
    std::vector<Event> events;        ///< sorted by frame, file order within a frame
    float Length() const { return float(frames.size()) / fps; }
};

/// A parsed frame-animation set, shared process-wide by name.
struct AnimationSet {
    std::string name;
    std::string defaultState;
    std::vector<AnimationState> states;
    const AnimationState* Find(const std::string& state) const;

    /// The cached set "anims/<name>.json", parsed on first use. Null (one error logged naming the
    /// file and field) when missing or malformed; the failure is cached too.
    static const AnimationSet* Load(const std::string& name);
    /// Parses a set from text; `file` only names it in errors.
    static std::unique_ptr<AnimationSet> Parse(const std::string& name, const std::string& file,
                                               const std::string& text);
    /// Forgets every cached set and warning (after the archive is remounted; tests).
    static void ClearCache();
};

/// Sends OnAnimationEvent(name) to the enabled behaviours of source's object, iterating over a
/// copy. False when dispatch must stop: the object went inactive or source was disabled.
bool SendAnimationEvent(Behaviour& source, const std::string& name, std::vector<Behaviour*>& scratch);

/// Plays a frame-animation set on its object's SpriteRenderer: one state at a time, advanced by
/// the scaled frame time times `speed`, raising the state's events as their frames begin showing.
/// Becoming active restarts the default state unless a Play came in while inactive.
class Animator : public Behaviour {
public:
    float speed = 1;                ///< 0 freezes (the game does so while paused)
    bool useUnscaledTime = false;   ///< screens animate through a paused battle

    /// Loads the set and starts its default state. Unknown set: logged, the animator idles.
    void SetController(const std::string& set);
    const std::string& controller() const { return controller_; }
    /// Restarts `state` from frame 0 (its frame-0 events fire on the next Update). An unknown
    /// state keeps the current one (warned once per name).
    void Play(const std::string& state);
    /// Name of the playing state; empty when none.
    const std::string& CurrentState() const;
    /// Elapsed time over the state's length: 0..1 on a non-looping state, counting up through
    /// loops on a looping one.
    float NormalizedTime() const;
    /// A non-looping state has shown its last frame for its full duration.
    bool IsFinished() const;
    /// Sprite of the frame showing now; empty when nothing plays.
    const std::string& CurrentSprite() const;
    int CurrentFrame() const { return frame_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    /// Shows the current frame on whatever this animator drives.
    virtual void Show(const std::string& sprite, const AnimationState& state);

private:
    void Begin(const AnimationState* state);
    void FireEvents(long throughFrame);
    int FrameAt(long absoluteFrame) const;
    long AbsoluteFrame() const;

    std::string controller_;
    const AnimationSet* set_ = nullptr;
    const AnimationState* state_ = nullptr;
    double time_ = 0;        ///< seconds into the state
    long firedThrough_ = -1; ///< last absolute frame (loops counted) whose events fired
    int frame_ = 0;
    unsigned playSerial_ = 0;
    bool playedWhileInactive_ = false;
    std::vector<Behaviour*> scratch_;
};

/// An Animator that drives a screen Image on its object instead of a SpriteRenderer. Runs on
/// unscaled time by default.
class ImageAnimator : public Animator {
public:
    ImageAnimator() { useUnscaledTime = true; }

protected:
    void Show(const std::string& sprite, const AnimationState& state) override;
};
