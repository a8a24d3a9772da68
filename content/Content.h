// The designer-made side of the game, made by code: top, arena and effect templates, synthesised sounds and
// the shop pictures, registered in an engine under the asset paths the game loads.
#pragma once

namespace duv {
class Engine;
class Renderer;
}  // namespace duv

namespace content {

// Registers every template ("Duvuve_prefab/b1" … "b13", "Scene_prefab/Scene1" and "Scene2", the seven
// "Effect/…" templates), the clips "Audio/bgm_home", "Audio/bgm_battle", "Audio/battle" and "Audio/button",
// the UI package "UI/DuvUve" and the content's own component types ("Spin"). Templates are built on first
// use, so the game's behaviours (the arena's "TestSize") must be registered before an arena is first loaded.
// A second call on the same engine does nothing.
void RegisterContent(duv::Engine& engine);

// Renders the shop pictures with `renderer` into its image registry: "ui://DuvUve/tl1" … "tl13" (256 × 256,
// transparent background) and "ui://DuvUve/zhanpan1", "zhanpan2" (512 × 256). Call after RegisterContent.
// A headless renderer gets transparent pictures of the same sizes.
void RegisterPictures(duv::Engine& engine, duv::Renderer& renderer);

}  // namespace content
