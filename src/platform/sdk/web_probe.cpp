/*
 * Runs one HTTP request at a time on a libcurl multi handle that lives as long as the probe, with
 * a new easy handle for each request. Start sets the request up and marks it InFlight, Poll moves
 * it forward and passes its result to Finish, and Cancel drops it and resets the state. Between
 * calls, a non-null `_easy` means that a request is still attached to the multi handle.
 * IsInternetConnected wraps this in a short-lived probe that is polled once.
 */
#include "platform/sdk/web_probe.h"

// The browser build has its own request (src/platform/browser/web_probe_browser.cpp).
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

namespace pq {

#ifndef __EMSCRIPTEN__
namespace {

// The probe only cares whether an answer came, not what it said.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

WebProbe::WebProbe() {
  // Reference-counted by libcurl, and safe from several threads in the libcurl we build on.
  _curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (_curlReady) _multi = curl_multi_init();
}

WebProbe::~WebProbe() {
  // Order matters: the easy handle has to leave the multi handle before that is cleaned up, and
  // libcurl's global state goes last.
  Cancel();
  if (_multi != nullptr) curl_multi_cleanup(Multi(_multi));
  if (_curlReady) curl_global_cleanup();
}

bool WebProbe::Start(const std::string& url, long timeoutMs) {
  // Also clears the HTTP status and error of the previous request, so a refused start does not
  // show an old answer.
  Cancel();
  auto refuse = [this](const std::string& why) {
    _status = ProbeStatus::NetworkError;
    _error = why;
    return false;
  };
  if (_multi == nullptr) return refuse("libcurl could not be started");
  if (!IsProbeAddress(url)) return refuse("\"" + url + "\" is not an http or https address");
  _easy = curl_easy_init();
  if (_easy == nullptr) return refuse("libcurl could not make a request");

  CURL* easy = Easy(_easy);
  _errorBuffer[0] = '\0';
  // To libcurl a timeout of 0 means no limit of its own, so zero and negative values become 1 ms
  // and the request still ends.
  const long timeout = timeoutMs > 0 ? timeoutMs : 1;
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  // libcurl can speak other protocols too. The first list binds the address itself, the second
  // binds the targets of redirects, which are followed up to five times.
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
  // No signals: the resolver's timeout must not interrupt the game's other threads.
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody) == CURLE_OK;
  // libcurl writes into this member while the request runs, so the buffer must outlive the easy
  // handle.
  ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorBuffer) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, "pinquest") == CURLE_OK;
  if (!ok || curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
    // The handle never joined the multi handle, so it is cleaned up without being removed first.
    curl_easy_cleanup(easy);
    _easy = nullptr;
    return refuse("the request to " + url + " could not be set up");
  }
  _status = ProbeStatus::InFlight;
  _httpStatus = 0;
  _error.clear();
  return true;
}

ProbeStatus WebProbe::Poll() {
  if (_status != ProbeStatus::InFlight) return _status;
  int running = 0;
  const CURLMcode performed = curl_multi_perform(Multi(_multi), &running);
  // A failure of the multi handle itself brings no message for the request, so the request is
  // ended here and not through Finish.
  if (performed != CURLM_OK) {
    _error = curl_multi_strerror(performed);
    curl_multi_remove_handle(Multi(_multi), Easy(_easy));
    curl_easy_cleanup(Easy(_easy));
    _easy = nullptr;
    _status = ProbeStatus::NetworkError;
    return _status;
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == Easy(_easy)) {
      // Finish frees the easy handle, after which `message` is no longer valid; the loop must stop
      // here.
      Finish(message->data.result);
      break;
    }
  }
  return _status;
}

void WebProbe::Finish(int curlCode) {
  CURL* easy = Easy(_easy);
  if (curlCode == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _httpStatus = status;
    // libcurl reports CURLE_OK for an error page too, so the status decides: 204 gives Ok, 404
    // gives HttpError.
    _status = status >= 400 ? ProbeStatus::HttpError : ProbeStatus::Ok;
    if (_status == ProbeStatus::HttpError) _error = "HTTP status " + std::to_string(status);
  } else {
    _httpStatus = 0;
    _status = ProbeStatus::NetworkError;
    // The buffer was emptied in Start, so text in it belongs to this request; without any,
    // libcurl's general text for the code is used.
    _error = _errorBuffer[0] != '\0'
                 ? std::string(_errorBuffer)
                 : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
  }
  curl_multi_remove_handle(Multi(_multi), easy);
  curl_easy_cleanup(easy);
  _easy = nullptr;
}

void WebProbe::Cancel() {
  if (_easy != nullptr) {
    curl_multi_remove_handle(Multi(_multi), Easy(_easy));
    curl_easy_cleanup(Easy(_easy));
    _easy = nullptr;
  }
  _status = ProbeStatus::Idle;
  _httpStatus = 0;
  _error.clear();
}

bool IsProbeAddress(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return false;
  char* scheme = nullptr;
  bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  if (ok) {
    const std::string name = scheme;
    ok = name == "http" || name == "https";
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return ok;
}

#endif  // __EMSCRIPTEN__

// Idle counts as online too, since the test is for the two failed states alone.
bool CountsAsOnline(ProbeStatus status) {
  return status != ProbeStatus::NetworkError && status != ProbeStatus::HttpError;
}

bool IsInternetConnected(const std::string& url, ProbeTime time) {
  if (time == ProbeTime::Simulated) return IsProbeAddress(url);
  WebProbe probe;
  if (!probe.Start(url)) return false;
  return CountsAsOnline(probe.Poll());
}

}  // namespace pq
