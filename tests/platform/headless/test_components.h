#pragma once

// Small components the headless test scenes (tests/data/headless/scenes) are made of. Each
// writes what it saw into the preferences, where the tests read it back.

#include <memory>
#include <string>

#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/camera.h"
#include "support/scenario.h"

namespace pq::testing {

/// Records the pointer: "Downs", "Ups", "HeldFrames" counts and the positions of the last
/// press ("DownX/Y"), move ("MoveX/Y") and release ("UpX/Y").
class TapRecorder : public Component {
 public:
  void Update() override {
    Runtime& rt = Runtime::Current();
    const Input& input = rt.Service<Input>();
    PreferencesStore& p = rt.Prefs();
    Vec2 at = input.ScreenPosition();
    if (input.GetPointerDown()) {
      p.SetInt("Downs", p.GetInt("Downs") + 1);
      p.SetFloat("DownX", at.x);
      p.SetFloat("DownY", at.y);
    }
    if (input.Phase() == TouchPhase::Moved) {
      p.SetFloat("MoveX", at.x);
      p.SetFloat("MoveY", at.y);
    }
    if (input.GetPointerUp()) {
      p.SetInt("Ups", p.GetInt("Ups") + 1);
      p.SetFloat("UpX", at.x);
      p.SetFloat("UpY", at.y);
    }
    if (input.GetPointer()) p.SetInt("HeldFrames", p.GetInt("HeldFrames") + 1);
  }
};

/// After `delay` seconds of game time: activates `activate` and/or loads `scene`.
class Timed : public Component {
 public:
  float delay = 1.0f;
  std::string scene;
  Handle<GameObject> activate;

  void Bind(FieldReader& fields) override {
    fields.Read("delay", delay);
    fields.Read("scene", scene);
    fields.Read("activate", activate);
  }
  void Start() override {
    Invoke(delay, [this] {
      if (GameObject* target = activate.Get()) target->SetActive(true);
      if (!scene.empty()) Runtime::Current().LoadScene(scene);
    });
  }
};

/// "Paused" holds the last pause state heard, "PauseCalls" how many changes were heard.
class PauseRecorder : public Component {
 public:
  void OnApplicationPause(bool paused) override {
    PreferencesStore& p = Runtime::Current().Prefs();
    p.SetInt("Paused", paused ? 1 : 0);
    p.SetInt("PauseCalls", p.GetInt("PauseCalls") + 1);
  }
};

/// Sets the time scale when it starts.
class TimeScale : public Component {
 public:
  float scale = 1.0f;
  void Bind(FieldReader& fields) override { fields.Read("scale", scale); }
  void Start() override { Runtime::Current().time.timeScale = scale; }
};

/// Folds one random roll per frame into "Rolls", so two runs can be compared.
class DiceRoller : public Component {
 public:
  void Update() override {
    Runtime& rt = Runtime::Current();
    long long folded = (static_cast<long long>(rt.Prefs().GetInt("Rolls")) * 31 +
                        rt.random.Range(0, 1000)) % 1000000007LL;
    rt.Prefs().SetInt("Rolls", static_cast<int>(folded));
  }
};

inline void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Register<TapRecorder>("TapRecorder");
  registry.Register<Timed>("Timed");
  registry.Register<PauseRecorder>("PauseRecorder");
  registry.Register<TimeScale>("TimeScale");
  registry.Register<DiceRoller>("DiceRoller");
  if (!registry.Has("Camera")) registry.Register<Camera>("Camera");
}

inline std::filesystem::path HeadlessAssets() { return TestDataDir() / "headless"; }

/// A scenario on the headless test scenes with only the test components registered, with
/// `scene` open.
inline std::unique_ptr<Scenario> TestScenario(const std::string& scene, uint64_t seed = 1) {
  ScenarioOptions options;
  options.assetsDir = HeadlessAssets();
  options.registerContent = false;
  options.seed = seed;
  auto scenario = std::make_unique<Scenario>(options);
  RegisterTestComponents(scenario->runtime().registry);
  scenario->Load(scene);
  return scenario;
}

}  // namespace pq::testing
