/*
 * Reads a script of one step per line and plays it through the driver. Each line is split into
 * words, its first word picks a registered reader, and that reader checks the arguments and
 * returns an action. Actions run in order only when the whole script was read without error.
 * Errors in reading are thrown as ScriptError and gathered per line, while a failing step records
 * its message through the runner and lets the run go on.
 */
#include "platform/headless/script.h"

#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

namespace pq {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

// --- words ---------------------------------------------------------------------------------

bool SplitScriptWords(const std::string& line, std::vector<std::string>& words,
                      std::string& error) {
  // When an error is returned, the list still holds the words read before the faulty one.
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // A comment can start only where a word could: in `a#b` the sign is part of the word.
    if (line[i] == '#') break;
    std::string word;
    // Quotes allow blanks and "#" inside a word, and a pair with nothing between gives an empty
    // word.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word += c;
      }
      if (!closed) {
        error = "a quote is not closed";
        return false;
      }
      // Refuses "a"b rather than guessing whether one word or two was meant.
      if (i < line.size() && !IsBlank(line[i])) {
        error = "a closing quote must end its word";
        return false;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// --- StepArgs ------------------------------------------------------------------------------

void StepArgs::Fail(const std::string& message) const {
  throw ScriptError(message + " (usage: " + _usage + ")");
}

void StepArgs::Expect(size_t min, size_t max) const {
  if (Count() < min) Fail("missing argument");
  if (Count() > max) Fail("too many arguments");
}

const std::string& StepArgs::Word(size_t i) const {
  if (i >= Count()) Fail("missing argument");
  // Word 0 of the line is the step's own name, so argument 0 is the second word.
  return _line.words[i + 1];
}

double StepArgs::Number(size_t i) const {
  const std::string& word = Word(i);
  double value = 0.0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word must be used up, so 12abc is refused. The finite test is needed because
  // from_chars accepts "inf" and "nan".
  if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    Fail("bad number " + Quoted(word));
  return value;
}

double StepArgs::NonNegativeNumber(size_t i) const {
  double value = Number(i);
  if (value < 0.0) Fail("expected zero or more, got " + Quoted(Word(i)));
  return value;
}

long long StepArgs::Integer(size_t i) const {
  const std::string& word = Word(i);
  long long value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // 5.5 stops at the point and is refused, and a number too large for long long comes back as an
  // error code.
  if (word.empty() || ec != std::errc() || ptr != end) Fail("bad whole number " + Quoted(word));
  return value;
}

long long StepArgs::NonNegativeInteger(size_t i) const {
  long long value = Integer(i);
  if (value < 0) Fail("expected zero or more, got " + Quoted(Word(i)));
  return value;
}

bool StepArgs::Bool(size_t i) const { return Choice(i, {"true", "false"}) == "true"; }

const std::string& StepArgs::Choice(size_t i, const std::vector<std::string>& choices) const {
  const std::string& word = Word(i);
  std::string list;
  for (const std::string& c : choices) {
    if (word == c) return word;
    list += (list.empty() ? "" : ", ") + c;
  }
  // This throws, so no return is needed after it.
  Fail("expected one of " + list + ", got " + Quoted(word));
}

// --- ScriptRunner --------------------------------------------------------------------------

ScriptRunner::ScriptRunner(HeadlessDriver& driver) : _driver(driver) {
  // Built-in steps go in first, so a caller registering the same name later replaces them.
  RegisterBuiltinSteps(*this);
}

void ScriptRunner::RegisterStep(const std::string& name, const std::string& usage,
                                StepReader reader) {
  _steps[name] = Step{usage, std::move(reader)};
}

StepReader ScriptRunner::ReaderOf(const std::string& name) const {
  auto it = _steps.find(name);
  // The reader is returned as a copy, which stays usable after the name is registered again; an
  // unknown name gives an empty function.
  return it == _steps.end() ? StepReader{} : it->second.reader;
}

std::vector<std::string> ScriptRunner::Usages() const {
  std::vector<std::string> out;
  for (const auto& [name, step] : _steps) out.push_back(step.usage);
  return out;
}

void ScriptRunner::AtRunStart(std::function<void(ScriptRunner&)> reset) {
  _runStarts.push_back(std::move(reset));
}

Runtime& ScriptRunner::GetRuntime() const { return _driver.GetRuntime(); }

std::string ScriptRunner::Where(const ScriptLine& line) const {
  return _source + ":" + std::to_string(line.number) + ": " + line.text + ": ";
}

void ScriptRunner::Fail(const std::string& reason) {
  // Outside a step there is no line to blame, so the call does nothing. Within one it neither
  // throws nor stops the run: the action must return by itself, and calling twice records two
  // messages.
  if (!_result || !_current) return;
  std::string message = Where(*_current) + reason;
  *_out << message << "\n";
  _result->messages.push_back(std::move(message));
  _result->exitCode = kFailed;
}

void ScriptRunner::Note(const std::string& text) {
  if (_out && _current) *_out << Where(*_current) << text << "\n";
}

std::vector<ScriptRunner::ReadStep> ScriptRunner::Read(const std::string& text,
                                                       const std::string& source, std::ostream& out,
                                                       ScriptResult& result) {
  _source = source;
  std::vector<ReadStep> steps;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so reported numbers match the text. Trimming also
    // drops the \r of Windows line ends.
    ScriptLine line{++number, Trim(raw), {}};
    try {
      std::string error;
      if (!SplitScriptWords(line.text, line.words, error)) throw ScriptError(error);
      if (line.words.empty()) continue;
      auto step = _steps.find(line.words.front());
      if (step == _steps.end()) throw ScriptError("unknown step " + Quoted(line.words.front()));
      StepAction action = step->second.reader(StepArgs(line, step->second.usage));
      // The line is moved only after the reader has succeeded, because the handler below still
      // needs its text when the reader throws.
      steps.push_back({std::move(line), std::move(action)});
    } catch (const ScriptError& e) {
      std::string message = Where(line) + e.what();
      out << message << "\n";
      result.messages.push_back(std::move(message));
      // Reading goes on after a bad line, so one pass reports the errors of the whole script.
      result.exitCode = kScriptError;
    }
  }
  return steps;
}

ScriptResult ScriptRunner::Check(const std::string& text, const std::string& source,
                                 std::ostream& out) {
  ScriptResult result;
  // The readers do run here, so argument checks and checks against the settings apply; the actions
  // are dropped.
  Read(text, source, out, result);
  return result;
}

ScriptResult ScriptRunner::Run(const std::string& text, const std::string& source,
                               std::ostream& out) {
  ScriptResult result;
  // Read everything first: nothing runs when any line is wrong.
  std::vector<ReadStep> steps = Read(text, source, out, result);
  if (result.exitCode == kScriptError) return result;

  _out = &out;
  _result = &result;
  // Resets run before any line is current, so a Fail or Note made from one has no effect.
  for (const auto& reset : _runStarts) reset(*this);
  for (const ReadStep& step : steps) {
    // Points into `steps`, which must not change while the loop runs.
    _current = &step.line;
    if (step.action) step.action(*this);
    // Counts steps played, including those that failed.
    ++result.stepsRun;
  }
  // These point at locals and at the caller's stream, so they are cleared before returning; a
  // later Fail or Note then does nothing.
  _current = nullptr;
  _result = nullptr;
  _out = nullptr;
  return result;
}

ScriptResult ScriptRunner::RunFile(const std::filesystem::path& file, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // On some systems a directory opens as a stream without complaint, so it is tested for
  // separately.
  if (!in || std::filesystem::is_directory(file, ec)) {
    ScriptResult result;
    result.exitCode = kScriptError;
    result.messages.push_back(file.string() + ": cannot read the script file");
    out << result.messages.back() << "\n";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Run(text.str(), file.string(), out);
}

}  // namespace pq
