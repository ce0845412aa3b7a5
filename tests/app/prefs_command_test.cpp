/*
 * Runs the prefs command in-process against a store in a temporary profile and checks exit codes,
 * printed text and error text. Arguments are handed over as separate words without a shell, so
 * empty strings, leading spaces and newlines arrive intact. Calls within one test share a profile,
 * so a value set early is what later calls read, or must still find after a refused change. Two
 * tests also open the store directly, one to read it as the game does and one to hold a write
 * lock.
 */
#include "app/prefs_command.h"

#include "platform/store/sqlite_store.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public ::testing::Test {
 protected:
  // The streams are new for each call, so the text belongs to one command alone; what carries over
  // between calls is the profile folder.
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunPrefsCommand(Profile(), args, out, err);
    return {code, out.str(), err.str()};
  }
  // A subfolder that nothing here creates, so a test can tell whether the command itself made it.
  fs::path Profile() const { return _dir.Path() / "profile"; }

 private:
  testing::TempDir _dir;
};

TEST_F(PrefsCommandTest, SetThenDumpAndGetShowEachType) {
  EXPECT_EQ(Run({"set", "coins", "int", "-120"}).code, kPrefsOk);
  EXPECT_EQ(Run({"set", "volume", "float", "0.1"}).code, kPrefsOk);
  EXPECT_EQ(Run({"set", "name", "string", "Ann Lee"}).code, kPrefsOk);
  // The value is a, a backslash, b, a newline and c. Below, dump must escape both special
  // characters to keep one line per key, while get prints them raw.
  EXPECT_EQ(Run({"set", "note", "string", "a\\b\nc"}).code, kPrefsOk);

  Outcome dump = Run({"dump"});
  EXPECT_EQ(dump.code, kPrefsOk);
  // The lines are sorted by key, not in the order of setting: volume was set second but comes
  // last.
  EXPECT_EQ(dump.out,
            "coins int -120\n"
            "name string Ann Lee\n"
            "note string a\\\\b\\nc\n"
            "volume float 0.1\n");
  EXPECT_EQ(dump.err, "");

  struct Case {
    const char* key;
    const char* printed;
  };
  const Case cases[] = {
      {"coins", "-120\n"}, {"volume", "0.1\n"}, {"name", "Ann Lee\n"}, {"note", "a\\b\nc\n"}};
  for (const Case& c : cases) {
    Outcome get = Run({"get", c.key});
    EXPECT_EQ(get.code, kPrefsOk) << c.key;
    EXPECT_EQ(get.out, c.printed) << c.key;
  }

  // What the command wrote is what the game reads.
  auto store = OpenSqliteStore(Profile(), nullptr);
  // The store pointer is tested first, so a store that fails to open fails the check instead of
  // being dereferenced.
  EXPECT_TRUE(store && store->GetFloat("volume") == 0.1f && store->GetInt("coins") == -120);
}

TEST_F(PrefsCommandTest, MissingKeyExitsOneWithAMessage) {
  // The first pass has no store at all, the second has one with a different key; both must give
  // the same answer.
  for (bool withStore : {false, true}) {
    if (withStore) Run({"set", "coins", "int", "1"});
    Outcome get = Run({"get", "gems"});
    EXPECT_EQ(get.code, kPrefsNotFound);
    EXPECT_EQ(get.out, "");
    EXPECT_NE(get.err.find("gems"), std::string::npos) << get.err;
  }
}

