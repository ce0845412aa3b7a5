// The connectivity probe in the browser: the page's own fetch, which never blocks either. The
// request asks for no readable answer (no-cors), so any server answers it; an answer the page
// may not read counts as reached, with no HTTP status.
#include "platform/sdk/web_probe.h"

#include <cstdint>
#include <emscripten.h>

namespace pq {
namespace {

// What ProbeState reports besides an HTTP status (0 for an answer the page may not read).
constexpr int kProbeInFlight = -1;
constexpr int kProbeNoAnswer = -2;

// The macros pass their JavaScript on as written, so the formatter leaves it alone.
// clang-format off
EM_JS(int, ProbeStart, (const char* url, int timeoutMs), {
  var probes = Module.pinquestProbes || (Module.pinquestProbes = { next: 1, requests: {} });
  var id = probes.next++;
  var request = { state: -1, controller: new AbortController() };
  probes.requests[id] = request;
  var timer = setTimeout(function() { request.controller.abort(); }, timeoutMs);
  fetch(UTF8ToString(url), { mode: "no-cors", cache: "no-store", signal: request.controller.signal })
      .then(function(response) { request.state = response.type === "opaque" ? 0 : response.status; },
            function() { request.state = -2; })
      .finally(function() { clearTimeout(timer); });
  return id;
});
EM_JS(int, ProbeState, (int id), {
  var request = Module.pinquestProbes.requests[id];
  return request ? request.state : -2;
});
EM_JS(void, ProbeForget, (int id), {
  var request = Module.pinquestProbes.requests[id];
  if (request && request.state === -1) request.controller.abort();
  delete Module.pinquestProbes.requests[id];
});
EM_JS(int, ProbeIsWebAddress, (const char* url), {
  try {
    var protocol = new URL(UTF8ToString(url)).protocol;
    return protocol === "http:" || protocol === "https:" ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// The request's number is kept where the desktop build keeps its libcurl handle.
int RequestId(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

}  // namespace

WebProbe::WebProbe() = default;

WebProbe::~WebProbe() { Cancel(); }

bool WebProbe::Start(const std::string& url, long timeoutMs) {
  Cancel();
  if (!IsProbeAddress(url)) {
    _status = ProbeStatus::NetworkError;
    _error = "\"" + url + "\" is not an http or https address";
    return false;
  }
  const int timeout = static_cast<int>(timeoutMs > 0 ? timeoutMs : 1);
  _easy = reinterpret_cast<void*>(static_cast<intptr_t>(ProbeStart(url.c_str(), timeout)));
  _status = ProbeStatus::InFlight;
  return true;
}

ProbeStatus WebProbe::Poll() {
  if (_status != ProbeStatus::InFlight) return _status;
  const int state = ProbeState(RequestId(_easy));
  if (state != kProbeInFlight) Finish(state);
  return _status;
}

void WebProbe::Finish(int state) {
  ProbeForget(RequestId(_easy));
  _easy = nullptr;
  if (state == kProbeNoAnswer) {
    _httpStatus = 0;
    _status = ProbeStatus::NetworkError;
    _error = "no answer (refused, unreachable or timed out)";
    return;
  }
  _httpStatus = state;
  _status = state >= 400 ? ProbeStatus::HttpError : ProbeStatus::Ok;
  if (_status == ProbeStatus::HttpError) _error = "HTTP status " + std::to_string(state);
}

void WebProbe::Cancel() {
  if (_easy != nullptr) {
    ProbeForget(RequestId(_easy));
    _easy = nullptr;
  }
  _status = ProbeStatus::Idle;
  _httpStatus = 0;
  _error.clear();
}

bool IsProbeAddress(const std::string& url) { return ProbeIsWebAddress(url.c_str()) == 1; }

}  // namespace pq
