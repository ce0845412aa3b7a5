/*
 * Gives physics tests a fresh runtime on a temporary assets folder, JSON helpers to fill its
 * scene, and two components to watch and steer it. A test creates objects with Make, Ground or
 * Crate, then calls Steps, during which FixedHook runs the test's own code and ContactLog records
 * the contact hooks. The objects belong to the runtime, so pointers to them must not be used after
 * TearDown.
 */
#pragma once

#include "platform/engine/runtime.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_content.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/point_effector_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_colliders_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pq::test {

/// Notes each contact hook with the other object's tag ("enter:Ground", "trigger-exit:Coin"),
/// and runs optional actions from inside the hooks.
class ContactLog : public Component {
 public:
  // Kept in the order the hooks ran. Tests clear it between phases to count just what follows.
  std::vector<std::string> events;
  // Copies of the collisions, so a test can inspect them after the hook has returned.
  std::vector<Collision2D> enters;
  std::function<void(const Collision2D&)> onEnter;
  std::function<void(Collider2D&)> onTriggerEnter;

  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("enter:", c.gameObject);
    enters.push_back(c);
    // Runs after the event is noted, so the action already finds it in the log.
    if (onEnter) onEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("stay:", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("exit:", c.gameObject); }
  void OnTriggerEnter2D(Collider2D& other) override {
    Note("trigger-enter:", other.gameObject());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Note("trigger-stay:", other.gameObject()); }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit:", other.gameObject()); }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // A match at position 0 means "starts with", so "exit:" counts "exit:Ground" but not
  // "trigger-exit:Coin".
  int CountPrefix(const std::string& prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
      return e.rfind(prefix, 0) == 0;
    }));
  }

 private:
  // A missing other object is logged as "?", for example "exit:?", so the event still counts under
  // its prefix.
  void Note(const char* kind, GameObject* other) {
    events.push_back(std::string(kind) + (other ? other->tag : std::string("?")));
  }
};

/// Runs an action in every FixedUpdate (walking forces, kinematic moves).
class FixedHook : public Component {
 public:
  std::function<void()> action;
  void FixedUpdate() override {
    // Tests set the action to nullptr to stop it, and calling an empty std::function would throw.
    if (action) action();
  }
};

/// A runtime with an empty open scene, the physics content keys and a temporary assets folder.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Randomness is used for the folder name alone, to keep test processes running side by side
    // apart. The simulation gets a fixed seed in Start.
    std::random_device rd;
    _dir = std::filesystem::temp_directory_path() / ("pq-physics-" + std::to_string(rd()));
    std::filesystem::create_directories(_dir / "scenes");
    std::filesystem::create_directories(_dir / "prefabs");
    Start();
  }
  void TearDown() override {
    // The runtime goes first, so that it no longer uses the folder when that is deleted. The
    // error_code overload keeps a failed removal from throwing.
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  void Start() {
    RuntimeOptions options;
    options.assetsDir = _dir;
    options.quiet = true;
    options.seed = 7;
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    RegisterPhysicsContent(rt->registry);
    // Registered before a test creates objects, since Crate names "ContactLog" in its JSON.
    rt->registry.Register<ContactLog>("ContactLog");
    rt->OpenEmptyScene("T");
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = _dir / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on.
    std::ofstream(path) << text;
  }
  // Malformed JSON makes the parser throw, which fails the test at once.
  GameObject* Make(const std::string& json) {
    return rt->InstantiateJson(nlohmann::json::parse(json), "test.json");
  }
  /// Frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(rt->time.fixedDeltaTime);
  }
  PhysicsWorld& World() { return Physics2D::GetWorld(*rt->ActiveScene()); }
  // Gives the layer's index, not a mask; shift 1 by it to get the bit for a query.
  int Layer(const std::string& name) const { return rt->layers.IndexOf(name); }

  /// A static floor 20 wide whose top is at y = 0.
  GameObject* Ground(const std::string& name = "Ground", const std::string& layer = "Static") {
    // The tag repeats the name because ContactLog records tags, which is how "enter:Ground" comes
    // about. Without a "body" entry the floor stays static.
    return Make(R"({"name": ")" + name + R"(", "tag": ")" + name + R"(", "layer": ")" + layer +
                R"(", "position": [0, -0.5], "shapes": [{"type": "box", "size": [20, 1]}]})");
  }
  /// A dynamic unit box with a ContactLog.
  GameObject* Crate(const std::string& name, float x, float y,
                    const std::string& layer = "Default") {
    return Make(R"({"name": ")" + name + R"(", "tag": ")" + name + R"(", "layer": ")" + layer +
                R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                R"(], "body": {"type": "dynamic"}, "shapes": [{"type": "box", "size": [1, 1]}],
                    "components": [{"type": "ContactLog"}]})");
  }

  std::unique_ptr<Runtime> rt;
  std::filesystem::path _dir;
};

}  // namespace pq::test
