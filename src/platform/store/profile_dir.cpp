/*
 * Works out the profile folder from the environment, asking the password database for a home only
 * when HOME gives none.
 */
#include "platform/store/profile_dir.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace pq {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

/// The home folder from the password database, for processes started without HOME.
std::string PasswordHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no size to suggest; the buffer then gets 16384 bytes.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry yields 0 with found left null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return "";
  // pw_dir points into buffer, so the text is copied out before buffer is destroyed.
  return found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

std::filesystem::path ProfileDirFor(std::string_view xdgDataHome, std::string_view home) {
  std::filesystem::path xdg(xdgDataHome);
  if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / "pinquest";
  return std::filesystem::path(home) / ".local" / "share" / "pinquest";
}

std::filesystem::path DefaultProfileDir() {
  std::string home = Env("HOME");
  if (home.empty()) home = PasswordHome();
  return ProfileDirFor(Env("XDG_DATA_HOME"), home);
}

}  // namespace pq
