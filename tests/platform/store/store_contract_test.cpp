// The behaviour every preferences store shares, checked on the memory store and on SQLite.

#include "platform/store/preferences_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pq {
namespace {

// Runs one set of tests against each store listed in a table, so the memory store and the SQLite
// store have to behave alike. The fixture opens a store through the table's function, the test
// writes to it, and CheckNowAndReopened runs the test's checks on the live object. For a
// persistent store it then closes the object, opens the same folder again and repeats them. The
// checks call Store() each time because the object behind it is replaced in between.
struct StoreKind {
  const char* name;
  // Called a second time with the same folder to reopen a persistent store, so it must find the
  // earlier values there.
  std::function<std::unique_ptr<PreferencesStore>(const std::filesystem::path& dir)> open;
  /// Whether the values outlive the store object, so a test can reopen it before reading and
  /// check what was written to the file as well as what was kept in memory.
  bool persistent;
};

// The memory store ignores the folder and is marked as not persistent, because opening it again
// would give an empty store and fail the repeated checks.
const StoreKind kStoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return MakeMemoryStore(); }, false},
    {"Sqlite", [](const std::filesystem::path& dir) { return OpenSqliteStore(dir, nullptr); },
     true},
};

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class StoreContractTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    _store = GetParam().open(_dir.Path());
    // A failed expectation does not stop the test body from running, which is why each test asks
    // Opened() before it touches the store.
    EXPECT_NE(_store, nullptr) << "the store did not open";
  }
  /// False when the store did not open (already reported); the test then stops.
  bool Opened() const { return _store != nullptr; }
  // Needs an open store. The reference ends with a reopening, so it must not be kept across
  // CheckNowAndReopened.
  PreferencesStore& Store() { return *_store; }
  /// Runs `check` on the store as it is and, for a persistent store, again after reopening it.
  /// False when the reopened store did not open; the test then stops.
  bool CheckNowAndReopened(const std::function<void()>& check) {
    {
      // The inner block ends this trace before the second run, so a failure names either "as
      // written" or "reopened", not both.
      SCOPED_TRACE("as written");
      check();
    }
    if (!GetParam().persistent) return true;
    // The old store has to be closed first. A plain assignment would open the new one while the
    // old one still held the file, and the old one's closing writes would come too late to be
    // checked.
    _store.reset();
    _store = GetParam().open(_dir.Path());
    EXPECT_NE(_store, nullptr) << "the store did not reopen";
    if (!_store) return false;
    SCOPED_TRACE("reopened");
    check();
    return true;
  }

 private:
  // Declared before the store, so it is destroyed after it and the folder outlasts the open file.
  testing::TempDir _dir;
  std::unique_ptr<PreferencesStore> _store;
};

