/*
 * Turns JSON rigs into Skeleton objects, then plays, poses and draws them. Load reads the text and
 * Parse checks it bones first, since slots and animations refer to bones by index; a bad field
 * throws FieldError, which Parse logs before returning null. A player's Advance moves the track
 * time, raises events, reports completion and then takes the next queued entry. Drawing calls Pose
 * for one transform per bone and builds each slot's sprite on top of it. Handlers may change the
 * track in the middle of a tick, so serial_ counts track changes and tells Advance and FireEvents
 * to stop.
 */
#include "platform/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/Animator.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Time.h"

using Json = nlohmann::ordered_json;

namespace {
// Thrown by the parse helpers and caught in Parse. It does not derive from std::exception, so it
// needs a handler of its own beside the one for the JSON library's errors.
struct FieldError {
    std::string field, problem;
};

// Name returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// Owns the rigs. A null value marks a rig whose text failed to parse. Growing the map leaves the
// rigs where they are, so pointers from Load hold until ClearCache.
std::unordered_map<std::string, std::unique_ptr<Skeleton>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Skeleton>> cache;
    return cache;
}
// Keys of messages already logged: a file path from Load, or "rig/track/animation" from Resolve.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

const Json& Member(const Json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) throw FieldError{path + "." + key, "is missing"};
    return *it;
}

// The fallback covers only an absent key; a present key of another type, null included, is an
// error.
float Number(const Json& obj, const char* key, const std::string& path, float fallback, bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) throw FieldError{path + "." + key, "is missing"};
        return fallback;
    }
    if (!it->is_number()) throw FieldError{path + "." + key, "must be a number"};
    return it->get<float>();
}

std::string Text(const Json& obj, const char* key, const std::string& path) {
    const Json& v = Member(obj, key, path);
    if (!v.is_string() || v.get<std::string>().empty()) throw FieldError{path + "." + key, "must be a non-empty text"};
    return v.get<std::string>();
}

// N counts the values after the time, so N = 2 reads [0.5, 10, 20]. Times may repeat but not go
// back, which Sample relies on.
template <int N>
std::vector<Skeleton::Key<N>> ParseKeys(const Json& j, const std::string& path) {
    if (!j.is_array()) throw FieldError{path, "must be a list of keys"};
    std::vector<Skeleton::Key<N>> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        if (!k.is_array() || k.size() != N + 1) throw FieldError{Index(path, i), "must be [time, " + std::to_string(N) + " values]"};
        for (auto& v : k)
            if (!v.is_number()) throw FieldError{Index(path, i), "must hold numbers"};
        Skeleton::Key<N> key;
        key.time = k[0].get<float>();
        for (int n = 0; n < N; ++n) key.v[n] = k[n + 1].get<float>();
        if (!keys.empty() && key.time < keys.back().time) throw FieldError{Index(path, i), "is earlier than the key before it"};
        keys.push_back(key);
    }
    return keys;
}

// Leaves out untouched when there are no keys, so the caller fills it with neutral values first.
// Outside the keyed range the nearest end key holds.
template <int N>
void Sample(const std::vector<Skeleton::Key<N>>& keys, float t, float* out) {
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        std::copy_n(keys.front().v, N, out);
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t. With keys [0, 0], [1, 10], [1, 20], [2, 30], t = 1
        // gives 10 and t = 1.5 gives 25, so a repeated time makes a jump just after it.
        if (t > keys[i].time) continue;
        const auto &k0 = keys[i - 1], &k1 = keys[i];
        float span = k1.time - k0.time;
        float u = span > 0 ? (t - k0.time) / span : 1;
        for (int n = 0; n < N; ++n) out[n] = Lerp(k0.v[n], k1.v[n], u);
        return;
    }
    std::copy_n(keys.back().v, N, out);
}

