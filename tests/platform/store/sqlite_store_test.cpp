// The SQLite store's file handling: persistence, durability points, backups, broken files.

#include "platform/store/sqlite_store.h"

#include "platform/store/profile_dir.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;
using testing::NamesStartingWith;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Opens a SQLite-backed store on a temporary folder, changes the files on disk between one start
// and the next, and checks what the following start makes of them. Open collects the store's log
// lines in the fixture and TakeLines empties that list, so a line count covers just what happened
// since the last take. Where a test handles the files next, an inner block usually closes the
// store first, so that its writes are settled on disk. The log callback points into the fixture,
// so a store opened through it must not outlive its test.
class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferencesStore> Open() {
    return OpenSqliteStore(Dir(), [this](const std::string& line) { _lines.push_back(line); });
  }
  const fs::path& Dir() const { return _dir.Path(); }
  fs::path File() const { return Dir() / kPrefsFileName; }
  fs::path Backup() const { return Dir() / kPrefsBackupFileName; }
  /// Log lines since the last call.
  std::vector<std::string> TakeLines() { return std::exchange(_lines, {}); }
  /// Files moved aside as broken, without their -wal and -shm.
  std::vector<std::string> BrokenFiles(const std::string& prefix) const {
    std::vector<std::string> names;
    // The prefix decides what is counted: "prefs.db.broken-" does not match
    // "prefs.db.bak.broken-", so broken stores and broken backups can be checked apart. Dropping
    // the side files makes one breakage count as one name.
    for (const auto& name : NamesStartingWith(Dir(), prefix))
      if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    return names;
  }

 private:
  TempDir _dir;
  std::vector<std::string> _lines;
};

TEST_F(SqliteStoreTest, ValuesAndDeletionsSurviveReopening) {
  {
    auto store = Open();
    EXPECT_NE(store, nullptr);
    // EXPECT_NE records a failure but lets the test run on, so the null case has to leave before
    // the first use of the pointer.
    if (!store) return;
    store->SetInt("coins", 250);
    store->SetFloat("volume", 0.75f);
    store->SetString("name", "h\xC3\xA9ro");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  auto store = Open();
  EXPECT_NE(store, nullptr);
  if (!store) return;
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("name"), "h\xC3\xA9ro");
  EXPECT_FALSE(store->HasKey("gone"));
  // Three entries remain of the four keys set: coins, volume and name. A deletion that reached
  // memory but not the file would show up here as a fourth.
  EXPECT_EQ(store->All().size(), 3u);
  EXPECT_TRUE(TakeLines().empty()) << "a clean start says nothing";
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_TRUE(fs::exists(Backup()));
}

TEST(SqliteStoreFolderTest, CreatesMissingProfileFolders) {
  TempDir dir;
  fs::path nested = dir.Path() / "a" / "b" / "pinquest";
  {
    auto store = OpenSqliteStore(nested, nullptr);
    EXPECT_NE(store, nullptr);
    if (store) store->SetInt("x", 1);
  }
  // The second open has to find x on disk, which shows that the first one really made the nested
  // folders and did not fall back to keeping values in memory.
  auto store = OpenSqliteStore(nested, nullptr);
  EXPECT_TRUE(store && store->GetInt("x") == 1);
}

TEST_F(SqliteStoreTest, FlushPutsEveryWriteIntoTheMainFile) {
  // Copy only prefs.db, as a power loss would leave it if the write-ahead log was lost.
  auto store = Open();
  EXPECT_NE(store, nullptr);
  if (!store) return;
  for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
  store->SetString("last", "written");
  // The store stays open while its file is copied. Closing it would let SQLite move the log into
  // the main file by itself, and a Flush that did nothing would still pass.
  store->Flush();
  TempDir copy;
  fs::copy_file(File(), copy.Path() / kPrefsFileName);
  auto copied = OpenSqliteStore(copy.Path(), nullptr);
  EXPECT_NE(copied, nullptr);
  if (!copied) return;
  // The 50 numbered keys and "last" make 51.
  EXPECT_EQ(copied->All().size(), 51u);
  EXPECT_EQ(copied->GetInt("k49", -1), 49);
  EXPECT_EQ(copied->GetString("last"), "written");
}

