/*
 * Drives one engine instance: builds scenes from JSON, runs their objects frame by frame and tears
 * them down. Frame advances the clock, then runs Starts, fixed steps, Update, routines, animation,
 * LateUpdate and end-of-frame routines. Queued destroys and a requested scene change come last, so
 * a phase can walk raw component pointers it collected beforehand. Hooks that create, destroy or
 * request a scene therefore mostly add to pending lists, which are drained at set points. Those
 * lists hold handles, because a target may be gone before its turn.
 */
#include "platform/engine/runtime.h"

#include "platform/engine/input.h"
#include "platform/store/preferences_store.h"

#include <algorithm>
#include <fstream>

namespace pq {
namespace {
thread_local Runtime* g_current = nullptr;
// Runtimes alive on this thread, oldest first: when one goes, the newest left is current.
thread_local std::vector<Runtime*> g_alive;
// With a fixed step of 0.02 s, a frame of 0.5 s runs 8 steps (0.16 s); the ninth pass only clears
// what is left.
constexpr int kMaxFixedStepsPerFrame = 8;
// Slack for sums of frame times that land just short of a step or of a destroy's due time.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
  // Registered before anything else is built, so code that runs during construction and asks for
  // Current() gets this runtime.
  g_alive.push_back(this);
  g_current = this;
  if (_options.quiet) log.printLevel = LogLevel::Warning;
  _store = std::move(_options.store);
  // Prefs() dereferences the store without a check, so it must be set from here on.
  if (!_store) _store = MakeMemoryStore();
  if (_options.seed) random.Seed(*_options.seed);
  _resources = std::make_unique<Resources>(*this, _options.assetsDir);
  _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  std::string error;
  auto shipped = _options.assetsDir / "settings.json";
  // A missing settings file is passed over silently; one that fails to load is logged and start-up
  // goes on.
  if (std::filesystem::exists(shipped) && !settings.LoadFile(shipped, &error)) log.Error(error);
  if (!_options.profileDir.empty()) {
    auto user = _options.profileDir / "settings.json";
    if (std::filesystem::exists(user) && !settings.LoadFile(user, &error)) log.Error(error);
  }
  // Created here so that its frame hooks run ahead of those of services the game creates later,
  // and so that it outlives them.
  Service<Input>();
}

Runtime::~Runtime() {
  // Scene teardown and game hooks reach the runtime through Current(), which may point to another
  // one by now. Scenes go first because unloading them still calls the services.
  g_current = this;
  if (_activeScene) UnloadScene(std::move(_activeScene));
  if (_persistentScene) UnloadScene(std::move(_persistentScene));
  _resources.reset();
  // Services go newest first: later ones may use earlier ones while shutting down.
  while (!_services.empty()) _services.pop_back();
  _store.reset();
  g_alive.erase(std::remove(g_alive.begin(), g_alive.end(), this), g_alive.end());
  g_current = g_alive.empty() ? nullptr : g_alive.back();
}

Runtime& Runtime::Current() {
  if (!g_current) std::terminate();  // a game call with no runtime alive is a programming error
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

std::string Runtime::ActiveSceneName() const { return _activeScene ? _activeScene->Name() : ""; }

// Only the last name asked for within a frame is loaded. A bad name shows up as a log line when
// the frame ends, not here.
void Runtime::LoadScene(const std::string& name) { _pendingScene = name; }

// Builds the scene without touching the open one, so a ContentError thrown here leaves the game
// where it was. The result is still asleep; LoadSceneNow wakes it.
std::unique_ptr<Scene> Runtime::BuildScene(const std::string& name) {
  // The name is a single file name, not a path: "menu" becomes scenes/menu.json, while "a/b"
  // throws.
  if (!IsSafeRelativePath(name) || name.find('/') != std::string::npos)
    throw ContentError(name, "", "not a scene name");
  auto file = _options.assetsDir / "scenes" / (name + ".json");
  if (!std::filesystem::exists(file)) throw ContentError(file.string(), "", "no such scene");
  nlohmann::json json = ContentLoader::ReadJsonFile(file.string());
  if (!json.is_object()) throw ContentError(file.string(), "", "expected an object");
  auto scene = std::make_unique<Scene>(name);
  if (json.contains("settings")) {
    if (!json["settings"].is_object())
      throw ContentError(file.string(), "/settings", "expected an object");
    scene->settings = json["settings"];
  }
  if (!json.contains("roots") || !json["roots"].is_array())
    throw ContentError(file.string(), "/roots", "expected an array of nodes");
  ContentLoader loader(*this);
  LoadContext context(*this, file.string());
  std::vector<std::unique_ptr<GameObject>> roots;
  for (size_t i = 0; i < json["roots"].size(); ++i) {
    roots.push_back(loader.BuildNode(json["roots"][i], "/roots/" + std::to_string(i), context));
    context.roots.push_back(roots.back().get());
  }
  // Runs after the loop, when the context lists every root.
  loader.Finish(context);
  for (auto& root : roots) {
    root->SetSceneRecursive(scene.get());
    // Pushed directly because AddRoot would wake each root at once, before the others are in place
    // and the scene is the active one.
    scene->_roots.push_back(std::move(root));
  }
  return scene;
}

// Builds first and unloads second, so a content fault costs nothing. Exceptions other than
// ContentError pass to the caller.
bool Runtime::LoadSceneNow(const std::string& name, std::string* error) {
  std::unique_ptr<Scene> scene;
  try {
    scene = BuildScene(name);
  } catch (const ContentError& e) {
    log.Error(std::string("scene \"") + name + "\" not loaded: " + e.what());
    if (error) *error = e.what();
    return false;
  }
  if (_activeScene) UnloadScene(std::move(_activeScene));
  _activeScene = std::move(scene);
  // Time left over from the old scene must not give the new one an early fixed step.
  _fixedAccumulator = 0.0;
  // Wake the new objects now that every one of them exists.
  std::vector<GameObject*> roots;
  // Copied because a waking component may create objects and so grow the root list. Roots added
  // that way are woken by AddRoot.
  for (auto& r : _activeScene->Roots()) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (!r->IsBeingDestroyed() && r->ActiveSelf()) r->PropagateActivation(true);
  // Copied so that a listener may add another one while running; the new one first hears the next
  // load.
  auto listeners = _sceneLoadedListeners;
  for (auto& l : listeners) l(*_activeScene);
  return true;
}

// Leaves a name stored by LoadScene in place, so that scene still replaces this one when the next
// frame ends. The returned reference lasts until the scene changes.
Scene& Runtime::OpenEmptyScene(const std::string& name) {
  if (_activeScene) UnloadScene(std::move(_activeScene));
  _activeScene = std::make_unique<Scene>(name);
  auto listeners = _sceneLoadedListeners;
  for (auto& l : listeners) l(*_activeScene);
  return *_activeScene;
}

void Runtime::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  _sceneLoadedListeners.push_back(std::move(listener));
}

// Callers move the member in, so during a scene change ActiveScene() is null while these hooks
// run, and objects they create go to the persistent scene.
void Runtime::UnloadScene(std::unique_ptr<Scene> scene) {
  // By index: a hook may create another service.
  for (size_t i = 0; i < _services.size(); ++i) _services[i].second->OnSceneUnloading(*scene);
  scene->DestroyAllObjects();
  scene.reset();
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Given a child, the whole tree moves, since a scene owns roots only.
  GameObject* root = object->Root();
  Scene* from = root->GetScene();
  if (!from || from == _persistentScene.get()) return;
  auto owned = from->DetachRoot(root);
  if (!owned) return;
  owned->SetSceneRecursive(_persistentScene.get());
  // Not AddRoot, which would propagate activation a second time to objects already awake.
  _persistentScene->_roots.push_back(std::move(owned));
}

GameObject* Runtime::CreateObject(const std::string& name) {
  Scene* scene = _activeScene ? _activeScene.get() : _persistentScene.get();
  return scene->CreateObject(name);
}

GameObject* Runtime::InstantiateJson(const nlohmann::json& node, const std::string& file,
                                     GameObject* parent) {
  // The tree is owned locally until it is complete, so a throw from Finish frees it before a scene
  // or parent holds it.
  ContentLoader loader(*this);
  LoadContext context(*this, file);
  auto root = loader.BuildNode(node, "", context);
  context.roots.push_back(root.get());
  loader.Finish(context);
  if (parent) return parent->AddChild(std::move(root));
  Scene* scene = _activeScene ? _activeScene.get() : _persistentScene.get();
  return scene->AddRoot(std::move(root));
}

// Returns null for a null prefab and, after logging, for a content fault, so callers must check
// the result.
GameObject* Runtime::Instantiate(const Prefab* prefab, GameObject* parent) {
  if (!prefab) return nullptr;
  try {
    return InstantiateJson(prefab->Json(), prefab->File(), parent);
  } catch (const ContentError& e) {
    log.Error(e.what());
    return nullptr;
  }
}

GameObject* Runtime::Instantiate(const Prefab* prefab, Vec3 position, float rotation,
                                 GameObject* parent) {
  // An active root is woken inside this call, so hooks that run on waking still see the authored
  // placement, not the position passed in.
  GameObject* o = Instantiate(prefab, parent);
  if (o) {
    o->SetPosition(position);
    o->SetRotation(rotation);
  }
  return o;
}

// Without a delay the subtree is marked at once: searches and later phases of the frame skip it,
// though it is freed only in FlushDestroys. With a delay it lives on unmarked until then.
void Runtime::Destroy(GameObject* object, double delay) {
  if (!object || object->IsTemplate()) return;
  if (delay <= 0.0) {
    object->Walk([](GameObject& o) {
      o._destroying = true;
      for (auto& c : o._components) c->_destroying = true;
    });
  }
  // At game time 10 a delay of 2 falls due at 12; a negative delay counts as 0.
  _pendingDestroys.push_back({Handle<GameObject>(object), time.time + std::max(0.0, delay)});
}

void Runtime::Destroy(Component* component) {
  if (!component) return;
  component->_destroying = true;
  _pendingComponentDestroys.push_back(Handle<Component>(component));
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  if (_persistentScene) _persistentScene->Walk(fn);
  if (_activeScene) _activeScene->Walk(fn);
}

GameObject* Runtime::Find(const std::string& name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk cannot stop early, so the check on found keeps the first match.
    if (!found && o.name == name && o.ActiveInHierarchy() && !o.IsBeingDestroyed()) found = &o;
  });
  return found;
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag == tag && o.ActiveInHierarchy() && !o.IsBeingDestroyed()) out.push_back(&o);
  });
  return out;
}