void ParseBones(Skeleton& s, const Json& j) {
    const Json& bones = Member(j, "bones", "");
    if (!bones.is_array() || bones.empty()) throw FieldError{"bones", "must be a non-empty list"};
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string p = Index("bones", i);
        const Json& b = bones[i];
        if (!b.is_object()) throw FieldError{p, "must be an object"};
        Skeleton::Bone bone;
        bone.name = Text(b, "name", p);
        if (s.FindBone(bone.name) >= 0) throw FieldError{p + ".name", "repeats bone \"" + bone.name + "\""};
        if (b.contains("parent")) {
            // FindBone sees only the bones already pushed, so a later bone or the bone itself is
            // rejected. That rules out cycles and lets Pose work in list order.
            bone.parent = s.FindBone(Text(b, "parent", p));
            if (bone.parent < 0) throw FieldError{p + ".parent", "must name a bone listed before it"};
        }
        bone.position = {Number(b, "x", p, 0), Number(b, "y", p, 0)};
        bone.rotation = Number(b, "rotation", p, 0);
        bone.scale = {Number(b, "scaleX", p, 1), Number(b, "scaleY", p, 1)};
        s.bones.push_back(bone);
    }
}

Color ParseColor(const Json& v, const std::string& path) {
    // "#rrggbb" or "#rrggbbaa"
    std::string t = v.is_string() ? v.get<std::string>() : "";
    if (t.size() != 7 && t.size() != 9) throw FieldError{path, "must be \"#rrggbb\" or \"#rrggbbaa\""};
    // std::stoul stops quietly at the first bad character and would read "#12zz45" as 0x12, so the
    // digits are checked beforehand.
    if (t[0] != '#' || t.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw FieldError{path, "must be \"#rrggbb\" or \"#rrggbbaa\""};
    uint32_t n = uint32_t(std::stoul(t.substr(1), nullptr, 16));
    return Color::Hex(n, t.size() == 9);
}

void ParseSlots(Skeleton& s, const Json& j) {
    const Json& slots = Member(j, "slots", "");
    if (!slots.is_array()) throw FieldError{"slots", "must be a list"};
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string p = Index("slots", i);
        const Json& o = slots[i];
        if (!o.is_object()) throw FieldError{p, "must be an object"};
        Skeleton::Slot slot;
        slot.name = Text(o, "name", p);
        slot.bone = s.FindBone(Text(o, "bone", p));
        if (slot.bone < 0) throw FieldError{p + ".bone", "must name a bone"};
        slot.sprite = Text(o, "sprite", p);
        slot.position = {Number(o, "x", p, 0), Number(o, "y", p, 0)};
        slot.size = {Number(o, "w", p, 0, true), Number(o, "h", p, 0, true)};
        slot.rotation = Number(o, "rotation", p, 0);
        // Without "order" a slot takes its list index. The int conversion below cuts fractions, so
        // 1.5 becomes 1.
        float order = Number(o, "order", p, float(i));
        slot.order = int(order);
        if (o.contains("color")) slot.color = ParseColor(o["color"], p + ".color");
        s.slots.push_back(slot);
    }
    // DrawSlots follows this order. Ties keep their list order: orders 0, 1, 0 give the first,
    // third, then second slot.
    std::stable_sort(s.slots.begin(), s.slots.end(),
                     [](const Skeleton::Slot& a, const Skeleton::Slot& b) { return a.order < b.order; });
}

// Needs the rig's bones in place, because timelines store bone indexes.
Skeleton::Animation ParseAnimation(const Skeleton& s, const std::string& name, const Json& j, const std::string& p) {
    if (!j.is_object()) throw FieldError{p, "must be an object"};
    Skeleton::Animation a;
    a.name = name;
    a.duration = Number(j, "duration", p, 0, true);
    // AnimationTime, Advance and FireEvents divide by the duration or take a remainder by it, so
    // zero must not get through.
    if (!(a.duration > 0)) throw FieldError{p + ".duration", "must be above 0"};
    if (auto it = j.find("bones"); it != j.end()) {
        if (!it->is_object()) throw FieldError{p + ".bones", "must be an object keyed by bone name"};
        for (auto& [boneName, timelines] : it->items()) {
            std::string bp = p + ".bones." + boneName;
            Skeleton::BoneTimeline tl;
            tl.bone = s.FindBone(boneName);
            if (tl.bone < 0) throw FieldError{bp, "is not a bone of the rig"};
            if (!timelines.is_object()) throw FieldError{bp, "must be an object"};
            if (timelines.contains("rotate")) tl.rotate = ParseKeys<1>(timelines["rotate"], bp + ".rotate");
            if (timelines.contains("translate")) tl.translate = ParseKeys<2>(timelines["translate"], bp + ".translate");
            if (timelines.contains("scale")) tl.scale = ParseKeys<2>(timelines["scale"], bp + ".scale");
            a.bones.push_back(std::move(tl));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) throw FieldError{p + ".events", "must be a list of [time, name]"};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_string())
                throw FieldError{Index(p + ".events", i), "must be [time, name]"};
            float t = e[0].get<float>();
            if (t < 0 || t > a.duration) throw FieldError{Index(p + ".events", i), "time must lie within the duration"};
            a.events.push_back({t, e[1].get<std::string>()});
        }
        // FireEvents raises events in stored order; those at the same time keep their file order.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const Skeleton::Event& x, const Skeleton::Event& y) { return x.time < y.time; });
    }
    return a;
}
}  // namespace

