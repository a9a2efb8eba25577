#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/WorldRender.h"

/// A 2D affine transform, y up: columns (a, c) and (b, d) are the images of the x and y axes.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    /// Translate, then rotate (degrees counter-clockwise), then scale.
    static Affine TRS(Vec2 t, float rotationDeg, Vec2 s);
    Affine operator*(const Affine& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Vec2 Position() const { return {x, y}; }
    float RotationDeg() const;  ///< direction of the x axis
    Vec2 Scale() const;         ///< x axis length, signed y extent (negative when mirrored)
};

/// A parsed rig ("rigs/<name>.json"), shared process-wide by name. Bones are ordered parents
/// first; slots are sorted by draw order.
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string sprite;
        Vec2 position;  ///< sprite centre relative to the bone
        Vec2 size{1, 1};
        float rotation = 0;
        int order = 0;
        Color color = Color::White();
    };
    template <int N>
    struct Key {
        float time = 0;
        float v[N] = {};
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<Key<1>> rotate;     ///< degrees added to the set-up rotation
        std::vector<Key<2>> translate;  ///< units added to the set-up position
        std::vector<Key<2>> scale;      ///< factors on the set-up scale
    };
    struct Event {
        float time = 0;
        std::string name;
    };
    struct Animation {
        std::string name;
        float duration = 1;
        std::vector<BoneTimeline> bones;
        std::vector<Event> events;  ///< sorted by time
    };

    std::string name;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;

    const Animation* FindAnimation(const std::string& animation) const;
    int FindBone(const std::string& bone) const;

    /// Bone world transforms (skeleton space) of `animation` at `time` seconds (clamped to its
    /// duration; null = the set-up pose). `out` is resized to the bone count.
    void Pose(const Animation* animation, float time, std::vector<Affine>& out) const;
    std::vector<Affine> Pose(const std::string& animation, float time) const;
    /// Box around every slot in the set-up pose (skeleton space, y up): x, y = min corner.
    RectF setupBounds;

    /// The cached rig "rigs/<name>.json". Null (one error logged naming the file and field) when
    /// missing or malformed; the failure is cached too.
    static const Skeleton* Load(const std::string& name);
    static std::unique_ptr<Skeleton> Parse(const std::string& name, const std::string& file, const std::string& text);
    static void ClearCache();
};

/// A playing animation on track 0.
struct TrackEntry {
    const Skeleton::Animation* animation = nullptr;
    bool loop = false;
    float timeScale = 1;   ///< on top of the player's; 0 freezes this entry
    float trackTime = 0;   ///< seconds played (loops not wrapped)
    float delay = 0;       ///< queued entries: see AddAnimation
    bool startPending = true;
    bool completed = false;
    const std::string& Name() const;
    bool IsComplete() const;
};

/// Playback of a rig shared by the world and screen drawers: one track, loops or once, events
/// and a completion callback.
class SkeletonPlayer {
public:
    float timeScale = 1;       ///< 0 freezes
    bool flipX = false;        ///< facing: mirrors the rig about its root
    float scale = 1;           ///< size factor on the rig's units
    Color color = Color::White();
    Color flashColor = Color::White();
    float flashAmount = 0;     ///< 0 none … 1 solid flashColor
    /// Called when a non-looping animation reaches its end, with its name.
    std::function<void(const std::string& animation)> onComplete;

    bool SetSkeleton(const std::string& name);
    const Skeleton* skeleton() const { return skeleton_; }
    /// Starts `name` now. False (warned once per name) when the rig has no such animation, or the
    /// track is not 0.
    bool SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` after the current entry: delay > 0 starts it that many seconds into the
    /// current entry; delay <= 0 at the current entry's end (its loop's end when looping) plus delay.
    bool AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track);
    /// Empties the track: the set-up pose shows.
    void ClearTrack(int track);
    const std::string& CurrentAnimation() const;
    bool IsComplete() const { return current_.animation && current_.IsComplete(); }
    /// Time within the current animation (wrapped when looping).
    float AnimationTime() const;
    /// Bone world transforms at the current time (skeleton space).
    const std::vector<Affine>& CurrentPose();

protected:
    void Advance(float dt, Behaviour& owner);
    /// Draws every slot; `toScreenUp` maps skeleton space to design pixels with y up.
    void DrawSlots(Renderer& r, const Affine& toScreenUp);

private:
    const Skeleton::Animation* Resolve(int track, const std::string& name);
    void FireEvents(float from, float to, bool inclusive, Behaviour& owner);

    const Skeleton* skeleton_ = nullptr;
    TrackEntry current_;
    std::vector<TrackEntry> queue_;
    std::vector<Affine> pose_;
    std::vector<Behaviour*> scratch_;
    unsigned serial_ = 0;
};

/// A rig drawn in the battle world at its object (position, rotation, scale), sorted with the
/// other world drawables.
class SkeletonAnimation : public WorldDrawable, public SkeletonPlayer {
public:
    void Update() override;
    void Draw(Renderer& r, const Camera& cam) override;
};

/// A rig drawn on a screen node, its set-up pose fitted into the node's rect (centred). Runs on
/// unscaled time so figures move on paused screens.
class UISkeleton : public Graphic, public SkeletonPlayer {
public:
    UISkeleton() { raycastTarget = false; }
    bool useUnscaledTime = true;
    void Update() override;
    void Draw(Renderer& r, const UINodeFrame& f) override;
};