TEST_F(PrefsCommandTest, BadCommandLinesExitTwoAndChangeNothing) {
  EXPECT_EQ(Run({"set", "coins", "int", "5"}).code, kPrefsOk);
  // Besides wrong words and counts, the rows probe the edges of the types: 2147483648 is one above
  // the largest 32-bit int, and 1e99 is far beyond the largest float, about 3.4e38.
  const std::vector<std::vector<std::string>> cases = {
      {"set", "coins", "integer", "3"},
      {"set", "coins", "int", "3.5"},
      {"set", "coins", "int", "abc"},
      {"set", "coins", "int", ""},
      {"set", "coins", "int", " 3"},
      {"set", "coins", "int", "2147483648"},
      {"set", "coins", "float", "fast"},
      {"set", "coins", "float", "1e99"},
      {"set", "", "int", "3"},
      {"set", "coins", "int"},
      {"get"},
      {"dump", "extra"},
      {"delete-all", "now"},
      {"remove", "coins"},
      {},
  };
  for (const auto& args : cases) {
    std::string line;
    // Brackets make empty and space-led arguments visible in a failure message.
    for (const auto& word : args) line += "[" + word + "]";
    Outcome outcome = Run(args);
    EXPECT_EQ(outcome.code, kPrefsBadUsage) << line;
    EXPECT_NE(outcome.err.find("prefs: "), std::string::npos) << line;
    EXPECT_EQ(outcome.out, "") << line;
  }
  // The whole dump is compared, so an overwritten value and a stray extra key, such as the empty
  // one, would both show.
  EXPECT_EQ(Run({"dump"}).out, "coins int 5\n");
}

TEST_F(PrefsCommandTest, DeleteAllEmptiesTheStore) {
  Run({"set", "a", "int", "1"});
  Run({"set", "b", "string", "x"});
  Outcome deleted = Run({"delete-all"});
  EXPECT_EQ(deleted.code, kPrefsOk);
  EXPECT_NE(deleted.out.find("2 keys"), std::string::npos) << deleted.out;
  EXPECT_EQ(Run({"dump"}).out, "");
  EXPECT_EQ(Run({"get", "a"}).code, kPrefsNotFound);
}

TEST_F(PrefsCommandTest, ChangesTheStoreRefusesExitOneWithTheReason) {
  ASSERT_EQ(Run({"set", "coins", "int", "5"}).code, kPrefsOk);
  fs::path file = Profile() / kPrefsFileName;

  // A store file that can only be read.
  std::string report = testing::RunWithReadOnlyFile(file, [this] {
    std::string text;
    for (std::vector<std::string> args : {std::vector<std::string>{"set", "coins", "int", "6"},
                                          std::vector<std::string>{"delete-all"}}) {
      Outcome o = Run(args);
      text += std::to_string(o.code) + "|" + o.err + "|" + o.out + "\n";
    }
    return text;
  });
  // Searching backwards from position 0 can match only at the very start, so this reads the exit
  // code of the set command.
  EXPECT_EQ(report.rfind("1|", 0), 0u) << report;
  EXPECT_NE(report.find("\n1|"), std::string::npos) << "delete-all: " << report;
  EXPECT_NE(report.find("can only be read"), std::string::npos) << report;
  EXPECT_NE(report.find("nothing was changed: " + file.string() + " is read-only"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("deleted"), std::string::npos) << report;

  // A store another process is writing to (a running game mid-save).
  sqlite3* game = nullptr;
  sqlite3_open(file.c_str(), &game);
  // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for a first write, and the
  // two commands below would find the store free.
  sqlite3_exec(game, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  Outcome locked = Run({"set", "coins", "int", "7"});
  Outcome lockedDelete = Run({"delete-all"});
  sqlite3_exec(game, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(game);
  EXPECT_EQ(locked.code, kPrefsNotFound) << locked.err;
  EXPECT_NE(locked.err.find("locked"), std::string::npos) << locked.err;
  EXPECT_NE(locked.err.find("nothing was changed"), std::string::npos) << locked.err;
  EXPECT_EQ(lockedDelete.code, kPrefsNotFound) << lockedDelete.err;

  // The first value has outlived both the read-only and the locked attempts.
  EXPECT_EQ(Run({"get", "coins"}).out, "5\n");
}

TEST_F(PrefsCommandTest, ReadingAProfileWithNoStoreCreatesNothing) {
  EXPECT_EQ(Run({"dump"}).code, kPrefsOk);
  EXPECT_EQ(Run({"get", "coins"}).code, kPrefsNotFound);
  EXPECT_EQ(Run({"set", "coins", "int", "x"}).code, kPrefsBadUsage);
  // Even the profile folder must be absent, after two reads and a set refused for its value.
  EXPECT_FALSE(fs::exists(Profile()));
}

}  // namespace
}  // namespace pq
