// Graphs: plain filled shapes, and holders that host a 3D scene object inside the UI (the boost panel's
// effect). The hosted object's own transform is its placement relative to the graph.
#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiObject.h"

namespace duv {

// The wrapper of a hosted 3D object. Disposing it destroys the object through its engine (at the end of
// the frame) and takes it off the graph. Observe it with Ref<UiObjectHolder>; its graph owns it.
class UiObjectHolder : public RefTarget {
 public:
  explicit UiObjectHolder(Ref<GameObject> object) : object_(std::move(object)) {}
  ~UiObjectHolder() override;
  UiObjectHolder(const UiObjectHolder&) = delete;
  UiObjectHolder& operator=(const UiObjectHolder&) = delete;

  // The hosted object; empty once disposed or destroyed elsewhere.
  GameObject* object() const { return disposed_ ? nullptr : object_.get(); }
  void Dispose();
  bool isDisposed() const { return disposed_; }

 private:
  Ref<GameObject> object_;
  bool disposed_ = false;
};

class UiGraph : public UiObject {
 public:
  UiGraph() : UiObject(UiKind::Graph) {}
  ~UiGraph() override;

  UiGraphShape shape() const { return shape_; }
  void SetShape(UiGraphShape shape) { shape_ = shape; }
  // Fill colour; a graph with none draws nothing of its own.
  const std::optional<UiColor>& color() const { return color_; }
  void SetColor(std::optional<UiColor> color) { color_ = color; }
  // Degrees its drawing is turned about its box's centre, clockwise on the screen (the vector icons' strokes
  // and diamonds); layout and taps keep the unturned box.
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  // Hosts `object` in this graph and returns its wrapper (owned by the graph). A wrapper hosted before is
  // disposed, which destroys its object. Disposing the graph disposes the wrapper too.
  UiObjectHolder& HostObject(Ref<GameObject> object);
  // The current wrapper, or nullptr.
  UiObjectHolder* holder() const;
  GameObject* hostedObject() const { return holder() ? holder()->object() : nullptr; }

 protected:
  void OnDisposing() override;

 private:
  UiGraphShape shape_ = UiGraphShape::Rect;
  std::optional<UiColor> color_;
  float rotation_ = 0;
  std::unique_ptr<UiObjectHolder> holder_;
};

}  // namespace duv
