/*
 * Keeps one animation clock and the figure's attachments, and derives look and pose from them on
 * request. SetAnimation restarts the clock and raises a serial number; a TrackEntry carries that
 * number and acts only while it still matches. AdvanceFrame scales the frame's time and hands it
 * to Advance, which runs completion actions, and these may call back into SetAnimation. Lengths
 * come from _durations first, then from the kind's own table.
 */
#include "platform/ui/skeleton_state.h"

#include "platform/engine/component.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

#include <algorithm>
#include <cctype>

namespace pq {
namespace {

const std::vector<std::string> kKindNames = {"hero",  "princess",  "goblin",
                                             "alien", "astronaut", "hammer"};

/// The animations every figure of a kind knows without content saying so.
std::map<std::string, float> KindAnimations(FigureKind kind) {
  if (kind == FigureKind::Hammer)
    return {{"Dapbua_idle", 1.0f}, {"Dapbua_idle2", 1.0f}, {"Dapbua1", 1.0f}, {"Dapbua2", 1.4f}};
  return {{"idle", 1.0f}, {"run", 0.6f},        {"win", 1.2f},
          {"lose", 1.0f}, {"kill_sword", 0.6f}, {"mouth att", 0.8f}};
}

void Warn(const std::string& line) {
  // Without a current runtime there is no log, and the line is dropped.
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->log.Warning(line);
}

}  // namespace

std::optional<int> OutfitPackOf(const std::string& slot, const std::string& attachment) {
  char letter = slot == "faceSkin" ? 'b' : slot == "BodySkin" ? 'a' : 0;
  // At most seven characters leave six digits, so the largest pack is 999999 and the sum below
  // cannot overflow an int. "12b" in "faceSkin" gives 1, then 1 * 10 + 2 = 12.
  if (!letter || attachment.size() < 2 || attachment.size() > 7 || attachment.back() != letter)
    return std::nullopt;
  int pack = 0;
  for (size_t i = 0; i + 1 < attachment.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(attachment[i]))) return std::nullopt;
    pack = pack * 10 + (attachment[i] - '0');
  }
  return pack;
}

// --- TrackEntry ------------------------------------------------------------------------------

SkeletonState* TrackEntry::State() const {
  // The handle holds a Component, which is not related to SkeletonState by inheritance, so only a
  // dynamic_cast on the whole object can reach the state. Serial 0 marks an entry that was never
  // set.
  auto* s = dynamic_cast<SkeletonState*>(_owner.Get());
  return s && _serial != 0 && s->_serial == _serial ? s : nullptr;
}

TrackEntry& TrackEntry::OnComplete(std::function<void()> action) {
  // On an entry that is no longer valid the action is dropped; it is not passed on to the
  // animation that took over.
  if (SkeletonState* s = State()) s->_onComplete = std::move(action);
  return *this;
}

bool TrackEntry::IsValid() const { return State() != nullptr; }

std::string TrackEntry::AnimationName() const {
  SkeletonState* s = State();
  return s ? s->_animation : std::string();
}

bool TrackEntry::Loop() const {
  SkeletonState* s = State();
  return s && s->_loop;
}

// --- SkeletonState ---------------------------------------------------------------------------

TrackEntry SkeletonState::SetAnimation(int track, const std::string& name, bool loop) {
  const Component* owner = Owner();
  std::string where =
      owner && owner->gameObject() ? " on \"" + owner->gameObject()->name + "\"" : "";
  if (track != 0) {
    Warn("skeleton: only track 0 plays; \"" + name + "\" on track " + std::to_string(track) +
         where + " ignored");
    return {};
  }
  if (!HasAnimation(name)) {
    Warn("skeleton: no animation \"" + name + "\"" + where);
    return {};
  }
  _animation = name;
  _loop = loop;
  _time = 0.0f;
  _loopsDone = 0;
  _complete = false;
  // The action belonged to the animation being replaced and must not run for the new one.
  _onComplete = nullptr;
  // Makes earlier entries invalid, even when the same animation is started again.
  ++_serial;
  return TrackEntry(owner, _serial);
}

bool SkeletonState::HasAnimation(const std::string& name) const {
  return _durations.count(name) != 0 || KindAnimations(kind).count(name) != 0;
}

float SkeletonState::AnimationDuration(const std::string& name) const {
  // A length set by content or code hides the kind's own length for the same name.
  if (auto it = _durations.find(name); it != _durations.end()) return it->second;
  const auto own = KindAnimations(kind);
  auto it = own.find(name);
  return it == own.end() ? 0.0f : it->second;
}

void SkeletonState::SetAnimationDuration(const std::string& name, float seconds) {
  _durations[name] = std::max(seconds, 0.0f);
}

std::vector<std::string> SkeletonState::AnimationNames() const {
  auto all = KindAnimations(kind);
  // Overwrites the kind's lengths in the same map, so a name known to both is listed once; the
  // names come out sorted.
  for (const auto& [name, seconds] : _durations) all[name] = seconds;
  std::vector<std::string> names;
  for (const auto& [name, seconds] : all) names.push_back(name);
  return names;
}

