// The steps every script knows. Each reader checks its words before the script runs and
// returns what the step does when its turn comes.

#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/engine/runtime.h"
#include "platform/headless/drag_step.h"
#include "platform/headless/count_script_steps.h"
#include "platform/headless/debug_steps.h"
#include "platform/headless/driver.h"
#include "platform/headless/ui_script_steps.h"
#include "platform/store/preferences_store.h"

namespace pq {
namespace {

// Adds the quotes only and escapes nothing, so a word that itself contains a quote shows it as is.
std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

// Uses the stream's default six significant digits, so 1234567 reads as 1.23457e+06. That is
// enough for messages; comparisons work on the numbers themselves.
std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Gives the name followed by each parameter in stored order, such as "level_end level=3 stars=2",
// the same form in which a script writes an event.
std::string EventText(const EventRecord& event) {
  std::string text = event.name;
  for (const auto& [key, value] : event.params) text += " " + key + "=" + value;
  return text;
}

// --- time and pointer ------------------------------------------------------------------------

void AddTimeSteps(ScriptRunner& runner) {
  // This split holds for the steps below too: the outer lambda checks the words while the script
  // is read, and the inner one runs later. The inner one captures plain copies, because `args`
  // only refers to the line being read and must not be kept.
  runner.RegisterStep("wait", "wait SECONDS", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    double seconds = args.NonNegativeNumber(0);
    return [seconds](ScriptRunner& r) {
      // A wait cut short is a note, not a failure, so it leaves the exit code alone. The real time
      // spent is the requested seconds times the driver's factor, which is how the message gets
      // its figure.
      if (!r.Driver().WaitGameSeconds(seconds))
        r.Note("game time hardly moves (time scale " +
               FormatNumber(r.GetRuntime().time.timeScale) + "); stopped after " +
               FormatNumber(seconds * HeadlessDriver::kWaitRealTimeFactor) + " s of real time");
    };
  });
  runner.RegisterStep("frames", "frames N", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    long long count = args.NonNegativeInteger(0);
    return [count](ScriptRunner& r) { r.Driver().Frames(count); };
  });
  runner.RegisterStep("pause", "pause", [](const StepArgs& args) -> StepAction {
    args.Expect(0);
    return [](ScriptRunner& r) { r.GetRuntime().SetApplicationPaused(true); };
  });
  runner.RegisterStep("resume", "resume", [](const StepArgs& args) -> StepAction {
    args.Expect(0);
    return [](ScriptRunner& r) { r.GetRuntime().SetApplicationPaused(false); };
  });
}

// Checks the word count itself, so callers need no `Expect` of their own. Braces evaluate left to
// right, so when both numbers are bad the error names X.
Vec2 PointArg(const StepArgs& args) {
  args.Expect(2);
  return {static_cast<float>(args.Number(0)), static_cast<float>(args.Number(1))};
}

// A pointer step at a world point: converted when its turn comes, since the camera may move.
StepAction AtWorld(Vec2 world, void (*act)(HeadlessDriver&, Vec2)) {
  // `act` is a plain function pointer, so the lambdas passed in cannot capture anything; the
  // driver reaches them as an argument. When the point has no screen position, `act` is not called
  // and the step fails with the driver's reason.
  return [world, act](ScriptRunner& r) {
    std::string error;
    if (auto screen = r.Driver().WorldToScreen(world, &error)) act(r.Driver(), *screen);
    else r.Fail(error);
  };
}

