#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Animator.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Check.h"
#include "platform/core/ComponentHooks.h"
#include "platform/core/Guarded.h"

namespace duv {

namespace {
// 20 ms in whole nanoseconds, which keeps the comparison in Step exact. The length has to agree
// with Time::kFixedStep, which the systems are handed.
constexpr std::int64_t kFixedStepNs = 20'000'000;
constexpr int kMaxFixedStepsPerFrame = 25;  // a stalled frame catches up at most half a second of physics
}  // namespace

Engine::Engine(EngineDef def) : random_(def.seed), log_(std::make_unique<Log>()) {
  assets_ = std::make_unique<Assets>(*this);
  assets_->SetRoot(def.assetRoot.empty() ? DefaultAssetRoot() : def.assetRoot);
  registry_.Register<Camera>("Camera");
  registry_.Register<Animator>("Animator");
}

Engine::~Engine() {
  // Objects die first, with their hooks, while every service they may call still exists.
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(*roots_.back());
  assets_.reset();
  // Last added goes first, so a system's destructor can still reach those added before it; clear()
  // alone promises no such order.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  systems_.clear();
  plainServices_.clear();
}

void Engine::FailMissingService(const char* type) {
  throw std::logic_error(std::string("engine has no service of type ") + type);
}

// ---------------------------------------------------------------- frame

void Engine::Step(double dt) {
  if (dt < 0) dt = 0;
  Time& t = time_;
  t.frames_++;
  t.realExact_ += dt;
  // The running total is rounded, not each frame's share, so rounding errors do not add up: sixty
  // frames of 1/60 s come to 1,000,000,000 ns, while sixty rounded shares of 16,666,667 would give
  // 1,000,000,020.
  t.realNs_ = std::llround(t.realExact_ * 1e9);
  t.unscaledDelta_ = static_cast<float>(dt);
  double sdt = dt * t.timeScale_;
  t.scaledExact_ += sdt;
  t.scaledNs_ = std::llround(t.scaledExact_ * 1e9);
  t.frameDelta_ = t.delta_ = static_cast<float>(sdt);

  RunStage(FrameStage::Input);

  // With nothing carried over, 50 ms of scaled time runs two steps and leaves 10 ms for the next
  // frame to add to. A time scale of 0 stops the steps but not the stages.
  int steps = 0;
  while (t.scaledNs_ - t.fixedDoneNs_ >= kFixedStepNs) {
    if (++steps > kMaxFixedStepsPerFrame) {
      // Drops the whole steps still owed and keeps the part step. After 1.01 s in one first frame,
      // 25 steps bring fixedDoneNs_ to 500 ms; 510 ms remain, of which 10 are a part step, so it
      // jumps to 1000 ms.
      t.fixedDoneNs_ = t.scaledNs_ - (t.scaledNs_ - t.fixedDoneNs_) % kFixedStepNs;
      break;
    }
    t.fixedDoneNs_ += kFixedStepNs;
    t.inFixed_ = true;
    t.delta_ = static_cast<float>(Time::kFixedStep);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(Time::kFixedStep);
    t.inFixed_ = false;
    t.delta_ = t.frameDelta_;
  }

  RunComponentHooks();
  RunStage(FrameStage::Routines);
  RunStage(FrameStage::Ui);
  RunStage(FrameStage::Tweens);
  RunDestruction();
  // Built after destruction and before rendering, so the render stage already sees the new scene.
  // The request is cleared first, so that a LoadScene made by the builder or its hooks holds for
  // the next frame.
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    pendingScene_ = -1;
    BuildScene(index);
  }
  RunStage(FrameStage::Render);
}

void Engine::Run(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunStage(FrameStage stage) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnStage(stage);
}

