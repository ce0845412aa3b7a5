#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace pq {

/// Exit codes of `pinquest prefs`.
inline constexpr int kPrefsOk = 0;
/// The key asked for is missing, or the store cannot be opened or refused the change (read-only,
/// locked by a running game).
inline constexpr int kPrefsNotFound = 1;
/// The command line is wrong: unknown action, wrong number of words, bad type or value.
inline constexpr int kPrefsBadUsage = 2;

/// One line per action, for `--help` and for a wrong command line.
inline constexpr const char* kPrefsUsage =
    "usage: pinquest prefs [--data-dir DIR] dump\n"
    "       pinquest prefs [--data-dir DIR] get KEY\n"
    "       pinquest prefs [--data-dir DIR] set KEY int|float|string VALUE\n"
    "       pinquest prefs [--data-dir DIR] delete-all\n";

/// Runs `pinquest prefs` on the store of `profileDir`. `args` are the words after `prefs` and
/// its options:
///   dump                     every key, one a line: `KEY TYPE VALUE` (TYPE int, float, string;
///                            a string's backslashes and line breaks are written \\ \n \r)
///   get KEY                  the value alone, as stored
///   set KEY TYPE VALUE       TYPE int, float or string; VALUE must parse as the whole word
///   delete-all               removes every key
/// Output goes to `out`, messages (including the store's own, such as a broken file moved aside)
/// to `err`. A bad command line is refused before the store is opened, and `dump`/`get` on a
/// profile with no store create nothing. Returns one of the kPrefs* exit codes.
int RunPrefsCommand(const std::filesystem::path& profileDir, const std::vector<std::string>& args,
                    std::ostream& out, std::ostream& err);

}  // namespace pq