// A hit in a template is the template's own object, not a copy placed in a scene.
GameObject* Runtime::FindAnywhere(const std::string& name) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) {
    if (!found && o.name == name && !o.IsBeingDestroyed()) found = &o;
  };
  ForEachObject(visit);
  if (found) return found;
  // Building a template is costly; most cannot hold the name at all.
  for (const Prefab* prefab : _resources->Loaded()) {
    if (!prefab->MayHoldName(name)) continue;
    if (GameObject* t = prefab->Template()) {
      t->Walk(visit);
      if (found) return found;
    }
  }
  return nullptr;
}

namespace {
// Only active objects take part in a frame: inactive subtrees are skipped whole.
void CollectActive(const GameObject& o, std::vector<Component*>& out) {
  // ActiveSelf is enough here: recursion ends at the first inactive object, so the ancestors below
  // the root call have been checked already.
  if (!o.ActiveSelf() || o.IsBeingDestroyed()) return;
  for (const auto& c : o.Components()) out.push_back(c.get());
  for (const auto& child : o.Children()) CollectActive(*child, out);
}
}  // namespace

// Asked right before each hook, since an earlier hook in the same phase may have disabled or
// destroyed c. The pointer must not be kept across FlushDestroys or a scene change.
bool Runtime::StillLive(const Component* c, unsigned epoch) const {
  if (!c->_started || !c->_enabled || c->_destroying) return false;
  // The walk up the hierarchy is only needed when some object's activity changed since the
  // components were collected.
  return epoch == _activityEpoch || c->_gameObject->ActiveInHierarchy();
}

