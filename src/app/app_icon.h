#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace pq {

class DrawList;
class PictureLibrary;

/// The game's icon in the unit box (-0.5 to 0.5, y up): the hero over a gold pin on a sky tile.
DrawList AppIcon(PictureLibrary& library);

/// `pinquest icon PNG [--size N]`: writes the icon as a square PNG (the desktop entry's icon).
/// Returns 0, or 1 with the reason on `err`.
int WriteAppIcon(const std::filesystem::path& png, int size, std::ostream& err);

}  // namespace pq
