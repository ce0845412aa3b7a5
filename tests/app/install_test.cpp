// The game installed into a prefix and packaged as a .deb: it must find its content wherever
// it is put, and the package must carry everything a desktop needs.

#include "app/assets_dir.h"
#include "platform/sdl/screenshot.h"
#include "platform/store/store_test_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace pq {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The code stays -1 when the command could not be started or did not exit normally, so a check
// against 0 or 2 fails in those cases too.
struct Outcome {
  int code = -1;
  std::string output;
};

// Single quotes make the shell take spaces and special characters literally. The path itself must
// hold no single quote, since that would end the quoting.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

/// Runs a shell command line, both output streams together.
Outcome Shell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  // The pipe is drained until fread returns 0 before it is closed, so a talkative command can
  // finish writing. Each chunk is appended by its length because the buffer is not
  // null-terminated.
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose returns a packed wait status, not the exit code: on Linux an exit with 2 arrives as
  // 512, and WEXITSTATUS turns it back into 2. A shell ended by a signal has no exit code and
  // gives -1.
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The smallest folder these tests offer as game content: a scenes folder and a settings file that
// is valid but empty JSON.
void MakeAssets(const fs::path& dir) {
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "settings.json") << "{}";
}

TEST(AssetsDirTest, LooksInOrderAndNeverPassesOverAFolderItWasGiven) {
  TempDir tmp;
  fs::path given = tmp.Path() / "given", env = tmp.Path() / "env", source = tmp.Path() / "source";
  fs::path exeDir = tmp.Path() / "prefix" / "bin";
  fs::path installed = tmp.Path() / "prefix" / "share" / "pinquest" / "assets";
  for (const fs::path& dir : {given, env, source, installed}) MakeAssets(dir);
  fs::create_directories(exeDir);
  fs::path missing = tmp.Path() / "nothing";
  // This folder exists but has neither settings nor scenes, so its row below shows that mere
  // existence is not enough to be accepted.
  fs::create_directories(tmp.Path() / "empty");

  struct Case {
    AssetsDirSearch search;
    fs::path want;  // empty: not found
    const char* error;
  };
  // The rows blank out one source after another: the given folder wins, then the environment's,
  // then the one beside the program (prefix/bin leads to prefix/share/pinquest/assets), then the
  // source tree. In rows five and six a named folder is unusable although later sources are good,
  // and the search must fail rather than move on to them.
  const Case cases[] = {
      {{given.string(), env.string(), exeDir, source}, given, ""},
      {{"", env.string(), exeDir, source}, env, ""},
      {{"", "", exeDir, source}, installed, ""},
      {{"", "", tmp.Path() / "elsewhere", source}, source, ""},
      {{missing.string(), env.string(), exeDir, source}, {}, "named by --assets-dir"},
      {{"", (tmp.Path() / "empty").string(), exeDir, source}, {}, "named by PINQUEST_ASSETS"},
      {{"", "", tmp.Path() / "elsewhere", missing},
       {},
       "give --assets-dir DIR or set PINQUEST_ASSETS"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto found = FindAssetsDir(c.search, &error);
    if (c.want.empty()) {
      // The streamed text is evaluated only when the expectation fails, which is when found holds
      // a path, so the dereference never meets an empty result.
      EXPECT_FALSE(found) << found->string();
      EXPECT_TRUE(Contains(error, c.error)) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    } else {
      // ASSERT leaves the test here, before the next line dereferences an empty result.
      ASSERT_TRUE(found) << error;
      // Both sides are brought to canonical form, so a path reached through ".." or a symbolic
      // link still equals the plain one.
      EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(c.want));
    }
  }
}

/// One install into a temporary prefix, shared by the tests below (installing takes a moment).
class InstallTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The outcome is only stored; each test asserts it
  // first, so a failed install is reported with its output in the test that needed it.
  static void SetUpTestSuite() {
    dir = new TempDir();
    installOutcome = Shell("cmake --install " + Quote(PINQUEST_BUILD_DIR) + " --prefix " +
                           Quote(dir->Path() / "prefix"));
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  /// The installed program, run from an unrelated folder without PINQUEST_ASSETS.
  static Outcome Installed(const fs::path& prefix, const std::string& args) {
    // Starting from an empty folder rules out finding content relative to the working directory.
    // The args go into the command line unquoted, so callers quote the paths they put in them.
    fs::create_directories(dir->Path() / "elsewhere");
    return Shell("cd " + Quote(dir->Path() / "elsewhere") + " && env -u PINQUEST_ASSETS " +
                 Quote(prefix / "bin" / "pinquest") + " " + args);
  }
  // Static because a new fixture object is made for each test while the install is shared. A test
  // that changes the prefix therefore changes it for the tests that run after it.
  static TempDir* dir;
  static Outcome installOutcome;
};
TempDir* InstallTest::dir = nullptr;
Outcome InstallTest::installOutcome;

