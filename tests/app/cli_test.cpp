/*
 * Tests the command line by calling RunCli in process with string streams, so that each test sees
 * the exit code and all the text. CliTest owns a temporary folder; its Run and Prefs helpers pass
 * the same profile path, so what one call stores the next can read. Run also points at the small
 * test scenes, while tests of the shipped game call Cli directly and name no assets folder. Code 0
 * means success, 1 that a valid command failed or found nothing, and 2 that the input was refused.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/sdl/screenshot.h"
#include "platform/store/store_test_dir.h"
#include "support/scenario.h"

namespace pq {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class CliTest : public ::testing::Test {
 protected:
  Outcome Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
  }
  /// `pinquest run` on the headless test scenes with this test's profile.
  Outcome Run(std::vector<std::string> args) {
    // The command word has to come first. The test's own words follow the two folders, so a test
    // gives only what is special to it.
    std::vector<std::string> all = {"run", "--assets-dir", Assets(), "--data-dir", Profile()};
    all.insert(all.end(), args.begin(), args.end());
    return Cli(all);
  }
  Outcome Prefs(std::vector<std::string> args) {
    std::vector<std::string> all = {"prefs", "--data-dir", Profile()};
    all.insert(all.end(), args.begin(), args.end());
    return Cli(all);
  }
  std::string Script(const std::string& text) {
    // The counter gives each script its own file, script1.txt, then script2.txt, so a test can
    // write several without overwriting one that is still to run.
    fs::path file = _dir.Path() / ("script" + std::to_string(++_scripts) + ".txt");
    std::ofstream(file) << text;
    return file.string();
  }
  std::string Assets() const { return (testing::TestDataDir() / "headless").string(); }
  // Nothing here creates this folder, so a test's first command gets a path that does not exist
  // yet and starts with no stored data.
  std::string Profile() const { return (_dir.Path() / "profile").string(); }
  const fs::path& Dir() const { return _dir.Path(); }

 private:
  testing::TempDir _dir;
  int _scripts = 0;
};

TEST_F(CliTest, RunPlaysTheFramesAskedForAndSaysWhatHappened) {
  Outcome o = Run({"--scene", "Tiny", "--frames", "3"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(Contains(o.out, "scene Tiny opened at 0.00 s (frame 0)\n")) << o.out;
  // A frame lasts 1/60 s: 3 frames take 0.05 s, and the 0.5 s asked for below make 30 frames.
  EXPECT_TRUE(Contains(o.out, "ran 3 frames (0.05 s); final scene Tiny\n")) << o.out;

  o = Run({"--scene", "Tiny", "--seconds", "0.5"});
  EXPECT_TRUE(Contains(o.out, "ran 30 frames (0.50 s)")) << o.out;
  o = Run({"--scene", "Tiny"});
  EXPECT_TRUE(Contains(o.out, "ran 1 frame (")) << "one frame when nothing is asked: " << o.out;
}

TEST_F(CliTest, RunStartsAtTheGamesFirstSceneAndReportsSceneChanges) {
  // Neither an assets folder nor a scene is given, so the shipped game starts at its own first
  // scene. Two seconds at 60 frames each give the 120 frames expected at the end.
  Outcome o = Cli({"run", "--data-dir", Profile(), "--seconds", "2"});
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  EXPECT_TRUE(Contains(o.out, "scene Boot opened at 0.00 s (frame 0)\n")) << o.out;
  // The leading line break makes sure the message starts a line of its own. The search for the
  // frame number then begins at this position; if the scene never opened, that position is npos
  // and the second check fails as well.
  size_t home = o.out.find("\nscene MainHome opened at ");
  EXPECT_NE(home, std::string::npos) << o.out;
  EXPECT_NE(o.out.find(" s (frame ", home), std::string::npos) << o.out;
  EXPECT_TRUE(Contains(o.out, "ran 120 frames (2.00 s); final scene MainHome\n")) << o.out;
}

TEST_F(CliTest, RunExitCodesFollowTheScript) {
  struct Case {
    const char* script;
    int code;
    const char* printed;
  };
  // An expectation that fails does not end the script. The same script is run three times to find
  // the message of its second step, that of its third, and the total of 2 failures. A step that
  // cannot be understood gives code 2 instead of 1.
  const Case cases[] = {
      {"expect-scene Tiny\nexpect-active Shown true\nexpect-active Hidden false\n", 0, "final scene Tiny"},
      {"frames 2\nexpect-scene Home\nexpect-active Hidden true\n", 1, ":2: expect-scene Home: the open scene is \"Tiny\""},
      {"frames 2\nexpect-scene Home\nexpect-active Hidden true\n", 1, ":3: expect-active Hidden true: \"Hidden\" is inactive"},
      {"frames 2\nexpect-scene Home\nexpect-active Hidden true\n", 1, "2 failures"},
      {"frames 2\nwiat 3\n", 2, ":2: wiat 3: unknown step \"wiat\""},
  };
  for (const Case& c : cases) {
    std::string file = Script(c.script);
    Outcome o = Run({"--scene", "Tiny", "--script", file});
    EXPECT_EQ(o.code, c.code) << c.script << o.out << o.err;
    EXPECT_TRUE(Contains(o.out, c.printed)) << o.out;
  }
  // A script error is found before the scene opens, and nothing runs.
  Outcome bad = Run({"--scene", "Tiny", "--script", Script("frames 2\nwait\n")});
  // The faulty step, a wait without a time, comes after a good one. If steps were read only as
  // they were run, the scene would already be open when the fault was found.
  EXPECT_FALSE(Contains(bad.out, "scene Tiny opened")) << bad.out;
}

TEST_F(CliTest, RunRefusesInputItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // An ordinary file under the name given as the data folder, so no folder can be made or used
  // there.
  fs::path notAFolder = Dir() / "file";
  std::ofstream(notAFolder) << "x";
  // Each entry has one thing wrong with it: a scene, folder or script that cannot be used, a
  // malformed value, options that do not go together, or an unknown command. The message has to
  // arrive on the error stream.
  const Case cases[] = {
      {{"run", "--assets-dir", Assets(), "--data-dir", Profile(), "--scene", "Missing"},
       "there is no scene \"Missing\""},
      {{"run", "--assets-dir", Assets(), "--data-dir", notAFolder.string(), "--scene", "Tiny"},
       "cannot use the data folder"},
      {{"run", "--assets-dir", Assets(), "--data-dir", Profile(), "--scene", "Tiny", "--script",
        (Dir() / "none.txt").string()},
       "cannot read the script"},
      {{"run", "--assets-dir", Assets(), "--data-dir", Profile(), "--clock", "tomorrow"},
       "--clock wants \"YYYY-MM-DD HH:MM:SS\""},
      {{"run", "--seconds", "1", "--frames", "2"}, "excludes"},
      {{"run", "--frames", "-1"}, "--frames"},
      {{"run", "--level", "3"}, "--level requires --start"},
      {{"run", "--start", "sideways"}, "--start"},
      {{"run", "--start", "heroes", "--level", "0"}, "--level"},
      {{"jump"}, "jump"},
  };
  for (const Case& c : cases) {
    Outcome o = Cli(c.args);
    EXPECT_EQ(o.code, 2) << c.message << "\n" << o.out << o.err;
    EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
  }
}

TEST_F(CliTest, RunAndPrefsShareTheProfile) {
  // The value begins with a dash and must still be taken as a number, not as an option.
  EXPECT_EQ(Prefs({"set", "coins", "int", "-5"}).code, 0);
  EXPECT_EQ(Prefs({"set", "name", "string", "Ann Lee"}).code, 0);
  // The script checks both directions: it expects what the prefs command stored, then writes
  // values that the prefs command reads back. Quotes keep "Ann Lee" together as one word.
  std::string script = Script(
      "expect-pref coins -5\n"
      "expect-pref name \"Ann Lee\"\n"
      "set-pref coins int 7\n"
      "set-pref volume float 0.5\n");
  Outcome o = Run({"--scene", "Tiny", "--script", script});
  EXPECT_EQ(o.code, 0) << o.out << o.err;

  Outcome get = Prefs({"get", "coins"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "7\n");
  // One half is exact in binary floating point, so it prints without rounding digits.
  EXPECT_EQ(Prefs({"get", "volume"}).out, "0.5\n");
  EXPECT_EQ(Prefs({"delete-all"}).code, 0);
  // Asking for a key that is not there gives 1, while an unknown action gives 2, so a caller can
  // tell the two apart.
  EXPECT_EQ(Prefs({"get", "coins"}).code, 1);
  EXPECT_EQ(Prefs({"jump"}).code, 2);
}

TEST_F(CliTest, StartOpensTheLevelTheHomeScreenWould) {
  // The test scenes' MainHome and MainGame stand in for the game's.
  Outcome o = Run({"--scene", "MainHome", "--start", "heroes"});
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  EXPECT_TRUE(Contains(o.out, "starting level 1 of Heroes")) << o.out;
  EXPECT_TRUE(Contains(o.out, "final scene MainGame")) << o.out;
  EXPECT_EQ(Prefs({"get", "CurrentLevelHeroes"}).out, "1\n");

  // This sets the highest unlocked level to 4. Without --level the run starts there; level 2 lies
  // below it and is allowed, and level 9 lies above it and is not.
  Prefs({"set", "LockLevelHeroes", "int", "4"});
  o = Run({"--scene", "MainHome", "--start", "heroes"});
  EXPECT_TRUE(Contains(o.out, "starting level 4 of Heroes")) << "the highest unlocked: " << o.out;
  EXPECT_EQ(Prefs({"get", "CurrentLevelHeroes"}).out, "4\n");
  o = Run({"--scene", "MainHome", "--start", "heroes", "--level", "2"});
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  EXPECT_EQ(Prefs({"get", "CurrentLevelHeroes"}).out, "2\n");

  o = Run({"--scene", "MainHome", "--start", "heroes", "--level", "9"});
  EXPECT_EQ(o.code, 1) << "a locked level does not start: " << o.out;
  EXPECT_TRUE(Contains(o.out, "level 9 of Heroes did not start")) << o.out;
  // The refused start must leave the stored level alone: it is still the 2 of the run before.
  EXPECT_EQ(Prefs({"get", "CurrentLevelHeroes"}).out, "2\n");

  // The start goes through the home screen. This run opens another scene and gets no time, so home
  // never appears.
  o = Run({"--scene", "Tiny", "--start", "draw", "--seconds", "0"});
  EXPECT_EQ(o.code, 1) << o.out;
  EXPECT_TRUE(Contains(o.out, "the home screen did not open")) << o.out;
}

TEST_F(CliTest, ScreenshotIsTheLastFrameAtScreenSize) {
  // The shots folder does not exist yet, so the command has to create it before it writes the
  // picture.
  fs::path png = Dir() / "shots" / "tiny.png";
  Outcome o = Run({"--scene", "Tiny", "--frames", "2", "--screenshot", png.string()});
  EXPECT_EQ(o.code, 0) << o.out << o.err;
  EXPECT_TRUE(Contains(o.out, "screenshot " + png.string() + " (540x960)")) << o.out;
  PixelImage image;
  std::string error;
  // Reading the picture back proves that the file holds an image of this size and does not rely on
  // the printed line alone.
  EXPECT_TRUE(LoadImageFile(png, &image, &error)) << error;
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);

  // A folder that cannot be made: the run fails and says so.
  fs::path blocker = Dir() / "blocker";
  // A file takes the place where the folder would have to be. The command itself is valid, so the
  // result is 1 and not 2.
  std::ofstream(blocker) << "x";
  o = Run({"--scene", "Tiny", "--screenshot", (blocker / "shot.png").string()});
  EXPECT_EQ(o.code, 1) << o.out;
  EXPECT_TRUE(Contains(o.out, "screenshot " + (blocker / "shot.png").string() + " not written: "))
      << o.out;
}

TEST_F(CliTest, HelpSaysHowEachCommandWorks) {
  Outcome top = Cli({"--help"});
  EXPECT_EQ(top.code, 0);
  for (const char* command : {"run", "prefs", "analytics", "check-content"})
    EXPECT_TRUE(Contains(top.out, command)) << top.out;

  Outcome run = Cli({"run", "--help"});
  EXPECT_EQ(run.code, 0);
  // Every step a script can use is explained.
  Runtime rt;
  HeadlessDriver driver(rt);
  ScriptRunner runner(driver);
  // The list comes from the runner itself, so a step added there without a word in the help text
  // fails this test.
  for (const std::string& usage : runner.Usages()) {
    // The step's name is the first word of its usage. A usage without a space is taken whole,
    // because substr stops at the end of the string.
    std::string name = usage.substr(0, usage.find(' '));
    // The space after the name keeps it from matching the beginning of a longer word.
    EXPECT_TRUE(Contains(run.out, name + " ")) << "run --help does not explain " << name;
  }
  Outcome prefs = Cli({"prefs", "--help"});
  EXPECT_EQ(prefs.code, 0);
  EXPECT_TRUE(Contains(prefs.out, "set KEY int|float|string VALUE")) << prefs.out;
  EXPECT_EQ(Cli({"analytics", "--help"}).code, 0);
  EXPECT_EQ(Cli({"check-content", "--help"}).code, 0);
}

TEST_F(CliTest, NumbersAndLevelFilesAreCheckedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  fs::path notes = Dir() / "notes.txt";
  // This text is not JSON. It serves two cases: without --scene MainGame the complaint is about
  // the scene, and with it the complaint is about the JSON.
  std::ofstream(notes) << "shopping: eggs, milk\n";
  fs::path notALevel = Dir() / "scene.json";
  // Valid JSON with a component, but not the one a level's root must have, so it gets past the
  // parser and is refused for its content.
  std::ofstream(notALevel) << R"({"name": "Thing", "components": [{"type": "Text"}]})";
  const std::string data = Profile();
  // The upper limits follow from each other or from the type: 86400 seconds at 60 frames each are
  // 5184000 frames, and the largest seed is 2^64 - 1. "1e3" would be 1000 and in range, but it is
  // refused for the way it is written.
  const Case cases[] = {
      {{"run", "--seconds", "nan"}, "--seconds: wants a number from 0 to 86400, got \"nan\""},
      {{"run", "--seconds", "inf"}, "--seconds: wants a number from 0 to 86400"},
      {{"run", "--seconds", "-1"}, "--seconds: wants a number from 0 to 86400, got \"-1\""},
      {{"run", "--seconds", "1e3"}, "--seconds: wants a number"},
      {{"run", "--frames", "12345678901234567890123456789"},
       "--frames: wants a whole number from 0 to 5184000"},
      {{"run", "--frames", "1.5"}, "--frames: wants a whole number"},
      {{"run", "--seed", "-1"},
       "--seed: wants a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"run", "--seed", "12345678901234567890123"},
       "--seed: wants a whole number from 0 to 18446744073709551615"},
      {{"run", "--start", "heroes", "--level", "0"},
       "--level: wants a whole number from 1 to 99999, got \"0\""},
      {{"run", "--start", "heroes", "--level", "-3"}, "--level: wants a whole number from 1"},
      {{"analytics", "--data-dir", data, "--tail", "-1"}, "--tail: wants a whole number from 0"},
      {{"run", "--data-dir", data, "--level-file", notes.string()},
       "--level-file is played in the MainGame scene: add --scene MainGame"},
      {{"run", "--data-dir", data, "--scene", "MainGame", "--level-file", notes.string()},
       "not valid JSON"},
      {{"run", "--data-dir", data, "--scene", "MainGame", "--level-file", notALevel.string()},
       "is not a Heroes level: its root node has no \"Level\" component"},
  };
  for (const Case& c : cases) {
    Outcome o = Cli(c.args);
    EXPECT_EQ(o.code, 2) << c.message << "\n" << o.out << o.err;
    EXPECT_TRUE(Contains(o.err, c.message)) << o.err;
    // No dump of the type's limits: no 309-digit maximum, no "0.000000".
    EXPECT_FALSE(Contains(o.err, "0.000000")) << o.err;
    EXPECT_FALSE(Contains(o.err, "1797693134862315")) << o.err;
    // The closing line of a run starts with "ran ", so finding none shows that the command stopped
    // before the first frame.
    EXPECT_EQ(o.out.find("ran "), std::string::npos) << "nothing runs: " << o.out;
  }
  // The same words in range are taken.
  EXPECT_EQ(Run({"--scene", "Tiny", "--seconds", "0.5", "--seed", "18446744073709551615"}).code, 0);
  // The ends of a range belong to it: the run above takes the largest seed there is, and this one
  // takes 0 frames.
  EXPECT_EQ(Run({"--scene", "Tiny", "--frames", "0"}).code, 0);
}

TEST_F(CliTest, ScriptStepWithAnEmptyKeyIsAScriptError) {
  Outcome o = Run({"--scene", "Tiny", "--script", Script("set-pref \"\" int 1\n")});
  EXPECT_EQ(o.code, 2) << o.out << o.err;
  // Both streams are joined, as the test asks only that the word is printed, not where.
  EXPECT_TRUE(Contains(o.out + o.err, "empty")) << o.out << o.err;
}

TEST_F(CliTest, RunFailsWhenTheLevelFileCannotBeBuilt) {
  // The shipped game, with level files a level author might write.
  auto level = [this](const std::string& name, const std::string& children) {
    // Wraps the given children in a root that does have a Level component. The file therefore
    // passes the check made before the run, and the fault shows only when the level is built,
    // which is why these cases give 1 and not 2.
    fs::path file = Dir() / name;
    std::ofstream(file)
        << R"({"name": "Author", "components": [{"type": "Level", "levelType": "COIN"}], "children": [)"
        << children << "]}";
    return file.string();
  };
  std::string deep;
  // Builds 5000 nested objects and closes each one, so the text stays valid JSON and only its
  // depth is too great.
  for (int i = 0; i < 5000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  // One file for each way to fail: an unknown component type, too deep a nesting and a number too
  // large for its field.
  const std::string broken[] = {
      level("unknown.json", R"({"name": "X", "components": [{"type": "NoSuchThing"}]})"),
      level("deep.json", deep),
      level("big.json",
            R"({"name": "P", "components": [{"type": "ParticleEffect", "count": 99999999999}]})"),
  };
  for (const std::string& file : broken) {
    Outcome o = Cli({"run", "--data-dir", Profile(), "--scene", "MainGame", "--level-file", file});
    EXPECT_EQ(o.code, 1) << file << "\n" << o.out << o.err.substr(0, 2000);
    EXPECT_TRUE(Contains(o.out, "a level could not be built: level file " + file)) << o.out;
  }
  // The same wrapper with no children runs without fault, so the failures above come from the
  // children and not from the root.
  Outcome fine = Cli({"run", "--data-dir", Profile(), "--scene", "MainGame", "--level-file",
                      level("fine.json", "")});
  EXPECT_EQ(fine.code, 0) << fine.out << fine.err;
}

TEST_F(CliTest, AnalyticsOfAFreshProfileIsEmpty) {
  // A tail longer than the log is no error: five entries are asked for, none exist, and nothing is
  // printed.
  Outcome o = Cli({"analytics", "--data-dir", Profile(), "--tail", "5"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "");
}

}  // namespace
}  // namespace pq
