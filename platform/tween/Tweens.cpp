/*
 * Turns the public start calls into plain requests and passes them to the store, which does the
 * timing and the writing. A start call copies its options through FromDef, fills in a target, an
 * end value or a setter, and ends in Submit, which adds the engine's two clocks and wraps the new
 * id in a handle. Handles lead back through their owner to the same store. OnStage advances that
 * store with the same two clocks, so start times and updates are measured alike.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenStore.h"

namespace duv {

namespace {

// Leaves the target at 0 and the setter empty, so each caller fills in only what its kind needs.
// The completion action is moved out of `def`, which must not be used for it afterwards.
tween::Request FromDef(tween::Kind kind, double length, TweenDef&& def) {
  tween::Request r;
  r.kind = kind;
  r.length = length;
  r.speedBased = def.speedBased;
  r.realTime = def.realTime;
  r.delay = def.delay;
  r.ease = def.ease;
  r.onComplete = std::move(def.onComplete);
  return r;
}

// A tween's target must be a live object of this engine: a template or an object being destroyed would
// never be written, and its completion action would be dropped with it.
void CheckTarget(const Engine& engine, const GameObject& target) {
  DUV_CHECK(&target.engine() == &engine, "a tween on an object of another engine: \"" + target.name() + "\"");
  DUV_CHECK(!target.isDestroying(), "a tween on an object being destroyed: \"" + target.name() + "\"");
  DUV_CHECK(!target.isPrototype(), "a tween on a template: \"" + target.name() + "\"");
  (void)engine;
  (void)target;
}

Vec4 FromVec3(Vec3 v) {
  return {v.x, v.y, v.z, 0};
}

}  // namespace

// A default-made handle has no owner, so it reads as not active without reaching any store.
bool TweenHandle::IsActive() const {
  return owner_ && owner_->IsActive(*this);
}

void TweenHandle::Kill(bool complete) const {
  if (owner_) owner_->Kill(*this, complete);
}

Tweens::Tweens(Engine& engine) : engine_(engine), store_(std::make_unique<tween::TweenStore>(engine.log())) {}

Tweens::~Tweens() = default;

TweenHandle Tweens::Move(GameObject& target, Vec3 end, double duration, TweenDef def) {
  CheckTarget(engine_, target);
  tween::Request r = FromDef(tween::Kind::PositionWorld, duration, std::move(def));
  // The checks above come first because TargetFor may add a table entry for the object.
  r.target = store_->TargetFor(target);
  r.to = FromVec3(end);
  return Submit(std::move(r));
}

TweenHandle Tweens::MoveLocal(GameObject& target, Vec3 end, double duration, TweenDef def) {
  CheckTarget(engine_, target);
  tween::Request r = FromDef(tween::Kind::PositionLocal, duration, std::move(def));
  r.target = store_->TargetFor(target);
  r.to = FromVec3(end);
  return Submit(std::move(r));
}

TweenHandle Tweens::RotateLocal(GameObject& target, Quat end, double duration, TweenDef def) {
  CheckTarget(engine_, target);
  tween::Request r = FromDef(tween::Kind::RotationLocal, duration, std::move(def));
  r.target = store_->TargetFor(target);
  // The end rotation is stored at unit length, so a caller may pass an unscaled one: (0, 0, 0, 2)
  // is kept as (0, 0, 0, 1).
  Quat q = end.Normalized();
  r.to = {q.x, q.y, q.z, q.w};
  return Submit(std::move(r));
}

TweenHandle Tweens::FieldOfView(Camera& camera, float end, double duration, TweenDef def) {
  tween::Request r = FromDef(tween::Kind::FieldOfView, duration, std::move(def));
  r.target = store_->TargetFor(camera);
  r.to = {end, 0, 0, 0};
  return Submit(std::move(r));
}

TweenHandle Tweens::Value(float from, float to, double duration, std::function<void(float)> setter,
                          TweenDef def) {
  tween::Request r = FromDef(tween::Kind::Value, duration, std::move(def));
  r.from = {from, 0, 0, 0};
  r.to = {to, 0, 0, 0};
  // The number is the position in the Setter variant: 0 is empty, 1 takes a float, 2 a Vec2 and 3
  // a Vec3. Reordering the variant means changing these calls too.
  r.setter.emplace<1>(std::move(setter));
  return Submit(std::move(r));
}

TweenHandle Tweens::Value(Vec2 from, Vec2 to, double duration, std::function<void(Vec2)> setter,
                          TweenDef def) {
  tween::Request r = FromDef(tween::Kind::Value, duration, std::move(def));
  r.from = {from.x, from.y, 0, 0};
  r.to = {to.x, to.y, 0, 0};
  r.setter.emplace<2>(std::move(setter));
  return Submit(std::move(r));
}

TweenHandle Tweens::Value(Vec3 from, Vec3 to, double duration, std::function<void(Vec3)> setter,
                          TweenDef def) {
  tween::Request r = FromDef(tween::Kind::Value, duration, std::move(def));
  r.from = FromVec3(from);
  r.to = FromVec3(to);
  r.setter.emplace<3>(std::move(setter));
  return Submit(std::move(r));
}

TweenHandle Tweens::DelayedCall(double delay, std::function<void()> call, bool realTime) {
  TweenDef def;
  def.realTime = realTime;
  def.onComplete = std::move(call);
  // The wait travels as the tween's length, not as its delay: a call after 2 seconds is a tween of
  // length 2 with delay 0, whose completion action is the call.
  tween::Request r = FromDef(tween::Kind::Call, delay, std::move(def));
  return Submit(std::move(r));
}

TweenHandle Tweens::DelayedCall(const RefTarget& owner, double delay, std::function<void()> call,
                                bool realTime) {
  TweenDef def;
  def.realTime = realTime;
  def.onComplete = std::move(call);
  tween::Request r = FromDef(tween::Kind::Call, delay, std::move(def));
  // The request shares the token, so it can still be read after the owner is gone. The target
  // stays 0, since a call writes to no object.
  r.guard = owner.lifeToken();
  return Submit(std::move(r));
}

TweenHandle Tweens::Submit(tween::Request&& request) {
  // Both clocks are passed because the request's realTime flag decides which one the tween
  // follows.
  const Time& t = engine_.time();
  return TweenHandle(this, store_->Add(std::move(request), t.scaledNanoseconds(), t.realNanoseconds()));
}

void Tweens::StopAll(bool complete) {
  store_->StopAll(complete);
}

bool Tweens::IsActive(TweenHandle handle) const {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a tween handle of another engine");
  // A handle without an owner passes the check above, so the owner is compared again before its id
  // is looked up.
  return handle.owner_ == this && store_->IsActive(handle.id_);
}

void Tweens::Kill(TweenHandle handle, bool complete) {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a tween handle of another engine");
  if (handle.owner_ == this) store_->Kill(handle.id_, complete);
}

std::size_t Tweens::activeCount() const {
  return store_->activeCount();
}

void Tweens::OnStage(FrameStage stage) {
  // Other stages must not advance the store, or tweens would be updated more than once a frame.
  if (stage != FrameStage::Tweens) return;
  const Time& t = engine_.time();
  store_->Update(t.scaledNanoseconds(), t.realNanoseconds());
}

}  // namespace duv