// --- Affine

Affine Affine::TRS(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
}

// The product applies o first and this second, so parent * child takes the child's coordinates
// into the parent's space.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.x + b * o.y + x, c * o.x + d * o.y + y};
}

float Affine::RotationDeg() const { return std::atan2(c, a) * kRad2Deg; }

// The determinant over the x length gives the signed y extent. A 90 degree turn with scale (3, 2)
// has a = 0, b = -2, c = 3, d = 0, so sx = 3 and y = 6 / 3 = 2.
Vec2 Affine::Scale() const {
    float sx = std::sqrt(a * a + c * c);
    return {sx, sx > 0 ? (a * d - b * c) / sx : 0};
}

// --- Skeleton

const Skeleton::Animation* Skeleton::FindAnimation(const std::string& animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

int Skeleton::FindBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return int(i);
    return -1;
}

// The animation must come from this rig, as its timelines index these bones without a check.
void Skeleton::Pose(const Animation* animation, float time, std::vector<Affine>& out) const {
    out.resize(bones.size());
    // Local pose first (set-up plus offsets), then the parent chain; parents precede children.
    static thread_local std::vector<Bone> local;
    // The buffer is kept per thread to reuse its storage; assigning every bone wipes the previous
    // pose.
    local.assign(bones.begin(), bones.end());
    if (animation) {
        float t = std::clamp(time, 0.0f, animation->duration);
        for (auto& tl : animation->bones) {
            Bone& b = local[tl.bone];
            // Neutral offsets, which Sample leaves alone when a timeline has no keys.
            float r[1] = {0}, tr[2] = {0, 0}, sc[2] = {1, 1};
            Sample<1>(tl.rotate, t, r);
            Sample<2>(tl.translate, t, tr);
            Sample<2>(tl.scale, t, sc);
            // Rotation and position add, scale multiplies: set-up rotation 30 with key 15 gives
            // 45, set-up scale 2 with factor 1.5 gives 3.
            b.rotation += r[0];
            b.position += Vec2{tr[0], tr[1]};
            b.scale = {b.scale.x * sc[0], b.scale.y * sc[1]};
        }
    }
    for (size_t i = 0; i < local.size(); ++i) {
        const Bone& b = local[i];
        Affine m = Affine::TRS(b.position, b.rotation, b.scale);
        out[i] = b.parent >= 0 ? out[b.parent] * m : m;
    }
}

std::vector<Affine> Skeleton::Pose(const std::string& animation, float time) const {
    std::vector<Affine> out;
    // An unknown name resolves to null and so yields the set-up pose.
    Pose(FindAnimation(animation), time, out);
    return out;
}

static RectF SetupBoundsOf(const Skeleton& sk) {
    std::vector<Affine> pose;
    sk.Pose(nullptr, 0, pose);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& s : sk.slots) {
        // The slot's size goes in as scale, so the unit square around the origin becomes the
        // sprite's quad.
        Affine m = pose[s.bone] * Affine::TRS(s.position, s.rotation, s.size);
        for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
            Vec2 p = m.Apply(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    // Without slots the limits never move from their starting values.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::unique_ptr<Skeleton> Skeleton::Parse(const std::string& name, const std::string& file, const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) throw FieldError{"(top level)", "must be an object"};
        auto s = std::make_unique<Skeleton>();
        s->name = name;
        ParseBones(*s, j);
        ParseSlots(*s, j);
        if (auto it = j.find("animations"); it != j.end()) {
            if (!it->is_object()) throw FieldError{"animations", "must be an object keyed by name"};
            for (auto& [key, value] : it->items()) s->animations.push_back(ParseAnimation(*s, key, value, "animations." + key));
        }
        // Comes last among the rig's geometry steps because it poses the bones and walks the
        // slots.
        s->setupBounds = SetupBoundsOf(*s);
        return s;
    } catch (const FieldError& e) {
        Log::Error("[Skeleton] " + file + ": field \"" + e.field + "\" " + e.problem);
    } catch (const std::exception& e) {
        Log::Error("[Skeleton] " + file + ": not valid JSON (" + e.what() + ")");
    }
    return nullptr;
}

