/*
 * Reads a room item's number and hammer count, reporting a negative number or a count below one.
 */
#include "core/button_room_item.h"

#include "platform/engine/content.h"

namespace pq {

void ButtonRoomItem::Bind(FieldReader& fields) {
  fields.Read("idItem", idItem);
  fields.Read("needHammer", needHammer);
  if (idItem < 0) fields.Fail("idItem", "expected 0 or more");
  if (needHammer < 1) fields.Fail("needHammer", "expected at least one hit");
}

}  // namespace pq
