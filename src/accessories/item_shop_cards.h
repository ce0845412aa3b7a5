#pragma once

#include "platform/engine/component.h"

namespace pq {

/// One owned outfit pack in the accessories shop's grid: its picture on the child "BgEvent";
/// a press sends "EventChangePack" with the pack, so the shop dresses its character in it.
class PackItemShop final : public Component {
 public:
  int packIndex = -1;

  /// Shows pack `index` and makes the card send it when pressed (once per card).
  void SetupData(int index);

 private:
  bool _wired = false;
};

/// One owned pet in the shop's pet grid; a press sends "EventChangePet" with the pet.
class PetItemShop final : public Component {
 public:
  int petIndex = -1;

  void SetupData(int index);

 private:
  bool _wired = false;
};

}  // namespace pq
