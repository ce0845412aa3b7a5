/*
 * Tests CheckContent, which goes through an assets folder, prints each fault with its file and
 * JSON path and ends with a summary line. The tests with faults write a small tree into a
 * temporary folder, pass it through Check, which catches the exit code and both streams, and
 * search the text. Code 0 means no faults, 1 means faults were found and 2 that the folder does
 * not exist. The last two tests use the shipped assets: one compares built templates with the
 * names they claim to hold, the other runs the check from the command line.
 */
#include "app/check_content.h"

#include "app/cli.h"
#include "app/level_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pq {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void Write(const fs::path& file, const std::string& text) {
  // An output stream does not create folders, so they have to exist before the file is opened.
  fs::create_directories(file.parent_path());
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // check reads it.
  std::ofstream(file) << text;
}

struct Checked {
  int code;
  std::string out;
  std::string err;
};

Checked Check(const fs::path& assets) {
  std::ostringstream out, err;
  int code = CheckContent(assets, out, err);
  return {code, out.str(), err.str()};
}

TEST(CheckContentTest, EveryFaultyFileIsNamedWithItsJsonPath) {
  testing::TempDir dir;
  fs::path assets = dir.Path();
  Write(assets / "scenes/Good.json", R"({"roots": [{"name": "A", "children": [{"name": "B"}]}]})");
  // Indices in a JSON path count from 0: B is root 1 and its only component is number 0, which
  // gives /roots/1/components/0.
  Write(assets / "scenes/Unknown.json",
        R"({"roots": [{"name": "A"}, {"name": "B", "components": [{"type": "NoSuchThing"}]}]})");
  Write(assets / "scenes/NotJson.json", "{ roots: ");
  Write(assets / "prefabs/Fine.json", R"({"name": "Fine"})");
  Write(assets / "prefabs/Room/Broken.json", R"({"name": "Broken", "children": [{"name": 5}]})");
  // Only .json files count as content: this one must leave the prefab count at 2.
  Write(assets / "prefabs/Room/notes.txt", "not content");

  Checked c = Check(assets);
  EXPECT_EQ(c.code, 1);
  EXPECT_TRUE(
      Contains(c.out, (assets / "scenes/Unknown.json").string() + ": /roots/1/components/0"))
      << c.out;
  // A file that cannot be parsed has no node to point at, so just its name and the colon are
  // looked for.
  EXPECT_TRUE(Contains(c.out, (assets / "scenes/NotJson.json").string() + ": ")) << c.out;
  EXPECT_TRUE(
      Contains(c.out, (assets / "prefabs/Room/Broken.json").string() + ": /children/0/name"))
      << c.out;
  EXPECT_FALSE(Contains(c.out, "Good.json")) << c.out;
  EXPECT_FALSE(Contains(c.out, "Fine.json")) << c.out;
  // The totals include the faulty files, even the one that does not parse: Good, Unknown and
  // NotJson are the 3 scenes, Fine and Broken the 2 prefabs.
  EXPECT_TRUE(Contains(c.out, "checked 3 scenes, 2 prefabs and 0 levels: 3 faults\n")) << c.out;
}

TEST(CheckContentTest, CleanContentPassesAndAMissingFolderIsRefused) {
  testing::TempDir dir;
  Write(dir.Path() / "scenes/Only.json", R"({"roots": []})");
  Checked c = Check(dir.Path());
  EXPECT_EQ(c.code, 0) << c.out;
  // The whole output is compared here, which also fixes the singular "1 scene" beside "0 prefabs".
  EXPECT_EQ(c.out, "checked 1 scene, 0 prefabs and 0 levels: no faults\n");

  c = Check(dir.Path() / "nowhere");
  EXPECT_EQ(c.code, 2);
  EXPECT_TRUE(Contains(c.err, "no assets folder")) << c.err;
}

