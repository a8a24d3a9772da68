#include "game/arena/TestSize.h"

namespace game {

TestSize::~TestSize() = default;

void TestSize::OnCreate() {
  engine().instances().Set(*this);
}

void TestSize::OnDestroy() {
  engine().instances().Clear(*this);
}

void TestSize::OnStart() {
  parent = &gameObject();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    list_vec.push_back(gameObject().child(i).transform().position());
}

}  // namespace game
