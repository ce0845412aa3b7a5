#pragma once

#include "platform/engine/service.h"

namespace pq {

class Runtime;

/// The device's vibration motor, where it has one: a rumble on SDL's first haptic device (a
/// phone's vibrator, a game pad). The device is opened on the first rumble of a run with a
/// window; headless runs and devices without a motor only count the requests.
class Haptics final : public RuntimeService {
 public:
  explicit Haptics(Runtime& runtime);
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  /// A rumble at full strength for `milliseconds`; nothing on a device without a motor.
  void Rumble(int milliseconds);
  /// Rumbles asked for so far, felt or not.
  int RequestCount() const { return _requests; }

 private:
  void Open();

  bool _headless = true;
  bool _opened = false;
  int _requests = 0;
  /// SDL's haptic device, kept as an opaque pointer so this header stays free of SDL.
  void* _device = nullptr;
};

}  // namespace pq