const Skeleton* Skeleton::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::string file = "rigs/" + name + ".json";
    auto text = Archive::ReadText(file);
    if (!text) {
        // Not remembered: an archive opened later may have it (said once all the same).
        if (Warned().insert(file).second) Log::Error("[Skeleton] " + file + ": file is missing");
        return nullptr;
    }
    // A failed Parse is stored as null, so later loads return null without parsing or logging
    // again.
    return (cache[name] = Parse(name, file, *text)).get();
}

// Destroys the rigs, so pointers from Load and the animations inside them must not be used
// afterwards. Warnings may then be logged again.
void Skeleton::ClearCache() {
    Cache().clear();
    Warned().clear();
}

// --- TrackEntry

const std::string& TrackEntry::Name() const { return animation ? animation->name : kEmpty; }

// Also true for a looping entry once its first pass is over, so Advance tests loop separately.
bool TrackEntry::IsComplete() const { return animation && trackTime >= animation->duration; }

// --- SkeletonPlayer

bool SkeletonPlayer::SetSkeleton(const std::string& name) {
    skeleton_ = Skeleton::Load(name);
    // The track is emptied even if loading failed, because the old entry points into the previous
    // rig.
    current_ = {};
    current_.animation = nullptr;
    queue_.clear();
    ++serial_;
    return skeleton_ != nullptr;
}

// A track other than 0 counts as a missing animation. Without a rig it returns null silently.
const Skeleton::Animation* SkeletonPlayer::Resolve(int track, const std::string& name) {
    if (!skeleton_) return nullptr;
    const Skeleton::Animation* a = track == 0 ? skeleton_->FindAnimation(name) : nullptr;
    if (!a && Warned().insert(skeleton_->name + "/" + std::to_string(track) + "/" + name).second)
        Log::Warning("[Skeleton] " + skeleton_->name + ": no animation \"" + name + "\" on track " + std::to_string(track));
    return a;
}

// Restarts from zero even when that animation is already playing, and drops the queue. An unknown
// name leaves the current entry running.
bool SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    const Skeleton::Animation* a = Resolve(track, name);
    if (!a) return false;
    current_ = {};
    current_.animation = a;
    current_.loop = loop;
    queue_.clear();
    ++serial_;
    return true;
}

bool SkeletonPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Skeleton::Animation* a = Resolve(track, name);
    if (!a) return false;
    // An empty track has nothing to wait for, so the entry starts now and the delay goes unused.
    if (!current_.animation) return SetAnimation(track, name, loop);
    TrackEntry e;
    e.animation = a;
    e.loop = loop;
    e.delay = delay;
    queue_.push_back(e);
    return true;
}

// Points at current_ itself, so a pointer kept across a change shows the new entry.
TrackEntry* SkeletonPlayer::GetCurrent(int track) { return track == 0 && current_.animation ? &current_ : nullptr; }

void SkeletonPlayer::ClearTrack(int track) {
    if (track != 0) return;
    current_ = {};
    queue_.clear();
    ++serial_;
}

const std::string& SkeletonPlayer::CurrentAnimation() const { return current_.Name(); }

float SkeletonPlayer::AnimationTime() const {
    const auto* a = current_.animation;
    if (!a) return 0;
    // With duration 2 and trackTime 5.5, a single play holds at 2 and a loop gives 1.5.
    if (!current_.loop) return std::min(current_.trackTime, a->duration);
    return std::fmod(current_.trackTime, a->duration);
}

// Returns the player's own buffer, which the next call rewrites.
const std::vector<Affine>& SkeletonPlayer::CurrentPose() {
    if (skeleton_) skeleton_->Pose(current_.animation, AnimationTime(), pose_);
    else pose_.clear();
    return pose_;
}

