/*
 * Reads the ordered template list that LevelManager indexes by level number.
 */
#include "heroes/level_control.h"

#include "platform/engine/content.h"

namespace pq {

void LevelControl::Bind(FieldReader& fields) { fields.Read("lstGameLevel", lstGameLevel); }

}  // namespace pq
