#pragma once

#include <cstddef>

namespace engine {

// The caches of loaded assets (textures, materials, models, sounds, the sprites' pictures) keep
// what they load for whoever asks next. What nothing outside the caches holds any more is let go
// of when asked, and the next load reads it from its file again. Hidden objects still hold what
// they use, so nothing that may be drawn again without being loaded is lost.

// Each cache registers, once at start-up, a function that lets go of what only it holds in the
// current runtime and says how many assets that was. It is called until all of them say none,
// since one asset may have held another (a material its textures).
using ForgetUnusedAssets = size_t (*)();
bool AddAssetCache(ForgetUnusedAssets forget);

// Lets go at once of every asset that only the caches hold, and gives the memory back to the
// system. Call it between frames: a picture being drawn may hold an asset by a plain pointer.
size_t UnloadUnusedAssets();
// The same at the end of this frame, once what was destroyed during it has been freed.
void UnloadUnusedAssetsSoon();
// The end of the frame: does what UnloadUnusedAssetsSoon asked for, and a frame after an unload
// gives back the memory that the graphics device has freed meanwhile.
void UnloadDueAssets();

}  // namespace engine
