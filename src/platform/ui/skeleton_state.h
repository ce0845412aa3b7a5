#pragma once

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/figure_painter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pq {

class Component;
class FieldReader;
class SkeletonState;

/// The animation set on a track by `SetAnimation`. A weak handle: once another animation
/// replaces it (or the figure is destroyed) it reads invalid and its calls do nothing.
class TrackEntry {
 public:
  TrackEntry() = default;
  /// Runs when the animation reaches its end. A looping animation runs it at the end of every
  /// loop (and keeps playing); one played once runs it once and then holds its last pose.
  /// Replaces an earlier action of this entry.
  TrackEntry& OnComplete(std::function<void()> action);
  /// Still the animation playing on its track.
  bool IsValid() const;
  std::string AnimationName() const;
  bool Loop() const;

 private:
  friend class SkeletonState;
  TrackEntry(const Component* owner, uint32_t serial) : _owner(owner), _serial(serial) {}
  SkeletonState* State() const;
  Handle<Component> _owner;
  uint32_t _serial = 0;
};

/// Our stand-in for a skeletal-animation runtime, shared by the figure drawn in the world
/// (`SkeletonAnimation`) and the one drawn in the interface (`SkeletonGraphic`): named
/// animations with their lengths played on track 0 (the only track), skins and per-slot
/// attachments, and the look and pose of the figure they make.
///
/// Outfits: slot "faceSkin" takes attachment "<pack>b" and slot "BodySkin" "<pack>a"; the
/// figure then wears pack <pack>'s palette on its head or body. An empty attachment, or one
/// named otherwise, leaves that part in the kind's own look (a name that is not a pack's is
/// logged). Skins are kept by name; they do not change the drawing.
///
/// Content fields: "kind" (hero, princess, goblin, alien, astronaut, hammer), "animations"
/// ({name: seconds}, added to the kind's own: idle, run, win, lose, kill_sword, "mouth att";
/// the hammer's Dapbua_idle, Dapbua_idle2, Dapbua1, Dapbua2), "animation" and "loop" (what
/// plays from the start), "skin", "attachments" ({slot: name}, the setup pose), "timeScale",
/// "unscaledTime", "bodyColor" (the team colour of aliens and astronauts), "flipX".
class SkeletonState {
 public:
  FigureKind kind = FigureKind::Hero;
  /// Multiplies the figure's speed (0 holds it).
  float timeScale = 1.0f;
  /// Plays in real time, so a time scale of the game of 0 does not hold it.
  bool unscaledTime = false;
  /// Faces -x instead of +x.
  bool flipX = false;

  virtual ~SkeletonState() = default;

  // --- animations ----------------------------------------------------------------------------
  /// Plays `name` on `track` from its start (also when it is already playing). An unknown name
  /// or another track than 0 is logged and changes nothing; the entry returned is then invalid.
  TrackEntry SetAnimation(int track, const std::string& name, bool loop);
  /// The animation on track 0 ("" before the first one).
  const std::string& AnimationName() const { return _animation; }
  bool IsLooping() const { return _loop; }
  /// Seconds into the animation playing (grows past its length while looping).
  float TrackTime() const { return _time; }
  /// A once-played animation has reached its end.
  bool IsComplete() const { return _complete; }
  /// Known to this figure: one of its kind's own animations or one added by content or code.
  bool HasAnimation(const std::string& name) const;
  /// The length of an animation in seconds (0 when unknown).
  float AnimationDuration(const std::string& name) const;
  /// Adds or changes an animation of this figure.
  void SetAnimationDuration(const std::string& name, float seconds);
  std::vector<std::string> AnimationNames() const;

  // --- skins, attachments, colour ------------------------------------------------------------
  void SetSkin(const std::string& name) { _skin = name; }
  const std::string& Skin() const { return _skin; }
  /// Puts attachment `name` into `slot`; "" empties the slot.
  void SetAttachment(const std::string& slot, const std::string& name);
  /// The attachment in `slot` ("" when empty).
  std::string GetAttachment(const std::string& slot) const;
  /// Back to the attachments the figure was authored with.
  void SetSlotsToSetupPose();
  /// The team colour of aliens and astronauts (alpha 0: the kind's own colour).
  void SetBodyColor(Color color) { _bodyColor = color; }

  /// How the figure looks (before any tint) and stands now.
  FigureLook Look() const;
  FigurePose Pose() const;

  /// Moves the animation on by `dt` seconds of its own time, running completion actions.
  void Advance(float dt);
  /// Moves it on by this frame's time (game or real time, times `timeScale`).
  void AdvanceFrame();

 protected:
  /// The component this state belongs to (track entries refer to it).
  virtual const Component* Owner() const = 0;
  /// Plays the authored start animation, if any and nothing plays yet.
  void PlayStartAnimation();
  /// Reads the fields listed above.
  void BindSkeleton(FieldReader& fields);

 private:
  friend class TrackEntry;

  std::map<std::string, float> _durations;  ///< added to or changed from the kind's own
  std::map<std::string, std::string> _setupAttachments;
  std::map<std::string, std::string> _attachments;
  std::string _skin = "default";
  std::string _startAnimation;
  bool _startLoop = true;
  Color _bodyColor{0, 0, 0, 0};

  std::string _animation;
  bool _loop = false;
  float _time = 0.0f;
  int _loopsDone = 0;
  bool _complete = false;
  uint32_t _serial = 0;
  std::function<void()> _onComplete;
};

/// The pack index an outfit attachment names for a slot: "7b" in "faceSkin" and "7a" in
/// "BodySkin" name pack 7. Empty for "" and for names of another form.
std::optional<int> OutfitPackOf(const std::string& slot, const std::string& attachment);

}  // namespace pq
