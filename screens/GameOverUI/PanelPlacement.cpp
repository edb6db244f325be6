#include "screens/GameOverUI/PanelPlacement.h"

#include <algorithm>

namespace {

// How much of [lo, hi] the interval [a, b] covers.
float Covered(float lo, float hi, float a, float b) {
    return std::max(0.0f, std::min(hi, b) - std::max(lo, a));
}

}  // namespace

PanelPlacement PlaceClearOf(const rt::Rect& line, float bottom, float top, const PanelSpans& s) {
    const float lineLo = line.y - s.gap, lineHi = line.y + line.height + s.gap;
    // 1. Home, when the line is beside the panel or above or below it.
    if (line.x > s.halfWidth || line.x + line.width < -s.halfWidth) return {};
    if (Covered(lineLo, lineHi, s.buttonBottom, s.panelTop) <= 0) return {};
    // 2. The panel and its button alone, under the line, then above it (below the headings).
    const float under = lineLo - s.panelTop;
    if (s.buttonBottom + under >= bottom) return {under, 0};
    const float over = lineHi - s.buttonBottom;
    if (s.panelTop + over <= s.headingBottom) return {over, 0};
    // 3. Everything, headings too, above the line, then under it.
    if (s.headingTop + over <= top) return {0, over};
    const float allUnder = lineLo - s.headingTop;
    if (s.buttonBottom + allUnder >= bottom) return {0, allUnder};
    // 4. No room: the panel alone, as low as it may go or at home, whichever covers less.
    const float lowest = std::min(0.0f, bottom - s.buttonBottom);
    const float coveredLow = Covered(lineLo, lineHi, s.buttonBottom + lowest, s.panelTop + lowest);
    const float coveredHome = Covered(lineLo, lineHi, s.buttonBottom, s.panelTop);
    return coveredLow < coveredHome ? PanelPlacement{lowest, 0} : PanelPlacement{};
}