TEST_F(SqliteStoreTest, BackupHoldsTheValuesOfTheLastStart) {
  {
    auto store = Open();
    if (store) store->SetInt("coins", 10);
  }
  {
    auto store = Open();  // this start's backup: coins 10
    if (store) store->SetInt("coins", 20);
  }
  TempDir copy;
  // The backup is opened under the store's own name in a fresh folder, so there is no other file
  // the values could come from. Reading 20 would mean the backup was made after this start's write
  // instead of before it.
  fs::copy_file(Backup(), copy.Path() / kPrefsFileName);
  auto fromBackup = OpenSqliteStore(copy.Path(), nullptr);
  EXPECT_TRUE(fromBackup && fromBackup->GetInt("coins") == 10);
}

// ---- broken files ----

struct Damage {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores.
  const char* name;
  // Gets the path of a store that has been closed, and must leave a file there, because the test
  // reads the damaged bytes back before it opens the store again.
  std::function<void(const fs::path& file)> apply;
};

// The bytes depend on the position alone, so a call with the same size gives the same content and
// a test can rebuild it for comparison instead of keeping a copy. Byte 0 is 0, and byte 1 is
// 2654435761 >> 13 = 324027, cut to its low eight bits: 187.
std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  return bytes;
}

// Ordered by kind of damage rather than by severity: some files are no database at all, others are
// valid to SQLite and wrong only for this store. A zero-length file belongs to the second sort,
// since SQLite opens one as a new, empty database without any error.
const Damage kDamages[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(20000)); }},
    {"PagesOverwritten",
     [](const fs::path& file) {
       // The 100-byte header stays, so the file still claims to be a database.
       std::string bytes = ReadBytes(file);
       std::string garbage = Garbage(bytes.size());
       for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = garbage[i];
       WriteBytes(file, bytes);
     }},
    {"Truncated",
     [](const fs::path& file) {
       std::string bytes = ReadBytes(file);
       // Keeps the start of the file, header included, so the header describes more pages than are
       // left. With 4096-byte pages, a file of 40960 bytes is cut to 13653, which ends inside the
       // fourth page.
       WriteBytes(file, bytes.substr(0, bytes.size() / 3));
     }},
    {"EmptyFile", [](const fs::path& file) { WriteBytes(file, ""); }},
    {"NoPrefsTable",
     [](const fs::path& file) {
       // A real SQLite file that never held preferences.
       fs::remove(file);
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       // SQLite creates the file on the first write, so this statement is what puts it on disk.
       // The old file had to go first, or the new table would merely join an intact store.
       sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
    {"FlippedBitInAKey",
     [](const fs::path& file) {
       // "filler150" becomes "filler190": every page still reads, but that row now sits out of
       // key order, which only the full integrity check notices.
       std::string bytes = ReadBytes(file);
       size_t found = 0;
       // Changes each place the key's text occurs. Offset 7 is the digit after "filler1", and '5'
       // is 0x35, which becomes 0x39, '9', when combined with 0x0c.
       for (size_t at = bytes.find("filler150"); at != std::string::npos;
            at = bytes.find("filler150", at + 1)) {
         bytes[at + 7] = static_cast<char>(bytes[at + 7] ^ 0x0c);
         ++found;
       }
       // Without a match the file would be written back unchanged, and the test would be opening a
       // healthy store.
       EXPECT_GT(found, 0u);
       WriteBytes(file, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
       // A real SQLite file, but with a prefs table of another layout.
       fs::remove(file);
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       // The table has the expected name but not the expected columns, so looking for the name
       // alone would accept this file.
       sqlite3_exec(db, "CREATE TABLE prefs (id INTEGER PRIMARY KEY, blob BLOB)", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
     }},
};

/// Two starts: the first leaves coins 10 and name ann, the second (whose backup holds those)
/// changes coins and adds a key. Every store is closed afterwards.
void WriteTwoStarts(const fs::path& dir) {
  {
    auto store = OpenSqliteStore(dir, nullptr);
    if (!store) return;
    store->SetInt("coins", 10);
    store->SetString("name", "ann");
    // Enough rows for several pages, so damage lands in the table and not only the schema.
    for (int i = 0; i < 200; ++i)
      store->SetString("filler" + std::to_string(i), std::string(60, 'f'));
  }
  // This start takes the backup before the writes below, so it holds 202 entries: coins, name and
  // 200 fillers. Afterwards coins tells the files apart, 10 in the backup and 99 in the store, and
  // "later" exists in the store alone.
  auto store = OpenSqliteStore(dir, nullptr);
  if (!store) return;
  store->SetInt("coins", 99);
  store->SetInt("later", 1);
}

// GoogleTest finds this overload through the namespace of Damage and prints the name in failure
// messages instead of the object's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// The bool says whether the backup is still there when the damaged store is opened. The log and
// folder helpers come from the base fixture.
class BrokenFileTest : public SqliteStoreTest,
                       public ::testing::WithParamInterface<std::tuple<Damage, bool>> {};

TEST_P(BrokenFileTest, IsMovedAsideAndTheBackupOrAnEmptyStoreTakesItsPlace) {
  const auto& [damage, keepBackup] = GetParam();
  WriteTwoStarts(Dir());
  damage.apply(File());
  if (!keepBackup) fs::remove(Backup());
  // Read after the damage and before the next start, so the comparison below shows whether
  // recovery altered the file while moving it.
  const std::string brokenBytes = ReadBytes(File());

  {
    auto store = Open();
    EXPECT_NE(store, nullptr);
    if (!store) return;
    auto broken = BrokenFiles("prefs.db.broken-");
    EXPECT_EQ(broken.size(), 1u);
    auto lines = TakeLines();
    EXPECT_EQ(lines.size(), 1u);
    // Both lists are indexed at 0 below, which needs exactly the sizes just expected.
    if (broken.size() == 1 && lines.size() == 1) {
      // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
      EXPECT_TRUE(ReadBytes(Dir() / broken[0]) == brokenBytes) << "the broken file was changed";
      EXPECT_NE(lines[0].find((Dir() / broken[0]).string()), std::string::npos) << lines[0];
    }
    if (keepBackup) {
      EXPECT_EQ(store->GetInt("coins"), 10);
      EXPECT_EQ(store->GetString("name"), "ann");
      EXPECT_FALSE(store->HasKey("later"));
      // The backup's 202 entries, so the fillers came back too and not just the two keys read
      // above.
      EXPECT_EQ(store->All().size(), 202u);
    } else {
      EXPECT_TRUE(store->All().empty());
    }
    store->SetInt("after", 5);
  }
  // The recovered store is an ordinary one from now on.
  auto store = Open();
  EXPECT_NE(store, nullptr);
  if (!store) return;
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(store->GetInt("after"), 5);
  // Still one: the second start neither moved the recovered store aside nor removed the file kept
  // from the first.
  EXPECT_EQ(BrokenFiles("prefs.db.broken-").size(), 1u);
}

// Seven kinds of damage, each with and without a backup, give 14 tests with names such as
// "TruncatedWithBackup".
INSTANTIATE_TEST_SUITE_P(Damages, BrokenFileTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Damage, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

TEST_F(SqliteStoreTest, MissingStoreBesideItsBackupIsRestoredFromIt) {
  WriteTwoStarts(Dir());
  fs::remove(File());
  {
    auto store = Open();
    // The value 10 can only come from the backup, as the deleted store held 99.
    EXPECT_TRUE(store && store->GetInt("coins") == 10 && store->GetString("name") == "ann");
    auto lines = TakeLines();
    EXPECT_EQ(lines.size(), 1u);
    if (lines.size() == 1) {
      EXPECT_NE(lines[0].find("missing"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("restored the backup"), std::string::npos) << lines[0];
    }
    if (store) store->SetInt("coins", 11);
  }
  // The next start is an ordinary one, and its backup holds the restored values.
  auto store = Open();
  EXPECT_TRUE(store && store->GetInt("coins") == 11);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_TRUE(BrokenFiles("prefs.db.broken-").empty()) << "nothing was broken";
}

TEST_F(SqliteStoreTest, FirstLaunchKilledBeforeItsFirstWriteLeavesNoHalfMadeStore) {
  // A start creates the whole store before the file takes its name: an empty prefs.db only
  // ever comes from damage, never from a first launch.
  { auto store = Open(); }
  // Nothing was set, yet the file already has content. That is what lets a later start treat a
  // zero-length prefs.db as damage, while the second open here stays silent.
  EXPECT_GT(fs::file_size(File()), 0u);
  EXPECT_FALSE(fs::exists(Dir() / "prefs.db-new"));
  auto store = Open();
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SqliteStoreTest, ReadOnlyFileSaysSoOnceAndKeepsItsValues) {
  {
    auto store = Open();
    if (store) store->SetInt("coins", 7);
  }
  // The callback hands back what it saw as one string: line count, first line, write error before
  // the writes, write error after them, and coins. A good run has the shape "1|line||error|8",
  // where the empty third field gives the "||" looked for below.
  std::string report = testing::RunWithReadOnlyFile(File(), [this] {
    std::vector<std::string> lines;
    auto store = OpenSqliteStore(Dir(), [&lines](const std::string& l) { lines.push_back(l); });
    if (!store) return std::string("did not open");
    std::string before = store->WriteError();
    store->SetInt("coins", 8);
    store->SetString("name", "bo");
    store->Flush();
    // Counted after the open, both sets and the flush, so a separate log line for each refused
    // write would make this more than 1.
    return std::to_string(lines.size()) + "|" + (lines.empty() ? "" : lines[0]) + "|" + before +
           "|" + store->WriteError() + "|" + std::to_string(store->GetInt("coins"));
  });
  EXPECT_TRUE(report.starts_with("1|")) << report;
  EXPECT_NE(report.find("can only be read"), std::string::npos) << report;
  EXPECT_NE(report.find("||"), std::string::npos) << "no write failed before the first: " << report;
  EXPECT_NE(report.find("is read-only|8"), std::string::npos) << report;
  auto store = Open();
  // The 8 was visible during that session only; the file kept 7 and never received the name.
  EXPECT_TRUE(store && store->GetInt("coins") == 7 && !store->HasKey("name"));
}

TEST_F(SqliteStoreTest, BrokenFileTakesItsWalAndShmAlong) {
  WriteBytes(File(), Garbage(5000));
  // Side files are matched to a database by name. Left in place, these would sit beside the new
  // prefs.db as if they were its own log and index.
  WriteBytes(Dir() / "prefs.db-wal", "stale log");
  WriteBytes(Dir() / "prefs.db-shm", "stale index");
  auto store = Open();
  EXPECT_NE(store, nullptr);
  auto broken = BrokenFiles("prefs.db.broken-");
  EXPECT_EQ(broken.size(), 1u);
  if (broken.size() != 1) return;
  fs::path moved = Dir() / broken[0];
  EXPECT_TRUE(ReadBytes(moved) == Garbage(5000));
  // The suffix is added to the path as text, since joining with / would look for a file inside a
  // folder of that name.
  EXPECT_EQ(ReadBytes(moved.string() + "-wal"), "stale log");
  EXPECT_EQ(ReadBytes(moved.string() + "-shm"), "stale index");
  EXPECT_EQ(TakeLines().size(), 1u);
}

TEST_F(SqliteStoreTest, BrokenBackupIsMovedAsideTooAndTheStoreStartsEmpty) {
  WriteTwoStarts(Dir());
  WriteBytes(File(), Garbage(9000));
  // The two sizes differ, so a mix-up between the moved files would fail the content checks even
  // though the shorter garbage equals the start of the longer.
  WriteBytes(Backup(), Garbage(7000));
  auto store = Open();
  EXPECT_NE(store, nullptr);
  if (!store) return;
  EXPECT_TRUE(store->All().empty());
  auto brokenStore = BrokenFiles("prefs.db.broken-");
  auto brokenBackup = BrokenFiles("prefs.db.bak.broken-");
  EXPECT_EQ(brokenStore.size(), 1u);
  EXPECT_EQ(brokenBackup.size(), 1u);
  auto lines = TakeLines();
  EXPECT_EQ(lines.size(), 1u);
  if (brokenStore.size() == 1 && brokenBackup.size() == 1 && lines.size() == 1) {
    EXPECT_TRUE(ReadBytes(Dir() / brokenStore[0]) == Garbage(9000));
    EXPECT_TRUE(ReadBytes(Dir() / brokenBackup[0]) == Garbage(7000));
    EXPECT_NE(lines[0].find(brokenStore[0]), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(brokenBackup[0]), std::string::npos) << lines[0];
  }
  // This start was clean, so it left a fresh backup of its own.
  EXPECT_TRUE(fs::exists(Backup()));
}

TEST_F(SqliteStoreTest, RepeatedBreakagesEachKeepTheirOwnFile) {
  for (int round = 0; round < 3; ++round) {
    // Sizes 3000, 3001 and 3002 make each round's content distinct. If a later round reused an
    // earlier name, a file would be overwritten and fewer than three would remain.
    WriteBytes(File(), Garbage(3000 + round));
    auto store = Open();
    EXPECT_NE(store, nullptr);
  }
  auto broken = BrokenFiles("prefs.db.broken-");
  EXPECT_EQ(broken.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& name : broken) contents.push_back(ReadBytes(Dir() / name));
  // std::unique compares neighbours only, so equal contents have to be brought together first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(std::unique(contents.begin(), contents.end()), contents.end());
}

TEST_F(SqliteStoreTest, LockedFileIsLeftAloneAndOpensOnceReleased) {
  {
    auto store = Open();
    if (store) store->SetInt("coins", 7);
  }
  sqlite3* holder = nullptr;
  sqlite3_open(File().c_str(), &holder);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets other connections read. Exclusive locking
  // mode, set before the first access, keeps them out as well.
  sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
               nullptr);
  auto blocked = Open();
  EXPECT_EQ(blocked, nullptr);
  EXPECT_EQ(TakeLines().size(), 1u);
  EXPECT_TRUE(BrokenFiles("prefs.db.broken-").empty()) << "a lock is not damage";
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode the lock outlasts the COMMIT, so closing the connection is what
  // frees the file for the next open.
  sqlite3_close(holder);

  auto store = Open();
  EXPECT_TRUE(store && store->GetInt("coins") == 7);
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SqliteStoreTest, RefusedWriteIsLoggedAndKeptForTheSession) {
  auto store = Open();
  EXPECT_NE(store, nullptr);
  if (!store) return;
  store->SetInt("coins", 1);
  sqlite3* writer = nullptr;  // another process's write in progress, as `pinquest prefs` makes
  sqlite3_open(File().c_str(), &writer);
  // Takes the write lock at once, without changing anything, so the store's next write finds the
  // database locked.
  sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  store->SetInt("coins", 2);
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);

  auto lines = TakeLines();
  EXPECT_EQ(lines.size(), 1u);
  if (!lines.empty()) {
    EXPECT_NE(lines[0].find("'coins'"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(store->GetInt("coins"), 2) << "the session goes on with the value it set";
  EXPECT_NE(store->WriteError().find("locked"), std::string::npos) << store->WriteError();
  // The lock is already gone by now. Reading 1 afterwards therefore shows that closing the store
  // does not write the refused value after all.
  store.reset();
  auto reopened = Open();
  EXPECT_TRUE(reopened && reopened->GetInt("coins") == 1);
}

TEST_F(SqliteStoreTest, ProfilePathThatIsAFileIsRefusedAndLeftAlone) {
  fs::path notAFolder = Dir() / "profile";
  WriteBytes(notAFolder, "player notes");
  // The path differs from the fixture's folder, so Open cannot be used and the lines are collected
  // locally.
  std::vector<std::string> lines;
  auto store =
      OpenSqliteStore(notAFolder, [&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(store, nullptr);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(ReadBytes(notAFolder), "player notes");
}

TEST(ProfileDirTest, FollowsXdgDataHomeElseTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG path wins, with or without a trailing slash; an empty or relative one falls
  // back to the home folder.
  const Case cases[] = {
      {"/data", "/home/ann", "/data/pinquest"},
      {"/data/", "/home/ann", "/data/pinquest"},
      {"", "/home/ann", "/home/ann/.local/share/pinquest"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/pinquest"},
  };
  // Both forms are compared by path rather than spelling: "/data//pinquest" would normalise to the
  // expected "/data/pinquest".
  for (const Case& c : cases)
    EXPECT_EQ(ProfileDirFor(c.xdg, c.home).lexically_normal(), fs::path(c.expected)) << c.xdg;
}

}  // namespace
}  // namespace pq
