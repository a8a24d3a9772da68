/*
 * Steps coroutines owned by components and drives the timer pass that shares their stage. Start
 * takes over a coroutine frame, lists it and runs its first step through Resume; later steps come
 * from OnStage, which runs routines, then timers, then Sweep. End destroys a frame but leaves its
 * entry with a null handle, so indices hold until Sweep erases it. A routine stopped during its
 * own step is only flagged, and Resume ends it once control returns.
 */
#include "platform/routines/Routines.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"

namespace duv {

bool RoutineHandle::IsActive() const {
  return owner_ && owner_->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (owner_) owner_->Stop(*this);
}

Routines::Routines(Engine& engine) : engine_(engine) {}

Routines::~Routines() {
  // Goes by index and rereads the size, because destroying a frame runs the destructors of its
  // locals, which may reach back into this object.
  for (std::size_t i = 0; i < routines_.size(); ++i) End(routines_[i]);
}

void Routines::OnStage(FrameStage stage) {
  if (stage != FrameStage::Routines) return;
  // Taken before any routine steps, so a timer made by a routine in this pass gets a higher id and
  // RunTimers leaves it for the next frame.
  const std::uint64_t lastBefore = lastId_;
  RunRoutines();
  RunTimers(lastBefore);
  Sweep();
}

void Routines::Sweep() {
  std::erase_if(routines_, [](const Running& r) { return !r.frame; });
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->ended; });
}

// ---------------------------------------------------------------- coroutine routines

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  Routine::Handle frame = routine.Release();
  if (!frame) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    engine_.log().Warning("routine not started: " + owner.TypeName() + " on \"" + owner.gameObject().name() +
                          "\" is inactive");
    // Release handed the frame to this function, so it must be destroyed here, as no entry will
    // own it.
    frame.destroy();
    return {};
  }
  frame.promise().time = &engine_.time();
  // Kept in a local because the first step may start more work and advance lastId_. Taking the id
  // and appending the entry together keeps routines_ sorted by id, which FindRoutine needs.
  std::uint64_t id = ++lastId_;
  routines_.push_back({id, frame, Ref<Component>(owner), false, false});
  Resume(routines_.size() - 1);
  return RoutineHandle(this, id);
}

// Entries leave the list only in Sweep, at the end of the stage, so `index` still names this routine after
// the step, however many routines the step started.
void Routines::Resume(std::size_t index) {
  Routine::Handle frame = routines_[index].frame;
  routines_[index].resuming = true;
  frame.resume();
  // Looked up again because the step may have started routines and reallocated the vector.
  Running& r = routines_[index];
  r.resuming = false;
  if (frame.done()) {
    if (std::exception_ptr error = frame.promise().error) {
      RunGuarded(
          engine_.log(), [&] { std::rethrow_exception(error); },
          [&] {
            // The step may have destroyed its own owner, so the message needs a fallback.
            Component* c = r.owner.get();
            return "routine of " + (c ? c->TypeName() + " on \"" + c->gameObject().name() + "\""
                                      : std::string("a component"));
          });
    }
    End(r);
  } else if (r.stopAsked) {
    End(r);
  }
}

void Routines::End(Running& r) {
  Routine::Handle frame = r.frame;
  if (!frame) return;
  r.frame = {};  // first, so that destructors run by destroy() find it ended
  frame.destroy();
}

// The unit of `due` follows the clock: nanoseconds for Scaled and Real, a frame number for Frames.
// A Frames wait with due 12 resumes once frameCount() reaches 12.
bool Routines::IsDue(const Routine::promise_type& p) const {
  const Time& t = engine_.time();
  switch (p.clock) {
    case Routine::Clock::Scaled:
      return t.scaledNanoseconds() >= p.due;
    case Routine::Clock::Real:
      return t.realNanoseconds() >= p.due;
    case Routine::Clock::Frames:
      return t.frameCount() >= p.due;
  }
  return true;
}

void Routines::RunRoutines() {
  // The count is fixed up front, so routines started during this pass, which have already run
  // their first step, are not stepped again in the same frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running& r = routines_[i];
    if (!r.frame) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      End(r);
      continue;
    }
    if (IsDue(r.frame.promise())) Resume(i);
  }
}

Routines::Running* Routines::FindRoutine(std::uint64_t id) {
  // Binary search by id. Timers leave gaps in the ids: with entries 3, 5 and 9, looking for 6
  // lands on 9, and the equality test turns that into null. The pointer holds only until routines_
  // changes.
  auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                             [](const Running& r, std::uint64_t v) { return r.id < v; });
  return it != routines_.end() && it->id == id && it->frame ? &*it : nullptr;
}

const Routines::Running* Routines::FindRoutine(std::uint64_t id) const {
  return const_cast<Routines*>(this)->FindRoutine(id);
}

void Routines::Stop(RoutineHandle handle) {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a routine handle of another engine");
  if (handle.owner_ != this) return;
  Running* r = FindRoutine(handle.id_);
  if (!r) return;
  // A frame must not be destroyed while it is executing, so a stop during its own step only leaves
  // a flag for Resume.
  if (r->resuming)
    r->stopAsked = true;
  else
    End(*r);
}

void Routines::StopAll(const Component& owner) {
  for (Running& r : routines_) {
    if (!r.frame || r.owner.get() != &owner) continue;
    if (r.resuming)
      r.stopAsked = true;
    else
      End(r);
  }
}

bool Routines::IsRunning(RoutineHandle handle) const {
  DUV_CHECK(!handle.owner_ || handle.owner_ == this, "a routine handle of another engine");
  const Running* r = handle.owner_ == this ? FindRoutine(handle.id_) : nullptr;
  // A routine asked to stop counts as not running at once, even though its frame lives until the
  // current step returns.
  return r && !r->stopAsked;
}

std::size_t Routines::runningCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const Running& r) { return r.frame && !r.stopAsked; }));
}

}  // namespace duv
