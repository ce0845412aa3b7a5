/*
 * Carries out the prefs actions on the preferences store of a profile folder. RunPrefsCommand
 * checks the number of words and passes control to one function per action, which returns the exit
 * code. Results go to out and complaints to err. All actions but set look for the store file
 * before opening it, so a missing file counts as an empty store. The writing actions flush and
 * then ask the store whether the write was taken, because setting a value does not tell.
 */
#include "app/prefs_command.h"

#include "platform/store/preferences_store.h"
#include "platform/store/sqlite_store.h"

#include <charconv>
#include <ostream>
#include <system_error>

namespace pq {
namespace {

const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "?";
}

/// Floats are written in their shortest form that reads back to the same float.
std::string FormatFloat(double value) {
  char text[64];
  // The cast comes first because the shortest form depends on the type: 0.1f prints as 0.1, but as
  // a double it would need 0.10000000149011612. to_chars writes no terminator, so the string is
  // cut at result.ptr.
  auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return std::string(text, result.ptr);
}

// Strings come back raw. Get prints them so, while Dump escapes them afterwards.
std::string FormatValue(const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int:
      return std::to_string(entry.intValue);
    case PrefType::Float:
      return FormatFloat(entry.floatValue);
    case PrefType::String:
      return entry.stringValue;
  }
  return "";
}

/// Keeps `dump` at one key a line whatever a string holds.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // The backslash is doubled as well, so a line break, written \n, stays distinct from a
      // backslash followed by the letter n, written \\n.
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

/// A value parsed from the command line, ready to be set.
struct ParsedValue {
  // Says which one of the fields below was filled; the others keep their defaults.
  PrefType type = PrefType::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

/// Parses TYPE and VALUE of `set`; returns an error message, empty on success.
std::string ParseValue(const std::string& type, const std::string& text, ParsedValue& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (type == "int") {
    value.type = PrefType::Int;
    auto [ptr, ec] = std::from_chars(begin, end, value.intValue);
    // from_chars reports range errors separately, so 2147483648 gets this message and not "not an
    // int".
    if (ec == std::errc::result_out_of_range)
      return "'" + text + "' is out of range for an int (-2147483648 to 2147483647)";
    // Parsing stops at the first character that does not fit, so "12x" yields 12 with ptr short of
    // the end and is refused. Leading blanks and a plus sign are refused too.
    if (ec != std::errc() || ptr != end || text.empty()) return "'" + text + "' is not an int";
    return "";
  }
  if (type == "float") {
    value.type = PrefType::Float;
    auto [ptr, ec] = std::from_chars(begin, end, value.floatValue);
    if (ec == std::errc::result_out_of_range) return "'" + text + "' is out of range for a float";
    // The same whole-text rule as for int; from_chars also accepts "inf" and "nan" here.
    if (ec != std::errc() || ptr != end || text.empty()) return "'" + text + "' is not a float";
    return "";
  }
  if (type == "string") {
    value.type = PrefType::String;
    value.stringValue = text;
    return "";
  }
  return "unknown type '" + type + "' (use int, float or string)";
}

int BadUsage(std::ostream& err, const std::string& message) {
  err << "prefs: " << message << "\n" << kPrefsUsage;
  return kPrefsBadUsage;
}

bool StoreExists(const std::filesystem::path& profileDir) {
  std::error_code ec;
  // With an error code, exists returns false instead of throwing, so a folder that cannot be
  // looked into counts as having no store.
  return std::filesystem::exists(profileDir / kPrefsFileName, ec);
}

// Returns null on failure, which each caller has to test before using the store.
std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& profileDir, std::ostream& err) {
  // The store says in one line why it could not open, so nothing is added here.
  return OpenSqliteStore(profileDir, [&err](const std::string& line) { err << line << "\n"; });
}

/// A store keeps a refused write for its session, so a command must ask whether the file took it.
int WrittenOrNot(const PreferencesStore& store, std::ostream& err) {
  std::string error = store.WriteError();
  if (error.empty()) return kPrefsOk;
  err << "prefs: nothing was changed: " << error << "\n";
  // The same code serves for a missing key, a store that does not open and a refused write; the
  // text on err tells them apart.
  return kPrefsNotFound;
}

