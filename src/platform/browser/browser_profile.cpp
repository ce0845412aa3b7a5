#include "platform/browser/browser_profile.h"

#include <sqlite3.h>

#include <emscripten.h>

namespace pq {
namespace {

// The page's saving state lives in web/profile.js (Module.pinquestProfile).
// The macros pass their JavaScript on as written, so the formatter leaves it alone.
// clang-format off
EM_JS(void, MarkProfileChanged, (), { Module.pinquestProfile.changed = true; });
EM_JS(void, SaveProfileNowIfChanged, (), {
  if (Module.pinquestProfile.changed) Module.pinquestProfile.save();
});
// clang-format on

// Runs inside SQLite's commit, so it only marks: a nonzero return would roll the write back.
int OnCommit(void*) {
  MarkProfileChanged();
  return 0;
}

// SQLite calls this through the type it declares for extensions; WebAssembly checks the type of
// every indirect call, so the signature must match exactly.
int WatchConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, OnCommit, nullptr);
  return SQLITE_OK;
}

}  // namespace

void WatchProfileWrites() {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&WatchConnection));
}

void SaveProfileIfChanged() { SaveProfileNowIfChanged(); }

}  // namespace pq