void Engine::RunComponentHooks() {
  // First-frame hooks of components made since the last frame, in creation order. Components made by these
  // hooks start next frame. A component not yet active and enabled stays pending.
  // The batch lists are members only so that a frame allocates nothing: emptied again below.
  std::vector<Component*>& batch = startBatch_;
  std::vector<Component*>& notReady = startNotReady_;
  batch.swap(pendingStart_);
  // One guard for each pass, not one a hook: a frame calls a hook for nearly every component.
  auto named = [](Component* c, const char* hook) {
    return c ? DescribeHook(*c, hook) : std::string(hook) + " of a component gone meanwhile";
  };
  RunGuardedPass(
      *log_, [&] { return batch.size(); },
      [&](std::size_t i) {
        Component* c = batch[i];
        if (!c) return;
        if (c->destroying_ || !c->live_) {
          if (!c->destroying_) notReady.push_back(c);
          return;
        }
        c->started_ = true;
        c->OnStart();
      },
      [&](std::size_t i) { return named(batch[i], "OnStart"); });
  pendingStart_.insert(pendingStart_.begin(), notReady.begin(), notReady.end());
  for (std::size_t i = 0; i < pendingStart_.size(); ++i)
    if (pendingStart_[i]) pendingStart_[i]->startSlot_ = i;
  batch.clear();
  notReady.clear();

  const std::size_t n = updateOrder_.size();
  RunGuardedPass(
      *log_, [n] { return n; },
      [&](std::size_t i) {
        Component* c = updateOrder_[i];
        if (c && c->started_ && c->live_ && !c->destroying_ && !c->owner_->destroying_) {
          c->OnUpdate();
          if (c->noUpdate_) {
            updateOrder_[i] = nullptr;
            ++nullsInOrder_;
          }
        }
      },
      [&](std::size_t i) { return named(updateOrder_[i], "OnUpdate"); });
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  if (parent) {
    obj->parent_ = parent;
    obj->prototype_ = parent->prototype_;
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
    GameObject::PushInto(parent->children_, std::move(obj));
  } else {
    GameObject::PushInto(roots_, std::move(obj));
  }
  return ref;
}

void Engine::AwakenTree(GameObject& root) {
  if (root.prototype_) return;
  if (root.activeInHierarchy_)
    for (std::size_t i = 0; i < root.components_.size(); ++i) RegisterComponent(*root.components_[i]);
  for (std::size_t i = 0; i < root.children_.size(); ++i) AwakenTree(*root.children_[i]);
}

GameObject& Engine::Instantiate(const GameObject& prototype, GameObject* parent) {
  bool proto = parent && parent->prototype_;
  auto copy = CloneTree(prototype, parent, proto);
  GameObject& ref = *copy;
  GameObject::PushInto(parent ? parent->children_ : roots_, std::move(copy));
  AwakenTree(ref);
  return ref;
}

GameObject* Engine::Instantiate(std::string_view templatePath, GameObject* parent) {
  const GameObject* proto = assets_->Template(templatePath);
  if (!proto) {
    log_->Error("no template at \"" + std::string(templatePath) + "\"");
    return nullptr;
  }
  return &Instantiate(*proto, parent);
}

// Copies are built as prototypes (no hooks) and awakened once the whole tree exists.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& src, GameObject* parent, bool prototype) {
  auto obj = std::make_unique<GameObject>(*this, src.name_);
  obj->tag_ = src.tag_;
  obj->parent_ = parent;
  obj->prototype_ = true;
  obj->activeSelf_ = src.activeSelf_;
  obj->activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy_);
  obj->transform_.localPosition_ = src.transform_.localPosition_;
  obj->transform_.localRotation_ = src.transform_.localRotation_;
  obj->transform_.localScale_ = src.transform_.localScale_;
  for (auto& c : src.components_) {
    if (c->destroying_) continue;
    auto cc = c->Clone();
    cc->owner_ = obj.get();
    obj->components_.push_back(std::move(cc));
  }
  for (auto& ch : src.children_) {
    if (ch->destroying_) continue;
    GameObject::PushInto(obj->children_, CloneTree(*ch, obj.get(), prototype));
  }
  obj->prototype_ = prototype;
  return obj;
}

void Engine::RegisterComponent(Component& c) {
  if (c.registered_ || c.owner_->prototype_) return;
  c.registered_ = true;
  c.orderSlot_ = updateOrder_.size();
  updateOrder_.push_back(&c);
  c.created_ = true;
  c.RunHook("OnCreate", [&] { c.OnCreate(); });
  if (c.destroying_) return;
  if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.live_) {
    c.live_ = true;
    c.RunHook("OnEnable", [&] { c.OnEnable(); });
  }
  c.startSlot_ = pendingStart_.size();
  pendingStart_.push_back(&c);
}

