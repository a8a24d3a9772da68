// Insides of the tweening library: the tween records, the table of tweened objects and the frame update.
// Only platform/tween includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace duv {
class Camera;
class GameObject;
class Log;
class Transform;
}  // namespace duv

namespace duv::tween {

// The property kinds that write an object share slots: both position kinds write the position slot.
enum class Kind : std::uint8_t { PositionWorld, PositionLocal, RotationLocal, FieldOfView, Value, Call };

using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                            std::function<void(Vec3)>>;

// One start call, resolved to plain data. Vectors and rotations travel in a Vec4 (x, y, z[, w]).
struct Request {
  Kind kind = Kind::Call;
  std::uint32_t target = 0;  // index from TargetFor; 0 is "no target"
  Vec4 from{}, to{};         // `from` is used by value tweens only; the others read it when they start
  double length = 0;         // seconds, or a speed when speedBased
  bool speedBased = false;
  bool realTime = false;
  double delay = 0;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;
  std::shared_ptr<LifeToken> guard;  // when set, onComplete runs only while this reads alive
  Setter setter;
};

// The bots pile up tens of thousands of move tweens on a handful of objects, so a frame must not visit them
// all. Only three things change in a frame: tweens begin, tweens end, and each object property takes the
// value of its newest running tween. Beginnings and ends come off heaps ordered by due time; the newest
// running tween of a property is the top of that property's stack of tweens, kept in creation order on its
// target. A frame then costs in the number of targets and of tweens that begin or end, not in the number
// alive.
class TweenStore {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  explicit TweenStore(Log& log);
  ~TweenStore();
  TweenStore(const TweenStore&) = delete;
  TweenStore& operator=(const TweenStore&) = delete;

  // Index of the target-table entry for this object (or camera), made on first use.
  std::uint32_t TargetFor(GameObject& object);
  std::uint32_t TargetFor(Camera& camera);

  // Adds a tween; times are the engine's clocks now, in nanoseconds. Returns its id (ids only grow).
  std::uint64_t Add(Request&& request, std::int64_t nowScaled, std::int64_t nowReal);
  // The Tweens stage: beginnings, ends, value setters and object writes in creation order, then actions.
  void Update(std::int64_t nowScaled, std::int64_t nowReal);
  void StopAll(bool complete);
  bool IsActive(std::uint64_t id) const;
  void Kill(std::uint64_t id, bool complete);
  std::size_t activeCount() const { return records_.size() - dead_; }

 private:
  struct Record {
    Vec4 from, to;
    std::int64_t startNs;  // set when the tween begins; until then, when it is due to begin
    std::int64_t durNs;    // known at the start for timed tweens, when it begins for speed-based ones
    double length;
    std::uint32_t target;
    std::uint32_t action;  // slot in actions_, or kNone
    std::uint32_t setter;  // slot in setters_, or kNone
    Kind kind;
    std::uint8_t clock;  // 0 scaled, 1 real
    std::uint8_t flags;
    Ease ease;
    bool speedBased;
  };
  // A tweened object or camera. The pointers are used only after its life token has been checked; the token
  // is held here rather than in a Ref so that a frame can fetch it ahead of use.
  struct Target {
    std::shared_ptr<LifeToken> life;
    Transform* transform = nullptr;
    Camera* cam = nullptr;
    const void* key = nullptr;  // null when the entry is free
    // Record indices of the tweens writing position, rotation and field of view, in creation order.
    std::vector<std::uint32_t> stack[3];
    bool Valid() const { return life && life->alive; }
  };
  using Due = std::pair<std::int64_t, std::uint32_t>;  // (nanoseconds, record index), in min-heaps
  static constexpr std::uint8_t kDead = 1;
  static constexpr std::uint8_t kBegun = 2;

  bool Dead(std::uint32_t i) const { return records_[i].flags & kDead; }
  bool Writing(std::uint32_t i) const { return (records_[i].flags & (kDead | kBegun)) == kBegun; }
  std::uint32_t NewTarget(const void* key, std::shared_ptr<LifeToken> life, Transform& transform);
  // False, after dropping the target's tweens, once its object or camera is gone.
  bool Alive(std::uint32_t target);
  void DropTarget(std::uint32_t target);
  void Begin(std::uint32_t i);
  Vec4 Eval(std::uint32_t i) const;
  std::uint32_t OlderWriter(std::uint32_t target, int slot, std::uint32_t i) const;
  Vec3 CurrentPosition(std::uint32_t target, bool world, std::uint32_t i);
  void Write(std::uint32_t target, Kind kind, Vec4 v);
  void ApplyWriters();
  void CallSetter(std::uint32_t i, Vec4 v);
  void MarkDead(std::uint32_t i);
  void Discard(std::uint32_t i);
  void FinishNow(std::uint32_t i);
  void RunAction(std::uint32_t i);
  void ReleaseSetter(std::uint32_t i);
  std::uint32_t Find(std::uint64_t id) const;
  void Compact();

  Log& log_;
  std::int64_t now_[2] = {0, 0};

  // Records in creation order (ids ascending). Dead records stay, and indices hold, until compaction.
  std::vector<Record> records_;
  std::vector<std::uint64_t> ids_;
  std::size_t dead_ = 0;
  std::uint64_t lastId_ = 0;

  std::vector<std::uint32_t> fresh_;   // added without a delay since the last update, in creation order
  std::vector<Due> beginHeap_[2];      // delayed tweens, per clock, by the time they begin
  std::vector<Due> endHeap_[2];        // begun tweens, per clock, by the time they end
  std::vector<std::uint32_t> values_;  // value tweens, in creation order: their setters run every frame

  // Target table; entry 0 stands for "no target" and is always alive. Entries go when their object dies.
  std::vector<Target> targets_;
  std::vector<std::uint32_t> freeTargets_;
  std::unordered_map<const void*, std::uint32_t> targetIndex_;

  // Only tweens that have an action or a setter hold a slot here.
  std::vector<std::function<void()>> actions_;
  std::vector<std::shared_ptr<LifeToken>> actionGuards_;  // beside actions_: the owner an action needs alive
  std::vector<std::uint32_t> freeActions_;
  std::vector<Setter> setters_;
  std::vector<std::uint32_t> freeSetters_;

  std::vector<std::uint32_t> beginning_, ending_;  // scratch lists of one update
  std::vector<std::uint32_t> remap_;               // scratch of Compact
  int busy_ = 0;                                   // Update, StopAll or Kill under way: records must not move
  bool writesPending_ = false;                     // inside Update, before the object writes have landed
};

}  // namespace duv::tween
