/*
 * Gives a profile a lasting id: `LoadOrCreate` returns the stored one if it passes the format
 * check, and otherwise makes one from random bits and tries to save it. A file that fails the
 * check is renamed first, so that saving the new id does not overwrite it. If it cannot be moved,
 * the caller still gets a usable id, with the reason in `message`.
 */
#include "platform/sdk/device_id.h"

#include <fstream>
#include <optional>

namespace pq {
namespace {

// Anything longer than this is not an id; we stop reading there.
constexpr std::size_t kMaxFileBytes = 256;

// The file's text, or empty when there is no readable file.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early and puts the stream in a failed state;
  // `gcount` still tells how many bytes arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Takes off one line ending, either "\n" or "\r\n"; a second newline stays and makes the id
// malformed.
std::string_view WithoutTrailingNewline(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// Writes through a temporary file and a rename, so a crash never leaves half an id behind.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Pushes buffered bytes out, so that a full disk shows in the stream's state before the
    // rename.
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

// Numbers count up from 1: with `device_id.bad-1` present, the next name is `device_id.bad-2`.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += ".bad-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec) || n > 10000) return candidate;
  }
}

}  // namespace

bool IsWellFormedDeviceId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string MakeDeviceId(std::random_device& random) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  while (id.size() < 32) {
    // Each draw gives eight digits, lowest four bits first, so four draws make an id: 0x1234abcd
    // adds "dcba4321".
    unsigned int bits = random();
    for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4) id.push_back(kHex[bits & 0xf]);
  }
  return id;
}

DeviceId DeviceId::LoadOrCreate(const std::filesystem::path& profileDir,
                                std::random_device& random) {
  const std::filesystem::path file = profileDir / kFileName;
  DeviceId result;
  std::error_code ec;
  const bool present = std::filesystem::exists(file, ec);
  if (present) {
    const auto text = ReadSmallFile(file);
    // A file that exists but cannot be opened takes the same path as a malformed one.
    if (text && IsWellFormedDeviceId(WithoutTrailingNewline(*text))) {
      result.value = std::string(WithoutTrailingNewline(*text));
      return result;
    }
    const std::filesystem::path aside = FreeAsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      // It stays where it is, unreadable; a fresh id serves this run without overwriting it.
      result.value = MakeDeviceId(random);
      result.message = "The device id file " + file.string() +
                       " is damaged and cannot be moved aside (" + ec.message() +
                       "); a new id is used for this run only.";
      return result;
    }
    result.message = "The device id file " + file.string() + " was damaged; it was moved to " +
                     aside.string() + " and a new id was made.";
  }
  result.value = MakeDeviceId(random);
  // The error is not examined here: without the directory the write below fails and adds its
  // message.
  std::filesystem::create_directories(profileDir, ec);
  if (!WriteAtomically(file, result.value + "\n")) {
    if (!result.message.empty()) result.message += " ";
    result.message +=
        "The device id cannot be saved to " + file.string() + "; it holds for this run only.";
  }
  return result;
}

}  // namespace pq
