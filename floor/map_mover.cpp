// Moves a box through the map one pixel at a time, x before y at every
// pixel, and reports what it touched.
#include <cstdlib>

#include "shell/form1.h"

namespace vemi {

void Form1::MoveThroughMap(double& x, double& y, double& vx, double& vy, Long& hitCeiling, Long& hitWall,
                           Long& onGround, Long height, Long width) {
    const Long layer = ActiveLayer;
    auto cell = [this](double v) { return IntDiv(ToLong(v), CellSize); };
    // Cells outside the grid read as Wall, so the scans below stop at the
    // grid's edge however far the box strays.
    auto solid = [&](Long c, Long r) { return Map.Solid(layer, c, r); };

    const bool left = vx < 0;
    int64_t hBudget = std::llabs(static_cast<int64_t>(FloorToLong(vx)));
    const bool up = vy < 0;
    Long& vFlag = up ? hitCeiling : onGround;
    const Long ceilingEntry = up ? hitCeiling : 0;
    int64_t vBudget;
    if (up) {
        vBudget = -static_cast<int64_t>(FloorToLong(vy));
    } else {
        // Standing: only probe one pixel for the ground.
        vBudget = onGround == 1 ? 1 : static_cast<int64_t>(FloorToLong(vy));
    }
    if (vBudget < 0) vBudget = 0;

    for (;;) {
        if (hBudget == 0 && vBudget == 0) return;

        hitWall = 0;
        {
            const Long c = left ? cell(x - 1) : cell(x + width + 1);
            const Long last = cell(y + height);
            for (Long r = cell(y); r <= last; ++r) {
                if (solid(c, r)) {
                    hitWall = 1;
                    break;
                }
            }
        }
        if (hBudget > 0 && hitWall == 0) {
            x += left ? -1 : 1;
            --hBudget;
        }

        vFlag = 0;
        {
            const Long r = up ? cell(y - 1) : cell(y + height + 1);
            const Long last = cell(x + width);
            for (Long c = cell(x); c <= last; ++c) {
                if (solid(c, r)) {
                    vFlag = 1;
                    break;
                }
            }
        }
        if (vBudget > 0 && vFlag == 0) {
            y += up ? -1 : 1;
            --vBudget;
        }

        // A box pushed up out of a ceiling it started under keeps its speed.
        if (up && hitCeiling == 0 && ceilingEntry == 1) return;

        if ((vFlag == 1 && hBudget == 0) || (hitWall == 1 && (vBudget == 0 || vFlag == 1))) {
            if (hitWall == 1) vx = 0;
            if (vFlag == 1) vy = 0;
            return;
        }
    }
}

}  // namespace vemi