// Takes a snapshot, persistent scene first, parents before children. Disabled and unstarted
// components are included, so callers must filter.
void Runtime::CollectComponents(std::vector<Component*>& out) const {
  out.clear();
  for (const Scene* scene : {_persistentScene.get(), _activeScene.get()})
    if (scene)
      for (const auto& root : scene->Roots()) CollectActive(*root, out);
}

void Runtime::RunStarts() {
  if (_pendingStarts.empty()) return;
  // Starts may wake more components; those wait for the next call.
  std::vector<Handle<Component>> due = std::move(_pendingStarts);
  _pendingStarts.clear();
  std::vector<Handle<Component>> waiting;
  for (auto& h : due) {
    Component* c = h.Get();
    if (!c || c->_started || c->IsBeingDestroyed()) continue;
    if (!c->IsActiveAndEnabled()) {
      waiting.push_back(h);  // disabled or hidden: starts once it is both again
      continue;
    }
    // Keeps a component queued twice from starting twice, and lets StillLive admit it to the
    // update phases.
    c->_started = true;
    c->Start();
  }
  // Appended rather than assigned, because the Starts above may have queued components of their
  // own.
  _pendingStarts.insert(_pendingStarts.end(), waiting.begin(), waiting.end());
}

void Runtime::StepRoutines(bool endOfFrame) {
  // Routines of inactive objects were stopped when they went inactive.
  std::vector<Component*> all;
  CollectComponents(all);
  // Held by handle and checked again below, since one host's routine may destroy a later host. A
  // component that gains its first routine during this pass waits for the next one.
  std::vector<Handle<Component>> hosts;
  for (Component* c : all)
    if (c->HasRoutines()) hosts.emplace_back(c);
  for (auto& h : hosts)
    if (Component* c = h.Get(); c && !c->IsBeingDestroyed()) c->StepRoutines(endOfFrame);
}

