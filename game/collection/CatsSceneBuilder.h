#pragma once

namespace engine {
class Context;
}

/// The scene of the cat collection: the sliding panel with its heading and a 4 x 5 grid
/// of cat buttons (sizes in layout units).
namespace CatsSceneBuilder {

inline constexpr int COLUMNS = 4;
inline constexpr int ROWS = 5;
inline constexpr float CELL = 68;
inline constexpr float PICTURE = 58;
inline constexpr float GAP = 10;
/// The grid's centre under the heading.
inline constexpr float GRID_CENTRE_Y = -42;

void build(engine::Context& ctx);

}  // namespace CatsSceneBuilder
