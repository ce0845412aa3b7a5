#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What every fuzz target shares: the input as text, and a failed property that stops the run
// the way a crash does, so libFuzzer keeps the input and the corpus replay test fails on it.

namespace pq::fuzz {

inline std::string_view TextOf(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

/// Stops the process with the broken property and what it was given.
[[noreturn]] inline void Broken(const char* property, std::string_view detail) {
  std::fprintf(stderr, "property broken: %s\n  %.*s\n", property, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void Require(bool holds, const char* property, std::string_view detail) {
  if (!holds) Broken(property, detail);
}

}  // namespace pq::fuzz