TEST_P(StoreContractTest, EachTypeReadsBackWhatWasSet) {
  if (!Opened()) return;
  const int ints[] = {
      0, 1, -1, 123456789, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Exact comparison works even for 0.1f and the smallest denormal: a float widened to double and
  // narrowed again keeps its value.
  const float floats[] = {0.0f,
                          0.1f,
                          -3.5f,
                          1e30f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The text with a NUL needs its length of 10, or the constructor would stop after "nul". The one
  // with a quote and SQL in it must come back as plain data, with the other keys untouched.
  const std::string strings[] = {"",
                                 "coins",
                                 "h\xC3\xA9llo \xE2\x9C\x93",
                                 std::string("nul\0inside", 10),
                                 "two\nlines",
                                 "'); DELETE FROM prefs; --",
                                 std::string(100000, 'x')};
  // Everything is set first, so a write that clobbers another key shows up too.
  for (size_t i = 0; i < std::size(ints); ++i) Store().SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i)
    Store().SetFloat("float" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(strings); ++i)
    Store().SetString("string" + std::to_string(i), strings[i]);
  // Kept out of the table because NaN is not equal to itself. SQLite also turns a bound NaN into
  // NULL, so the store has to bring it back by other means than a plain REAL.
  Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

  CheckNowAndReopened([&] {
    // The defaults 42, 42.0f and "default" are not among the values set, so a lost entry cannot
    // pass for a stored one.
    for (size_t i = 0; i < std::size(ints); ++i)
      EXPECT_EQ(Store().GetInt("int" + std::to_string(i), 42), ints[i]) << "int " << i;
    for (size_t i = 0; i < std::size(floats); ++i)
      EXPECT_EQ(Store().GetFloat("float" + std::to_string(i), 42.0f), floats[i]) << "float " << i;
    for (size_t i = 0; i < std::size(strings); ++i)
      EXPECT_TRUE(Store().GetString("string" + std::to_string(i), "default") == strings[i])
          << "string " << i;
    EXPECT_TRUE(std::isnan(Store().GetFloat("nan", 42.0f)));
  });
}

TEST_P(StoreContractTest, ReadOfAnotherTypeOrMissingKeyReturnsTheDefault) {
  if (!Opened()) return;
  Store().SetInt("i", 7);
  Store().SetFloat("f", 2.5f);
  // Text that looks like a number: reading it as an int must give the default, not 12.
  Store().SetString("s", "12");
  struct Case {
    const char* key;
    bool intReadable, floatReadable, stringReadable;
  };
  const Case cases[] = {
      {"i", true, false, false},
      {"f", false, true, false},
      {"s", false, false, true},
      {"missing", false, false, false},
  };
  CheckNowAndReopened([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      // The left side is true when the default came back. For "i", GetInt gives 7, so both sides
      // are false; GetFloat gives -99.5, so both are true.
      EXPECT_EQ(Store().GetInt(c.key, -99) == -99, !c.intReadable);
      EXPECT_EQ(Store().GetFloat(c.key, -99.5f) == -99.5f, !c.floatReadable);
      EXPECT_EQ(Store().GetString(c.key, "fallback") == "fallback", !c.stringReadable);
    }
    EXPECT_EQ(Store().GetInt("missing"), 0);
    EXPECT_EQ(Store().GetFloat("missing"), 0.0f);
    EXPECT_EQ(Store().GetString("missing"), "");
  });
}

TEST_P(StoreContractTest, SettingAnotherTypeReplacesTheValueAndItsType) {
  if (!Opened()) return;
  Store().SetInt("level", 5);
  Store().SetString("level", "five");
  EXPECT_EQ(Store().GetInt("level", -1), -1);
  EXPECT_EQ(Store().GetString("level"), "five");
  Store().SetFloat("level", 0.5f);
  EXPECT_EQ(Store().GetString("level", "gone"), "gone");
  EXPECT_EQ(Store().GetFloat("level"), 0.5f);
  Store().SetInt("level", 6);
  CheckNowAndReopened([&] {
    EXPECT_EQ(Store().GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("level", "gone"), "gone");
    EXPECT_EQ(Store().GetInt("level"), 6);
    auto all = Store().All();
    // One entry, not one for each type the key has had.
    EXPECT_EQ(all.size(), 1u);
    if (!all.empty()) {
      EXPECT_EQ(all[0].type, PrefType::Int);
      EXPECT_EQ(all[0].intValue, 6);
    }
  });
}