void AddPointerSteps(ScriptRunner& runner) {
  runner.RegisterStep("press-screen", "press-screen X Y", [](const StepArgs& args) -> StepAction {
    Vec2 p = PointArg(args);
    return [p](ScriptRunner& r) { r.Driver().PressScreen(p); };
  });
  runner.RegisterStep("tap-screen", "tap-screen X Y", [](const StepArgs& args) -> StepAction {
    Vec2 p = PointArg(args);
    return [p](ScriptRunner& r) { r.Driver().TapScreen(p); };
  });
  runner.RegisterStep("release", "release", [](const StepArgs& args) -> StepAction {
    args.Expect(0);
    return [](ScriptRunner& r) { r.Driver().Release(); };
  });
  runner.RegisterStep("press-world", "press-world X Y", [](const StepArgs& args) -> StepAction {
    return AtWorld(PointArg(args), [](HeadlessDriver& d, Vec2 s) { d.PressScreen(s); });
  });
  runner.RegisterStep("move-world", "move-world X Y", [](const StepArgs& args) -> StepAction {
    return AtWorld(PointArg(args), [](HeadlessDriver& d, Vec2 s) { d.MoveScreen(s); });
  });
  runner.RegisterStep("tap-world", "tap-world X Y", [](const StepArgs& args) -> StepAction {
    return AtWorld(PointArg(args), [](HeadlessDriver& d, Vec2 s) { d.TapScreen(s); });
  });
  runner.RegisterStep("tap-node", "tap-node NAME", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    std::string name = args.Word(0);
    // The node is looked up when the step's turn comes, so a script may tap something that its
    // earlier steps brought up.
    return [name](ScriptRunner& r) {
      std::string error;
      if (auto screen = r.Driver().NodeScreenCentre(name, &error)) r.Driver().TapScreen(*screen);
      else r.Fail(error);
    };
  });
}

// --- preferences -----------------------------------------------------------------------------

bool ParseWholeInt(const std::string& word, long long& out) {
  // `from_chars` stops at the first character it cannot use, so "12x" yields 12 with `ptr` short
  // of the end and is refused. A leading blank or plus sign is refused as well, and a number too
  // large for `long long` comes back as an error code.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return !word.empty() && ec == std::errc() && ptr == end;
}

