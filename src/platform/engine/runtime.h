#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/layers.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/service.h"
#include "platform/engine/settings.h"
#include "platform/engine/time.h"
#include "platform/store/preferences_store.h"

namespace pq {


/// Size of the screen (window or headless frame) in pixels.
struct Screen {
  int width = 540;
  int height = 960;
};

struct RuntimeOptions {
  std::filesystem::path assetsDir = PINQUEST_ASSETS_DIR;
  /// The profile folder (saved state, logs); empty: nothing is written to disk.
  std::filesystem::path profileDir;
  /// The saved state; null: an in-memory store.
  std::unique_ptr<PreferencesStore> store;
  std::optional<uint64_t> seed;
  bool headless = true;
  /// Print log lines at info level and above to standard error.
  bool quiet = false;
};

/// Owns everything process-wide. Creating a new Runtime starts from a fresh process: no
/// mutable global outlives it. One runtime is current at a time (the newest one alive).
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // Declared first so that it is destroyed last: every object unregisters on destruction.
  ObjectRegistry objects;
  Log log;
  Time time;
  Dispatcher dispatcher;
  Random random;
  Settings settings;
  ComponentRegistry registry;
  LayerTable layers;
  Screen screen;

  const RuntimeOptions& Options() const { return _options; }
  PreferencesStore& Prefs() { return *_store; }
  Resources& GetResources() { return *_resources; }

  /// The runtime-wide service of type T, created on first use with `T(Runtime&)`.
  template <class T>
  T& Service() {
    if (T* found = FindService<T>()) return *found;
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    _services.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() const {
    for (auto& [type, s] : _services)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

  // --- scenes --------------------------------------------------------------------------------
  Scene* ActiveScene() const { return _activeScene.get(); }
  /// Holds the long-lived objects that survive scene changes.
  Scene& PersistentScene() { return *_persistentScene; }
  std::string ActiveSceneName() const;
  /// Replaces the open scene after the current frame.
  void LoadScene(const std::string& name);
  bool HasPendingSceneLoad() const { return _pendingScene.has_value(); }
  /// Replaces the open scene now (between frames: start-up and tests). On a content fault the
  /// open scene stays and `error` says what is wrong.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  /// Opens an empty scene now.
  Scene& OpenEmptyScene(const std::string& name);
  /// Called after a new scene's objects exist and before their first frame.
  void AddSceneLoadedListener(std::function<void(Scene&)> listener);
  /// Keeps a root object (and its children) alive across scene changes.
  void DontDestroyOnLoad(GameObject* object);

  // --- objects -------------------------------------------------------------------------------
  /// A new empty root object in the open scene.
  GameObject* CreateObject(const std::string& name);
  /// Copies a template into the open scene (under `parent` when given) at a world position.
  GameObject* Instantiate(const Prefab* prefab, Vec3 position, float rotation,
                          GameObject* parent = nullptr);
  /// Copies a template keeping its authored placement (relative to `parent`).
  GameObject* Instantiate(const Prefab* prefab, GameObject* parent = nullptr);
  /// Builds objects from a node in JSON (tests, level files). Throws ContentError.
  GameObject* InstantiateJson(const nlohmann::json& node, const std::string& file,
                              GameObject* parent = nullptr);
  /// Destroys the object with its children at the end of the frame (or after `delay`
  /// seconds of game time).
  void Destroy(GameObject* object, double delay = 0.0);
  void Destroy(Component* component);
  /// Active objects only, the long-lived ones first.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  /// Every object loaded in memory, active or not (templates last), by exact name.
  GameObject* FindAnywhere(const std::string& name) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      if (!includeInactive && !o.ActiveInHierarchy()) return;
      for (T* t : o.GetComponents<T>())
        if (includeInactive || t->enabled()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// Every object of the persistent and the open scene, depth-first.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // --- the frame -----------------------------------------------------------------------------
  /// Runs one frame of `realDeltaSeconds` of real time.
  void Frame(float realDeltaSeconds);
  /// The application goes to the background (true) or comes back (false).
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return _paused; }

 private:
  friend class GameObject;
  friend class Scene;
  void CollectComponents(std::vector<Component*>& out) const;
  /// Started, enabled, not being destroyed and (when activity changed since `epoch`) active.
  bool StillLive(const Component* c, unsigned epoch) const;
  /// Counts changes of objects' activity, so a frame's phases can skip re-checking it.
  void NoteActivityChanged() { ++_activityEpoch; }
  /// A woken component waits here for its Start (until it is active and enabled).
  void QueueStart(Component* component) { _pendingStarts.emplace_back(component); }
  void RunStarts();
  void StepRoutines(bool endOfFrame);
  void FlushDestroys();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void UnloadScene(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> BuildScene(const std::string& name);

  RuntimeOptions _options;
  std::unique_ptr<PreferencesStore> _store;
  std::unique_ptr<Resources> _resources;
  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> _services;
  std::unique_ptr<Scene> _persistentScene;
  std::unique_ptr<Scene> _activeScene;
  std::optional<std::string> _pendingScene;
  std::vector<std::function<void(Scene&)>> _sceneLoadedListeners;
  struct PendingDestroy {
    Handle<GameObject> object;
    double at = 0.0;
  };
  std::vector<PendingDestroy> _pendingDestroys;
  std::vector<Handle<Component>> _pendingComponentDestroys;
  std::vector<Handle<Component>> _pendingStarts;
  unsigned _activityEpoch = 0;
  double _fixedAccumulator = 0.0;
  bool _paused = false;
};

/// Shorthands for game code: act on the current runtime.
inline void Destroy(GameObject* object, double delay = 0.0) {
  Runtime::Current().Destroy(object, delay);
}
inline void Destroy(Component* component) { Runtime::Current().Destroy(component); }
inline GameObject* Instantiate(const Prefab* prefab, Vec3 position, float rotation,
                               GameObject* parent = nullptr) {
  return Runtime::Current().Instantiate(prefab, position, rotation, parent);
}

/// The scene calls the game makes.
struct SceneManager {
  static void LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
  static std::string ActiveSceneName() { return Runtime::Current().ActiveSceneName(); }
};

}  // namespace pq
