/*
 * Turns SDL's event queue into the program's own input events. Poll drains the queue and hands
 * each event to Translate, which filters it and appends zero or more events to the caller's list.
 * Mouse and touch share the pointer events, while pad buttons and system notices such as lost
 * focus arrive as key presses. State kept between polls covers the steering finger, the open pads
 * and the last stick values. PostSystemEvent feeds the same queue, so its events take the same
 * path at the next Poll.
 */
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SdlRenderer.h"

namespace {
// As a share of the stick's full travel.
constexpr float kStickDeadZone = 0.2f;

struct KeyName {
    const char* name;
    Key key;
    SDL_Keycode code;
};
// Read both ways: by keycode for live events and by name in KeyFromName. A keyboard key with
// neither a row here nor a keypad case in KeyFromCode is dropped.
constexpr KeyName kKeys[] = {
    {"W", Key::W, SDLK_w},           {"A", Key::A, SDLK_a},          {"S", Key::S, SDLK_s},
    {"D", Key::D, SDLK_d},           {"U", Key::U, SDLK_u},          {"Up", Key::Up, SDLK_UP},
    {"Down", Key::Down, SDLK_DOWN},  {"Left", Key::Left, SDLK_LEFT}, {"Right", Key::Right, SDLK_RIGHT},
    {"Space", Key::Space, SDLK_SPACE}, {"Escape", Key::Escape, SDLK_ESCAPE}, {"Return", Key::Return, SDLK_RETURN},
    {"F11", Key::F11, SDLK_F11},     {"P", Key::P, SDLK_p},          {"1", Key::Num1, SDLK_1},
    {"2", Key::Num2, SDLK_2},        {"4", Key::Num4, SDLK_4},
};

// Keypad keys are matched first because each table row holds a single keycode. None tells
// Translate to ignore the key.
Key KeyFromCode(SDL_Keycode code) {
    if (code == SDLK_KP_ENTER) return Key::Return;
    if (code == SDLK_KP_1) return Key::Num1;
    if (code == SDLK_KP_2) return Key::Num2;
    if (code == SDLK_KP_4) return Key::Num4;
    for (const KeyName& k : kKeys)
        if (k.code == code) return k.key;
    return Key::None;
}

/// Stick value with the dead zone removed and the rest rescaled to stay continuous.
float StickValue(Sint16 raw) {
    // Sint16 reaches -32768, which divides to just under -1, hence the clamp.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    float mag = std::abs(v);
    if (mag < kStickDeadZone) return 0;
    // Half travel gives (0.5 - 0.2) / 0.8 = 0.375. The value starts from 0 at the zone's edge and
    // still reaches 1 at full travel.
    return std::copysign((mag - kStickDeadZone) / (1 - kStickDeadZone), v);
}

class SdlEventSource final : public EventSource {
public:
    explicit SdlEventSource(Renderer& renderer) : m_renderer(renderer) {
        // Failure here is not fatal: keyboard, mouse and touch work without controllers.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            m_controllersInit = true;
        else
            Log::Warning(std::string("input: no game controller support: ") + SDL_GetError());
    }
    ~SdlEventSource() override {
        // Pads must be closed while the controller subsystem is still up. SDL counts subsystem
        // users, so only a successful init is paired with a quit.
        for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
        if (m_controllersInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Appends to the list without clearing it; that is up to the caller.
    void Poll(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Translate(e, out);
    }

private:
    void Pointer(InputEvent::Type type, Vec2 pos, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = type;
        ev.position = pos;
        out.push_back(ev);
    }

    /// SDL has already mapped touch positions to 0..1 of the letterboxed design area when the
    /// renderer has a logical size; without a window do the mapping ourselves.
    Vec2 FingerToDesign(const SDL_TouchFingerEvent& f) const {
        // A renderer that doesn't offer SdlRendererAccess is treated like one without a window.
        auto* access = dynamic_cast<SdlRendererAccess*>(&m_renderer);
        SDL_Window* window = access ? access->Window() : nullptr;
        if (window) return {f.x * kDesignWidth, f.y * kDesignHeight};
        int w = 0, h = 0;
        SDL_Window* focus = SDL_GetWindowFromID(f.windowID);
        if (focus) SDL_GetWindowSize(focus, &w, &h);
        // Here the touch is a fraction of the window, so it is scaled to window units before the
        // letterbox is taken off. If no window is found, the size stays zero and the point passed
        // on is 0,0.
        return m_renderer.WindowToDesign({f.x * w, f.y * h});
    }

    void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
        switch (e.type) {
            case SDL_QUIT: out.push_back({InputEvent::Type::Quit}); break;
            case SDL_WINDOWEVENT:
                // Each of these events sends its own Background press, so minimising a window that
                // also loses focus can report it more than once.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    Background(out);
                break;
            case SDL_APP_WILLENTERBACKGROUND: Background(out); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as synthetic mouse events; the finger events cover them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                // Mouse positions pass through unscaled: SDL has already mapped them to design
                // units when the renderer has a logical size.
                Pointer(m_mouseDown ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                        {float(e.button.x), float(e.button.y)}, out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Sent whether or not a button is held.
                Pointer(InputEvent::Type::PointerMove, {float(e.motion.x), float(e.motion.y)}, out);
                break;
            case SDL_FINGERDOWN:
                if (m_finger) break;  // only the first finger steers
                m_finger = e.tfinger.fingerId;
                Pointer(InputEvent::Type::PointerDown, FingerToDesign(e.tfinger), out);
                break;
            case SDL_FINGERMOTION:
                if (m_finger && *m_finger == e.tfinger.fingerId)
                    Pointer(InputEvent::Type::PointerMove, FingerToDesign(e.tfinger), out);
                break;
            case SDL_FINGERUP:
                // Lifting any other finger changes nothing. Once the steering finger is up, one
                // still resting on the screen does not take over; the next finger to go down does.
                if (m_finger && *m_finger == e.tfinger.fingerId) {
                    m_finger.reset();
                    Pointer(InputEvent::Type::PointerUp, FingerToDesign(e.tfinger), out);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key gives one KeyDown, then nothing until its KeyUp.
                if (e.key.repeat) break;
                // The keycode follows the keyboard layout, not the key's physical place.
                Key key = KeyFromCode(e.key.keysym.sym);
                if (key == Key::None) break;
                InputEvent ev;
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = key;
                out.push_back(ev);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                // Start pauses and resumes, as P does; B goes back, as Escape does; A confirms, as
                // Enter does; the pad's up and down choose, as the arrows do.
                Key key = e.cbutton.button == SDL_CONTROLLER_BUTTON_START     ? Key::P
                          : e.cbutton.button == SDL_CONTROLLER_BUTTON_B       ? Key::Escape
                          : e.cbutton.button == SDL_CONTROLLER_BUTTON_A       ? Key::Return
                          : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP ? Key::Up
                          : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? Key::Down
                                                                              : Key::None;
                if (key == Key::None) break;
                InputEvent ev;
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = key;
                out.push_back(ev);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // The add event carries a device index, while the remove event carries an instance
                // id. Pads are stored by instance id so that removal can find them.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    // SDL returns the same handle with a higher reference count for a pad that is
                    // already open, so this close only gives back the extra reference.
                    if (m_pads.count(id))
                        SDL_GameControllerClose(pad);  // already open: the add event repeats at start-up
                    else
                        m_pads[id] = pad;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = m_pads.find(e.cdevice.which); it != m_pads.end()) {
                    SDL_GameControllerClose(it->second);
                    m_pads.erase(it);
                    // An unplugged pad sends no final centring motion; without these zeros the
                    // last tilt would stay in force.
                    for (int axis = 0; axis < 2; ++axis) Axis(axis, 0, out);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Only the left stick is read: axis 0 is horizontal and axis 1 vertical, positive
                // downwards as in SDL.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Axis(0, StickValue(e.caxis.value), out);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Axis(1, StickValue(e.caxis.value), out);
                break;
            default: break;
        }
    }

    // Sends press and release together, since no event handled here marks the return; a lone press
    // would leave the key held.
    void Background(std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = InputEvent::Type::KeyDown;
        ev.key = Key::Background;
        out.push_back(ev);
        ev.type = InputEvent::Type::KeyUp;
        out.push_back(ev);
    }

    // The compare can be exact because StickValue returns plain 0 throughout the dead zone. Axes
    // start at 0, so nothing is sent until a stick first leaves it.
    void Axis(int axis, float value, std::vector<InputEvent>& out) {
        if (m_axes[axis] == value) return;  // resting in the dead zone reports once
        m_axes[axis] = value;
        InputEvent ev;
        ev.type = InputEvent::Type::GamepadAxis;
        ev.axis = axis;
        ev.value = value;
        out.push_back(ev);
    }

    // Not owned: the renderer must outlive this source.
    Renderer& m_renderer;
    bool m_controllersInit = false;
    bool m_mouseDown = false;
    // The finger that steers; empty when none does.
    std::optional<SDL_FingerID> m_finger;
    // Owns one open reference for each pad, keyed by instance id.
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    // Shared by all pads, so the latest motion from any of them sets the value.
    float m_axes[2] = {0, 0};
};
}  // namespace

// Matches the whole name, ignoring case: "return" gives Key::Return, but "Ret" fails on length.
// Unknown names give None.
Key KeyFromName(const std::string& name) {
    auto same = [&](const char* a) {
        size_t n = std::char_traits<char>::length(a);
        if (n != name.size()) return false;
        // tolower is undefined for negative values, which a plain char may hold, hence the casts.
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        return true;
    };
    for (const KeyName& k : kKeys)
        if (same(k.name)) return k.key;
    // Has no table row because no keycode produces it.
    if (same("Background")) return Key::Background;
    return Key::None;
}

// Queues a real SDL event, so nothing is seen until the next Poll. Returns false without SDL
// video, for an unknown kind, or when SDL doesn't accept the event.
bool PostSystemEvent(const std::string& kind) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Event e{};
    if (kind == "background") {
        e.type = SDL_APP_WILLENTERBACKGROUND;
    } else if (kind == "focus-lost" || kind == "minimized") {
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind == "minimized" ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_FOCUS_LOST;
    } else {
        return false;
    }
    // SDL returns 1 when queued, 0 when an event filter dropped it and a negative value on error.
    return SDL_PushEvent(&e) == 1;
}

std::unique_ptr<EventSource> EventSource::Create(Renderer& renderer) {
    return std::make_unique<SdlEventSource>(renderer);
}
