#pragma once

#include "app/content_registration.h"
#include "platform/engine/runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace pq::test {

/// A runtime on the game's real assets (or a scratch assets folder written by the test), with
/// all the game's content registered and an in-memory save.
class FlowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    rt.reset();
    if (!_scratch.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_scratch, ec);
    }
  }

  Runtime& StartGame() { return StartWith(PINQUEST_ASSETS_DIR); }

  /// A scratch assets folder; files go in with `Write` before `StartScratch`.
  const std::filesystem::path& Scratch() {
    if (_scratch.empty()) {
      std::random_device rd;
      _scratch = std::filesystem::temp_directory_path() / ("pq-flow-" + std::to_string(rd()));
      std::filesystem::create_directories(_scratch / "scenes");
      std::filesystem::create_directories(_scratch / "prefabs");
    }
    return _scratch;
  }
  void Write(const std::string& relative, const std::string& text) {
    auto path = Scratch() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  Runtime& StartScratch() { return StartWith(Scratch()); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }

  std::unique_ptr<Runtime> rt;

 private:
  Runtime& StartWith(const std::filesystem::path& assets) {
    RuntimeOptions options;
    options.assetsDir = assets;
    options.quiet = true;
    options.seed = 7;
    rt = std::make_unique<Runtime>(std::move(options));
    rt->log.muted = true;
    RegisterAllContent(*rt);
    return *rt;
  }
  std::filesystem::path _scratch;
};

}  // namespace pq::test