void Engine::NotifyActiveChanged(GameObject& object) {
  bool active = object.activeInHierarchy_;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroying_) continue;
    if (active) {
      if (!c.created_) {
        RegisterComponent(c);
      } else if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.RunHook("OnEnable", [&] { c.OnEnable(); });
      }
    } else if (c.live_) {
      c.live_ = false;
      c.RunHook("OnDisable", [&] { c.OnDisable(); });
    }
  }
}

namespace {
void CollectTree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (std::size_t i = 0; i < g.childCount(); ++i) CollectTree(g.child(i), out);
}

// A kept buffer lent to one pass and given back emptied, so the destruction pass allocates nothing once the
// buffers have grown to a scene's size. A pass nested in another (a destroy hook that builds a scene) finds
// the buffer lent out and starts with an empty one of its own; the larger of the two is kept.
template <class T>
class Borrowed {
 public:
  explicit Borrowed(std::vector<T>& kept) : v(std::move(kept)), kept_(kept) { kept_.clear(); }
  ~Borrowed() {
    v.clear();
    if (v.capacity() > kept_.capacity()) kept_ = std::move(v);
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

  std::vector<T> v;

 private:
  std::vector<T>& kept_;
};
}  // namespace

void Engine::MarkDestroying(GameObject& g) {
  g.destroying_ = true;  // no more hooks for the rest of the frame
  for (std::size_t i = 0; i < g.childCount(); ++i) MarkDestroying(g.child(i));
}

void Engine::Destroy(GameObject& object, double delaySeconds) {
  DUV_CHECK(!std::isnan(delaySeconds), "a destruction delay that is not a number: \"" + object.name() + "\"");
  if (object.prototype_ || object.destroying_) return;
  if (delaySeconds > 0) {
    delayed_.push_back({time_.scaledNs_ + std::llround(delaySeconds * 1e9), Ref<GameObject>(object)});
    return;
  }
  MarkDestroying(object);
  pendingDestroy_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponentDestroy_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  // The flag sits on the root because BuildScene looks at roots only, so the whole tree around the
  // object is kept.
  root->keepOnLoad_ = true;
}

void Engine::RunDestruction() {
  // Due delayed destructions in the order they were asked for; the rest close up behind them in place.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].dueNs <= time_.scaledNs_) {
      if (GameObject* g = delayed_[i].object.get()) Destroy(*g);
    } else {
      if (kept != i) delayed_[kept] = std::move(delayed_[i]);
      ++kept;
    }
  }
  delayed_.resize(kept);
  // Hooks may destroy more; keep going until nothing is pending. Each round takes the pending lists by a swap
  // with an emptied kept buffer, so what the hooks mark lands in room that is already there.
  for (int guard = 0; guard < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
       ++guard) {
    {
      Borrowed<Ref<Component>> comps(componentBatch_);
      comps.v.swap(pendingComponentDestroy_);
      for (auto& r : comps.v)
        if (Component* c = r.get()) DestroyComponentNow(*c);
    }
    Borrowed<Ref<GameObject>> objs(objectBatch_);
    objs.v.swap(pendingDestroy_);
    RootBatch batch(*this);
    for (auto& r : objs.v)
      if (GameObject* g = r.get()) DestroyNow(*g);
  }
  if (nullsInOrder_ > 256 && nullsInOrder_ > updateOrder_.size() / 2) CompactUpdateList();
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.RunHook("OnDisable", [&] { c.OnDisable(); });
  }
  if (c.created_) c.RunHook("OnDestroy", [&] { c.OnDestroy(); });
  ForgetComponent(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& object) {
  Borrowed<GameObject*> treeBuffer(treeScratch_);
  std::vector<GameObject*>& tree = treeBuffer.v;
  CollectTree(object, tree);
  for (GameObject* g : tree) g->destroying_ = true;
  for (GameObject* g : tree)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      c.destroying_ = true;
      if (c.live_) {
        c.live_ = false;
        c.RunHook("OnDisable", [&] { c.OnDisable(); });
      }
    }
  for (GameObject* g : tree)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.created_) c.RunHook("OnDestroy", [&] { c.OnDestroy(); });
    }
  for (GameObject* g : tree)
    for (auto& c : g->components_) ForgetComponent(*c);
  std::unique_ptr<GameObject> owned = object.DetachFromOwner();
  owned.reset();
}