void SkeletonPlayer::Advance(float dt, Behaviour& owner) {
    if (!skeleton_ || !current_.animation) return;
    float step = dt * timeScale * current_.timeScale;
    // Written as a negation so that NaN is turned away too. A frozen tick leaves startPending set
    // for the first one that moves.
    if (!(step > 0)) return;
    float from = current_.trackTime, to = from + step;
    // Later ticks count only times after from, so without this an event at time 0 would be missed
    // on the first pass.
    bool inclusive = current_.startPending;
    current_.startPending = false;
    // Stored before any handler runs, so handlers see the new time.
    current_.trackTime = to;
    unsigned serial = serial_;
    FireEvents(from, to, inclusive, owner);
    // A handler replaced or cleared the entry, and the steps below would act on the wrong one.
    if (serial != serial_) return;

    if (!current_.loop && !current_.completed && current_.IsComplete()) {
        // trackTime keeps growing past the end, so this flag limits the callback to one call per
        // entry.
        current_.completed = true;
        if (onComplete) {
            auto callback = onComplete;  // the handler may replace it
            callback(current_.animation->name);
            // A handler that starts an animation wins over the queue. One that only adds to the
            // queue is served below in this same tick.
            if (serial != serial_) return;
        }
    }
    if (queue_.empty()) return;
    const TrackEntry& next = queue_.front();
    float dur = current_.animation->duration;
    // A looping entry gives way at the end of the loop in progress: duration 2 and from 3.5 give
    // ceil(1.75) * 2 = 4. Subtracting 1e-6 keeps a from of 4.000001 at 4 instead of pushing it to
    // 6.
    float startAt = next.delay > 0 ? next.delay
                    : current_.loop ? std::max(dur, std::ceil(from / dur - 1e-6f) * dur) + next.delay
                                    : dur + next.delay;
    if (current_.trackTime < startAt) return;
    // Copied first, since erasing destroys the element next refers to.
    TrackEntry e = next;
    queue_.erase(queue_.begin());
    e.delay = 0;
    current_ = e;
    ++serial_;
}

void SkeletonPlayer::FireEvents(float from, float to, bool inclusive, Behaviour& owner) {
    const auto* a = current_.animation;
    if (a->events.empty()) return;
    unsigned serial = serial_;
    float dur = a->duration;
    if (!current_.loop) {
        for (auto& e : a->events) {
            // The window excludes from and includes to, so ticks 0.4 to 0.5 and 0.5 to 0.6 raise
            // an event at 0.5 only in the first.
            bool after = inclusive ? e.time >= from : e.time > from;
            if (!after || e.time > to) continue;
            // The handler may have changed the track, so the serial is compared before the next
            // event is sent.
            if (!SendAnimationEvent(owner, e.name, scratch_) || serial != serial_) return;
        }
        return;
    }
    // A tick longer than a whole loop still raises each event once.
    if (to - from > dur) {
        // Keeps exactly the last loop's length: duration 1 and a tick from 0.2 to 3.5 leave 2.5 to
        // 3.5. The open start stops an event at 0.5 from firing at both ends.
        from = to - dur;
        inclusive = false;
    }
    // Visits each loop the tick touches. With duration 1, a tick from 0.9 to 1.1 covers k = 0 and
    // 1, so an event at 0 fires at time 1.
    for (long k = long(std::floor(from / dur)); k <= long(std::floor(to / dur)); ++k) {
        for (auto& e : a->events) {
            float t = float(k) * dur + e.time;
            bool after = inclusive ? t >= from : t > from;
            if (!after || t > to) continue;
            if (!SendAnimationEvent(owner, e.name, scratch_) || serial != serial_) return;
        }
    }
}