// Runs the farewell hooks but frees nothing; the caller does that afterwards. The flag is cleared
// before OnDisable so that the hook cannot be repeated.
void Runtime::DestroyComponentNow(Component* c) {
  if (c->_enabledCalled) {
    c->_enabledCalled = false;
    c->OnDisable();
  }
  c->DestroyRoutines();
  if (c->_awoken) c->OnDestroy();
}

void Runtime::DestroyNow(GameObject* object) {
  // Components of the whole subtree hear about it before anything is freed.
  object->Walk([&](GameObject& o) {
    // A delayed destroy was never marked, so the flags are set here too.
    o._destroying = true;
    for (auto& c : o._components) {
      c->_destroying = true;
      DestroyComponentNow(c.get());
    }
  });
  std::unique_ptr<GameObject> owned = object->DetachFromParent();
  owned.reset();
}

void Runtime::FlushDestroys() {
  // Destroying may queue more destroys (OnDestroy hooks); run until nothing is due.
  for (int guard = 0; guard < 16; ++guard) {
    bool any = false;
    auto components = std::move(_pendingComponentDestroys);
    _pendingComponentDestroys.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      // Already gone, for instance because it was queued twice.
      if (!c) continue;
      any = true;
      DestroyComponentNow(c);
      // Read before the erase, which frees c.
      GameObject* owner = c->gameObject();
      auto& list = owner->_components;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
    std::vector<PendingDestroy> keep;
    auto due = std::move(_pendingDestroys);
    _pendingDestroys.clear();
    for (auto& d : due) {
      GameObject* o = d.object.Get();
      if (!o) continue;
      // Entries not yet due do not set any, so they alone cannot keep the loop going.
      if (d.at > time.time + kTimeEpsilon) {
        keep.push_back(d);
        continue;
      }
      any = true;
      DestroyNow(o);
    }
    for (auto& k : keep) _pendingDestroys.push_back(k);
    if (!any) break;
  }
}