void Engine::ForgetComponent(Component& c) {
  if (!c.registered_) return;
  if (c.orderSlot_ < updateOrder_.size() && updateOrder_[c.orderSlot_] == &c) {
    updateOrder_[c.orderSlot_] = nullptr;
    ++nullsInOrder_;
  }
  // Between the frame's swap and its end, the first-frame hooks still to run are in the start batch.
  for (std::vector<Component*>* list : {&pendingStart_, &startBatch_})
    if (c.startSlot_ < list->size() && (*list)[c.startSlot_] == &c) (*list)[c.startSlot_] = nullptr;
}

void Engine::CompactUpdateList() {
  updateOrder_.erase(std::remove(updateOrder_.begin(), updateOrder_.end(), nullptr), updateOrder_.end());
  for (std::size_t i = 0; i < updateOrder_.size(); ++i) updateOrder_[i]->orderSlot_ = i;
  nullsInOrder_ = 0;
}

bool Engine::NoteRootHole() {
  if (rootBatchDepth_ == 0) return false;
  ++rootHoles_;
  return true;
}

void Engine::CompactRoots() {
  if (rootHoles_ == 0) return;
  roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->slot_ = i;
  rootHoles_ = 0;
}

Engine::RootBatch::RootBatch(Engine& engine) : engine_(engine) {
  ++engine_.rootBatchDepth_;
}

Engine::RootBatch::~RootBatch() {
  if (--engine_.rootBatchDepth_ == 0) engine_.CompactRoots();
}

namespace {
GameObject* FindInTree(GameObject& g, const std::function<bool(GameObject&)>& pred) {
  // An inactive object closes off its whole subtree, which can't be active in the hierarchy
  // either.
  if (!g.activeInHierarchy() || g.isDestroying()) return nullptr;
  if (pred(g)) return &g;
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (GameObject* r = FindInTree(g.child(i), pred)) return r;
  return nullptr;
}
}  // namespace

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& r : roots_)
    if (GameObject* g = !r ? nullptr : FindInTree(*r, [&](GameObject& o) { return o.tag() == tag; }))
      return g;
  return nullptr;
}

GameObject* Engine::FindByName(std::string_view name) const {
  for (auto& r : roots_)
    if (GameObject* g = !r ? nullptr : FindInTree(*r, [&](GameObject& o) { return o.name() == name; }))
      return g;
  return nullptr;
}

Camera* Engine::mainCamera() const {
  for (auto& r : roots_) {
    if (!r) continue;
    GameObject* g = FindInTree(*r, [](GameObject& o) {
      auto* cam = o.GetComponent<Camera>();
      return o.tag() == "MainCamera" && cam && cam->enabled();
    });
    if (g) return g->GetComponent<Camera>();
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::AddScene(SceneDef scene) {
  scenes_.push_back(std::move(scene));
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    log_->Error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingScene_ = buildIndex;
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return LoadScene(static_cast<int>(i));
  log_->Error("no scene named \"" + std::string(name) + "\"");
  return false;
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  // Takes back the request just made, and with it any earlier one, so Step does not build again.
  pendingScene_ = -1;
  BuildScene(buildIndex);
  return true;
}

std::string Engine::activeSceneName() const {
  return activeScene_ >= 0 ? scenes_[static_cast<std::size_t>(activeScene_)].name : std::string();
}

void Engine::BuildScene(int index) {
  for (auto& s : systems_) s->OnSceneUnloading();
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (r && !r->keepOnLoad_) doomed.push_back(r.get());
  {
    RootBatch batch(*this);
    for (GameObject* g : doomed) DestroyNow(*g);
  }
  RunDestruction();
  activeScene_ = index;
  {
    struct Building {
      int& depth;
      explicit Building(int& d) : depth(++d) {}
      ~Building() { --depth; }
    } building(buildingScene_);
    try {
      scenes_[static_cast<std::size_t>(index)].build(*this);
    } catch (const SceneLoadError&) {
      throw;
    } catch (const std::exception& e) {
      throw SceneLoadError(e.what());
    }
  }
  for (auto& s : systems_) s->OnSceneLoaded();
}

}  // namespace duv
