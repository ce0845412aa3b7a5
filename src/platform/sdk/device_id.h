#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace pq {

/// The device's unique identifier (the analytics user id): 32 lower-case hexadecimal
/// characters, made once per profile and kept in `<profileDir>/device_id`.
struct DeviceId {
  static constexpr const char* kFileName = "device_id";

  std::string value;
  /// Empty when the id was read back or freshly made and saved; otherwise one line saying
  /// what was moved aside, or that the id could not be saved and holds for this run only.
  std::string message;

  /// Reads the kept id, or makes and keeps a new one from `random`. A file that does not hold
  /// a well-formed id (a trailing newline is allowed) is moved aside as `device_id.bad-N`,
  /// never deleted, and replaced.
  static DeviceId LoadOrCreate(const std::filesystem::path& profileDir, std::random_device& random);
};

/// True for exactly 32 characters of 0-9 and a-f.
bool IsWellFormedDeviceId(std::string_view text);

/// A fresh id from `random`.
std::string MakeDeviceId(std::random_device& random);

}  // namespace pq
