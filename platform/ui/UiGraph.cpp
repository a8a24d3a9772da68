/*
 * Ties a hosted scene object's life to its graph, so replacing the holder or disposing the graph
 * destroys the object too.
 */
#include "platform/ui/UiGraph.h"

#include "platform/core/Engine.h"

namespace duv {

UiObjectHolder::~UiObjectHolder() = default;

void UiObjectHolder::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  lifeToken()->alive = false;
  if (GameObject* g = object_.get()) g->engine().Destroy(*g);
  object_.Reset();
}

UiGraph::~UiGraph() = default;

UiObjectHolder& UiGraph::HostObject(Ref<GameObject> object) {
  // Disposed explicitly, because the holder's destructor does not ask the engine to destroy the
  // object.
  if (holder_) holder_->Dispose();
  holder_ = std::make_unique<UiObjectHolder>(std::move(object));
  return *holder_;
}

UiObjectHolder* UiGraph::holder() const {
  return holder_ && !holder_->isDisposed() ? holder_.get() : nullptr;
}

void UiGraph::OnDisposing() {
  if (holder_) holder_->Dispose();
}

}  // namespace duv
