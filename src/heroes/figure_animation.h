#pragma once

#include "core/cons_string.h"
#include "platform/ui/skeleton_animation.h"

namespace pq {

/// Plays the animation every walking figure of a level (hero, goblin, princess) shows in the
/// states they share: idle and moving loop, dying plays "lose" once, winning loops "win".
/// Returns false for a state each figure plays its own way (attacks) or not at all.
template <class State>
bool PlaySharedStateAnimation(SkeletonAnimation* skeleton, State state) {
  const char* name = nullptr;
  bool loop = true;
  if (state == State::Idle) {
    name = ConsString::Idle;
  } else if (state == State::Move) {
    name = ConsString::Run;
  } else if (state == State::Die) {
    name = ConsString::Lose;
    loop = false;
  } else if (state == State::Win) {
    name = ConsString::Win;
  } else {
    return false;
  }
  if (skeleton) skeleton->SetAnimation(0, name, loop);
  return true;
}

}  // namespace pq
