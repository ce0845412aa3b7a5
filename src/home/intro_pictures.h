#pragma once

namespace pq {

class PictureLibrary;

/// The pictures of the first-run opening: "intro_sky" (a dusk sky with stars and a moon),
/// "intro_ground" (hills), "intro_rocket", "intro_flame", "intro_cloud" and "face_sad" (the
/// hero's sad face, looking left).
void RegisterIntroPictures(PictureLibrary& library);

}  // namespace pq