TEST_P(StoreContractTest, HasKeyAndDeleteKeyTouchOnlyThatKey) {
  if (!Opened()) return;
  EXPECT_FALSE(Store().HasKey("coins"));
  Store().SetInt("coins", 10);
  Store().SetFloat("volume", 0.8f);
  Store().SetString("name", "ann");
  // An empty string is a stored value, so HasKey must tell it from a missing key.
  Store().SetString("empty", "");
  for (const char* key : {"coins", "volume", "name", "empty"})
    EXPECT_TRUE(Store().HasKey(key)) << key;
  EXPECT_FALSE(Store().HasKey("Coins"));

  Store().DeleteKey("volume");
  // Deleting a key that was never set must change nothing, which the count of three below
  // confirms: coins, name and empty.
  Store().DeleteKey("never-set");
  bool stillOpen = CheckNowAndReopened([&] {
    EXPECT_FALSE(Store().HasKey("volume"));
    EXPECT_EQ(Store().GetFloat("volume", 1.0f), 1.0f);
    EXPECT_EQ(Store().GetInt("coins"), 10);
    EXPECT_EQ(Store().GetString("name"), "ann");
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(Store().All().size(), 3u);
  });
  // The store pointer is null if reopening failed, so nothing more may be called on it.
  if (!stillOpen) return;
  Store().SetFloat("volume", 0.3f);
  EXPECT_EQ(Store().GetFloat("volume"), 0.3f);
}

TEST_P(StoreContractTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  if (!Opened()) return;
  Store().SetInt("a", 1);
  Store().SetFloat("b", 2.0f);
  Store().SetString("c", "3");
  Store().DeleteAll();
  bool stillOpen = CheckNowAndReopened([&] {
    EXPECT_TRUE(Store().All().empty());
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Store().HasKey(key)) << key;
  });
  if (!stillOpen) return;
  // Clears a store that is already empty, then checks that it still takes writes.
  Store().DeleteAll();
  Store().SetInt("a", 4);
  CheckNowAndReopened([&] {
    EXPECT_EQ(Store().GetInt("a"), 4);
    EXPECT_EQ(Store().All().size(), 1u);
  });
}

TEST_P(StoreContractTest, AllListsEveryEntryOrderedByKeyBytes) {
  if (!Opened()) return;
  // Byte order: upper case before lower, shorter prefix first, UTF-8 after ASCII.
  const std::vector<std::string> sorted = {"",    "A",  "Z",   "a",  "a.b",
                                           "a_b", "ab", "z10", "z9", "\xC3\xA9t\xC3\xA9"};
  // Each index from 0 to 9 once, out of order, so a store that lists entries as they were inserted
  // fails.
  const std::vector<size_t> insertOrder = {6, 2, 9, 0, 4, 7, 1, 8, 3, 5};
  for (size_t i : insertOrder) {
    const std::string& key = sorted[i];
    // The position in the sorted list picks type and value, which lets the check rebuild them from
    // the index: 4 is "a.b" with the float 4.25, 6 is "ab" with the int 600.
    switch (i % 3) {
      case 0:
        Store().SetInt(key, static_cast<int>(i) * 100);
        break;
      case 1:
        Store().SetFloat(key, static_cast<float>(i) + 0.25f);
        break;
      case 2:
        Store().SetString(key, "v" + std::to_string(i));
        break;
    }
  }
  CheckNowAndReopened([&] {
    auto all = Store().All();
    EXPECT_EQ(all.size(), sorted.size());
    // Stops at the shorter list, so a wrong count is reported above without reading past the end
    // here.
    for (size_t i = 0; i < std::min(all.size(), sorted.size()); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      EXPECT_EQ(all[i].key, sorted[i]);
      switch (i % 3) {
        case 0:
          EXPECT_EQ(all[i].type, PrefType::Int);
          EXPECT_EQ(all[i].intValue, static_cast<long long>(i) * 100);
          break;
        case 1:
          EXPECT_EQ(all[i].type, PrefType::Float);
          // A quarter is exact in binary, so the widened value can be compared without a
          // tolerance.
          EXPECT_EQ(all[i].floatValue, static_cast<double>(static_cast<float>(i) + 0.25f));
          break;
        case 2:
          EXPECT_EQ(all[i].type, PrefType::String);
          EXPECT_EQ(all[i].stringValue, "v" + std::to_string(i));
          break;
      }
    }
  });
}

// Each test runs once for each table row, with the row's name as its suffix.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pq
