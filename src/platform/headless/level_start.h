#pragma once

#include <functional>
#include <string>

#include "platform/engine/service.h"

namespace pq {

class Runtime;

/// How a headless run (`pinquest run --start MODE`) starts a level the way the home screen
/// does. The home screen registers its own way once it is open; until one is registered the
/// command falls back on storing the level and loading the mode's level scene itself.
class LevelStart : public RuntimeService {
 public:
  /// Starts level `level` (from 1) of the mode named `mode` ("Heroes", "Draw"). Returns false
  /// with `error` filled when it cannot (a mode it does not know). Called between frames with
  /// the home scene open; it may request a scene load, which happens at the end of the next
  /// frame.
  using Starter = std::function<bool(const std::string& mode, int level, std::string& error)>;

  explicit LevelStart(Runtime&) {}

  /// Replaces any earlier starter.
  void Register(Starter starter) { _starter = std::move(starter); }
  void Clear() { _starter = nullptr; }
  bool HasStarter() const { return static_cast<bool>(_starter); }
  /// False with `error` filled when no starter is registered or the starter refused.
  bool Start(const std::string& mode, int level, std::string& error) const;

 private:
  Starter _starter;
};

}  // namespace pq
