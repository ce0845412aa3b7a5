// Script steps that read what the interface shows: a text's words and whether a button can be
// pressed. Both look at active nodes only, as a player sees them.

#include "platform/headless/ui_script_steps.h"

#include "platform/engine/runtime.h"
#include "platform/headless/script.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace pq {
namespace {

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace

void RegisterUiCheckSteps(ScriptRunner& runner) {
  runner.RegisterStep("expect-text", "expect-text NODE TEXT", [](const StepArgs& args) -> StepAction {
    args.Expect(2);
    std::string name = args.Word(0);
    std::string want = args.Word(1);
    return [name, want](ScriptRunner& r) {
      // An inactive node is not found here, so it fails with the same message as a name that does
      // not exist.
      GameObject* node = r.GetRuntime().Find(name);
      if (!node) return r.Fail("no active node is named " + Quoted(name));
      // The search includes nodes below the named one, so a script can name a button and check the
      // label under it.
      Text* text = node->GetComponentInChildren<Text>();
      if (!text) return r.Fail(Quoted(name) + " shows no text");
      // The comparison is exact, including case and blanks.
      if (text->text != want) r.Fail(Quoted(name) + " reads " + Quoted(text->text));
    };
  });
  runner.RegisterStep(
      "expect-enabled", "expect-enabled NODE true|false", [](const StepArgs& args) -> StepAction {
        args.Expect(2);
        std::string name = args.Word(0);
        bool want = args.Bool(1);
        return [name, want](ScriptRunner& r) {
          GameObject* node = r.GetRuntime().Find(name);
          // A missing node fails even when the script expects false, unlike in "expect-active":
          // without a button there is nothing to call disabled.
          if (!node) return r.Fail("no active node is named " + Quoted(name));
          // Looks on the node itself and not below it, so the script must name the node that
          // carries the button.
          Button* button = node->GetComponent<Button>();
          if (!button) return r.Fail(Quoted(name) + " is not a button");
          bool pressable = button->IsInteractable();
          if (pressable != want)
            r.Fail(Quoted(name) + (pressable ? " can be pressed" : " cannot be pressed"));
        };
      });
}

}  // namespace pq
