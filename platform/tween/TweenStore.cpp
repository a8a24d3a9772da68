#include "platform/tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace duv::tween {

namespace {

constexpr int kSlotOf[] = {0, 0, 1, 2};  // position (world and local), rotation, field of view

bool WritesObject(Kind k) {
  return k <= Kind::FieldOfView;
}
int SlotOf(Kind k) {
  return kSlotOf[static_cast<int>(k)];
}

std::int64_t SecondsToNs(double s) {
  return s > 0 && std::isfinite(s) ? std::llround(s * 1e9) : 0;
}

Vec3 Xyz(Vec4 v) {
  return {v.x, v.y, v.z};
}
Vec4 FromVec3(Vec3 v) {
  return {v.x, v.y, v.z, 0};
}
Quat ToQuat(Vec4 v) {
  return {v.x, v.y, v.z, v.w};
}
Vec4 FromQuat(Quat q) {
  return {q.x, q.y, q.z, q.w};
}

using Later = std::greater<std::pair<std::int64_t, std::uint32_t>>;  // makes the std heaps min-heaps

}  // namespace

TweenStore::TweenStore(Log& log) : log_(log) {
  targets_.emplace_back();
}

TweenStore::~TweenStore() = default;

// ---------------------------------------------------------------- targets

std::uint32_t TweenStore::NewTarget(const void* key, std::shared_ptr<LifeToken> life, Transform& transform) {
  std::uint32_t t;
  if (!freeTargets_.empty()) {
    t = freeTargets_.back();
    freeTargets_.pop_back();
  } else {
    t = static_cast<std::uint32_t>(targets_.size());
    targets_.emplace_back();
  }
  Target& tg = targets_[t];
  tg.key = key;
  tg.life = std::move(life);
  tg.transform = &transform;
  targetIndex_[key] = t;
  return t;
}

std::uint32_t TweenStore::TargetFor(GameObject& object) {
  if (auto it = targetIndex_.find(&object); it != targetIndex_.end()) {
    const Target& tg = targets_[it->second];
    // A live entry for this address is this object; a dead one belonged to an object that used it before.
    if (!tg.cam && tg.Valid()) return it->second;
  }
  return NewTarget(&object, object.lifeToken(), object.transform());
}

std::uint32_t TweenStore::TargetFor(Camera& camera) {
  if (auto it = targetIndex_.find(&camera); it != targetIndex_.end()) {
    const Target& tg = targets_[it->second];
    if (tg.cam && tg.Valid()) return it->second;
  }
  std::uint32_t t = NewTarget(&camera, camera.lifeToken(), camera.transform());
  targets_[t].cam = &camera;
  return t;
}

bool TweenStore::Alive(std::uint32_t target) {
  if (target == 0 || targets_[target].Valid()) return true;
  if (targets_[target].key) DropTarget(target);
  return false;
}

// The tweens of a destroyed object or camera go without a word or an action.
void TweenStore::DropTarget(std::uint32_t t) {
  Target& tg = targets_[t];
  for (auto& stack : tg.stack) {
    for (std::uint32_t i : stack)
      if (!Dead(i)) Discard(i);
    stack.clear();  // keeps its capacity for the next object that takes this entry
  }
  if (auto it = targetIndex_.find(tg.key); it != targetIndex_.end() && it->second == t)
    targetIndex_.erase(it);
  tg.life.reset();
  tg.transform = nullptr;
  tg.cam = nullptr;
  tg.key = nullptr;
  freeTargets_.push_back(t);
}

// ---------------------------------------------------------------- records

std::uint64_t TweenStore::Add(Request&& q, std::int64_t nowScaled, std::int64_t nowReal) {
  Record r{};
  r.from = q.from;
  r.to = q.to;
  r.clock = q.realTime ? 1 : 0;
  std::int64_t delay = SecondsToNs(q.delay);
  r.startNs = (q.realTime ? nowReal : nowScaled) + delay;
  r.durNs = q.speedBased ? 0 : SecondsToNs(q.length);
  r.length = q.length;
  r.target = q.target;
  r.kind = q.kind;
  r.ease = q.ease;
  r.speedBased = q.speedBased;
  r.action = kNone;
  r.setter = kNone;
  if (q.onComplete) {
    if (freeActions_.empty()) {
      r.action = static_cast<std::uint32_t>(actions_.size());
      actions_.push_back(std::move(q.onComplete));
      actionGuards_.push_back(std::move(q.guard));
    } else {
      r.action = freeActions_.back();
      freeActions_.pop_back();
      actions_[r.action] = std::move(q.onComplete);
      actionGuards_[r.action] = std::move(q.guard);
    }
  }
  if (q.setter.index() != 0) {
    if (freeSetters_.empty()) {
      r.setter = static_cast<std::uint32_t>(setters_.size());
      setters_.push_back(std::move(q.setter));
    } else {
      r.setter = freeSetters_.back();
      freeSetters_.pop_back();
      setters_[r.setter] = std::move(q.setter);
    }
  }

  const auto i = static_cast<std::uint32_t>(records_.size());
  records_.push_back(r);
  ids_.push_back(++lastId_);
  if (delay > 0) {
    beginHeap_[r.clock].emplace_back(r.startNs, i);
    std::push_heap(beginHeap_[r.clock].begin(), beginHeap_[r.clock].end(), Later{});
  } else {
    fresh_.push_back(i);
  }
  if (WritesObject(r.kind)) targets_[r.target].stack[SlotOf(r.kind)].push_back(i);
  if (r.kind == Kind::Value) values_.push_back(i);
  return lastId_;
}