int Dump(const std::filesystem::path& profileDir, std::ostream& out, std::ostream& err) {
  // No file means no keys: nothing is printed and the dump succeeds.
  if (!StoreExists(profileDir)) return kPrefsOk;
  auto store = Open(profileDir, err);
  if (!store) return kPrefsNotFound;
  for (const PrefEntry& entry : store->All()) {
    std::string value = FormatValue(entry);
    out << entry.key << ' ' << TypeName(entry.type) << ' '
        << (entry.type == PrefType::String ? Escaped(value) : value) << '\n';
  }
  return kPrefsOk;
}

int Get(const std::filesystem::path& profileDir, const std::string& key, std::ostream& out,
        std::ostream& err) {
  if (StoreExists(profileDir)) {
    auto store = Open(profileDir, err);
    if (!store) return kPrefsNotFound;
    // Searches the entries instead of calling a typed getter, because the caller gives no type and
    // a missing key must not pass for a default value.
    for (const PrefEntry& entry : store->All()) {
      if (entry.key != key) continue;
      out << FormatValue(entry) << '\n';
      return kPrefsOk;
    }
  }
  // Reached both when the store file is missing and when it lacks the key.
  err << "prefs: no key '" << key << "' in " << (profileDir / kPrefsFileName).string() << "\n";
  return kPrefsNotFound;
}

int Set(const std::filesystem::path& profileDir, const std::string& key, const std::string& type,
        const std::string& text, std::ostream& err) {
  if (key.empty()) return BadUsage(err, "the key is empty");
  ParsedValue value;
  // The value is parsed before the store is opened, so a mistyped command leaves the profile
  // untouched.
  std::string error = ParseValue(type, text, value);
  if (!error.empty()) return BadUsage(err, error);
  auto store = Open(profileDir, err);
  if (!store) return kPrefsNotFound;
  switch (value.type) {
    case PrefType::Int:
      store->SetInt(key, value.intValue);
      break;
    case PrefType::Float:
      store->SetFloat(key, value.floatValue);
      break;
    case PrefType::String:
      store->SetString(key, value.stringValue);
      break;
  }
  // Has to come before WrittenOrNot, which reports on what reached the file.
  store->Flush();
  return WrittenOrNot(*store, err);
}

int DeleteAll(const std::filesystem::path& profileDir, std::ostream& out, std::ostream& err) {
  size_t count = 0;
  if (StoreExists(profileDir)) {
    auto store = Open(profileDir, err);
    if (!store) return kPrefsNotFound;
    // Counted before the deletion, as the store is empty afterwards.
    count = store->All().size();
    store->DeleteAll();
    store->Flush();
    // A refused deletion returns here, so the count is printed only when the keys are really gone
    // or there was no file, which reports 0 keys.
    if (int code = WrittenOrNot(*store, err); code != kPrefsOk) return code;
  }
  out << "deleted " << count << (count == 1 ? " key" : " keys") << " from "
      << (profileDir / kPrefsFileName).string() << "\n";
  return kPrefsOk;
}

}  // namespace

int RunPrefsCommand(const std::filesystem::path& profileDir, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadUsage(err, "say what to do");
  const std::string& action = args[0];
  // The count includes the action word itself, so get with its one KEY expects 2 and set expects
  // 4.
  auto expect = [&](size_t words) { return args.size() == words; };
  if (action == "dump") {
    if (!expect(1)) return BadUsage(err, "dump takes no arguments");
    return Dump(profileDir, out, err);
  }
  if (action == "get") {
    if (!expect(2)) return BadUsage(err, "get takes one KEY");
    return Get(profileDir, args[1], out, err);
  }
  if (action == "set") {
    if (!expect(4)) return BadUsage(err, "set takes KEY TYPE VALUE");
    return Set(profileDir, args[1], args[2], args[3], err);
  }
  if (action == "delete-all") {
    if (!expect(1)) return BadUsage(err, "delete-all takes no arguments");
    return DeleteAll(profileDir, out, err);
  }
  return BadUsage(err, "unknown action '" + action + "'");
}

}  // namespace pq
