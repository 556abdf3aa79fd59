#pragma once
// How large the offscreen 3D scene is drawn (scene_target.h): all of the window on graphics
// hardware, a share of its width and height on a software rasteriser, where every pixel costs
// processor time. Plain functions, free of GL, so they can be tested without a driver.

#include <string_view>

namespace kaltor::sdl {

// Whether the GL_RENDERER string names a rasteriser that runs on the processor (llvmpipe,
// softpipe, the old swrast), where every pixel costs processor time.
bool IsSoftwareRenderer(std::string_view glRenderer);

// The share of the window's width and height the scene is drawn at when the player did not choose:
// all of it on graphics hardware; on a software rasteriser as much as keeps the scene within a
// budget of pixels (half of each side at the default 540 × 960 window), never less than half and
// never more than all.
float AutomaticSceneScale(int windowWidth, int windowHeight, bool softwareRenderer);

struct SceneSize {
    int width = 1, height = 1;
};
// The scene's size at `scale` (clamped to 0.1 .. 1) of the window's, at least a pixel each way.
SceneSize SceneSizeFor(int windowWidth, int windowHeight, float scale);

// Whether the scene is stretched over the window by repeating its pixels rather than smoothing
// them: when the window is a whole number of scene pixels each way (the same size, or the default
// window at half scale), every scene pixel becomes an even block, which looks as clean as smoothing
// and on a software rasteriser costs about a quarter of a fight's frame less (a texture read per
// window pixel, not four). At any other ratio repeated pixels would come out in uneven sizes, so
// those are smoothed.
bool StretchFilterIsNearest(SceneSize scene, int windowWidth, int windowHeight);

}  // namespace kaltor::sdl
