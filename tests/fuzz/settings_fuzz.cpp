// The settings file: any bytes load without a crash or an exception; a refused file leaves the
// settings as they were and says why; every setting the game reads can then be read, and the
// value check names each fault by its JSON path.

#include "app/settings_check.h"
#include "fuzz_check.h"
#include "platform/engine/settings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pq;
  Settings settings;
  settings.Merge(nlohmann::json{{"ads", {{"fill", "always"}, {"videoSeconds", 3}}}});
  const nlohmann::json before = settings.All();
  std::string error;
  bool loaded = settings.LoadText(fuzz::TextOf(data, size), "settings.json", &error);
  if (!loaded) {
    fuzz::Require(settings.All() == before, "a refused file changes nothing", error);
    fuzz::Require(error.rfind("settings.json: ", 0) == 0, "a refusal names the file", error);
    return 0;
  }
  for (const std::string& line : CheckSettingValues(settings.All()))
    fuzz::Require(!line.empty() && line[0] == '/', "a fault starts with its JSON path", line);
  settings.String("ads/fill");
  settings.Number("ads/videoSeconds");
  settings.Bool("social/initializeSucceeds");
  settings.String("font/path");
  settings.Find("no/such/key/~2");
  return 0;
}