// `from_chars` accepts "inf" and "nan" as numbers, which is why the finite check is needed on top
// of the whole-word check.
bool ParseWholeDouble(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

void AddPrefSteps(ScriptRunner& runner) {
  runner.RegisterStep(
      "set-pref", "set-pref KEY int|float|string VALUE", [](const StepArgs& args) -> StepAction {
        args.Expect(3);
        std::string key = args.Word(0);
        // A script can write an empty word as a pair of quotes, so the word count alone does not
        // rule out an empty key.
        if (key.empty()) args.Fail("the key is empty");
        std::string type = args.Choice(1, {"int", "float", "string"});
        std::string value = args.Word(2);
        if (type == "int") {
          long long v = args.Integer(2);
          // The number is read as `long long` so that 2147483648 is still intact here and can be
          // refused, instead of changing value in the cast to `int` below.
          if (v < INT32_MIN || v > INT32_MAX) args.Fail("int value out of range " + Quoted(value));
          return [key, v](ScriptRunner& r) { r.GetRuntime().Prefs().SetInt(key, static_cast<int>(v)); };
        }
        if (type == "float") {
          float v = static_cast<float>(args.Number(2));
          return [key, v](ScriptRunner& r) { r.GetRuntime().Prefs().SetFloat(key, v); };
        }
        // `Choice` has already refused other type names, so only "string" gets here. The word is
        // kept as written: 007 stays "007".
        return [key, value](ScriptRunner& r) { r.GetRuntime().Prefs().SetString(key, value); };
      });

  runner.RegisterStep("expect-pref", "expect-pref KEY VALUE", [](const StepArgs& args) -> StepAction {
    args.Expect(2);
    std::string key = args.Word(0);
    std::string want = args.Word(1);
    return [key, want](ScriptRunner& r) {
      // Searches the list of entries because the script does not name a type: the stored entry's
      // type decides how the wanted word is read. The word 3 therefore matches the int 3, the
      // float 3 and the string "3".
      std::vector<PrefEntry> all = r.GetRuntime().Prefs().All();
      auto it = std::find_if(all.begin(), all.end(), [&](const PrefEntry& e) { return e.key == key; });
      if (it == all.end()) return r.Fail(Quoted(key) + " is not set");
      switch (it->type) {
        case PrefType::Int: {
          long long v = 0;
          // A word that is not a whole integer counts as a mismatch, so "3.0" fails against the
          // int 3.
          if (!ParseWholeInt(want, v) || v != it->intValue)
            r.Fail(Quoted(key) + " is the int " + std::to_string(it->intValue));
          break;
        }
        case PrefType::Float: {
          // Stored as a float: compare at float precision.
          double v = 0.0;
          // The tolerance is absolute up to 1 and grows with the stored value above it: 0.000001
          // for 0.1, 0.001 for 1000. Without it "0.1" would fail, since the nearest float is about
          // 0.1000000015.
          double tolerance = 1e-6 * std::max(1.0, std::fabs(it->floatValue));
          if (!ParseWholeDouble(want, v) || std::fabs(v - it->floatValue) > tolerance)
            r.Fail(Quoted(key) + " is the float " + FormatNumber(it->floatValue));
          break;
        }
        case PrefType::String:
          if (it->stringValue != want)
            r.Fail(Quoted(key) + " is the string " + Quoted(it->stringValue));
          break;
      }
    };
  });
}

// --- scene and nodes -------------------------------------------------------------------------

void AddSceneSteps(ScriptRunner& runner) {
  runner.RegisterStep("expect-scene", "expect-scene NAME", [](const StepArgs& args) -> StepAction {
    args.Expect(1);
    std::string want = args.Word(0);
    return [want](ScriptRunner& r) {
      std::string open = r.GetRuntime().ActiveSceneName();
      if (open != want) r.Fail("the open scene is " + Quoted(open));
    };
  });
  runner.RegisterStep(
      "expect-active", "expect-active NAME true|false", [](const StepArgs& args) -> StepAction {
        args.Expect(2);
        std::string name = args.Word(0);
        bool want = args.Bool(1);
        return [name, want](ScriptRunner& r) {
          // A node that does not exist counts as not active, so "expect-active NAME false" also
          // passes for a name that is nowhere in the scene.
          bool active = r.GetRuntime().Find(name) != nullptr;
          if (active == want) return;
          if (active) return r.Fail(Quoted(name) + " is active");
          // The wider search only picks the message, telling a node that is switched off from a
          // name that matches nothing.
          r.Fail(r.GetRuntime().FindAnywhere(name) ? Quoted(name) + " is inactive"
                                                   : "no node is named " + Quoted(name));
        };
      });
}

// --- clock, cues, events ---------------------------------------------------------------------

void AddServiceSteps(ScriptRunner& runner) {
  // What the driver offers is asked once, when the steps are registered, and copied into the
  // readers. This lets a script that needs a missing service be refused while it is read, before a
  // step has run.
  HeadlessDriver& driver = runner.Driver();
  bool hasClock = driver.Hooks().clock != nullptr;
  bool hasCues = driver.HasCues();
  bool hasEvents = driver.HasEvents();

  runner.RegisterStep(
      "set-clock", "set-clock \"YYYY-MM-DD HH:MM:SS\"", [hasClock](const StepArgs& args) -> StepAction {
        args.Expect(1);
        // The moment is parsed before the clock is asked about, so a badly written one is reported
        // as such even in a build without a clock.
        auto moment = ParseIso(args.Word(0));
        if (!moment) args.Fail("bad moment " + Quoted(args.Word(0)));
        if (!hasClock) args.Fail("this build has no clock to set");
        DateTime at = *moment;
        return [at](ScriptRunner& r) {
          // The reader only knew that a clock hook was set; the clock itself is fetched when the
          // step runs and may still be null, which fails the step.
          if (Clock* clock = r.Driver().GetClock()) clock->SetNow(at);
          else r.Fail("there is no clock to set");
        };
      });
  runner.RegisterStep(
      "advance-clock", "advance-clock MINUTES", [hasClock](const StepArgs& args) -> StepAction {
        args.Expect(1);
        // Negative minutes are accepted here and passed on to the clock unchanged.
        double minutes = args.Number(0);
        if (!hasClock) args.Fail("this build has no clock to advance");
        return [minutes](ScriptRunner& r) {
          if (Clock* clock = r.Driver().GetClock()) clock->AdvanceMinutes(minutes);
          else r.Fail("there is no clock to advance");
        };
      });

  runner.RegisterStep("expect-cue", "expect-cue NAME", [hasCues](const StepArgs& args) -> StepAction {
    args.Expect(1);
    if (!hasCues) args.Fail("this build does not record the sound cues played");
    std::string name = args.Word(0);
    return [name](ScriptRunner& r) {
      // The cue may stand anywhere in the list and any number of times. On failure the whole list
      // is shown in order, as in "not played; played: click, win".
      std::vector<std::string> cues = r.Driver().CuesSinceStart();
      if (std::find(cues.begin(), cues.end(), name) != cues.end()) return;
      std::string played;
      for (const std::string& c : cues) played += (played.empty() ? "" : ", ") + c;
      r.Fail("not played; played: " + (played.empty() ? std::string("none") : played));
    };
  });

  // Shared by both event steps so they read their words alike. `SIZE_MAX` leaves the number of
  // parameters open, while the name stays required.
  auto readEvent = [hasEvents](const StepArgs& args) {
    args.Expect(1, SIZE_MAX);
    if (!hasEvents) args.Fail("this build keeps no analytics log");
    EventRecord want;
    want.name = args.Word(0);
    for (size_t i = 1; i < args.Count(); ++i) {
      const std::string& word = args.Word(i);
      // Splits at the first equals sign, so "path=a=b" is the parameter "path" with the value
      // "a=b". "level=" asks for an empty value, and "=3" is refused because it has no name.
      size_t eq = word.find('=');
      if (eq == std::string::npos || eq == 0)
        args.Fail("expected param=value, got " + Quoted(word));
      want.params.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return want;
  };
  // An event matches when its name is the same and it has every parameter asked for.
  auto matches = [](const EventRecord& event, const EventRecord& want) {
    if (event.name != want.name) return false;
    // Name and value must both be equal as text, in whatever order. Asking for level=3 accepts an
    // event with level=3 and stars=2, but not one with level=30 or level=3.0.
    for (const auto& p : want.params)
      if (std::find(event.params.begin(), event.params.end(), p) == event.params.end())
        return false;
    return true;
  };
  runner.RegisterStep(
      "expect-event", "expect-event NAME [PARAM=VALUE ...]",
      [readEvent, matches](const StepArgs& args) -> StepAction {
        EventRecord want = readEvent(args);
        return [want, matches](ScriptRunner& r) {
          std::vector<EventRecord> events = r.Driver().EventsSinceStart();
          // Gathers events that have the right name but the wrong parameters, so the failure can
          // show what was logged instead of only saying that nothing matched.
          std::string same;
          for (const EventRecord& e : events) {
            if (matches(e, want)) return;
            if (e.name == want.name) same += "; logged: " + EventText(e);
          }
          r.Fail(same.empty() ? "no " + Quoted(want.name) + " event was logged" : "no match" + same);
        };
      });
  runner.RegisterStep(
      "expect-no-event", "expect-no-event NAME [PARAM=VALUE ...]",
      [readEvent, matches](const StepArgs& args) -> StepAction {
        EventRecord want = readEvent(args);
        return [want, matches](ScriptRunner& r) {
          // Parameters narrow what is forbidden: with item=3 given, the same event with item=4
          // still passes. The first match ends the check, so the step reports one failure however
          // many events match.
          for (const EventRecord& e : r.Driver().EventsSinceStart())
            if (matches(e, want)) return r.Fail("logged: " + EventText(e));
        };
      });
}

}  // namespace

// A later registration replaces an earlier one of the same name, so the order of these calls would
// decide which step wins if two groups shared a name.
void RegisterBuiltinSteps(ScriptRunner& runner) {
  AddTimeSteps(runner);
  AddPointerSteps(runner);
  RegisterDragStep(runner);
  AddPrefSteps(runner);
  AddSceneSteps(runner);
  AddServiceSteps(runner);
  RegisterUiCheckSteps(runner);
  RegisterCountSteps(runner);
  RegisterDebugSteps(runner);
}

}  // namespace pq
