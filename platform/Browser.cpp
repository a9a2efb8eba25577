/*
 * Hands an address to the system's browser through SDL, logging SDL's reason on failure.
 */
#include "platform/Browser.h"

#include <SDL.h>

#include "platform/Log.h"

namespace Browser {
bool Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("browser: cannot open " + url + ": " + SDL_GetError());
    return false;
}
}  // namespace Browser