std::uint32_t TweenStore::Find(std::uint64_t id) const {
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it == ids_.end() || *it != id) return kNone;
  return static_cast<std::uint32_t>(it - ids_.begin());
}

bool TweenStore::IsActive(std::uint64_t id) const {
  std::uint32_t i = Find(id);
  return i != kNone && !Dead(i);
}

void TweenStore::MarkDead(std::uint32_t i) {
  records_[i].flags |= kDead;
  ++dead_;
}

void TweenStore::ReleaseSetter(std::uint32_t i) {
  std::uint32_t s = records_[i].setter;
  if (s == kNone) return;
  setters_[s] = std::monostate{};
  freeSetters_.push_back(s);
  records_[i].setter = kNone;
}

void TweenStore::Discard(std::uint32_t i) {
  MarkDead(i);
  ReleaseSetter(i);
  if (std::uint32_t a = records_[i].action; a != kNone) {
    actions_[a] = nullptr;
    actionGuards_[a].reset();
    freeActions_.push_back(a);
    records_[i].action = kNone;
  }
}

void TweenStore::RunAction(std::uint32_t i) {
  ReleaseSetter(i);
  std::uint32_t a = records_[i].action;
  if (a == kNone) return;
  // Moved out first: the action may start tweens that take this slot or grow the pool.
  std::function<void()> fn = std::move(actions_[a]);
  actions_[a] = nullptr;
  const bool ownerGone = actionGuards_[a] && !actionGuards_[a]->alive;
  actionGuards_[a].reset();
  freeActions_.push_back(a);
  records_[i].action = kNone;
  if (ownerGone) return;
  try {
    fn();
  } catch (const std::exception& e) {
    log_.Error(std::string("tween completion action failed: ") + e.what());
  } catch (...) {
    log_.Error("tween completion action failed");
  }
}

// ---------------------------------------------------------------- values

// The newest tween older than `i` that writes this property in this frame, or kNone.
std::uint32_t TweenStore::OlderWriter(std::uint32_t target, int slot, std::uint32_t i) const {
  const auto& stack = targets_[target].stack[slot];
  for (std::size_t k = stack.size(); k-- > 0;) {
    std::uint32_t j = stack[k];
    if (j < i && Writing(j)) return j;
  }
  return kNone;
}

// A tween that begins reads what the older tweens of its property write in this frame, as if each had written
// in turn; one writing in the other space lands first so that the transform converts it.
Vec3 TweenStore::CurrentPosition(std::uint32_t target, bool world, std::uint32_t i) {
  if (std::uint32_t j = OlderWriter(target, 0, i); j != kNone) {
    Vec4 v = Eval(j);
    Kind kind = records_[j].kind;
    if ((kind == Kind::PositionWorld) == world) return Xyz(v);
    Write(target, kind, v);
  }
  const Transform& tr = *targets_[target].transform;
  return world ? tr.position() : tr.localPosition();
}

