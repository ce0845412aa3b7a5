/*
 * Keeps named drawings as finished geometry. A picture registered by name is drawn once, during
 * Register, while a family member is drawn on its first Find and then kept. Find tries exact names
 * first, then members already drawn, then family prefixes, so an exact name wins over a family.
 * Map nodes stay put, so the pointers it returns survive later insertions.
 */
#include "platform/ui/picture_library.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/runtime.h"

namespace pq {

PictureLibrary::PictureLibrary(Runtime& runtime) : _runtime(runtime) {
  RegisterBuiltInPictures(*this);
}

void PictureLibrary::Register(const std::string& name, Vec2 nativeSize, const DrawFn& draw) {
  Picture p;
  p.nativeSize = nativeSize;
  draw(p.geometry);
  _pictures[name] = std::move(p);
}

void PictureLibrary::RegisterFamily(const std::string& prefix, Vec2 nativeSize, FamilyFn draw) {
  _families[prefix] = {nativeSize, std::move(draw)};
}

const Picture* PictureLibrary::Find(const std::string& name) {
  if (auto it = _pictures.find(name); it != _pictures.end()) return &it->second;
  if (auto it = _familyMembers.find(name); it != _familyMembers.end()) return &it->second;
  for (const auto& [prefix, family] : _families) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = name.substr(prefix.size());
    // Six digits at most keep std::stoi within int: 999999 fits, and a longer suffix moves on to
    // the next family.
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char ch) { return std::isdigit(ch); }))
      continue;
    Picture p;
    p.nativeSize = family.nativeSize;
    family.draw(p.geometry, std::stoi(digits));
    return &(_familyMembers[name] = std::move(p));
  }
  // The second value from insert is true only for a new name, so a lookup repeated every frame
  // warns once. An empty name stays silent.
  if (!name.empty() && _reportedMissing.insert(name).second)
    _runtime.log.Warning("no picture named \"" + name + "\"");
  return nullptr;
}

bool PictureLibrary::Has(const std::string& name) {
  if (_pictures.count(name)) return true;
  for (const auto& [prefix, family] : _families)
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        std::all_of(name.begin() + prefix.size(), name.end(),
                    [](char ch) { return std::isdigit(ch); }))
      return true;
  return false;
}

std::vector<std::string> PictureLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, p] : _pictures) out.push_back(name);
  return out;
}

}  // namespace pq
