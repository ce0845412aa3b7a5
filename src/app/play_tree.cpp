#include "app/play_tree.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define PINQUEST_PLAY_TREE 1
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#ifdef PINQUEST_PLAY_TREE
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pq {

#ifndef PINQUEST_PLAY_TREE

bool CanPlayAsTree() { return false; }

void PlayAsTree(const std::vector<PlayTreeTask>&, int, const PlayTreeListener&) {}

#else

namespace {

// A play process tells the checking process what happened in lines of tab-separated fields:
//   R task order kind seconds pulls played reason blocked   an outcome (order -1: the solution)
//   E task message                                         a play that could not go on
constexpr char kListSeparator = '\x1f';

std::string Cleaned(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == kListSeparator) c = ' ';
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text)
    if (c == separator)
      out.emplace_back();
    else
      out.back() += c;
  return out;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string OutcomeLine(size_t task, long order, const PlayOutcome& o, bool played) {
  char seconds[40];
  std::snprintf(seconds, sizeof seconds, "%.17g", o.seconds);
  std::string blocked;
  for (const std::string& pin : o.blocked)
    blocked += (blocked.empty() ? "" : std::string(1, kListSeparator)) + Cleaned(pin);
  return "R\t" + std::to_string(task) + "\t" + std::to_string(order) + "\t" +
         std::to_string(static_cast<int>(o.kind)) + "\t" + seconds + "\t" +
         std::to_string(o.pulls) + "\t" + (played ? "1" : "0") + "\t" + Cleaned(o.reason) + "\t" +
         blocked + "\n";
}

std::string ErrorLine(size_t task, const std::string& message) {
  return "E\t" + std::to_string(task) + "\t" + Cleaned(message) + "\n";
}

void ReadLine(const std::string& line, size_t tasks, const PlayTreeListener& listener) {
  std::vector<std::string> f = Split(line, '\t');
  if (f[0] == "R" && f.size() == 9) {
    size_t task = std::stoul(f[1]);
    if (task >= tasks) return;
    PlayOutcome o;
    o.kind = static_cast<PlayOutcome::Kind>(std::stoi(f[3]));
    o.seconds = std::strtod(f[4].c_str(), nullptr);
    o.pulls = std::stoul(f[5]);
    o.reason = f[7];
    if (!f[8].empty()) o.blocked = Split(f[8], kListSeparator);
    listener.outcome(task, std::stol(f[2]), o, f[6] == "1");
  } else if (f[0] == "E" && f.size() == 3) {
    size_t task = std::stoul(f[1]);
    if (task < tasks) listener.error(task, f[2]);
  }
}

void WriteAll(int fd, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);  // the checking process is gone: nobody reads the rest
    at += static_cast<size_t>(n);
  }
}

/// Waits for a copy of this process; empty when it ended well, else how it ended.
std::string Waited(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::string("lost a play process: ") + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFSIGNALED(status))
    return std::string("a play process was stopped by signal ") + std::to_string(WTERMSIG(status)) +
           " (" + strsignal(WTERMSIG(status)) + ")";
  return "a play process ended with status " + std::to_string(WEXITSTATUS(status));
}

/// The plays of one task, in the process that plays them.
class TreePlays {
 public:
  TreePlays(const PlayTreeTask& task, size_t index, int fd)
      : _task(task),
        _index(index),
        _fd(fd),
        _pins(task.orders.front()),
        _solutionIsAnOrder(std::find(task.orders.begin(), task.orders.end(), task.solution) !=
                           task.orders.end()) {}

  void Run() {
    // A solution that pulls every pin is one of the orders: its play is that order's.
    if (!_solutionIsAnOrder) {
      LevelPlayer player(_task.source, _task.seed);
      PlayOutcome outcome = player.Play(_task.solution, _task.pace);
      if (!player.Ok()) return Fail(_task.solution, player.Error());
      WriteAll(_fd, OutcomeLine(_index, -1, outcome, true));
    }
    LevelPlayer player(_task.source, _task.seed);
    if (!player.Ok()) return Fail({}, player.Error());
    player.BeginPlay();
    std::vector<std::string> pulled;
    std::vector<bool> used(_pins.size(), false);
    Explore(player, pulled, used);
  }

