// Script steps that count and compare: how many copies of a node are shown, and how far a
// stored number moved. Shops, card lists and rewards are checked this way ("five cards are
// shown", "the hammers went down by three").

#include "platform/headless/count_script_steps.h"

#include "platform/engine/runtime.h"
#include "platform/headless/script.h"
#include "platform/store/preferences_store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace pq {
namespace {

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

std::string FormatNumber(double value) {
  // Nine significant digits tell any two floats apart: 2.5 prints as 2.5, and the float nearest
  // 0.1 as 0.100000001.
  std::ostringstream out;
  out.precision(9);
  out << value;
  return out.str();
}

/// A stored value as a number, or empty for a string.
std::optional<double> NumberOf(const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int:
      return static_cast<double>(entry.intValue);
    case PrefType::Float:
      return static_cast<double>(entry.floatValue);
    case PrefType::String:
      return std::nullopt;
  }
  return std::nullopt;
}

/// The stored numbers at the last mark. Keys missing then count as 0 when they appear later.
struct PrefMark {
  std::map<std::string, double> numbers;

  void Take(const PreferencesStore& prefs) {
    // Starting afresh keeps a key deleted since the previous mark from lingering with its old
    // number.
    numbers.clear();
    for (const PrefEntry& e : prefs.All())
      if (auto v = NumberOf(e)) numbers[e.key] = *v;
  }
};

}  // namespace

// Each step works in two stages. The outer lambda runs while the script is read and checks the
// words, so mistakes surface before play; the lambda it returns runs at the step's turn and looks
// at the game as it is then.
void RegisterCountSteps(ScriptRunner& runner) {
  runner.RegisterStep("expect-count", "expect-count NAME N",
                      [](const StepArgs& args) -> StepAction {
                        args.Expect(2);
                        std::string name = args.Word(0);
                        long long want = args.NonNegativeInteger(1);
                        // Name and count are captured by value because the action runs after the
                        // arguments it was read from are gone.
                        return [name, want](ScriptRunner& r) {
                          long long found = 0;
                          r.GetRuntime().ForEachObject([&](GameObject& o) {
                            // Copies hidden through an inactive parent are left out, and so are
                            // nodes already marked for destruction that the walk still visits.
                            if (o.name == name && o.ActiveInHierarchy() && !o.IsBeingDestroyed())
                              ++found;
                          });
                          if (found == want) return;
                          r.Fail(std::to_string(found) + " active node" +
                                 (found == 1 ? " is" : "s are") + " named " + Quoted(name));
                        };
                      });

  // Shared ownership lets the run-start reset and both preference steps use one mark after this
  // function has returned.
  auto mark = std::make_shared<PrefMark>();
  // Without this, a second run on the same runner would measure changes from the mark left by the
  // first.
  runner.AtRunStart([mark](ScriptRunner& r) { mark->Take(r.GetRuntime().Prefs()); });
  runner.RegisterStep("mark-prefs", "mark-prefs", [mark](const StepArgs& args) -> StepAction {
    args.Expect(0);
    return [mark](ScriptRunner& r) { mark->Take(r.GetRuntime().Prefs()); };
  });
  runner.RegisterStep("expect-pref-change", "expect-pref-change KEY DELTA",
                      [mark](const StepArgs& args) -> StepAction {
                        args.Expect(2);
                        std::string key = args.Word(0);
                        double delta = args.Number(1);
                        return [mark, key, delta](ScriptRunner& r) {
                          std::optional<double> now;
                          bool isString = false;
                          for (const PrefEntry& e : r.GetRuntime().Prefs().All())
                            if (e.key == key) {
                              now = NumberOf(e);
                              // An entry that exists but has no number is a string; a key that is
                              // not stored at all never gets here and counts as 0 below.
                              isString = !now;
                            }
                          if (isString)
                            return r.Fail(Quoted(key) + " holds a string, not a number");
                          auto before = mark->numbers.find(key);
                          bool wasSet = before != mark->numbers.end();
                          // A key that had no number at the mark starts from 0: absent then and 5
                          // now is a change of 5. In the same way, 10 then and deleted now is a
                          // change of -10.
                          double from = wasSet ? before->second : 0.0;
                          double to = now.value_or(0.0);
                          // Floats are stored at float precision: allow for it.
                          double tolerance = 1e-6 * std::max({1.0, std::fabs(from), std::fabs(to)});
                          if (std::fabs((to - from) - delta) <= tolerance) return;
                          std::string was = wasSet ? FormatNumber(from) : "not set";
                          std::string is = now ? FormatNumber(to) : "not set";
                          r.Fail(Quoted(key) + " changed by " + FormatNumber(to - from) + " (" +
                                 was + " -> " + is + ")");
                        };
                      });
}

}  // namespace pq