void Runtime::Frame(float realDeltaSeconds) {
  g_current = this;
  // Services by index throughout: a hook (a button's handler, a tween's completion) may
  // create another service, which must not invalidate the walk.
  for (size_t i = 0; i < _services.size(); ++i) _services[i].second->BeginFrame();

  time.unscaledDeltaTime = realDeltaSeconds;
  time.deltaTime = realDeltaSeconds * time.timeScale;
  time.realtimeSinceStartup += realDeltaSeconds;
  time.time += time.deltaTime;

  RunStarts();
  // With a step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over, so the next
  // such frame runs three.
  _fixedAccumulator += time.deltaTime;
  std::vector<Component*> all;
  int steps = 0;
  while (_fixedAccumulator + kTimeEpsilon >= time.fixedDeltaTime && time.fixedDeltaTime > 0.0f) {
    _fixedAccumulator -= time.fixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      _fixedAccumulator = 0.0;  // the machine cannot keep up; drop the backlog
      break;
    }
    time.inFixedStep = true;
    // Collected anew for each step, since the one before may have created objects or switched some
    // off.
    CollectComponents(all);
    unsigned epoch = _activityEpoch;
    for (Component* c : all)
      if (StillLive(c, epoch)) c->FixedUpdate();
    for (Scene* scene : {_persistentScene.get(), _activeScene.get()})
      if (scene)
        // By index: a step may create another system of the scene.
        for (size_t i = 0; i < scene->Systems().size(); ++i)
          scene->Systems()[i].second->FixedStep(time.fixedDeltaTime);
    time.inFixedStep = false;
    RunStarts();
  }

  // Components woken by the previous round of Starts get theirs here, in time for this frame's
  // Update.
  RunStarts();
  CollectComponents(all);
  unsigned epoch = _activityEpoch;
  for (Component* c : all)
    if (StillLive(c, epoch)) c->Update();

  StepRoutines(false);

  for (size_t i = 0; i < _services.size(); ++i)
    _services[i].second->Animate(time.deltaTime, time.unscaledDeltaTime);
  for (Scene* scene : {_persistentScene.get(), _activeScene.get()})
    if (scene)
      for (size_t i = 0; i < scene->Systems().size(); ++i)
        scene->Systems()[i].second->Animate(time.deltaTime, time.unscaledDeltaTime);

  // Update, routines and animation may have created objects. Those have not started yet, so
  // StillLive holds back their LateUpdate until a later frame.
  CollectComponents(all);
  epoch = _activityEpoch;
  for (Component* c : all)
    if (StillLive(c, epoch)) c->LateUpdate();

  StepRoutines(true);
  FlushDestroys();
  for (size_t i = 0; i < _services.size(); ++i) _services[i].second->EndFrame();

  if (_pendingScene) {
    std::string name = *_pendingScene;
    // Cleared before loading, so that a request made while the new scene wakes is kept for the
    // next frame.
    _pendingScene.reset();
    LoadSceneNow(name);
  }
  ++time.frameCount;
}

void Runtime::SetApplicationPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  std::vector<Component*> all;
  CollectComponents(all);
  // Unlike the update phases, this also reaches disabled components, as long as their object is
  // active.
  for (Component* c : all)
    if (c->_awoken && !c->IsBeingDestroyed()) c->OnApplicationPause(paused);
  for (size_t i = 0; i < _services.size(); ++i) _services[i].second->OnApplicationPause(paused);
  // Flushed last, so that values the hooks above have stored are included.
  if (paused) _store->Flush();
}

}  // namespace pq