void TweenStore::Begin(std::uint32_t i) {
  Record& r = records_[i];
  float distance = 0;
  switch (r.kind) {
    case Kind::PositionWorld:
    case Kind::PositionLocal: {
      Vec3 from = CurrentPosition(r.target, r.kind == Kind::PositionWorld, i);
      r.from = FromVec3(from);
      distance = Distance(from, Xyz(r.to));
      break;
    }
    case Kind::RotationLocal: {
      std::uint32_t j = OlderWriter(r.target, 1, i);
      Quat from = j != kNone ? ToQuat(Eval(j)) : targets_[r.target].transform->localRotation();
      r.from = FromQuat(from);
      distance = Angle(from, ToQuat(r.to));
      break;
    }
    case Kind::FieldOfView: {
      std::uint32_t j = OlderWriter(r.target, 2, i);
      r.from.x = j != kNone ? Eval(j).x : targets_[r.target].cam->fieldOfView;
      distance = std::fabs(r.to.x - r.from.x);
      break;
    }
    case Kind::Value:
      distance = (Xyz(r.to) - Xyz(r.from)).Length();
      break;
    case Kind::Call:
      break;
  }
  // A speed that is not positive cannot get anywhere: such a tween lands on its end value at once.
  if (r.speedBased) r.durNs = r.length > 0 ? SecondsToNs(distance / r.length) : 0;
  r.flags |= kBegun;
  endHeap_[r.clock].emplace_back(r.startNs + r.durNs, i);
  std::push_heap(endHeap_[r.clock].begin(), endHeap_[r.clock].end(), Later{});
}

Vec4 TweenStore::Eval(std::uint32_t i) const {
  const Record& r = records_[i];
  std::int64_t elapsed = now_[r.clock] - r.startNs;
  if (elapsed >= r.durNs) return r.to;
  float e =
      EaseValue(r.ease, static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(r.durNs)));
  if (r.kind == Kind::RotationLocal) return FromQuat(Slerp(ToQuat(r.from), ToQuat(r.to), e));
  return {r.from.x + (r.to.x - r.from.x) * e, r.from.y + (r.to.y - r.from.y) * e,
          r.from.z + (r.to.z - r.from.z) * e, 0};
}

void TweenStore::Write(std::uint32_t target, Kind kind, Vec4 v) {
  Target& tg = targets_[target];
  switch (kind) {
    case Kind::PositionWorld:
      tg.transform->SetPosition(Xyz(v));
      break;
    case Kind::PositionLocal:
      tg.transform->SetLocalPosition(Xyz(v));
      break;
    case Kind::RotationLocal:
      tg.transform->SetLocalRotation(ToQuat(v));
      break;
    case Kind::FieldOfView:
      tg.cam->fieldOfView = v.x;
      break;
    case Kind::Value:
    case Kind::Call:
      break;
  }
}

// Each property of each target takes the value of its newest running tween: the last of them to write.
// Targets found gone on the way are dropped. The objects lie anywhere in memory, so each one's life token and
// transform are fetched a few targets ahead: with tens of thousands of tweened objects the frame is
// otherwise spent waiting for memory.
void TweenStore::ApplyWriters() {
  constexpr std::size_t kAhead = 16;
  const std::size_t n = targets_.size();
  for (std::uint32_t t = 1; t < n; ++t) {
    if (t + kAhead < n) {
      const Target& next = targets_[t + kAhead];
      __builtin_prefetch(next.life.get());
      __builtin_prefetch(next.transform, 1);
    }
    Target& tg = targets_[t];
    if (!tg.key) continue;
    if (!tg.Valid()) {
      DropTarget(t);
      continue;
    }
    for (auto& stack : tg.stack) {
      while (!stack.empty() && Dead(stack.back())) stack.pop_back();
      for (std::size_t k = stack.size(); k-- > 0;) {
        std::uint32_t i = stack[k];
        if (!Writing(i)) continue;
        Write(t, records_[i].kind, Eval(i));
        break;
      }
    }
  }
  writesPending_ = false;
}

void TweenStore::CallSetter(std::uint32_t i, Vec4 v) {
  std::uint32_t s = records_[i].setter;
  if (s == kNone) return;
  // Moved out while it runs: the setter may start tweens that grow the pool, or kill its own tween.
  Setter fn = std::move(setters_[s]);
  // An empty function here means this setter is already running further up the stack.
  if (auto* f1 = std::get_if<1>(&fn); f1 && *f1) (*f1)(v.x);
  if (auto* f2 = std::get_if<2>(&fn); f2 && *f2) (*f2)(Vec2{v.x, v.y});
  if (auto* f3 = std::get_if<3>(&fn); f3 && *f3) (*f3)(Xyz(v));
  if (records_[i].setter == s) setters_[s] = std::move(fn);
}

// ---------------------------------------------------------------- frame

