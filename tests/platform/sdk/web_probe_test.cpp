#include "platform/sdk/web_probe.h"

#include "platform/sdk/sdk_test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pq {
namespace {

using testing::PollUntil;

// A tiny HTTP server on 127.0.0.1 for the probe to talk to. It answers by path:
//   /ok 200, /missing 404, /error 500, /moved 302 to /ok, /hold waits until `Release()`,
//   /silent never answers (until the server stops).
class LoopbackServer {
 public:
  LoopbackServer() {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    const int yes = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(_listener, 16) == 0) {
      socklen_t length = sizeof address;
      getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
      _port = ntohs(address.sin_port);
    }
    _thread = std::thread([this] { Serve(); });
  }

  ~LoopbackServer() {
    _stopping = true;
    Release();
    _thread.join();
    close(_listener);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  int Port() const { return _port; }
  int RequestsSeen() const { return _requests; }

  void Release() {
    std::lock_guard lock(_mutex);
    _released = true;
    _releasedChanged.notify_all();
  }

 private:
  void Serve() {
    while (!_stopping) {
      pollfd waiting{_listener, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int connection = accept(_listener, nullptr, nullptr);
      if (connection < 0) continue;
      Answer(connection);
      close(connection);
    }
  }

  // Reads the request head and answers it; one request per connection.
  void Answer(int connection) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !_stopping) {
      pollfd readable{connection, POLLIN, 0};
      if (poll(&readable, 1, 20) <= 0) continue;
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    ++_requests;
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);

    std::string head;
    if (path == "/ok") {
      head = "HTTP/1.1 200 OK\r\n";
    } else if (path == "/missing") {
      head = "HTTP/1.1 404 Not Found\r\n";
    } else if (path == "/error") {
      head = "HTTP/1.1 500 Internal Server Error\r\n";
    } else if (path == "/moved") {
      head = "HTTP/1.1 302 Found\r\nLocation: /ok\r\n";
    } else if (path == "/hold") {
      std::unique_lock lock(_mutex);
      _releasedChanged.wait(lock, [this] { return _released; });
      head = "HTTP/1.1 200 OK\r\n";
    } else {  // /silent
      while (!_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return;
    }
    const std::string response = head + "Content-Length: 2\r\nConnection: close\r\n\r\nhi";
    send(connection, response.data(), response.size(), MSG_NOSIGNAL);
  }

  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _requests{0};
  std::mutex _mutex;
  std::condition_variable _releasedChanged;
  bool _released = false;
  std::thread _thread;
};

// A port on 127.0.0.1 where nobody listens: bound once to get a free number, then let go.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

ProbeStatus PollToTheEnd(WebProbe& probe) {
  PollUntil([&] { return probe.Poll() != ProbeStatus::InFlight; });
  return probe.Status();
}

TEST(WebProbeTest, AnswersAreSortedByStatus) {
  LoopbackServer server;
  EXPECT_NE(server.Port(), 0);
  struct Case {
    const char* path;
    ProbeStatus status;
    long httpStatus;
  };
  const std::vector<Case> cases = {
      {"/ok", ProbeStatus::Ok, 200},
      {"/missing", ProbeStatus::HttpError, 404},
      {"/error", ProbeStatus::HttpError, 500},
      {"/moved", ProbeStatus::Ok, 200},  // redirects are followed
  };
  WebProbe probe;
  for (const Case& c : cases) {
    EXPECT_TRUE(probe.Start(server.Url(c.path))) << c.path;
    EXPECT_EQ(PollToTheEnd(probe), c.status) << c.path << ": " << probe.ErrorText();
    EXPECT_EQ(probe.HttpStatus(), c.httpStatus) << c.path;
    EXPECT_EQ(probe.ErrorText().empty(), c.status == ProbeStatus::Ok) << c.path;
    // The result stays put.
    EXPECT_EQ(probe.Poll(), c.status) << c.path;
  }
}

TEST(WebProbeTest, ARefusedConnectionIsANetworkError) {
  WebProbe probe;
  EXPECT_TRUE(probe.Start("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
  EXPECT_EQ(PollToTheEnd(probe), ProbeStatus::NetworkError);
  EXPECT_EQ(probe.HttpStatus(), 0);
  EXPECT_NE(probe.ErrorText(), "");
  EXPECT_FALSE(CountsAsOnline(probe.Status()));
}

TEST(WebProbeTest, BadAddressesAreNetworkErrors) {
  for (const char* url :
       {"not a url", "", "ftp://127.0.0.1/", "file:///etc/hostname", "http://127.0.0.1:99999/"}) {
    WebProbe probe;
    probe.Start(url);
    EXPECT_EQ(PollToTheEnd(probe), ProbeStatus::NetworkError) << url;
    EXPECT_NE(probe.ErrorText(), "") << url;
  }
}

TEST(WebProbeTest, PollNeverWaitsForTheServer) {
  LoopbackServer server;
  WebProbe probe;
  EXPECT_TRUE(probe.Start(server.Url("/hold")));
  // The server has the request and sits on it; every poll comes straight back in flight.
  EXPECT_TRUE(PollUntil([&] { return server.RequestsSeen() == 1; }, [&] { probe.Poll(); }));
  for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(probe.Poll(), ProbeStatus::InFlight);
  EXPECT_TRUE(CountsAsOnline(probe.Status()));
  server.Release();
  EXPECT_EQ(PollToTheEnd(probe), ProbeStatus::Ok);
}

TEST(WebProbeTest, ASilentServerEndsInATimeout) {
  LoopbackServer server;
  WebProbe probe;
  EXPECT_TRUE(probe.Start(server.Url("/silent"), 300));
  EXPECT_EQ(PollToTheEnd(probe), ProbeStatus::NetworkError);
  EXPECT_NE(probe.ErrorText(), "");
}

TEST(WebProbeTest, CancelAndRestart) {
  LoopbackServer server;
  WebProbe probe;
  EXPECT_EQ(probe.Status(), ProbeStatus::Idle);
  EXPECT_EQ(probe.Poll(), ProbeStatus::Idle);
  EXPECT_TRUE(probe.Start(server.Url("/hold")));
  probe.Poll();
  probe.Cancel();
  EXPECT_EQ(probe.Status(), ProbeStatus::Idle);
  EXPECT_EQ(probe.Poll(), ProbeStatus::Idle);
  server.Release();
  // A new request on the same probe, also replacing one still in flight.
  EXPECT_TRUE(probe.Start(server.Url("/missing")));
  EXPECT_TRUE(probe.Start(server.Url("/ok")));
  EXPECT_EQ(PollToTheEnd(probe), ProbeStatus::Ok);
}

TEST(WebProbeTest, OnlineUnlessTheRequestHasAlreadyFailed) {
  EXPECT_TRUE(CountsAsOnline(ProbeStatus::Idle));
  EXPECT_TRUE(CountsAsOnline(ProbeStatus::InFlight));
  EXPECT_TRUE(CountsAsOnline(ProbeStatus::Ok));
  EXPECT_FALSE(CountsAsOnline(ProbeStatus::NetworkError));
  EXPECT_FALSE(CountsAsOnline(ProbeStatus::HttpError));

  // The at-a-glance test: a reachable server is online whether or not it answered yet; an
  // address that cannot work fails at once.
  LoopbackServer server;
  EXPECT_TRUE(IsInternetConnected(server.Url("/hold")));
  EXPECT_TRUE(IsInternetConnected(server.Url("/ok")));
  EXPECT_FALSE(IsInternetConnected("not a url"));
  EXPECT_FALSE(IsInternetConnected("ftp://127.0.0.1/"));
  server.Release();
}

TEST(WebProbeTest, WithSimulatedTimeOnlyTheAddressDecides) {
  // A refused connection, a server that never answers, a bad address: with no time passing,
  // nothing can have come back, so the answer is the same on any machine and network.
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  EXPECT_TRUE(IsInternetConnected(refused, ProbeTime::Simulated));
  EXPECT_TRUE(IsInternetConnected("https://example.invalid/probe", ProbeTime::Simulated));
  for (const char* bad :
       {"", "not a url", "ftp://127.0.0.1/", "file:///etc/hostname", "http://127.0.0.1:99999/"}) {
    EXPECT_FALSE(IsProbeAddress(bad)) << bad;
    EXPECT_FALSE(IsInternetConnected(bad, ProbeTime::Simulated)) << bad;
  }
}

}  // namespace
}  // namespace pq