TEST(CheckContentTest, SettingsFaultsAreNamedWithTheirReason) {
  struct Case {
    const char* text;
    std::vector<std::string> faults;  ///< what follows "settings.json: " on each fault line
  };
  // The fill setting may be a probability written as a string, so "0.25" passes while true and
  // "often" do not. videoSeconds must be a real JSON number: 2.5 passes and "3" does not. An empty
  // fault list marks a file that must pass.
  const Case cases[] = {
      {"{ \"ads\": ", {"not valid JSON: [json.exception.parse_error"}},
      {"[1, 2]", {"/: expected a JSON object"}},
      {R"({"ads": {"fill": true, "videoSeconds": "3", "appKey": "5e0c9a41"}})",
       {"/ads/fill: expected \"always\", \"never\" or a probability",
        "/ads/videoSeconds: expected a number"}},
      {R"({"ads": {"fill": "0.25", "videoSeconds": 2.5}, "web": {"probeUrl": ""}})", {}},
      {R"({"ads": {"fill": "often"}, "social": 3})",
       {"/ads/fill: expected", "/social: expected an object of settings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::TempDir dir;
    Write(dir.Path() / "settings.json", c.text);
    Checked checked = Check(dir.Path());
    EXPECT_EQ(checked.code, c.faults.empty() ? 0 : 1) << checked.out;
    for (const std::string& fault : c.faults)
      EXPECT_TRUE(Contains(checked.out, (dir.Path() / "settings.json").string() + ": " + fault))
          << checked.out;
    // The total is checked as well as the listed faults, so an extra one fails the case too: two
    // listed faults require ": 2 faults" and one requires ": 1 fault".
    EXPECT_TRUE(Contains(checked.out, c.faults.empty()
                                          ? ": no faults\n"
                                          : ": " + std::to_string(c.faults.size()) +
                                                (c.faults.size() == 1 ? " fault\n" : " faults\n")))
        << checked.out;
  }
}

TEST(CheckContentTest, LevelFilesAreCheckedLikePrefabs) {
  testing::TempDir dir;
  fs::path assets = dir.Path();
  // The scene lists both hero levels, so the broken second one is reported twice: once for its own
  // file and once at index 1 of this list. The draw level is in no list and is checked all the
  // same.
  Write(assets / "scenes/Game.json", R"({"roots": [{"name": "ListLevelHeroes", "components": [
      {"type": "LevelControl", "lstGameLevel": ["levels/heroes/level_01", "levels/heroes/level_02"]}]}]})");
  Write(assets / "levels/heroes/level_01.json",
        R"({"name": "L1", "children": [{"name": "Odd", "components": [{"type": "NoSuchThing"}]},
            {"name": "Wall", "prefab": "Prefabs/Gone"}]})");
  Write(assets / "levels/heroes/level_02.json", R"({"name": "L2", "children": [)");
  // The number does not fit a 32-bit int, whose largest value is 2147483647.
  Write(assets / "levels/draw/level_01.json",
        R"({"name": "D1", "components": [{"type": "ParticleEffect", "count": 99999999999}]})");

  Checked c = Check(assets);
  EXPECT_EQ(c.code, 1);
  const std::string level1 = (assets / "levels/heroes/level_01.json").string();
  const std::string level2 = (assets / "levels/heroes/level_02.json").string();
  EXPECT_TRUE(Contains(c.out, level1 + ": /children/0/components/0/type: unknown component"))
      << c.out;
  // A syntax error is told with its file and the parser's words, in the level and in the list.
  EXPECT_TRUE(Contains(c.out, level2 + ": /: not valid JSON: [json.exception.parse_error"))
      << c.out;
  EXPECT_TRUE(Contains(c.out,
                       "Game.json: /roots/0/components/0/lstGameLevel/1: no prefab "
                       "\"levels/heroes/level_02\" (" +
                           level2 + ": /: not valid JSON"))
      << c.out;
  EXPECT_TRUE(Contains(c.out, (assets / "levels/draw/level_01.json").string() +
                                  ": /components/0/count: the number 99999999999 is too large"))
      << c.out;
  // The four messages looked for above, each from a different file, make up the whole total. The
  // prefab reference in the first level adds no fault of its own.
  EXPECT_TRUE(Contains(c.out, "checked 1 scene, 0 prefabs and 3 levels: 4 faults\n")) << c.out;
}

TEST(CheckContentTest, PrefabLoopsAndDeepNestingAreReportedNotCrashedOn) {
  testing::TempDir dir;
  fs::path assets = dir.Path();
  Write(assets / "prefabs/Loop/A.json",
        R"({"name": "A", "children": [{"name": "B", "prefab": "Prefabs/Loop/B"}]})");
  Write(assets / "prefabs/Loop/B.json",
        R"({"name": "B", "children": [{"name": "A", "prefab": "Prefabs/Loop/A"}]})");
  std::string deep;
  // Each round opens an object and its child list, and the second loop closes them again, so the
  // text is valid JSON and only its depth is at fault. It goes far beyond the limit of 64, where a
  // walk that called itself without a limit could use up the stack.
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  Write(assets / "levels/heroes/level_01.json", deep);

  Checked c = Check(assets);
  EXPECT_EQ(c.code, 1);
  // The chain in brackets shows the way round the loop: A holds B, which holds A again.
  EXPECT_TRUE(Contains(c.out, (assets / "prefabs/Loop/B.json").string() +
                                  ": /children/0/prefab: prefab \"Prefabs/Loop/A\" contains itself "
                                  "(Prefabs/Loop/A > Prefabs/Loop/B > Prefabs/Loop/A)"))
      << c.out;
  EXPECT_TRUE(Contains(c.out, "nested deeper than 64")) << c.out.substr(0, 2000);
  EXPECT_TRUE(Contains(c.out, ": 3 faults\n")) << c.out.substr(0, 2000);
}

TEST(CheckContentTest, EveryNameOfAShippedTemplateIsOneItsSearchLooksFor) {
  // A search by name passes by templates that cannot hold the name without building them:
  // every object a built template has must be among the names it says it may hold.
  std::unique_ptr<Runtime> rt = MakePlayRuntime({}, 1);
  const fs::path prefabs = fs::path(PINQUEST_ASSETS_DIR) / "prefabs";
  size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Turns a file into its resource path: prefabs/Room/Door.json becomes "Prefabs/Room/Door".
    // generic_string keeps forward slashes on every platform.
    std::string path =
        "Prefabs/" + fs::relative(entry.path(), prefabs).replace_extension().generic_string();
    const Prefab* prefab = rt->GetResources().Load(path);
    ASSERT_NE(prefab, nullptr) << path;
    GameObject* root = prefab->Template();
    ASSERT_NE(root, nullptr) << path;
    // EXPECT inside the walk lets it go on after a mismatch, so one run lists all the names that a
    // template fails to claim.
    root->Walk(
        [&](GameObject& o) { EXPECT_TRUE(prefab->MayHoldName(o.name)) << path << ": " << o.name; });
    ++checked;
  }
  // Without this, a folder with no prefabs in it would pass unnoticed.
  EXPECT_GT(checked, 0u);
}

TEST(CheckContentTest, TheShippedContentLoads) {
  std::ostringstream out, err;
  int code = RunCli({"check-content"}, out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
}

}  // namespace
}  // namespace pq
