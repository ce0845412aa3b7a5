#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pq {

class HeadlessDriver;
class Runtime;
class ScriptRunner;

/// A script line that cannot be run: an unknown step, a missing or extra word, a bad number.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One step as written: its line number (from 1), its text without surrounding blanks, and its
/// words with quotes removed, the step's name first.
struct ScriptLine {
  int number = 0;
  std::string text;
  std::vector<std::string> words;
};

/// The words after a step's name, as the step's reader sees them before anything runs. Each
/// reading throws `ScriptError` with a message that names the word and what was expected.
class StepArgs {
 public:
  StepArgs(const ScriptLine& line, const std::string& usage) : _line(line), _usage(usage) {}

  const std::string& Name() const { return _line.words.front(); }
  size_t Count() const { return _line.words.size() - 1; }
  /// Refuses fewer than `min` or more than `max` words; the message shows the step's usage.
  void Expect(size_t min, size_t max) const;
  void Expect(size_t exactly) const { Expect(exactly, exactly); }

  /// Word `i` after the name, from 0.
  const std::string& Word(size_t i) const;
  /// A finite decimal number ("2", "-0.5", "1e3").
  double Number(size_t i) const;
  double NonNegativeNumber(size_t i) const;
  long long Integer(size_t i) const;
  long long NonNegativeInteger(size_t i) const;
  /// "true" or "false".
  bool Bool(size_t i) const;
  /// One of `choices`, as written.
  const std::string& Choice(size_t i, const std::vector<std::string>& choices) const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const ScriptLine& _line;
  const std::string& _usage;
};

/// What a step does when its turn comes. It may run frames; a check that does not hold calls
/// `ScriptRunner::Fail` and returns.
using StepAction = std::function<void(ScriptRunner&)>;
/// Reads a step's words into its action, before the script runs. Throws `ScriptError` for
/// words it cannot use, and for a step this build cannot do (no clock, no cue recording).
using StepReader = std::function<StepAction(const StepArgs&)>;

/// How a script run ended.
struct ScriptResult {
  /// `ScriptRunner::kPassed`, `kFailed` (a check did not hold) or `kScriptError`.
  int exitCode = 0;
  /// One line per failed check or script error: "SOURCE:LINE: TEXT: what went wrong".
  std::vector<std::string> messages;
  int stepsRun = 0;
  bool Passed() const { return exitCode == 0; }
};

/// Plays a text script through a headless driver, one step a line:
///
///     # settle on the home screen, then start a level
///     wait 1.5
///     tap-node PlayBtn
///     expect-scene MainGame
///
/// `#` at the start of a word begins a comment; blank lines are skipped; a word with spaces is
/// written in double quotes (`\"` and `\\` inside them). The whole script is read before the
/// first step runs, so a script error anywhere (unknown step, missing word, bad number) runs
/// nothing and ends with `kScriptError`, listing every wrong line. A check that does not hold
/// is printed with its line and the run goes on to the end, so one run reports every failure;
/// it then ends with `kFailed`.
///
/// Steps come from a table of name to reader: the built-in ones (`RegisterBuiltinSteps`) are
/// there from the start, and anyone may add or replace steps with `RegisterStep`.
class ScriptRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kScriptError = 2;

  /// Knows the built-in steps. The driver must outlive the runner.
  explicit ScriptRunner(HeadlessDriver& driver);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Adds a step, or replaces the one of that name. `usage` is how it is written
  /// ("wait SECONDS"), shown in help and in messages about wrong words.
  void RegisterStep(const std::string& name, const std::string& usage, StepReader reader);
  bool HasStep(const std::string& name) const { return _steps.count(name) != 0; }
  /// The reader of a step (empty when there is no such step), for a step that extends another.
  StepReader ReaderOf(const std::string& name) const;
  /// The usage of every step, ordered by name.
  std::vector<std::string> Usages() const;
  /// Calls `reset` when a script starts running (after it was read without errors), so steps
  /// that compare with "since the run began" can take their starting point.
  void AtRunStart(std::function<void(ScriptRunner&)> reset);

  /// Reads and runs `text`; `source` names it in messages (a file name). Messages are printed
  /// to `out` as they happen and kept in the result.
  ScriptResult Run(const std::string& text, const std::string& source, std::ostream& out);
  /// Reads `text` without running it: `kPassed`, or `kScriptError` listing every wrong line.
  ScriptResult Check(const std::string& text, const std::string& source, std::ostream& out);
  /// Runs a script file, read from the path as given; a file that cannot be read is a script
  /// error.
  ScriptResult RunFile(const std::filesystem::path& file, std::ostream& out);

  // --- for step actions ----------------------------------------------------------------------
  HeadlessDriver& Driver() const { return _driver; }
  Runtime& GetRuntime() const;
  /// The current step's check did not hold; `reason` says what was seen instead.
  void Fail(const std::string& reason);
  /// A remark about the current step that is not a failure (a wait cut short).
  void Note(const std::string& text);
  const ScriptLine& CurrentLine() const { return *_current; }

 private:
  struct Step {
    std::string usage;
    StepReader reader;
  };
  struct ReadStep {
    ScriptLine line;
    StepAction action;
  };
  /// Reads every line; the wrong ones are reported in `result` and on `out`.
  std::vector<ReadStep> Read(const std::string& text, const std::string& source, std::ostream& out,
                             ScriptResult& result);
  std::string Where(const ScriptLine& line) const;

  HeadlessDriver& _driver;
  std::map<std::string, Step> _steps;
  std::vector<std::function<void(ScriptRunner&)>> _runStarts;
  // Only while a script runs:
  std::string _source;
  std::ostream* _out = nullptr;
  const ScriptLine* _current = nullptr;
  ScriptResult* _result = nullptr;
};

/// Splits a script line into words (see `ScriptRunner` for quotes and comments). Returns false
/// with `error` filled for an unclosed quote.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words, std::string& error);

/// Adds the steps every script knows: waits and frames, pointer steps on screen, world and
/// nodes, pause and resume, preferences, scene and node checks, the clock, cues and analytics
/// events, counts of nodes and changes of stored numbers. Listed in `pinquest run --help`.
void RegisterBuiltinSteps(ScriptRunner& runner);

}  // namespace pq
