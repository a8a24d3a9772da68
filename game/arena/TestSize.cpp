/*
 * Publishes itself in OnCreate but adds its children's positions only in OnStart, so a reader in
 * between finds list_vec not yet extended.
 */
#include "game/arena/TestSize.h"

namespace game {

TestSize::~TestSize() {
  if (instance == this) instance = nullptr;
}

void TestSize::OnCreate() {
  instance = this;
}

void TestSize::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TestSize::OnStart() {
  parent = &gameObject();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    list_vec.push_back(gameObject().child(i).transform().position());
}

}  // namespace game
