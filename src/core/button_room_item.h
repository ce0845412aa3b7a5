#pragma once

#include "platform/engine/component.h"

namespace pq {

/// One buildable item of a room template: a child node of the room that the player rebuilds
/// with hammers. The player data store counts these (in hierarchy order) to write a new
/// room's default progress, so every item of a room carries exactly one. Only the item's data
/// lives here, below the player data; the room screen gives the item its behaviour.
class ButtonRoomItem : public Component {
 public:
  /// The item's number in its room, 0 … n−1; must equal its position in the room's item
  /// order, because saved progress numbers items by position.
  int idItem = 0;
  /// Hammer hits needed to rebuild the item.
  int needHammer = 0;

  void Bind(FieldReader& fields) override;
};

}  // namespace pq
