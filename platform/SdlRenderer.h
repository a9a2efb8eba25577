#pragma once
#include <SDL.h>

#include "platform/Renderer.h"

/// What the SDL event source needs from the SDL renderer (private to platform/).
class SdlRendererAccess {
public:
    virtual ~SdlRendererAccess() = default;
    virtual SDL_Window* Window() const = 0;  ///< null when headless
};
