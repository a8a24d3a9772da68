// The engine: owns the scene's objects, the clocks, the random source, the log, the assets and the services
// (systems) that take part in the frame. Headless runs drive it with Step(dt); a window loop does the same.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Camera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlots.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace duv {

// A scene's builder, or a hook of an object it made, threw: the scene could not be loaded. The message is
// the one thrown (bad data names its file and member).
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EngineDef {
  std::uint64_t seed = 1;
  std::string assetRoot;  // folder of text assets; "" means DefaultAssetRoot()
};

// A scene is a named builder that creates its objects; build index is its place in the build list.
struct SceneDef {
  std::string name;
  std::function<void(Engine&)> build;
};

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Frame ----
  // Advances one frame of `dt` real seconds: input, fixed steps, hooks, routines, UI, tweens, destruction,
  // render.
  void Step(double dt);
  // Runs `frames` frames of `dt` each.
  void Run(int frames, double dt = 1.0 / 60.0);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return *log_; }
  Assets& assets() { return *assets_; }
  ComponentRegistry& components() { return registry_; }
  // The game's single-instance behaviours of this engine, by type.
  InstanceSlots& instances() { return instances_; }
  const InstanceSlots& instances() const { return instances_; }

  // ---- Services ----
  // Adds a system; systems take part in each stage in the order they were added. The engine owns it.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    services_[std::type_index(typeid(T))] = &ref;
    systems_.push_back(std::move(s));
    return ref;
  }
  // Registers a plain service object the engine owns but that takes no part in the frame.
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = &ref;
    plainServices_.push_back(std::shared_ptr<void>(std::move(service)));
    return ref;
  }
  // Makes an existing service also reachable as T (a base class or interface of it).
  template <class T, class U>
  void AddServiceAlias(U& service) {
    services_[std::type_index(typeid(T))] = static_cast<T*>(&service);
  }
  template <class T>
  T* Find() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& Get() const {
    T* t = Find<T>();
    if (!t) FailMissingService(typeid(T).name());
    return *t;
  }

  // ---- Objects ----
  // Creates an empty object at the root of the active scene (or under `parent`, local placement identity).
  GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  // Deep copy of `prototype` (a template or a live object) with its children and components; the copy's
  // hooks run as for new objects. Root placement is the prototype's own, as local values under `parent`.
  GameObject& Instantiate(const GameObject& prototype, GameObject* parent = nullptr);
  // Instance of the template registered at `path`; nullptr (and a log error) when there is none.
  GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
  // Marks for destruction at the end of this frame, or after `delaySeconds` of scaled game time.
  void Destroy(GameObject& object, double delaySeconds = 0);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // First active object with this tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  // First active object with this name anywhere in the scene, or nullptr.
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_)
      if (r) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // The root objects in the order they became roots. (Only while the destruction stage runs its batch does
  // the list hold the empty places of roots just destroyed.)
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The enabled Camera on the first active object tagged "MainCamera", or nullptr.
  Camera* mainCamera() const;

  // ---- Scenes ----
  // Adds a scene to the build list; its build index is its position.
  void AddScene(SceneDef scene);
  // Replaces the current scene at the end of this frame; objects marked to survive are kept.
  // Returns false (and logs) for an unknown index or name.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Builds a scene right away (start-up). Same as LoadScene followed by the end-of-frame work.
  bool LoadSceneNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  // A scene's builder is running, with the hooks of the objects it makes: an exception there is not caught
  // and logged like one from a frame's callback but stops the load (bad data refuses to start).
  bool isBuildingScene() const { return buildingScene_ > 0; }
  std::string activeSceneName() const;

 private:
  // ---- Internal: for scene objects, which register their components and report activity changes ----
  friend class GameObject;
  void RegisterComponent(Component& c);
  void NotifyActiveChanged(GameObject& object);
  std::uint64_t NextObjectId() { return ++lastId_; }
  std::vector<std::unique_ptr<GameObject>>& RootList() { return roots_; }
  // Fixed steps and stage dispatch.
  void RunStage(FrameStage stage);

  [[noreturn]] static void FailMissingService(const char* type);
  void RunComponentHooks();
  void RunDestruction();
  void DestroyNow(GameObject& object);
  static void MarkDestroying(GameObject& object);
  void DestroyComponentNow(Component& c);
  void CompactUpdateList();
  // Takes a destroyed component out of the update order and the first-frame hooks still to run.
  void ForgetComponent(Component& c);
  // While a RootBatch lives, roots that leave keep their places empty (NoteRootHole says so) and the list
  // closes up once when the outermost batch ends, so destroying many roots costs in their number.
  struct RootBatch {
    explicit RootBatch(Engine& engine);
    ~RootBatch();
    RootBatch(const RootBatch&) = delete;
    RootBatch& operator=(const RootBatch&) = delete;
    Engine& engine_;
  };
  bool NoteRootHole();
  void CompactRoots();
  void BuildScene(int index);
  void AwakenTree(GameObject& root);
  std::unique_ptr<GameObject> CloneTree(const GameObject& src, GameObject* parent, bool prototype);

  Time time_;
  Random random_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<Assets> assets_;
  ComponentRegistry registry_;
  InstanceSlots instances_;  // before the objects: they clear their slots as they go

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::shared_ptr<void>> plainServices_;
  std::map<std::type_index, void*> services_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> updateOrder_;  // creation order; entries nulled when destroyed
  std::size_t nullsInOrder_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_, startNotReady_;  // scratch of RunComponentHooks, kept for its capacity
  struct DelayedDestroy {
    std::int64_t dueNs;
    Ref<GameObject> object;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  // Kept buffers of the destruction pass, lent out and given back empty so that a frame allocates nothing.
  std::vector<Ref<GameObject>> objectBatch_;
  std::vector<Ref<Component>> componentBatch_;
  std::vector<GameObject*> treeScratch_;
  int rootBatchDepth_ = 0;
  std::size_t rootHoles_ = 0;  // empty places in roots_ while a RootBatch lives

  std::vector<SceneDef> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  std::uint64_t lastId_ = 0;
  bool tearingDown_ = false;
  int buildingScene_ = 0;
};

}  // namespace duv
