// The overview map's numbers: the world shrunk to 0.24 at (35, 40), the area
// the outline stays in, the area that takes clicks, and the hinted point.
#pragma once

namespace OrbinFramework {

constexpr float kMapScale = 0.24f;
constexpr float kMapLeft = 35.0f;
constexpr float kMapTop = 40.0f;
// The outline's area: (35, 40) to (772, 540).
constexpr float kMapRight = 772.0f;
constexpr float kMapBottom = 540.0f;
// Clicks: x < 737, y < 500 (edges, not sizes).
constexpr float kMapClickRight = 737.0f;
constexpr float kMapClickBottom = 500.0f;
constexpr float kMapOutlineW = 800.0f * kMapScale;
constexpr float kMapOutlineH = 600.0f * kMapScale;
constexpr float kMapHintX = 205.0f;
constexpr float kMapHintY = 330.0f;
constexpr int kMapGroup = 204;

}  // namespace OrbinFramework
