#pragma once
// How widgets learn the size of a picture: a sprite frame of that name when one is cached, else the
// picture's texture (sizes from the picture manifest). Unknown pictures log one line.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
namespace ui_resources {

// False (and one log line) when the picture is unknown; an empty name is unknown without a line.
bool pictureSize(const std::string& name, Size& out);

}  // namespace ui_resources
}  // namespace engine
