#include "app/check_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "platform/store/store_test_dir.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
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
  Write(assets / "scenes/Unknown.json",
        R"({"roots": [{"name": "A"}, {"name": "B", "components": [{"type": "NoSuchThing"}]}]})");
  Write(assets / "scenes/NotJson.json", "{ roots: ");
  Write(assets / "prefabs/Fine.json", R"({"name": "Fine"})");
  Write(assets / "prefabs/Room/Broken.json", R"({"name": "Broken", "children": [{"name": 5}]})");
  Write(assets / "prefabs/Room/notes.txt", "not content");

  Checked c = Check(assets);
  EXPECT_EQ(c.code, 1);
  EXPECT_TRUE(Contains(c.out, (assets / "scenes/Unknown.json").string() + ": /roots/1/components/0"))
      << c.out;
  EXPECT_TRUE(Contains(c.out, (assets / "scenes/NotJson.json").string() + ": ")) << c.out;
  EXPECT_TRUE(Contains(c.out, (assets / "prefabs/Room/Broken.json").string() + ": /children/0/name"))
      << c.out;
  EXPECT_FALSE(Contains(c.out, "Good.json")) << c.out;
  EXPECT_FALSE(Contains(c.out, "Fine.json")) << c.out;
  EXPECT_TRUE(Contains(c.out, "checked 3 scenes and 2 prefabs: 3 faults\n")) << c.out;
}

TEST(CheckContentTest, CleanContentPassesAndAMissingFolderIsRefused) {
  testing::TempDir dir;
  Write(dir.Path() / "scenes/Only.json", R"({"roots": []})");
  Checked c = Check(dir.Path());
  EXPECT_EQ(c.code, 0) << c.out;
  EXPECT_EQ(c.out, "checked 1 scene and 0 prefabs: no faults\n");

  c = Check(dir.Path() / "nowhere");
  EXPECT_EQ(c.code, 2);
  EXPECT_TRUE(Contains(c.err, "no assets folder")) << c.err;
}

TEST(CheckContentTest, ABrokenSettingsFileIsAFault) {
  testing::TempDir dir;
  Write(dir.Path() / "settings.json", "{ \"ads\": ");
  Checked c = Check(dir.Path());
  EXPECT_EQ(c.code, 1);
  EXPECT_TRUE(Contains(c.out, "settings.json")) << c.out;
}

TEST(CheckContentTest, TheShippedContentLoads) {
  std::ostringstream out, err;
  int code = RunCli({"check-content"}, out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
}

}  // namespace
}  // namespace pq