TEST_F(InstallTest, InstallsProgramContentDesktopEntryIconAndManual) {
  ASSERT_EQ(installOutcome.code, 0) << installOutcome.output;
  fs::path prefix = dir->Path() / "prefix";
  for (const char* file :
       {"bin/pinquest", "share/pinquest/assets/settings.json",
        "share/pinquest/assets/scenes/MainHome.json", "share/applications/pinquest.desktop",
        "share/icons/hicolor/256x256/apps/pinquest.png", "share/man/man6/pinquest.6"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

  std::ifstream desktop(prefix / "share/applications/pinquest.desktop");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string entry((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
  for (const char* line : {"[Desktop Entry]", "Exec=pinquest", "Icon=pinquest", "Type=Application"})
    EXPECT_TRUE(Contains(entry, line)) << line;

  // The icon: 256 square, see-through corners, a drawing in the middle, smooth edges.
  PixelImage icon;
  std::string error;
  ASSERT_TRUE(
      LoadImageFile(prefix / "share/icons/hicolor/256x256/apps/pinquest.png", &icon, &error))
      << error;
  EXPECT_EQ(icon.width, 256);
  EXPECT_EQ(icon.height, 256);
  EXPECT_LT(icon.ColorAt(1, 1).a, 0.01f);
  EXPECT_GT(icon.ColorAt(128, 128).a, 0.99f);
  EXPECT_GT(icon.DistinctColors(), 200u);
}

TEST_F(InstallTest, InstalledGameFindsItsOwnContentWhereverItIsMoved) {
  ASSERT_EQ(installOutcome.code, 0) << installOutcome.output;
  // Moved as a whole, the prefix still works: nothing points back to where it was built.
  fs::path moved = dir->Path() / "moved";
  fs::rename(dir->Path() / "prefix", moved);
  Outcome run = Installed(moved, "run --seconds 1 --data-dir " + Quote(dir->Path() / "data"));
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "scene MainHome opened")) << run.output;
  Outcome check = Installed(moved, "check-content");
  EXPECT_EQ(check.code, 0) << check.output;

  // It is the installed copy that is read, not the source checkout's.
  fs::remove(moved / "share/pinquest/assets/scenes/Sandbox.json");
  // Exit 2 alone would not tell which folder was searched, so the message must also name the moved
  // prefix's assets.
  Outcome sandbox =
      Installed(moved, "run --scene Sandbox --data-dir " + Quote(dir->Path() / "data"));
  EXPECT_EQ(sandbox.code, 2) << sandbox.output;
  EXPECT_TRUE(Contains(sandbox.output, (moved / "share/pinquest/assets").string()))
      << sandbox.output;

  // Content named that is not there: one line, exit 2.
  Outcome wrong = Installed(moved, "--assets-dir " + Quote(dir->Path() / "none"));
  EXPECT_EQ(wrong.code, 2) << wrong.output;
  // The output joins both streams, so exactly one newline means that nothing was printed beside
  // the error line.
  EXPECT_EQ(std::count(wrong.output.begin(), wrong.output.end(), '\n'), 1) << wrong.output;
  // The prefix goes back to its old name for the tests that follow. The checks after the move are
  // EXPECTs, which do not return early, so a failing one still reaches this line. Sandbox.json
  // stays deleted.
  fs::rename(moved, dir->Path() / "prefix");
}

TEST_F(InstallTest, DebianPackageCarriesTheGameAndNamesItsRuntimeLibraries) {
  if (Shell("command -v dpkg-deb").code != 0) GTEST_SKIP() << "dpkg-deb is not here";
  fs::path out = dir->Path() / "package";
  // The package is made from the build tree's own CPack configuration, not from the shared prefix,
  // so what other tests did to that prefix does not show in it.
  Outcome pack = Shell("cpack -G DEB -B " + Quote(out) + " --config " +
                       Quote(fs::path(PINQUEST_BUILD_DIR) / "CPackConfig.cmake"));
  ASSERT_EQ(pack.code, 0) << pack.output;
  fs::path deb;
  // CPack also leaves its working folder in the output directory, so the package is picked out by
  // its extension.
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << pack.output;

  Outcome files = Shell("dpkg-deb -c " + Quote(deb));
  ASSERT_EQ(files.code, 0) << files.output;
  // The listing gives archive paths relative to the root, hence the leading "./", and the package
  // installs under /usr instead of the temporary prefix.
  for (const char* file : {"./usr/bin/pinquest", "./usr/share/pinquest/assets/settings.json",
                           "./usr/share/pinquest/assets/scenes/MainHome.json",
                           "./usr/share/applications/pinquest.desktop",
                           "./usr/share/icons/hicolor/256x256/apps/pinquest.png"})
    EXPECT_TRUE(Contains(files.output, file)) << file << "\n" << files.output;

  // With a field name, dpkg-deb prints that control field alone, so a library mentioned elsewhere,
  // as in the description, cannot satisfy the checks.
  Outcome depends = Shell("dpkg-deb -f " + Quote(deb) + " Depends");
  for (const char* lib :
       {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
        "libbox2d2", "libsqlite3-0", "libcurl4", "fonts-dejavu-core"})
    EXPECT_TRUE(Contains(depends.output, lib)) << lib << ": " << depends.output;
}

}  // namespace
}  // namespace pq
