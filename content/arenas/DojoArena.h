// Arena 1, the beginners' arena: a lacquered wooden dojo floor with a taiji at its heart, lantern posts and
// wooden stands full of spectators.
#pragma once

namespace duv {
class Engine;
class GameObject;
}  // namespace duv

namespace content {

// Fills an arena template's prototype `root`.
void BuildDojoArena(duv::Engine& engine, duv::GameObject& root);

}  // namespace content
