/*
 * Hands a web address to the system's browser through SDL once it passes a check for http or https
 * and plain printable ASCII; a headless run logs the address instead and still reports success.
 */
#include "platform/sdk/web_page.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/runtime.h"

namespace pq {

bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
  const bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
  if (!http && !https) return false;
  return std::all_of(url.begin(), url.end(),
                     [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

bool OpenWebPage(Runtime& runtime, const std::string& url) {
  if (!IsWebAddress(url)) {
    runtime.log.Warning("not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (runtime.Options().headless) {
    runtime.log.Info("web page (headless, not opened): " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    runtime.log.Warning("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace pq
