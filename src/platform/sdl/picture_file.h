#pragma once

#include <filesystem>
#include <string>

namespace pq {

class DrawList;

/// Writes a drawing of the unit box (-0.5 to 0.5 on both axes, y up, like the picture
/// library's) as a square PNG of `size` pixels with a transparent background. It is drawn at
/// four times the size and averaged down, so its edges are smooth. False with `error` set when
/// it cannot be drawn or written; creates the folder.
bool WritePicturePng(const DrawList& drawing, int size, const std::filesystem::path& png,
                     std::string* error);

}  // namespace pq
