#pragma once

namespace pq {

class PictureLibrary;

/// Adds the pictures of room building to the picture library: each room's walls and floor
/// ("room_bedroom", "room_kitchen", …), each item built ("item_bed") and still to be rebuilt
/// ("item_bed_ruined": a faded, cracked outline of the same shape), the teleporter
/// ("teleporter") and the greeting's pointing hand ("hand_point").
void RegisterRoomPictures(PictureLibrary& library);

}  // namespace pq