void SkeletonState::SetAttachment(const std::string& slot, const std::string& name) {
  // Only a warning: the name is stored all the same, and Look then finds no pack in it.
  if (!name.empty() && (slot == "faceSkin" || slot == "BodySkin") && !OutfitPackOf(slot, name))
    Warn("skeleton: slot \"" + slot + "\" has no attachment \"" + name + "\"; default look kept");
  _attachments[slot] = name;
}

std::string SkeletonState::GetAttachment(const std::string& slot) const {
  auto it = _attachments.find(slot);
  return it == _attachments.end() ? std::string() : it->second;
}

void SkeletonState::SetSlotsToSetupPose() { _attachments = _setupAttachments; }

FigureLook SkeletonState::Look() const {
  FigureLook look;
  look.kind = kind;
  look.mainColor = _bodyColor;
  look.headPack = OutfitPackOf("faceSkin", GetAttachment("faceSkin"));
  look.bodyPack = OutfitPackOf("BodySkin", GetAttachment("BodySkin"));
  // Pack 0 is the figure's own look.
  if (look.headPack == 0) look.headPack.reset();
  if (look.bodyPack == 0) look.bodyPack.reset();
  return look;
}

FigurePose SkeletonState::Pose() const {
  if (_animation.empty()) return PoseAt(PoseStyle::Idle, 0.0f, 1.0f, false);
  return PoseAt(PoseStyleOf(_animation), _time, AnimationDuration(_animation), _loop);
}

void SkeletonState::PlayStartAnimation() {
  // An animation set before this call is kept, so the authored one does not replace it.
  if (!_startAnimation.empty() && _animation.empty()) SetAnimation(0, _startAnimation, _startLoop);
}

void SkeletonState::AdvanceFrame() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return;
  // timeScale applies to game time and real time alike; a product of 0 or less is ignored by
  // Advance.
  Advance((unscaledTime ? rt->time.unscaledDeltaTime : rt->time.deltaTime) * timeScale);
}

void SkeletonState::Advance(float dt) {
  if (_animation.empty() || dt <= 0.0f || _complete) return;
  _time += dt;
  const float d = AnimationDuration(_animation);
  // Remembered so that the loop below can tell whether an action has replaced the animation.
  const uint32_t serial = _serial;
  if (!_loop) {
    if (_time < d) return;
    // Holds the clock at the end, so Pose keeps giving the last pose however far the frame
    // overshot.
    _time = d;
    // Set before the action runs: SetAnimation clears the flag, and setting it afterwards would
    // stop the animation the action had just started.
    _complete = true;
    if (_onComplete) {
      auto action = _onComplete;  // a copy: the action may set the next animation
      action();
    }
    return;
  }
  // A looping animation completes once per loop; a long frame may finish several.
  if (d <= 0.0f) return;
  // The clock is not wrapped; finished loops are counted instead. With a length of 0.5 and the
  // clock going from 0 to 1.2, the action runs for 0.5 and 1.0, and _loopsDone ends at 2.
  while (_time >= d * static_cast<float>(_loopsDone + 1)) {
    ++_loopsDone;
    if (_onComplete) {
      // Copied because SetAnimation clears _onComplete, which would destroy the function while it
      // is running.
      auto action = _onComplete;
      action();
      if (_serial != serial) return;  // the action started another animation
    }
  }
}

void SkeletonState::BindSkeleton(FieldReader& fields) {
  // Read first, because the check of the start animation below looks up the kind's own names.
  fields.ReadEnum("kind", kind, kKindNames);
  if (fields.Has("animations")) {
    const nlohmann::json& animations = fields.Raw("animations");
    if (!animations.is_object()) fields.Fail("animations", "expected {\"name\": seconds, ...}");
    for (const auto& [name, seconds] : animations.items()) {
      if (!seconds.is_number() || seconds.get<float>() <= 0.0f)
        fields.Fail("animations/" + name, "expected a length in seconds above 0");
      _durations[name] = seconds.get<float>();
    }
  }
  fields.Read("animation", _startAnimation);
  fields.Read("loop", _startLoop);
  // Checked after "animations" is read, so a start animation may be one that this same content
  // adds.
  if (!_startAnimation.empty() && !HasAnimation(_startAnimation))
    fields.Fail("animation", "no animation \"" + _startAnimation + "\" in \"animations\"");
  fields.Read("skin", _skin);
  if (fields.Has("attachments")) {
    const nlohmann::json& slots = fields.Raw("attachments");
    if (!slots.is_object()) fields.Fail("attachments", "expected {\"slot\": \"attachment\", ...}");
    for (const auto& [slot, name] : slots.items()) {
      if (!name.is_string()) fields.Fail("attachments/" + slot, "expected an attachment name");
      _setupAttachments[slot] = name.get<std::string>();
    }
    // The authored set is kept apart from the working one, so SetSlotsToSetupPose can restore it
    // after changes.
    _attachments = _setupAttachments;
  }
  fields.Read("timeScale", timeScale);
  fields.Read("unscaledTime", unscaledTime);
  fields.Read("bodyColor", _bodyColor);
  fields.Read("flipX", flipX);
}

}  // namespace pq
