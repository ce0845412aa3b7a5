/*
 * Checks the line-based script language that drives a headless game, from splitting a line into
 * words up to the result of a whole run. A script is read completely first, and one bad line means
 * that no step runs and the result is kScriptError. After that the steps run in order; a check
 * that does not hold gives kFailed, is reported with its line, and the run goes on. The tests run
 * short scripts against small scenes, or against a clock, events and cues of their own, and
 * compare exit codes, messages, frame counts and preferences.
 */
#include "platform/headless/script.h"

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/headless/test_components.h"
#include "platform/store/preferences_store.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pq::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Ends each message with a newline, the way the runner prints them, so the result can be compared
// with the whole output and not just searched.
std::string Joined(const ScriptResult& result) {
  std::string all;
  for (const std::string& m : result.messages) all += m + "\n";
  return all;
}

/// Runs a script on a scene of the headless test assets.
struct ScriptRun {
  explicit ScriptRun(const std::string& scene) : scenario(TestScenario(scene)) {}
  // Clears the output first, so out holds the text of the latest run only. The scenario itself is
  // kept: frames, preferences and the open scene carry over from one Run to the next, and some
  // tests below build on that. The name test.txt is what messages show in front of the line
  // number.
  ScriptResult Run(const std::string& text) {
    out.str("");
    return scenario->script().Run(text, "test.txt", out);
  }
  std::unique_ptr<Scenario> scenario;
  std::ostringstream out;
};

// --- reading a script ------------------------------------------------------------------------

