/*
 * Checks the readers and writers of three saved text forms: numbers joined by "+", item and hit
 * pairs joined by "_", and a JSON list of players. The readers share one contract: they return
 * each piece that reads well, skip the others, and fill the fault string exactly when something
 * was wrong. Tables of cases pin this down first. Two random tests then confirm it on arbitrary
 * text and check that whatever was kept survives being written and read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/encodings/index_list_codec.h"
#include "core/encodings/league_list_codec.h"
#include "core/encodings/room_record_codec.h"

namespace pq::test {
namespace {

// --- unlocked pack and pet lists ----------------------------------------------------------

TEST(IndexListText, ReadsWellFormedLists) {
  struct Case {
    std::string text;
    std::vector<int> indices;
  };
  for (const auto& [text, indices] : std::vector<Case>{
           {"", {}}, {"4", {4}}, {"4+9", {4, 9}}, {"5+12+3", {5, 12, 3}}, {"0", {0}},
           {"-1", {-1}}, {"7+7", {7, 7}}, {"2147483647", {2147483647}}}) {
    // Starts non-empty to prove that the reader clears the string on success and doesn't merely
    // leave it alone.
    std::string fault = "stale";
    EXPECT_EQ(ParseIndexList(text, &fault), indices) << text;
    EXPECT_EQ(fault, "") << text;
  }
}

TEST(IndexListText, MalformedPiecesAreSkippedAndTheRestKept) {
  struct Case {
    std::string text;
    std::vector<int> kept;
  };
  // An empty piece is a fault too: "5++3" splits into 5, nothing and 3. A piece must be a number
  // in full, so a space, "1.5" or "0x10" loses the whole piece instead of giving its leading
  // digits. 99999999999 is dropped because it doesn't fit an int.
  for (const auto& [text, kept] : std::vector<Case>{
           {"5+x", {5}}, {"x", {}}, {"+", {}}, {"5++3", {5, 3}}, {"+5", {5}}, {"5+", {5}},
           {" 5", {}}, {"5 +6", {6}}, {"1.5+2", {2}}, {"+-3", {-3}}, {"--3+1", {1}},
           {"99999999999+4", {4}}, {"4_9", {}}, {"0x10+8", {8}}}) {
    std::string fault;
    EXPECT_EQ(ParseIndexList(text, &fault), kept) << text;
    EXPECT_NE(fault, "") << text;
  }
}

TEST(IndexListText, WritesAndAppendsInUnlockOrder) {
  EXPECT_EQ(FormatIndexList({}), "");
  EXPECT_EQ(FormatIndexList({5, 12, 3}), "5+12+3");
  // Appending to empty text adds no separator. "+4" would later read as an empty piece followed by
  // 4 and report a fault.
  EXPECT_EQ(AppendIndex("", 4), "4");
  EXPECT_EQ(AppendIndex("4", 9), "4+9");
  EXPECT_EQ(AppendIndex(AppendIndex(AppendIndex("", 5), 12), 3), "5+12+3");
}

// --- room progress records ---------------------------------------------------------------

TEST(RoomRecordText, ReadsAndWritesEntriesInListOrder) {
  std::string fault = "stale";
  auto items = ParseRoomRecord("0+0_1+2_2+0", &fault);
  EXPECT_EQ(items, (std::vector<ItemRoomData>{{0, 0}, {1, 2}, {2, 0}}));
  EXPECT_EQ(fault, "");
  EXPECT_EQ(FormatRoomRecord({{2, 1}, {0, 5}}), "2+1_0+5");
  // Empty text is a valid record without entries and not a damaged one.
  EXPECT_EQ(ParseRoomRecord("", &fault), std::vector<ItemRoomData>{});
  EXPECT_EQ(fault, "");
  // The argument is the number of items. They are numbered from 0, each with 0 hits, and no items
  // give empty text.
  EXPECT_EQ(DefaultRoomRecord(3), "0+0_1+0_2+0");
  EXPECT_EQ(DefaultRoomRecord(1), "0+0");
  EXPECT_EQ(DefaultRoomRecord(0), "");
}

TEST(RoomRecordText, MalformedEntriesAreSkippedAndTheRestKept) {
  struct Case {
    std::string text;
    std::vector<ItemRoomData> kept;
  };
  // An entry is exactly two numbers: "1+2+3" is dropped whole and not read as 1 and 2. A doubled
  // or trailing "_" leaves an empty entry, which is a fault, while its neighbours stay.
  for (const auto& [text, kept] : std::vector<Case>{
           {"0+0_1_2+0", {{0, 0}, {2, 0}}},
           {"0+0_1+_2+0", {{0, 0}, {2, 0}}},
           {"0+0__2+0", {{0, 0}, {2, 0}}},
           {"0+0_", {{0, 0}}},
           {"_", {}},
           {"1+2+3", {}},
           {"a+2_1+b_3+4", {{3, 4}}},
           {"0+0+1_1+1", {{1, 1}}},
           {"0-0_1+1", {{1, 1}}},
           {"0+5 _1+1", {{1, 1}}}}) {
    std::string fault;
    EXPECT_EQ(ParseRoomRecord(text, &fault), kept) << text;
    EXPECT_NE(fault, "") << text;
  }
}

// --- the league list ---------------------------------------------------------------------

TEST(LeagueListText, IsWrittenWithMembersInOrderAndNoWhitespace) {
  ListUserData list{{{"You", 3, 0, 1}}};
  EXPECT_EQ(FormatLeagueList(list),
            R"({"lstUserData":[{"name":"You","avatar":3,"leagueScore":0,"curReward":1}]})");
  EXPECT_EQ(FormatLeagueList({}), R"({"lstUserData":[]})");
  ListUserData many{{{"You", 3, 10, 1}, {"Bob \"B\"", 0, -2, 4}, {"Zoë", 7, 5, 2}}};
  std::string text = FormatLeagueList(many);
  // The name contains a space of its own, so the search starts behind it. Bob \"B\" takes nine
  // characters as escaped and its closing quote is the tenth, so adding 10 lands on the comma
  // after it.
  EXPECT_EQ(text.find_first_of(" \n\t", text.find("Bob") + 10), std::string::npos);
  // The name Zoë must therefore be written with an escape. The loop uses unsigned char because a
  // plain char may be negative above 0x7F and would pass the comparison.
  for (unsigned char c : text) EXPECT_LT(c, 0x80) << "saved text stays ASCII";
  std::string fault = "stale";
  EXPECT_EQ(ParseLeagueList(text, &fault), many);
  EXPECT_EQ(fault, "");
}

TEST(LeagueListText, DamagedTextKeepsThePlayersThatRead) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
    bool fault;
  };
  // A member of the wrong type, a fraction or a number too large for an int costs that player
  // only. Missing members are accepted, as for B, and unknown ones are ignored without a fault.
  // Empty text means no list yet, while a lone "{" is damage.
  for (const auto& [text, names, fault] : std::vector<Case>{
           {"", {}, false},
           {"{", {}, true},
           {"not json", {}, true},
           {"[]", {}, true},
           {R"({"lstUserData":3})", {}, true},
           {R"({"other":[]})", {}, true},
           {R"({"lstUserData":[{"name":"A","avatar":"3"},{"name":"B"}]})", {"B"}, true},
           {R"({"lstUserData":[7,{"name":"B","leagueScore":2}]})", {"B"}, true},
           {R"({"lstUserData":[{"name":"A","avatar":1.5}]})", {}, true},
           {R"({"lstUserData":[{"name":"A","avatar":99999999999}]})", {}, true},
           {R"({"lstUserData":[{"name":"A","extra":true}],"more":1})", {"A"}, false},
       }) {
    std::string problem;
    ListUserData list = ParseLeagueList(text, &problem);
    std::vector<std::string> got;
    for (auto& u : list.lstUserData) got.push_back(u.name);
    EXPECT_EQ(got, names) << text;
    EXPECT_EQ(!problem.empty(), fault) << text << ": " << problem;
  }
}

// --- arbitrary saved text never breaks the readers ---------------------------------------

std::string RandomText(std::mt19937& rng, const std::string& alphabet, size_t maxLength) {
  // The length may be 0, so empty text is drawn as well. The alphabet must not be empty, because
  // its size minus one would wrap round to a huge index.
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (size_t n = length(rng); n > 0; --n) out += alphabet[pick(rng)];
  return out;
}

TEST(SavedTextFuzz, ListsAndRecordsKeepExactlyTheWellFormedPieces) {
  // A fixed seed makes a failing round come up again on the next run.
  std::mt19937 rng(20240307);
  const std::string alphabet = "0123456789+_-x 9";
  for (int round = 0; round < 5000; ++round) {
    std::string text = RandomText(rng, alphabet, 24);
    std::string fault;
    std::vector<int> list = ParseIndexList(text, &fault);
    // The number of pieces is the number of separators plus one, except that empty text has none.
    // "5++3" has three.
    size_t pieces = text.empty() ? 0 : std::count(text.begin(), text.end(), '+') + 1;
    EXPECT_LE(list.size(), pieces) << text;
    // A fault must be reported exactly when a piece was lost: "5++3" keeps two of its three
    // pieces, so the fault can't be empty.
    EXPECT_EQ(fault.empty(), list.size() == pieces) << text;
    std::string again;
    EXPECT_EQ(ParseIndexList(FormatIndexList(list), &again), list) << text;
    EXPECT_EQ(again, "") << text;

    // The fault string still holds the result of the list reader, so the check below also needs
    // this reader to reset it.
    std::vector<ItemRoomData> items = ParseRoomRecord(text, &fault);
    size_t entries = text.empty() ? 0 : std::count(text.begin(), text.end(), '_') + 1;
    EXPECT_LE(items.size(), entries) << text;
    EXPECT_EQ(fault.empty(), items.size() == entries) << text;
    EXPECT_EQ(ParseRoomRecord(FormatRoomRecord(items), &again), items) << text;
    EXPECT_EQ(again, "") << text;
  }
}

TEST(SavedTextFuzz, MutatedLeagueTextNeverBreaksTheReader) {
  std::mt19937 rng(7);
  const std::string valid = FormatLeagueList({{{"You", 3, 0, 1}, {"Ann", 5, 12, 2}}});
  const std::string noise = "{}[]\":,0123456789-. abcnulltrue\\";
  std::uniform_int_distribution<size_t> where(0, valid.size() - 1);
  std::uniform_int_distribution<size_t> what(0, noise.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    for (int edits = round % 4 + 1; edits > 0; --edits) {
      // The distribution was made for the original length. Deletions may have shortened the text
      // since, and the modulo brings the index back inside it.
      size_t at = where(rng) % text.size();
      switch (rng() % 3) {
        case 0: text[at] = noise[what(rng)]; break;
        case 1: text.erase(at, 1); break;
        default: text.insert(at, 1, noise[what(rng)]); break;
      }
      // Keeps at least one character, since the next edit divides by the text's size.
      if (text.empty()) text = "{";
    }
    // Every seventh round also cuts the text off at a random place, possibly down to nothing.
    if (round % 7 == 0) text.resize(where(rng) % text.size());
    std::string fault;
    ListUserData list = ParseLeagueList(text, &fault);
    // The valid text has two players and a round makes at most four one-character edits, so the
    // bound leaves room for one extra entry but not for runaway output.
    EXPECT_LE(list.lstUserData.size(), 3u) << text;
    EXPECT_EQ(ParseLeagueList(FormatLeagueList(list)), list) << text;
  }
}

}  // namespace
}  // namespace pq::test
