#include "platform/sdl/SdlOpenUrl.h"

#include <SDL.h>

#include "platform/Log.h"

namespace bellhop {

bool SdlOpenUrl(const std::string& url) {
    // SDL starts the desktop's opener directly, with the address as its one argument.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Could not open ", url, ": ", SDL_GetError());
    return false;
}

}  // namespace bellhop