TEST(ScriptWordsTest, QuotesCommentsAndBlanks) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // A # starts a comment only where a word would begin, so Item#2 stays whole, and inside quotes
  // it is plain text. Quotes keep blanks within one word, a backslash in them escapes a quote or
  // another backslash, and an empty pair gives an empty word, which is not the same as no word.
  const Case cases[] = {
      {"wait 2", {"wait", "2"}},
      {"  \ttap-node   PlayBtn  ", {"tap-node", "PlayBtn"}},
      {"# a comment", {}},
      {"", {}},
      {"wait 1 # settle first", {"wait", "1"}},
      {"tap-node Item#2", {"tap-node", "Item#2"}},
      {"set-clock \"2024-03-07 17:05:09\"", {"set-clock", "2024-03-07 17:05:09"}},
      {"set-pref name string \"say \\\"hi\\\" \\\\ ok\"",
       {"set-pref", "name", "string", "say \"hi\" \\ ok"}},
      {"set-pref name string \"\"", {"set-pref", "name", "string", ""}},
      {"set-pref k string \"# not a comment\"", {"set-pref", "k", "string", "# not a comment"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(SplitScriptWords(c.line, words, error)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  // Two ways to get quotes wrong: never closing them, and going on with text right after the
  // closing one.
  for (const char* bad : {"tap-node \"Play", "tap-node \"Play\"Btn"}) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScriptWords(bad, words, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScriptRunnerTest, EachKindOfScriptErrorNamesItsLineAndRunsNothing) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line is wrong in one way that can be seen without running the game. Some need care: nan
  // is accepted by common number parsers yet is no length of time, 1.5 is a number but no frame
  // count, and 99999999999 is a whole number that does not fit in 32 bits, whose largest value is
  // 2147483647.
  const Case cases[] = {
      {"wiat 1", "unknown step \"wiat\""},
      {"wait", "missing argument (usage: wait SECONDS)"},
      {"wait 1 2", "too many arguments"},
      {"wait soon", "bad number \"soon\""},
      {"wait -1", "expected zero or more"},
      {"wait nan", "bad number"},
      {"frames 1.5", "bad whole number \"1.5\""},
      {"frames -2", "expected zero or more"},
      {"tap-screen 10", "missing argument (usage: tap-screen X Y)"},
      {"press-world 1 up", "bad number \"up\""},
      {"release now", "too many arguments"},
      {"tap-node", "missing argument"},
      {"tap-node \"Play", "a quote is not closed"},
      {"expect-active Door maybe", "expected one of true, false, got \"maybe\""},
      {"set-pref coins bool 1", "expected one of int, float, string"},
      {"set-pref coins int many", "bad whole number \"many\""},
      {"set-pref coins int 99999999999", "out of range"},
      {"set-pref volume float loud", "bad number \"loud\""},
      {"expect-pref coins", "missing argument"},
      {"expect-scene", "missing argument"},
      {"pause now", "too many arguments"},
  };
  for (const Case& c : cases) {
    ScriptRun run("Tiny");
    // The good first line must not run either.
    ScriptResult result = run.Run(std::string("frames 5\n\n") + c.line + "\n");
    EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError) << c.line;
    EXPECT_EQ(result.stepsRun, 0) << c.line;
    EXPECT_EQ(run.scenario->driver().FramesRun(), 0) << c.line;
    // The message repeats the line as it was written, after the script name and line number.
    std::string expected = std::string("test.txt:3: ") + c.line;
    EXPECT_TRUE(Contains(Joined(result), expected)) << Joined(result);
    EXPECT_TRUE(Contains(Joined(result), c.message)) << Joined(result);
    EXPECT_EQ(run.out.str(), Joined(result)) << "every message is printed too";
  }
}

TEST(ScriptRunnerTest, AllWrongLinesAreListedAtOnce) {
  ScriptRun run("Tiny");
  ScriptResult result = run.Run("wait x\nframes 1\n# fine\nbogus\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError);
  EXPECT_EQ(result.messages.size(), 2u);
  EXPECT_TRUE(Contains(Joined(result), "test.txt:1: wait x: bad number")) << Joined(result);
  EXPECT_TRUE(Contains(Joined(result), "test.txt:4: bogus: unknown step")) << Joined(result);
}

TEST(ScriptRunnerTest, StepsThisBuildCannotDoAreScriptErrors) {
  Runtime rt;
  HeadlessDriver driver(rt, HeadlessHooks{});  // no clock, no cues, no events
  ScriptRunner runner(driver);
  // These lines are well formed, so the only thing that can be wrong is the hook each of them
  // needs. That is noticed while reading, as a script error, and not as a failed check halfway
  // through a run.
  for (const char* line : {"set-clock \"2024-03-07 10:00:00\"", "advance-clock 5", "expect-cue win",
                           "expect-event level_status", "expect-no-event level_status"}) {
    std::ostringstream out;
    ScriptResult result = runner.Run(line, "test.txt", out);
    EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError) << line;
    EXPECT_TRUE(Contains(Joined(result), "this build")) << Joined(result);
  }
}

// --- running steps ---------------------------------------------------------------------------

TEST(ScriptRunnerTest, WaitsAndFrames) {
  ScriptRun run("Tiny");
  ScriptResult result = run.Run("frames 3\nwait 0.5\n# done\n\nframes 0\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);
  // Comments and blank lines are not steps, but frames 0 is one although it runs no frame. The
  // frames add up to 3 + 0.5 x 60 + 0 = 33.
  EXPECT_EQ(result.stepsRun, 3);
  EXPECT_EQ(run.scenario->driver().FramesRun(), 33);
}

TEST(ScriptRunnerTest, AWaitEndsWhileTheGameHasStoppedTime) {
  ScriptRun run("Frozen");  // sets the time scale to 0 when it starts
  // The first frame lets the scene stop time before the wait begins.
  ScriptResult result = run.Run("frames 1\nwait 2\nexpect-scene Frozen\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);
  // The wait gives up after ten times its length in real time: 2 s x 10 x 60 = 1200 frames, after
  // the one from the first step. Giving up prints a note with the line but is no failure, so the
  // run still passes and the next step is carried out.
  EXPECT_EQ(run.scenario->driver().FramesRun(), 1 + 1200);
  EXPECT_TRUE(Contains(run.out.str(), "test.txt:2: wait 2: game time hardly moves"))
      << run.out.str();
}

TEST(ScriptRunnerTest, PointerStepsOnScreenWorldAndNodes) {
  ScriptRun run("Play");
  Scenario& s = *run.scenario;
  EXPECT_EQ(run.Run("tap-screen 10 20").exitCode, ScriptRunner::kPassed);
  EXPECT_EQ(s.PrefInt("Downs"), 1);
  EXPECT_EQ(s.PrefInt("Ups"), 1);
  EXPECT_FLOAT_EQ(s.PrefFloat("DownX"), 10.0f);
  EXPECT_EQ(s.driver().FramesRun(), 2) << "press in one frame, release in the next";

  // The pointer stays down from one step to the next. The move leaves the recorded down position
  // alone, and the release takes no position: it happens where the pointer last was, at the world
  // origin, which is the screen centre (270, 480).
  EXPECT_EQ(run.Run("press-world 1 2\nmove-world 0 0\nrelease").exitCode, ScriptRunner::kPassed);
  EXPECT_FLOAT_EQ(s.PrefFloat("DownX"), 366.0f);
  EXPECT_FLOAT_EQ(s.PrefFloat("DownY"), 288.0f);
  EXPECT_FLOAT_EQ(s.PrefFloat("MoveX"), 270.0f);
  EXPECT_FLOAT_EQ(s.PrefFloat("MoveY"), 480.0f);
  EXPECT_FLOAT_EQ(s.PrefFloat("UpX"), 270.0f);
  EXPECT_EQ(s.PrefInt("Ups"), 2);

  EXPECT_EQ(run.Run("tap-world -1 -2\n").exitCode, ScriptRunner::kPassed);
  // 270 - 1 x 96 = 174 and 480 + 2 x 96 = 672.
  EXPECT_FLOAT_EQ(s.PrefFloat("DownX"), 174.0f);
  EXPECT_FLOAT_EQ(s.PrefFloat("DownY"), 672.0f);

  EXPECT_EQ(run.Run("press-screen 1 1\nrelease\n").exitCode, ScriptRunner::kPassed);
  // Counts run on through the whole test: tap-screen, press-world, tap-world and press-screen make
  // four presses, and the tap on the node below is the fifth.
  EXPECT_EQ(s.PrefInt("Downs"), 4);
  EXPECT_EQ(run.Run("tap-node Tapper").exitCode, ScriptRunner::kPassed);
  EXPECT_FLOAT_EQ(s.PrefFloat("DownX"), 366.0f);
  EXPECT_EQ(s.PrefInt("Downs"), 5);
}

TEST(ScriptRunnerTest, PointerStepsThatFindNothingToPressFail) {
  struct Case {
    const char* scene;
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"Play", "tap-node Nobody", "no active node is named \"Nobody\""},
      {"Play", "tap-node Door", "no active node is named \"Door\""},
      {"Tiny", "tap-world 0 0", "there is no camera"},
      {"Tiny", "press-world 0 0", "there is no camera"},
  };
  // What can be pressed depends on the scene at the moment the step runs, so these are failed
  // checks and not script errors. Door does exist in the scene, but while inactive it gets the
  // same message as a name that is not there at all.
  for (const Case& c : cases) {
    ScriptRun run(c.scene);
    ScriptResult result = run.Run(c.line);
    EXPECT_EQ(result.exitCode, ScriptRunner::kFailed) << c.line;
    EXPECT_TRUE(Contains(Joined(result), std::string("test.txt:1: ") + c.line + ": " + c.reason))
        << Joined(result);
  }
}

TEST(ScriptRunnerTest, SceneAndNodeChecks) {
  ScriptRun run("Play");
  // The timer shows the door after a second of game time.
  ScriptResult result = run.Run(
      "expect-scene Play\n"
      "expect-active Door false\n"
      "expect-active Tapper true\n"
      "expect-active Ghost false\n"
      "wait 1.1\n"
      "expect-active Door true\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);

  struct Case {
    const char* line;
    const char* reason;
  };
  // These run in the same scenario, after the wait above, so Door is active by now.
  const Case failing[] = {
      {"expect-scene Tiny", "the open scene is \"Play\""},
      {"expect-active Door false", "\"Door\" is active"},
      {"expect-active Ghost true", "no node is named \"Ghost\""},
  };
  for (const Case& c : failing) {
    result = run.Run(c.line);
    EXPECT_EQ(result.exitCode, ScriptRunner::kFailed) << c.line;
    EXPECT_TRUE(Contains(Joined(result), std::string(c.line) + ": " + c.reason)) << Joined(result);
  }

  // A fresh scene, in which the timer has not shown the door yet. An inactive node gets a
  // different reason from a missing one.
  ScriptRun inactive("Play");
  result = inactive.Run("expect-active Door true");
  EXPECT_TRUE(Contains(Joined(result), "\"Door\" is inactive")) << Joined(result);
}

TEST(ScriptRunnerTest, ASceneChangeRequestedByTheGameIsSeenAfterTheWait) {
  ScriptRun run("Leave");  // loads "Tiny" after half a second
  ScriptResult result =
      run.Run("expect-scene Leave\nwait 0.6\nexpect-scene Tiny\nexpect-active Shown true\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);
}

TEST(ScriptRunnerTest, PauseAndResumeReachTheGame) {
  ScriptRun run("Play");
  Scenario& s = *run.scenario;
  EXPECT_EQ(run.Run("pause").exitCode, ScriptRunner::kPassed);
  EXPECT_TRUE(s.runtime().IsApplicationPaused());
  EXPECT_EQ(s.PrefInt("Paused"), 1);
  EXPECT_EQ(run.Run("resume").exitCode, ScriptRunner::kPassed);
  EXPECT_FALSE(s.runtime().IsApplicationPaused());
  EXPECT_EQ(s.PrefInt("Paused"), 0);
  // One call for the pause and one for the resume.
  EXPECT_EQ(s.PrefInt("PauseCalls"), 2);
}

TEST(ScriptRunnerTest, PreferencesAreSetAndCheckedByTheirStoredType) {
  ScriptRun run("Tiny");
  ScriptResult result = run.Run(
      "set-pref coins int -120\n"
      "set-pref volume float 0.1\n"
      "set-pref name string \"Ann Lee\"\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);
  // Reading each value back through the getter of its type shows that it was stored as that type
  // and not as text.
  EXPECT_EQ(run.scenario->PrefInt("coins"), -120);
  EXPECT_FLOAT_EQ(run.scenario->PrefFloat("volume"), 0.1f);
  EXPECT_EQ(run.scenario->PrefString("name"), "Ann Lee");

  struct Case {
    const char* line;
    bool holds;
    const char* reason;
  };
  // The stored type decides how the expected word is compared. An int has to be written as a whole
  // number, so -120.0 does not match -120. A float is compared by value, so 0.10000 equals 0.1; as
  // a double the stored 0.1f is about 0.1000000015, so comparing it with a double 0.1 would fail.
  // A key that is not set does not count as 0.
  const Case cases[] = {
      {"expect-pref coins -120", true, ""},
      {"expect-pref coins -121", false, "\"coins\" is the int -120"},
      {"expect-pref coins -120.0", false, "\"coins\" is the int -120"},
      {"expect-pref volume 0.1", true, ""},
      {"expect-pref volume 0.10000", true, ""},
      {"expect-pref volume 0.2", false, "\"volume\" is the float 0.1"},
      {"expect-pref name \"Ann Lee\"", true, ""},
      {"expect-pref name Ann", false, "\"name\" is the string \"Ann Lee\""},
      {"expect-pref missing 0", false, "\"missing\" is not set"},
  };
  for (const Case& c : cases) {
    result = run.Run(c.line);
    EXPECT_EQ(result.exitCode, c.holds ? ScriptRunner::kPassed : ScriptRunner::kFailed) << c.line;
    if (!c.holds) {
      EXPECT_TRUE(Contains(Joined(result), std::string(c.line) + ": " + c.reason))
          << Joined(result);
    }
  }
}

/// A runner over an empty scene whose clock, events and cues the test holds.
struct ServicesRun {
  // The first event is added before the driver is made, because the driver leaves out what is
  // already there at that moment. The hooks capture this, so an object of this type must stay
  // where it was built and not be copied or moved.
  ServicesRun() {
    HeadlessHooks hooks;
    hooks.clock = [this] { return &clock; };
    hooks.events = [this] { return events; };
    hooks.cues = [this] { return cues; };
    events.push_back({1, "before_the_run", {}, ""});
    driver = std::make_unique<HeadlessDriver>(rt, hooks);
    runner = std::make_unique<ScriptRunner>(*driver);
    rt.OpenEmptyScene("Empty");
  }
  // Unlike ScriptRun, this does not clear the output between runs.
  ScriptResult Run(const std::string& text) { return runner->Run(text, "test.txt", out); }

  // Order matters here: members are destroyed from last to first, so the runner goes before the
  // driver it uses, and the driver before the runtime, clock and lists that it reaches.
  Runtime rt;
  Clock clock;
  std::vector<EventRecord> events;
  std::vector<std::string> cues;
  std::unique_ptr<HeadlessDriver> driver;
  std::unique_ptr<ScriptRunner> runner;
  std::ostringstream out;
};

TEST(ScriptRunnerTest, ClockStepsSetAndMoveTheSimulatedClock) {
  ServicesRun run;
  ScriptResult result = run.Run("set-clock \"2024-02-28 23:30:00\"\nadvance-clock 45\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kPassed) << Joined(result);
  EXPECT_TRUE(run.clock.IsSimulated());
  // advance-clock counts in minutes: 23:30 plus 45 minutes is 00:15 on the next day, which is 29
  // February because 2024 is a leap year.
  EXPECT_EQ(FormatIso(run.clock.Now()), "2024-02-29 00:15:00");
  // 120 frames are 2 s, giving 00:15:02; going back 14.5 minutes leaves 00:00:32.
  run.Run("frames 120\nadvance-clock -14.5");
  EXPECT_EQ(FormatIso(run.clock.Now()), "2024-02-29 00:00:32") << "frames move it by real time";

  // A date without a time, a day that does not exist, the wrong order of day and year, and a word
  // for a number. All are found while reading the script.
  for (const char* bad : {"set-clock 2024-02-28", "set-clock \"2024-02-30 10:00:00\"",
                          "set-clock \"28/02/2024 10:00:00\"", "advance-clock later"}) {
    result = run.Run(bad);
    EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError) << bad;
  }
}

TEST(ScriptRunnerTest, CueChecksSeeOnlyCuesPlayedDuringTheRun) {
  ServicesRun run;
  // Added after the driver was made, so it counts as played during the run.
  run.cues.push_back("ui_click");
  EXPECT_EQ(run.Run("expect-cue ui_click").exitCode, ScriptRunner::kPassed);
  ScriptResult result = run.Run("expect-cue win");
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);
  EXPECT_TRUE(Contains(Joined(result), "expect-cue win: not played; played: ui_click"))
      << Joined(result);
}

TEST(ScriptRunnerTest, EventChecksMatchNameAndEveryParameterAskedFor) {
  ServicesRun run;
  run.events.push_back(
      {2, "level_status", {{"level", "3"}, {"mode", "rescue"}, {"action", "_start"}}, ""});
  run.events.push_back({3, "app_open", {}, ""});
  struct Case {
    const char* line;
    bool holds;
    const char* reason;
  };
  // An event matches if it has the name and every parameter asked for; further parameters of the
  // event do not matter. The event from the constructor is out of sight, so expecting it fails and
  // expecting its absence holds. Asking for empty= needs a parameter that is there with an empty
  // value, so an event without that parameter does not match.
  const Case cases[] = {
      {"expect-event level_status", true, ""},
      {"expect-event level_status mode=rescue action=_start", true, ""},
      {"expect-event level_status mode=revenge", false,
       "no match; logged: level_status level=3 mode=rescue action=_start"},
      {"expect-event app_open", true, ""},
      {"expect-event before_the_run", false, "no \"before_the_run\" event was logged"},
      {"expect-no-event before_the_run", true, ""},
      {"expect-no-event level_status mode=revenge", true, ""},
      {"expect-no-event level_status level=3", false, "logged: level_status level=3"},
      {"expect-event level_status empty=", false, "no match"},
  };
  for (const Case& c : cases) {
    ScriptResult result = run.Run(c.line);
    EXPECT_EQ(result.exitCode, c.holds ? ScriptRunner::kPassed : ScriptRunner::kFailed) << c.line;
    if (!c.holds) {
      EXPECT_TRUE(Contains(Joined(result), std::string(c.line) + ": " + c.reason))
          << Joined(result);
    }
  }
  // A word without = can never be a parameter, so it is refused while reading, before any event is
  // looked at.
  ScriptResult bad = run.Run("expect-event level_status mode");
  EXPECT_EQ(bad.exitCode, ScriptRunner::kScriptError);
  EXPECT_TRUE(Contains(Joined(bad), "expected param=value, got \"mode\"")) << Joined(bad);
}

// --- the run as a whole ----------------------------------------------------------------------

TEST(ScriptRunnerTest, FailedChecksAreAllReportedWithTheirLinesAndTheRunGoesOn) {
  ScriptRun run("Tiny");
  ScriptResult result = run.Run(
      "# two checks fail\n"
      "expect-scene Tiny\n"
      "expect-scene Home\n"
      "frames 2\n"
      "expect-active Hidden true\n"
      "set-pref reached int 1\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);
  // Both failed checks count as steps run. The comment in the first line does not, but it does
  // count for the line numbers, hence 3 and 5.
  EXPECT_EQ(result.stepsRun, 5);
  EXPECT_EQ(result.messages.size(), 2u);
  EXPECT_TRUE(
      Contains(Joined(result), "test.txt:3: expect-scene Home: the open scene is \"Tiny\""));
  EXPECT_TRUE(
      Contains(Joined(result), "test.txt:5: expect-active Hidden true: \"Hidden\" is inactive"));
  EXPECT_EQ(run.scenario->PrefInt("reached"), 1) << "steps after a failure still run";
  EXPECT_EQ(run.out.str(), Joined(result));
}

TEST(ScriptRunnerTest, StepsCanBeAddedAndReplacedFromOutside) {
  ScriptRun run("Tiny");
  ScriptRunner& runner = run.scenario->script();
  std::vector<std::string> said;
  // A step comes in two parts. This function is called while the script is read: it checks the
  // arguments, and args.Fail here makes a script error with the usage text added. The action it
  // returns is called later, when the step's turn comes, and r.Fail there makes a failed check.
  runner.RegisterStep("expect-said", "expect-said WORD",
                      [&said](const StepArgs& args) -> StepAction {
                        args.Expect(1);
                        std::string word = args.Word(0);
                        if (word.empty()) args.Fail("empty word");
                        // The word is captured by value because the local variable is gone by the
                        // time the action runs.
                        return [&said, word](ScriptRunner& r) {
                          said.push_back(word + "@" + std::to_string(r.CurrentLine().number));
                          if (word == "no") r.Fail("said no");
                        };
                      });
  EXPECT_TRUE(runner.HasStep("expect-said"));
  ScriptResult result = run.Run("expect-said yes\nexpect-said no\n");
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);
  EXPECT_EQ(said, (std::vector<std::string>{"yes@1", "no@2"}));
  EXPECT_TRUE(Contains(Joined(result), "test.txt:2: expect-said no: said no"));

  // Two quotes are one empty word, so the argument count is right and the step's own check has to
  // refuse it.
  result = run.Run("expect-said \"\"");
  EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError);
  EXPECT_TRUE(Contains(Joined(result), "empty word (usage: expect-said WORD)")) << Joined(result);

  // A built-in step can be replaced.
  int waits = 0;
  runner.RegisterStep("wait", "wait", [&waits](const StepArgs&) -> StepAction {
    return [&waits](ScriptRunner&) { ++waits; };
  });
  // The built-in step would refuse wait without a number, so passing shows that its reading was
  // replaced along with its action.
  EXPECT_EQ(run.Run("wait\nwait").exitCode, ScriptRunner::kPassed);
  EXPECT_EQ(waits, 2);
}

TEST(ScriptRunnerTest, ScriptFilesAreReadAsGiven) {
  ScriptRun run("Tiny");
  // The process id keeps test processes that run at the same time from sharing one file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("pinquest-script-" + std::to_string(getpid()) + ".txt");
  {
    // The stream lives in its own block so that it is closed, and its text written out, before the
    // script is read.
    std::ofstream out(file);
    // The carriage returns must not become part of the words: the check below expects the colon
    // right after Nowhere.
    out << "frames 2\r\nexpect-scene Nowhere\r\n";  // written on another system
  }
  std::ostringstream out;
  ScriptResult result = run.scenario->script().RunFile(file, out);
  EXPECT_EQ(result.exitCode, ScriptRunner::kFailed);
  EXPECT_TRUE(Contains(out.str(), file.string() + ":2: expect-scene Nowhere: the open scene is"))
      << out.str();
  std::filesystem::remove(file);

  // The file is gone now. That is reported as a script error, since no step could be read.
  result = run.scenario->script().RunFile(file, out);
  EXPECT_EQ(result.exitCode, ScriptRunner::kScriptError);
  EXPECT_TRUE(Contains(Joined(result), "cannot read the script file")) << Joined(result);
}

TEST(ScenarioTest, RunReportsEachFailedLineAsATestFailure) {
  auto s = TestScenario("Tiny");
  EXPECT_TRUE(s->Run("frames 1\nexpect-scene Tiny\n").Passed());
  // EXPECT_NONFATAL_FAILURE passes only if its statement causes exactly one non-fatal failure that
  // contains the given text, so the failure expected here does not fail this test. Scripts run
  // through the scenario carry the name scenario in their messages.
  EXPECT_NONFATAL_FAILURE(s->Run("expect-scene Other"), "scenario:1: expect-scene Other");
  EXPECT_NONFATAL_FAILURE(s->TapNode("Ghost"), "no active node is named \"Ghost\"");
}

TEST(ScenarioTest, DiskProfileKeepsPrefsInAStoreThatIsRemovedAfterwards) {
  // Declared outside the block so that the path is still known after the scenario has been
  // destroyed.
  std::filesystem::path profile;
  {
    ScenarioOptions options;
    options.assetsDir = HeadlessAssets();
    options.registerContent = false;
    options.diskProfile = true;
    Scenario s(options);
    profile = s.ProfileDir();
    s.SetPref("coins", 5);
    s.SetPref("name", "Ann");
    EXPECT_EQ(s.PrefInt("coins"), 5);
    EXPECT_EQ(s.PrefString("name"), "Ann");
    EXPECT_TRUE(std::filesystem::exists(profile / "prefs.db"));
  }
  // An empty path does not exist either, so without this check the next one could pass for the
  // wrong reason.
  EXPECT_FALSE(profile.empty());
  EXPECT_FALSE(std::filesystem::exists(profile));
}

// --- counting and comparing ------------------------------------------------------------------

TEST(ScriptRunnerTest, CountsOnlyTheActiveCopiesOfANode) {
  ScriptRun run("Tiny");
  Runtime& rt = run.scenario->runtime();
  nlohmann::json card = {{"name", "Card"}};
  GameObject* shown = rt.Find("Shown");
  // Six cards are made but only these three count. The fourth is inactive because of its parent,
  // the fifth is switched off itself, and the sixth is marked for destruction; no frame has been
  // run since, so it may still exist but must not be counted.
  for (int i = 0; i < 3; ++i) rt.InstantiateJson(card, "test", shown);
  rt.InstantiateJson(card, "test", rt.FindAnywhere("Hidden"));  // under a hidden parent
  rt.InstantiateJson(card, "test", shown)->SetActive(false);
  rt.Destroy(rt.InstantiateJson(card, "test", shown));  // on its way out

  struct Case {
    const char* line;
    bool holds;
    const char* reason;
  };
  const Case cases[] = {
      {"expect-count Card 3", true, ""},
      {"expect-count Card 5", false, "3 active nodes are named \"Card\""},
      {"expect-count Shown 0", false, "1 active node is named \"Shown\""},
      {"expect-count Nothing 0", true, ""},
  };
  for (const Case& c : cases) {
    ScriptResult result = run.Run(c.line);
    EXPECT_EQ(result.exitCode, c.holds ? ScriptRunner::kPassed : ScriptRunner::kFailed) << c.line;
    if (!c.holds) EXPECT_TRUE(Contains(Joined(result), c.reason)) << Joined(result);
  }
  // No number of nodes can be negative, so this is a script error and not a failed check.
  EXPECT_EQ(run.Run("expect-count Card -1").exitCode, ScriptRunner::kScriptError);
}

TEST(ScriptRunnerTest, PrefChangesCountFromTheRunStartOrTheLastMark) {
  ScriptRun run("Tiny");
  Scenario& s = *run.scenario;
  // Set directly and before any script, so the first run already starts from these values.
  s.runtime().Prefs().SetInt("Hammer", 10);
  s.runtime().Prefs().SetFloat("Volume", 0.5f);
  s.runtime().Prefs().SetString("Name", "Ann");

  struct Case {
    const char* script;
    bool holds;
    const char* reason;
  };
  // The order of the cases matters, as each run starts from what the one before left behind.
  // Hammer goes from 10 to 7 (-3), then from 7 to 9 (2), then stays at 9 (0). In the next case it
  // goes to 20 and then 25: the mark makes that a change of 5, where the start of the run would
  // give 16. The float values 0.5, 0.75 and 0.25 are exact in binary.
  const Case cases[] = {
      // From the start of each run.
      {"set-pref Hammer int 7\nexpect-pref-change Hammer -3", true, ""},
      {"set-pref Hammer int 9\nexpect-pref-change Hammer -3", false,
       "\"Hammer\" changed by 2 (7 -> 9)"},
      {"expect-pref-change Hammer 0", true, ""},
      // From the last mark.
      {"set-pref Hammer int 20\nmark-prefs\nset-pref Hammer int 25\nexpect-pref-change Hammer 5",
       true, ""},
      {"set-pref Volume float 0.75\nexpect-pref-change Volume 0.25", true, ""},
      // A key that was not set counts from 0, and says so.
      {"set-pref Dice int 4\nexpect-pref-change Dice 4", true, ""},
      {"expect-pref-change Missing 1", false, "changed by 0 (not set -> not set)"},
      {"expect-pref-change Name 1", false, "\"Name\" holds a string"},
  };
  for (const Case& c : cases) {
    ScriptResult result = run.Run(c.script);
    EXPECT_EQ(result.exitCode, c.holds ? ScriptRunner::kPassed : ScriptRunner::kFailed) << c.script;
    if (!c.holds) EXPECT_TRUE(Contains(Joined(result), c.reason)) << Joined(result);
  }
  // Dice still holds 4 from above. Deleting it first lets the mark record the key as not set, so
  // that setting it to 2 counts as a change of 2 and not of -2.
  s.runtime().Prefs().DeleteKey("Dice");
  EXPECT_EQ(run.Run("mark-prefs\nset-pref Dice int 2\nexpect-pref-change Dice 2").exitCode,
            ScriptRunner::kPassed);
  EXPECT_EQ(run.Run("expect-pref-change Hammer x").exitCode, ScriptRunner::kScriptError);
}

}  // namespace
}  // namespace pq::testing
