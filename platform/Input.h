#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

/// Keys the game reads, named as scripts write them ("key U", "key Escape"). Background is no key
/// but the system taking the game away (focus lost, minimised, app sent to the background): it
/// travels as a key press so a run's journal keeps it with the other input.
enum class Key { None, W, A, S, D, U, Up, Down, Left, Right, Space, Escape, Return, F11, P, Num1, Num2, Num4, Background, Count };
Key KeyFromName(const std::string& name);
/// Posts a system event into the window's queue as the system would: "focus-lost", "minimized"
/// or "background". False for another name or without a video subsystem.
bool PostSystemEvent(const std::string& kind);

/// One raw input event, already in design pixels.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, GamepadAxis };
    Type type = Type::Quit;
    Vec2 position;   ///< design px for pointer events
    Key key = Key::None;
    int axis = 0;    ///< 0 = left stick x, 1 = left stick y (GamepadAxis)
    float value = 0; ///< -1..1 (GamepadAxis)
};

/// Polls window, mouse, touch, keyboard and game-controller events into InputEvents (SDL).
/// Mouse and touch are one pointer. Headless runs never call it.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    static std::unique_ptr<EventSource> Create(class Renderer& renderer);
};
