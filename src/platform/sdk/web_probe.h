#pragma once

#include <string>

namespace pq {

/// Where a probe request stands.
enum class ProbeStatus {
  Idle,          ///< nothing started
  InFlight,      ///< started, no answer yet
  Ok,            ///< an answer with a status below 400
  NetworkError,  ///< no answer: refused, unreachable, unresolved, timed out, bad address
  HttpError,     ///< an answer with status 400 or above
};

/// The connectivity probe: one real HTTP GET at a time, driven without ever blocking the main
/// thread. `Start` hands the request to libcurl and returns; each `Poll` does only the network
/// work that is ready (`curl_multi_perform`, which never waits) and reports where it stands.
/// Name lookups run on libcurl's resolver thread, so a slow DNS does not stall a frame either.
///
/// Not copyable; destroying it abandons a request in flight.
class WebProbe {
 public:
  WebProbe();
  WebProbe(const WebProbe&) = delete;
  WebProbe& operator=(const WebProbe&) = delete;
  ~WebProbe();

  /// Starts a GET of `url` (http or https only), abandoning any request still in flight. A
  /// request that gets no answer within `timeoutMs` ends as `NetworkError`. Returns false, with
  /// the status already `NetworkError`, when the request cannot even be set up.
  bool Start(const std::string& url, long timeoutMs = 5000);

  /// Advances the request and reports its state; after the end, keeps reporting the result.
  ProbeStatus Poll();

  ProbeStatus Status() const { return _status; }
  /// The answer's HTTP status; 0 before an answer or after a network error.
  long HttpStatus() const { return _httpStatus; }
  /// What went wrong, for the debug log; empty unless the status is an error.
  const std::string& ErrorText() const { return _error; }

  /// Abandons a request in flight; the status goes back to `Idle`.
  void Cancel();

 private:
  void Finish(int curlCode);

  // libcurl handles, kept opaque so no header outside the platform sees curl.
  void* _multi = nullptr;
  void* _easy = nullptr;
  ProbeStatus _status = ProbeStatus::Idle;
  long _httpStatus = 0;
  std::string _error;
  char _errorBuffer[256] = {};
  bool _curlReady = false;
};

/// How the game reads a probe's state at a glance: online unless the request has already ended
/// in a network error or an HTTP error. A request still in flight counts as online.
bool CountsAsOnline(ProbeStatus status);

/// Whether `url` can be requested at all: a well-formed http or https address.
bool IsProbeAddress(const std::string& url);

/// How much time passes while the online test looks at its request.
enum class ProbeTime {
  /// The window: the look does the network work libcurl can do at once.
  Real,
  /// A headless run, where time is simulated: no time passes between starting the request and
  /// looking at it, so no answer can have come yet, and the outcome never depends on how fast
  /// the network or the machine is.
  Simulated,
};

/// The online test the game runs when an advertisement is missing: starts a request to `url`,
/// looks once without waiting, and answers `CountsAsOnline` of what it saw. Since almost any
/// request is still in flight at that moment, this reports offline only for failures that are
/// immediate: an address that cannot be requested (`IsProbeAddress`), and with real time also
/// a failure the network reports at once (a refused loopback connection).
bool IsInternetConnected(const std::string& url, ProbeTime time = ProbeTime::Real);

}  // namespace pq
