/*
 * Fills the GlApi function pointers from the driver, going through the whole list before failing
 * so that one error names every missing function.
 */
#include "backend/sdl/gl_api.h"

#include <SDL.h>

namespace kaltor::sdl {

bool GlApi::Load(std::string& error) {
    std::string missing;
// Each list entry names both the member and, after "gl", the driver's function.
#define KALTOR_GL_LOAD(name)                                                    \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    KALTOR_GL_FUNCTIONS(KALTOR_GL_LOAD)
#undef KALTOR_GL_LOAD
    if (missing.empty()) return true;
    error = "the OpenGL driver lacks " + missing +
            "; install Mesa's drivers (libgl1-mesa-dri) or run with --headless";
    return false;
}

}  // namespace kaltor::sdl