void SkeletonPlayer::DrawSlots(Renderer& r, const Affine& toScreenUp) {
    if (!skeleton_ || color.a == 0) return;
    const auto& pose = CurrentPose();
    for (auto& s : skeleton_->slots) {
        // Read from the right: unit square to slot, bone, skeleton, then screen.
        Affine m = toScreenUp * pose[s.bone] * Affine::TRS(s.position, s.rotation, s.size);
        float det = m.a * m.d - m.b * m.c;
        bool mirrored = det < 0;
        // A mirrored quad is drawn flipped along x with its x axis reversed.
        float angle = mirrored ? std::atan2(-m.c, -m.a) * kRad2Deg : std::atan2(m.c, m.a) * kRad2Deg;
        // Width is the length of the x axis and height the extent at right angles to it, so shear
        // from uneven scaling is not drawn.
        float w = std::sqrt(m.a * m.a + m.c * m.c);
        float h = w > 0 ? std::fabs(det) / w : 0;
        if (w < 0.5f || h < 0.5f) continue;
        SpriteDraw d;
        d.sprite = s.sprite;
        // The matrices have y up; the sign turns here for the renderer.
        d.position = {m.x, -m.y};
        d.size = {w, h};
        d.angleDeg = angle;
        // Channels multiply as fractions of 255: 255 leaves the other value as it is, 128 with 128
        // gives 64.
        d.color = {uint8_t(color.r * s.color.r / 255), uint8_t(color.g * s.color.g / 255),
                   uint8_t(color.b * s.color.b / 255), uint8_t(color.a * s.color.a / 255)};
        d.flipX = mirrored;
        d.flashColor = flashColor;
        d.flashAmount = flashAmount;
        r.DrawSprite(d);
    }
}

// --- SkeletonAnimation

void SkeletonAnimation::Update() { Advance(Time::deltaTime, *this); }

void SkeletonAnimation::Draw(Renderer& r, const Camera& cam) {
    if (!skeleton()) return;
    SceneObject* o = gameObject();
    Vec3 ls = o->LossyScale();
    Affine world = Affine::TRS(o->Position().xy(), o->Rotation(), {ls.x, ls.y}) *
                   Affine::TRS({0, 0}, 0, {flipX ? -scale : scale, scale});
    float k = cam.PixelsPerUnit();
    Vec2 c = cam.gameObject()->Position().xy();
    // Puts the camera's position at half the design width and minus half the height, which
    // DrawSlots negates into the screen centre.
    Affine camUp{k, 0, 0, k, kDesignWidth * 0.5f - c.x * k, -kDesignHeight * 0.5f - c.y * k};
    Affine toScreen = camUp * world;
    // Cull a rig entirely off screen (its set-up box grown generously for motion).
    const RectF& b = skeleton()->setupBounds;
    // Measures the box's farthest reach from the rig's root, the point it rotates about, so the
    // radius below holds at any angle.
    float rx = std::max(std::fabs(b.x), std::fabs(b.x + b.w)), ry = std::max(std::fabs(b.y), std::fabs(b.y + b.h));
    float px = 1.5f * std::sqrt(rx * rx + ry * ry) * std::max(std::fabs(toScreen.Scale().x), std::fabs(toScreen.Scale().y));
    Vec2 pos{toScreen.x, -toScreen.y};
    if (pos.x + px < 0 || pos.x - px > kDesignWidth || pos.y + px < 0 || pos.y - px > kDesignHeight) return;
    DrawSlots(r, toScreen);
}

// --- UISkeleton

void UISkeleton::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime, *this); }

void UISkeleton::Draw(Renderer& r, const UINodeFrame& f) {
    if (!skeleton()) return;
    const RectF& b = skeleton()->setupBounds;
    // Keeps the divisions below away from zero.
    if (b.w <= 0 || b.h <= 0 || f.size.x <= 0 || f.size.y <= 0) return;
    // The smaller ratio keeps the proportions: a 2 by 4 box in a 100 by 100 node gives min(50, 25)
    // = 25, before scale.
    float k = std::min(f.size.x / b.w, f.size.y / b.h) * scale;
    Vec2 centre = b.Center();
    // Skeleton space → the node's local pixels (y up), centred in the rect.
    Affine toLocal{flipX ? -k : k, 0, 0, k, f.size.x * 0.5f - (flipX ? -k : k) * centre.x, -f.size.y * 0.5f - k * centre.y};
    Affine node = Affine::TRS({f.xform.origin.x, -f.xform.origin.y}, f.xform.angleDeg, f.xform.scale);
    // Both base classes have a color and DrawSlots reads the player's, so each draw overwrites
    // that one with the Graphic's.
    SkeletonPlayer::color = Graphic::color;
    DrawSlots(r, node * toLocal);
}