 private:
  /// Goes on from `pulled` with every pin not pulled yet, each in a copy of this process but
  /// the last, which is played here (nothing needs this moment of the level after it).
  void Explore(LevelPlayer& player, std::vector<std::string>& pulled, std::vector<bool>& used) {
    std::vector<size_t> next;
    for (size_t i = 0; i < _pins.size(); ++i)
      if (!used[i]) next.push_back(i);
    for (size_t k = 0; k < next.size(); ++k) {
      const bool here = k + 1 == next.size();
      if (!here) {
        std::cout.flush();
        std::cerr.flush();
        pid_t child = fork();
        if (child < 0)
          return Fail(pulled, std::string("cannot copy a play: ") + std::strerror(errno));
        if (child > 0) {
          std::string ended = Waited(child);
          if (!ended.empty()) return Fail(pulled, ended);
          continue;
        }
      }
      pulled.push_back(_pins[next[k]]);
      used[next[k]] = true;
      const bool more = pulled.size() < _pins.size();
      if (!player.PullNext(pulled.back(), more, _task.pace))
        Fail(pulled, player.Error());
      else if (!more || player.Decided())
        Report(pulled, player.EndPlay());
      else
        Explore(player, pulled, used);
      if (!here) _exit(0);
      return;
    }
  }

  /// The outcome of every order that starts with `pulled`: those pulls decided them all.
  void Report(const std::vector<std::string>& pulled, const PlayOutcome& outcome) {
    if (_solutionIsAnOrder && std::equal(pulled.begin(), pulled.end(), _task.solution.begin()))
      WriteAll(_fd, OutcomeLine(_index, -1, outcome, false));
    bool first = true;
    for (size_t o = 0; o < _task.orders.size(); ++o) {
      const std::vector<std::string>& order = _task.orders[o];
      if (order.size() < pulled.size() || !std::equal(pulled.begin(), pulled.end(), order.begin()))
        continue;
      WriteAll(_fd, OutcomeLine(_index, static_cast<long>(o), outcome, first));
      first = false;
    }
  }

  void Fail(const std::vector<std::string>& pulled, const std::string& why) {
    std::ostringstream pace;
    pace << _task.pace;
    WriteAll(_fd, ErrorLine(_index, Joined(pulled) + " (pace " + pace.str() + " s, seed " +
                                        std::to_string(_task.seed) + "): " + why));
  }

  const PlayTreeTask& _task;
  size_t _index;
  int _fd;
  std::vector<std::string> _pins;
  bool _solutionIsAnOrder;
};

struct Running {
  pid_t pid;
  int fd;
  size_t task;
  std::string pending;
};

}  // namespace

bool CanPlayAsTree() {
  // A copy of a process holds only the thread that made it: with other threads running, a
  // lock one of them held could never be released in the copy.
  std::error_code ec;
  size_t threads = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++threads;
  return !ec && threads == 1;
}

void PlayAsTree(const std::vector<PlayTreeTask>& tasks, int jobs,
                const PlayTreeListener& listener) {
  if (jobs < 1) jobs = 1;
  std::vector<Running> running;
  size_t next = 0;
  auto start = [&](size_t task) {
    int ends[2];
    if (pipe(ends) != 0)
      return listener.error(task, std::string("cannot start a play: ") + std::strerror(errno));
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) {
      close(ends[0]);
      close(ends[1]);
      return listener.error(task, std::string("cannot start a play: ") + std::strerror(errno));
    }
    if (pid == 0) {
      close(ends[0]);
      for (const Running& r : running) close(r.fd);
      TreePlays(tasks[task], task, ends[1]).Run();
      _exit(0);
    }
    close(ends[1]);
    running.push_back({pid, ends[0], task, ""});
  };
  while (next < tasks.size() || !running.empty()) {
    while (running.size() < static_cast<size_t>(jobs) && next < tasks.size()) start(next++);
    if (running.empty()) continue;
    std::vector<pollfd> watched;
    for (const Running& r : running) watched.push_back({r.fd, POLLIN, 0});
    if (poll(watched.data(), watched.size(), 200) < 0 && errno != EINTR) {
      for (const Running& r : running) kill(r.pid, SIGKILL);
    }
    for (size_t i = running.size(); i-- > 0;) {
      if (watched[i].revents == 0) continue;
      Running& r = running[i];
      char buffer[1 << 16];
      ssize_t got = read(r.fd, buffer, sizeof buffer);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got > 0) {
        r.pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = r.pending.find('\n')) != std::string::npos;) {
          ReadLine(r.pending.substr(0, end), tasks.size(), listener);
          r.pending.erase(0, end + 1);
        }
        continue;
      }
      // Every play of the task is over: its process and all its copies closed the pipe.
      close(r.fd);
      std::string ended = Waited(r.pid);
      if (!ended.empty()) listener.error(r.task, ended);
      running.erase(running.begin() + static_cast<long>(i));
    }
    if (listener.tick) listener.tick();
  }
  if (listener.tick) listener.tick();
}

#endif

}  // namespace pq