void TweenStore::Update(std::int64_t nowScaled, std::int64_t nowReal) {
  now_[0] = nowScaled;
  now_[1] = nowReal;
  ++busy_;
  writesPending_ = true;

  // Beginnings, in creation order. Tweens added from here on wait for the next frame.
  beginning_.clear();
  beginning_.swap(fresh_);
  bool delayed = false;
  for (int c = 0; c < 2; ++c) {
    auto& heap = beginHeap_[c];
    while (!heap.empty() && heap.front().first <= now_[c]) {
      std::pop_heap(heap.begin(), heap.end(), Later{});
      beginning_.push_back(heap.back().second);
      heap.pop_back();
      delayed = true;
    }
  }
  if (delayed) std::sort(beginning_.begin(), beginning_.end());
  for (std::uint32_t i : beginning_)
    if (!(records_[i].flags & (kDead | kBegun)) && Alive(records_[i].target)) Begin(i);

  // Ends, in creation order; a zero-length tween that began above ends here too.
  ending_.clear();
  for (int c = 0; c < 2; ++c) {
    auto& heap = endHeap_[c];
    while (!heap.empty() && heap.front().first <= now_[c]) {
      std::pop_heap(heap.begin(), heap.end(), Later{});
      std::uint32_t i = heap.back().second;
      if (Writing(i) && Alive(records_[i].target)) ending_.push_back(i);
      heap.pop_back();
    }
  }
  std::sort(ending_.begin(), ending_.end());

  const std::size_t values = values_.size();
  for (std::size_t k = 0; k < values; ++k)
    if (std::uint32_t i = values_[k]; Writing(i)) CallSetter(i, Eval(i));
  std::erase_if(values_, [this](std::uint32_t i) { return Dead(i); });

  ApplyWriters();

  // Every ending tween is done before any action runs, so an action's stop-all cannot complete it twice.
  for (std::uint32_t i : ending_)
    if (!Dead(i)) MarkDead(i);
  for (std::size_t k = 0; k < ending_.size(); ++k) RunAction(ending_[k]);

  if (--busy_ == 0 && (dead_ == records_.size() || (dead_ > 256 && dead_ * 2 > records_.size()))) Compact();
}

void TweenStore::FinishNow(std::uint32_t i) {
  std::uint32_t target = records_[i].target;
  if (target != 0 && !targets_[target].Valid()) {
    Discard(i);
    return;
  }
  MarkDead(i);
  Kind kind = records_[i].kind;
  Vec4 end = records_[i].to;
  if (WritesObject(kind))
    Write(target, kind, end);
  else if (kind == Kind::Value)
    CallSetter(i, end);
  RunAction(i);
}

void TweenStore::StopAll(bool complete) {
  // This frame's writes that have not landed yet are older than any end value set here.
  if (writesPending_) ApplyWriters();
  ++busy_;
  // Tweens that the actions start meanwhile lie past `n` and are left alone.
  const std::size_t n = records_.size();
  for (std::size_t k = 0; k < n; ++k) {
    auto i = static_cast<std::uint32_t>(k);
    if (Dead(i)) continue;
    if (complete)
      FinishNow(i);
    else
      Discard(i);
  }
  if (--busy_ == 0 && dead_ == records_.size()) Compact();
}

void TweenStore::Kill(std::uint64_t id, bool complete) {
  std::uint32_t i = Find(id);
  if (i == kNone || Dead(i)) return;
  if (complete) {
    if (writesPending_) ApplyWriters();
    ++busy_;
    FinishNow(i);
    --busy_;
  } else {
    Discard(i);
  }
}

// Drops dead records and renumbers the rest, keeping creation order, in every list that names them.
void TweenStore::Compact() {
  const std::size_t n = records_.size();
  remap_.assign(n, kNone);
  std::uint32_t w = 0;
  for (std::uint32_t r = 0; r < n; ++r) {
    if (Dead(r)) continue;
    remap_[r] = w;
    if (w != r) {
      records_[w] = records_[r];
      ids_[w] = ids_[r];
    }
    ++w;
  }
  records_.resize(w);
  ids_.resize(w);
  dead_ = 0;

  auto fixList = [this](std::vector<std::uint32_t>& list) {
    std::size_t o = 0;
    for (std::uint32_t i : list)
      if (remap_[i] != kNone) list[o++] = remap_[i];
    list.resize(o);
  };
  auto fixHeap = [this](std::vector<Due>& heap) {
    std::size_t o = 0;
    for (const Due& d : heap)
      if (remap_[d.second] != kNone) heap[o++] = {d.first, remap_[d.second]};
    heap.resize(o);
    std::make_heap(heap.begin(), heap.end(), Later{});
  };
  fixList(fresh_);
  fixList(values_);
  for (int c = 0; c < 2; ++c) {
    fixHeap(beginHeap_[c]);
    fixHeap(endHeap_[c]);
  }
  for (Target& tg : targets_)
    for (auto& stack : tg.stack) fixList(stack);
}

}  // namespace duv::tween
