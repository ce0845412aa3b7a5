// Steps that reach into the game the way its own buttons and its test panel do.

#include "platform/headless/debug_steps.h"

#include "platform/engine/runtime.h"
#include "platform/headless/script.h"

#include <limits>
#include <string>

namespace pq {
namespace {

// Used by both the check and the error text, so the message names the key that is really read.
constexpr const char* kTestPanelSetting = "debug/panel";

}  // namespace

bool TestPanelAllowed(const Runtime& runtime) {
  return runtime.settings.Bool(kTestPanelSetting, false);
}

void RegisterDebugSteps(ScriptRunner& runner) {
  runner.RegisterStep(
      "send-event", "send-event NAME [INT]", [](const StepArgs& args) -> StepAction {
        args.Expect(1, 2);
        std::string name = args.Word(0);
        // Without a number the event goes out through the call that carries no datum, rather than
        // with a made-up 0.
        if (args.Count() == 1)
          return [name](ScriptRunner& r) { r.GetRuntime().dispatcher.Send(name); };
        long long value = args.Integer(1);
        // Checked while the script is read: 3000000000 becomes a script error before any step
        // runs, instead of being narrowed to another number.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
          args.Fail("the event's number " + args.Word(1) + " does not fit an int");
        int datum = static_cast<int>(value);
        return [name, datum](ScriptRunner& r) { r.GetRuntime().dispatcher.Send(name, datum); };
      });
  // The runner is captured because the setting is tested at reading time, before an action is
  // handed its own runner.
  runner.RegisterStep("debug-panel", "debug-panel", [&runner](const StepArgs& args) -> StepAction {
    args.Expect(0);
    if (!TestPanelAllowed(runner.GetRuntime()))
      args.Fail(std::string("the test panel is off: set \"") + kTestPanelSetting +
                "\" to true in the settings file");
    return [](ScriptRunner& r) {
      // Looked up when the step runs, since earlier steps may open the scene whose panel fills the
      // hook.
      const TestPanelHook* hook = r.GetRuntime().FindService<TestPanelHook>();
      if (!hook || !hook->open) return r.Fail("the open scene has no test panel");
      hook->open();
    };
  });
}

}  // namespace pq
