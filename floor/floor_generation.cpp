// The floor generator: leaves the current floor and lays out the next one
// (rooms, corridors, passages), calling the population steps at their fixed
// points. Every draw of the random table is made in a named local, in the
// order the layout depends on.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shell/form1.h"
#include "shell/profile_caps.h"

namespace vemi {

namespace {

constexpr Long kMaxFloorWidth = 201;
constexpr Long kMaxFloorHeight = 251;
constexpr Long kLastCell = MapGrid::Size - 1;

// True when v is a moderate number whose fraction lies well clear of a
// half: v plus or minus a few whole numbers then rounds to the whole number
// nearest v plus or minus the same.
bool FarFromHalf(double v) {
    if (!(std::fabs(v) < 1e6)) return false;
    return std::fabs(v - std::floor(v) - 0.5) > 1e-6;
}

// The encyclopedia flags for having cleared floors 10, 30 and 100.
constexpr Long kClearedFloor10 = 4;
constexpr Long kClearedFloor30 = 5;
constexpr Long kClearedFloor100 = 6;

}  // namespace

void Form1::CarveRectangle(Long firstX, Long firstY, Long lastX, Long lastY) {
    // Each cell is clamped into the grid, so a rectangle reaching past an
    // edge opens the edge's column or row instead.
    if (firstX > lastX || firstY > lastY) return;
    auto clamp = [](Long v) { return std::clamp<Long>(v, 0, kLastCell); };
    for (Long x = clamp(firstX); x <= clamp(lastX); ++x)
        Map.SetColumn(0, x, clamp(firstY), clamp(lastY), MapTile::Open);
}

void Form1::GenerateNextFloor() {
    const Long leaving = FloorNo;
    // The deepest floor a profile may hold is made anew instead.
    const Long floor = std::min(leaving + 1, profile_caps::kMaxFloor);

    // Leaving the old floor.
    if (leaving == 10 || leaving == 30 || leaving == 100) {
        const Long flag = leaving == 10 ? kClearedFloor10 : leaving == 30 ? kClearedFloor30 : kClearedFloor100;
        RegisterEncyclopedia(1, Player.SpeciesId, flag);
    }
    for (Creature& m : Monsters) m.Alive = 0;
    for (Shot& s : PlayerShots) s.State = ShotFree;
    for (FloorItem& f : FloorItems) f.State = ItemFree;
    for (Shot& s : HostileShots) s.State = ShotFree;

    if (leaving <= 9) {
        UnidentifiedChance = 10;
        TrapLimit = 3;
    } else if (leaving <= 24) {
        UnidentifiedChance = 20;
        TrapLimit = 10;
    } else if (leaving <= 49) {
        UnidentifiedChance = 25;
        TrapLimit = 25;
    } else if (leaving <= 99) {
        UnidentifiedChance = 28;
        TrapLimit = 30;
    } else {
        UnidentifiedChance = 30;
        TrapLimit = 50;
    }

    Long& best = BestFloor.at(static_cast<size_t>(SpeciesOrder.at(static_cast<size_t>(Player.SpeciesId))));
    if (best < floor) best = floor;

    if (leaving > 0) {
        FlushPlayLog();
        AppendLogLine("地下" + std::to_string(floor) + "階に進んだ");
    }

    FloorNo = floor;

    for (Placement& p : MonsterPlacements) p.Code = 0;
    for (Placement& p : ItemPlacements) p.Code = 0;
    MonsterPlacementCount = 0;
    ItemPlacementCount = 0;
    for (Segment& s : Segments) s.Used = 0;
    if (SegmentBoundsOn) SegmentFreeFrom = SegmentUsedTo = 0;

    SpecialFloor = -1;

    // Item bands change every 10 floors (floors 7, 17, .. take the next one
    // early); monster bands every 3 floors.
    ItemBand = Mod(IntDiv(floor - 1, 10), 10);
    if (Mod(floor, 10) == 7) ItemBand = Mod(ItemBand + 1, 10);
    MonsterBand = Mod(IntDiv(floor - 1, 3), 20);

    // Size.
    const double sizeDrawW = NextRandom();
    const double sizeDrawH = NextRandom();
    const double roomCountDraw = NextRandom();
    Long w = FloorToLong((floor + 40.0) * sizeDrawW) + 45;
    Long h = FloorToLong((floor + 40.0) * sizeDrawH) + 55;
    if (w > kMaxFloorWidth) w = kMaxFloorWidth;
    if (h > kMaxFloorHeight) h = kMaxFloorHeight;
    const Long goal = FloorToLong(5 * roomCountDraw) + 5 + FloorToLong(IntFloor(w / 20.0) * IntFloor(h / 20.0) / 3);

    const size_t layer = static_cast<size_t>(BuildLayer);
    MapWidth[layer] = w;
    MapHeight[layer] = h;

    MapPicture.Resize(w, h, 0);
    ExploredMask.Resize(w, h, 0);

    Rooms.assign(static_cast<size_t>(goal) + 1, Room{});

    // Solid rock inside the floor rectangle, open space beyond it.
    for (Long x = 0; x <= kLastCell; ++x) {
        if (x <= w) {
            Map.SetColumn(0, x, 0, h, MapTile::Wall);
            Map.SetColumn(0, x, h + 1, kLastCell, MapTile::Open);
        } else {
            Map.SetColumn(0, x, 0, kLastCell, MapTile::Open);
        }
    }

    // Start room.
    {
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const double r3 = NextRandom();
        const double r4 = NextRandom();
        const double r5 = NextRandom();
        Room& room = Rooms[0];
        room.Width = FloorToLong(10 * r1) + 8;
        room.Height = FloorToLong(5 * r2) + 5;
        room.Left = FloorToLong(static_cast<double>(w - room.Width - 10) * r3) + 5;
        room.Top = FloorToLong(10 * r4) + 5;
        room.OrderRow = room.Top + room.Height - FloorToLong(3 * r5);
        StartCellX[layer] = room.Left + 5;
        StartCellY[layer] = ToLong(room.Height / 2.0 + room.Top + 2);
        CarveRectangle(room.Left, room.Top, room.Left + room.Width, room.Top + room.Height);
        PlaceStartRoomItems(room);
    }

    // Ordinary rooms, each populated before the next is drawn.
    for (Long k = 1; k <= goal - 1; ++k) {
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const double r3 = NextRandom();
        const double r4 = NextRandom();
        const double r5 = NextRandom();
        Room& room = Rooms[static_cast<size_t>(k)];
        room.Width = FloorToLong(5 * r1) + 4;
        room.Height = FloorToLong(5 * r2) + 4;
        room.Left = FloorToLong(static_cast<double>(w - room.Width - 10) * r3) + 5;
        room.Top = FloorToLong(static_cast<double>(h - room.Height - 35) * r4) + 26;
        room.OrderRow = room.Top + room.Height - FloorToLong(3 * r5);
        CarveRectangle(room.Left, room.Top, room.Left + room.Width, room.Top + room.Height);
        PlaceRoomMonsters(room);
        PlaceRoomItems(room);
    }

    // Goal room: always the lowest, its bottom row at H - 8.
    {
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const double r3 = NextRandom();
        Room& room = Rooms[static_cast<size_t>(goal)];
        room.Width = FloorToLong(5 * r1) + 4;
        room.Height = FloorToLong(5 * r2) + 4;
        room.Left = FloorToLong(static_cast<double>(w - room.Width - 10) * r3) + 5;
        room.Top = h - 8 - room.Height;
        room.OrderRow = h - 8;
        CarveRectangle(room.Left, room.Top, room.Left + room.Width, room.Top + room.Height);
        PlaceGoalMonsters(room);
        PlaceGoalItems(room);
        PlaceNextFloorSwitch(room);
    }

    CarveCorridors();
    CarvePassages();

    // Close the outer ring of the whole grid.
    for (Long j = 0; j <= kLastCell; ++j) {
        SetMapCellUnclamped(0, j, 0, MapTile::Wall);
        SetMapCellUnclamped(0, j, kLastCell, MapTile::Wall);
        SetMapCellUnclamped(0, 0, j, MapTile::Wall);
        SetMapCellUnclamped(0, kLastCell, j, MapTile::Wall);
    }

    PlaceNookItems();
    PlaceExtraMonsters();
    PlaceTraps();

    PaintMapPictures();
    BuildEdgeGrid();
    BuildWallSegments();
    UpdateSegmentRange();

    SpawnPlacedItems();
    SpawnPlacedMonsters();
}

void Form1::CarveCorridors() {
    const Long goal = static_cast<Long>(Rooms.size()) - 1;
    auto room = [this](Long i) -> const Room& { return Rooms[static_cast<size_t>(i)]; };
    bool goalConnected = false;

    for (Long t = 0; t <= goal - 1; ++t) {
        const Room& source = room(t);
        const double unusedDraw1 = NextRandom();
        const double unusedDraw2 = NextRandom();
        static_cast<void>(unusedDraw1);
        static_cast<void>(unusedDraw2);

        // First search: the first room lower down the order, not too far
        // below, clearly lower or earlier in the list.
        Long target = goal;
        for (Long m = 0; m <= goal; ++m) {
            if (m == t) continue;
            const Room& r = room(m);
            if (r.Bottom() - 30 < source.Bottom() && r.OrderRow > source.OrderRow + 1 &&
                (std::abs(r.Bottom() - source.Bottom()) >= 5 || m < t)) {
                target = m;
                break;
            }
        }
        // The goal (or nothing) found: try random rooms below first.
        if (target == goal) {
            for (Long attempt = 0; attempt <= goal; ++attempt) {
                const double r = NextRandom();
                const Long pick = FloorToLong(goal * r);
                if (room(pick).Bottom() - 5 > source.Bottom()) {
                    target = pick;
                    break;
                }
            }
        }
        if (target == goal) goalConnected = true;

        const Room& dest = room(target);
        const Long dir = (dest.Left + dest.Width < source.Left) ? 0 : 1;
        const Long sx = source.Left + dir * source.Width;
        const Long sy = source.Bottom() - 2;
        const Long e = (sx < dest.Left) ? 0 : 1;
        const Long ex = dest.Left + 1 + e * (dest.Width - 1);
        const Long ey = dest.Bottom() - 2;

        // A 5 x 5 brush moved along the line in fifths of a cell.
        const double dx = ex - sx;
        const double dy = ey - sy;
        const double d = 5 * std::sqrt(dx * dx + dy * dy);
        const double stepX = std::fabs(dx) >= 1 ? dx / d : 0;
        const double stepY = std::fabs(dy) >= 1 ? dy / d : 0;
        const Long steps = ToLong(d);
        std::array<Long, 5> columns{}, rows{}, lastColumns{}, lastRows{};
        for (Long m = 0; m <= steps; ++m) {
            const double x = m * stepX + sx;
            const double y = m * stepY + sy;
            if (FarFromHalf(x) && FarFromHalf(y)) {
                // Whole steps from a point that lies clear of a half round
                // the same way: one rounding serves the whole brush.
                const Long column = ToLong(x);
                const Long row = ToLong(y);
                for (Long k = 0; k <= 4; ++k) {
                    columns[static_cast<size_t>(k)] = column + k;
                    rows[static_cast<size_t>(k)] = row + k - 2;
                }
            } else {
                for (Long a = 0; a <= 4; ++a) columns[static_cast<size_t>(a)] = ToLong(x + a);
                for (Long b = 0; b <= 4; ++b) rows[static_cast<size_t>(b)] = ToLong(y + b - 2);
            }
            // Most steps land the brush where the last one was: nothing new to
            // open. (Compared one by one: a wide compare of what was just
            // stored one by one stalls.)
            bool same = m > 0;
            for (size_t k = 0; same && k < 5; ++k) same = columns[k] == lastColumns[k] && rows[k] == lastRows[k];
            if (same) continue;
            lastColumns = columns;
            lastRows = rows;
            // Each cell clamped into the grid.
            for (Long a = 0; a <= 4; ++a) {
                const Long cx = std::clamp<Long>(columns[static_cast<size_t>(a)], 0, kLastCell);
                for (Long b = 0; b <= 4; ++b) {
                    Map.Set(0, cx, std::clamp<Long>(rows[static_cast<size_t>(b)], 0, kLastCell), MapTile::Open);
                }
            }
        }
    }

    // No corridor entered the goal room: open its lower right corner.
    if (!goalConnected) {
        const Room& g = room(goal);
        CarveRectangle(g.Left + g.Width - 2, g.Bottom() - 4, g.Left + g.Width + 2, g.Bottom() + 1);
    }
}

void Form1::CarvePassages() {
    const size_t layer = static_cast<size_t>(BuildLayer);
    const Long w = MapWidth[layer];
    const Long h = MapHeight[layer];
    double limit = 99.0 * (IntDiv(FloorNo, 30) + 1);
    const Long n = ToLong(Clamp(limit, 999, 0));
    auto open = [this](Long x, Long y) { return Map.Get(0, x, y) == MapTile::Open; };

    for (Long l = 0; l <= n; ++l) {
        const bool vertical = l > n / 2.0;
        const double r1 = NextRandom();
        const double r2 = NextRandom();
        const Long t = FloorToLong(2 * r1);
        Long len = FloorToLong(50 * r2) + 15;
        if (vertical) {
            len = IntDiv(len, 2);
            if (len > h - 10) len = h - 10;
            const double r3 = NextRandom();
            const double r4 = NextRandom();
            const Long y = FloorToLong(static_cast<double>(h - len - 35) * r3) + 30;
            const Long x = FloorToLong(static_cast<double>(w - 1) * r4) + 1;
            // A shaft from an open cell down into a space at least three
            // rows high on both sides of its foot.
            const Long foot = y + len;
            if (foot < h - 10 && open(x, y) && open(x, foot) && open(x - 1, foot) && open(x - 1, foot - 1) &&
                open(x - 1, foot - 2) && open(x + t + 1, foot) && open(x + t + 1, foot - 1) &&
                open(x + t + 1, foot - 2)) {
                CarveRectangle(x, y, x + t, y + len);
            }
        } else {
            if (len > w - 10) len = w - 10;
            const double r3 = NextRandom();
            const double r4 = NextRandom();
            const Long y = FloorToLong(static_cast<double>(h - 25) * r3);
            const Long x = FloorToLong(static_cast<double>(w - len - 5) * r4);
            if (open(x, y) && open(x + len, y) && open(x, y + t) && open(x + len, y + t)) {
                CarveRectangle(x, y, x + len, y + t);
            }
        }
    }
}

void Form1::PaintMapPictures() {
    const size_t layer = static_cast<size_t>(BuildLayer);
    const Long w = MapWidth[layer];
    const Long h = MapHeight[layer];
    const uint32_t white = Rgb(255, 255, 255);
    const uint32_t edge = Rgb(155, 105, 105);
    auto clampX = [w](Long x) { return x < 0 ? 0 : (x > w ? w : x); };
    auto clampY = [h](Long y) { return y < 0 ? 0 : (y > h ? h : y); };
    // The pictures are W x H pixels: the last column and row of the floor
    // rectangle fall outside them and are not drawn.
    auto put = [](Surface& s, Long x, Long y, uint32_t colour) {
        if (s.Contains(x, y)) s.At(x, y) = colour;
    };
    if (w < 0 || h < 0) return;
    // The rectangle's cells laid out row by row, as the pictures are stored,
    // so that painting walks both in order.
    enum : uint8_t { kOther, kOpen, kWall };
    const size_t row = static_cast<size_t>(w) + 1;
    std::vector<uint8_t> kinds(row * (static_cast<size_t>(h) + 1));
    for (Long x = 0; x <= w; ++x) {
        for (Long y = 0; y <= h; ++y) {
            const Long cell = Map.Get(0, x, y);
            kinds[static_cast<size_t>(y) * row + static_cast<size_t>(x)] = cell == MapTile::Open
                                                                               ? kOpen
                                                                               : (cell == MapTile::Wall ? kWall
                                                                                                        : kOther);
        }
    }
    auto open = [&](Long x, Long y) {
        return kinds[static_cast<size_t>(clampY(y)) * row + static_cast<size_t>(clampX(x))] == kOpen;
    };
    for (Long y = 0; y <= h; ++y) {
        for (Long x = 0; x <= w; ++x) {
            const uint8_t kind = kinds[static_cast<size_t>(y) * row + static_cast<size_t>(x)];
            if (kind == kOpen) {
                put(MapPicture, x, y, white);
                put(ExploredMask, x, y, 0);
            } else if (kind == kWall) {
                // All four looked at (a sum, not ||): cheaper than a guess at
                // which decides.
                const int openSides = open(x, y - 1) + open(x + 1, y) + open(x, y + 1) + open(x - 1, y);
                if (openSides > 0) put(MapPicture, x, y, edge);
            }
        }
    }
}

}  // namespace vemi
