// Items on the floor: the pool, their motion, attraction to the player,
// pick-up and thrown items hitting monsters.
#include <algorithm>

#include "data/item_codes.h"
#include "shell/form1.h"

namespace vemi {
namespace {

constexpr Long kItemBox = 15;  // the map mover moves every item as this box
constexpr double kPushSpeed = 3;
constexpr double kPushLimit = 7;
constexpr double kAttractSpeed = 10;
constexpr double kFallLimit = 12;
constexpr double kGravity = 0.6;
constexpr Long kPickUpColourKnown = 0xFFFFFF;
constexpr Long kPickUpColourUnknown = 0xFFFF;
constexpr Long kMaxBinnedItemSize = 64;

// Boxes (left, top, width, height) overlapping with every comparison strict.
bool Overlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    return ax < bx + bw && ax + aw > bx && ay < by + bh && ay + ah > by;
}

// The table index of an angle taken in whole degrees.
size_t WholeDegreeIndex(double degrees) { return static_cast<size_t>(Mod(ToLong(degrees), 360) * 10); }

// A pool's first..last as indexes that stay inside the pool.
void PoolBounds(Long first, Long last, size_t size, Long& from, Long& to) {
    from = first < 0 ? 0 : first;
    to = last >= static_cast<Long>(size) ? static_cast<Long>(size) - 1 : last;
}

}  // namespace

Long Form1::SpawnFloorItem(double x, double y, Long code, Long level, Single vx, Single vy, Long state, Long identified,
                           const std::string& name) {
    const Long slot = SpawnFloorItemSlot(x, y, code, level, vx, vy, state, identified, name);
    return slot < 0 ? 0 : slot;
}

Long Form1::SpawnFloorItemSlot(double x, double y, Long code, Long level, Single vx, Single vy, Long state,
                               Long identified, const std::string& name) {
    Long slot = -1;
    const size_t from = SlotWatch.From(WatchFloorItems, FloorItems.data(), FloorItems.size());
    for (auto i = static_cast<Long>(from); i < kFloorItemPoolSize; ++i) {
        if (FloorItems[static_cast<size_t>(i)].State == ItemFree) {
            slot = i;
            break;
        }
    }
    SlotWatch.Searched(WatchFloorItems, FloorItems.data(), FloorItems.size(),
                       slot < 0 ? kFloorItemPoolSize : static_cast<size_t>(slot));
    if (slot < 0) return -1;
    FloorItem& f = FloorItems[static_cast<size_t>(slot)];
    f.State = state;
    f.Code = code;
    f.X = x;
    f.Y = y;
    f.BlockHalf = 2.0f;
    f.Size = 15;
    f.Level = level;
    f.HitWall = 0;
    f.OnGround = 0;
    f.Identified = identified;
    f.Name = name;
    // Settle the new item against the map: nudge it up-left, then down-right.
    f.Vx = -1;
    f.Vy = -1;
    MoveThroughMap(f.X, f.Y, f.Vx, f.Vy, f.HitCeiling, f.HitWall, f.OnGround, kItemBox, kItemBox);
    f.Vx = 1;
    f.Vy = 1;
    MoveThroughMap(f.X, f.Y, f.Vx, f.Vy, f.HitCeiling, f.HitWall, f.OnGround, kItemBox, kItemBox);
    f.Vx = vx;
    f.Vy = vy;
    f.FlightTimer = 5;
    return slot;
}

void Form1::UpdateFloorItemRange() {
    for (Long i = 0; i < kFloorItemPoolSize; ++i) {
        if (FloorItems[static_cast<size_t>(i)].State > 0) {
            FloorItemFirst = i;
            break;
        }
    }
    for (Long i = kFloorItemPoolSize - 1; i >= 0; --i) {
        if (FloorItems[static_cast<size_t>(i)].State > 0) {
            FloorItemLast = i;
            break;
        }
    }
}

bool Form1::PlayerCanTakeItem() const {
    const Creature& p = Player;
    return p.ItemCount < p.ItemCapacity && p.Hp > 0 && p.HurtTimer <= 20;
}

bool Form1::FloorItemTouchesPlayer(const FloorItem& item, double margin) const {
    const Creature& p = Player;
    return item.X + item.Size + margin >= p.X && item.X - margin <= p.X + p.Width &&
           item.Y + item.Size + margin >= p.Y && item.Y - margin <= p.Y + p.Height;
}

void Form1::UpdateFloorItems() {
    const Creature& p = Player;
    Long first = 0;
    Long last = 0;
    PoolBounds(FloorItemFirst, FloorItemLast, FloorItems.size(), first, last);
    struct BinsOn {
        Form1& game;
        ~BinsOn() { game.FloorItemBinsOn = false; }
    } binsOn{*this};
    if (!PlainPairWalks) BuildFloorItemBins();
    for (Long i = first; i <= last; ++i) {
        FloorItem& f = FloorItems[static_cast<size_t>(i)];
        if (f.State <= 0) continue;

        // Map edges stop the item before it leaves the floor.
        if (f.X + f.Vx <= 0 || f.X + f.Vx + f.Size >= MapWidth[0] * CellSize) f.Vx = 0;
        if (f.Y + f.Vy <= 0 || f.Y + f.Vy + f.Size >= MapHeight[0] * CellSize) f.Vy = 0;

        PushFloorItemsApart(i);

        if (std::fabs(f.Vx) < 0.5) f.Vx = 0;
        if (std::fabs(f.Vy) < 0.6) f.Vy = 0;
        if (std::fabs(f.Vx) > 16) f.Vx *= 0.9;
        if (std::fabs(f.Vy) > 16) f.Vy *= 0.9;

        if (f.State == ItemFlying) {
            if (std::fabs(f.Vx) < 1 && f.FlightTimer == 0 && std::fabs(f.Vy) < 5) f.State = ItemResting;
            if (f.FlightTimer > 0) f.FlightTimer -= 1;
        }

        MoveThroughMap(f.X, f.Y, f.Vx, f.Vy, f.HitCeiling, f.HitWall, f.OnGround, kItemBox, kItemBox);
        if (FloorItemBinsOn) BinFloorItem(i);
        if (f.OnGround == 1) f.Vx /= 1.2;

        if (f.State == ItemResting) {
            if (f.Vy < kFallLimit) {
                f.Vy += kGravity;
            } else {
                f.Vy = kFallLimit;
            }
            f.Vx *= 0.98;
            if (f.Vy < -kFallLimit) f.Vy = -kFallLimit;
            Clamp(f.Vx, kFallLimit, -kFallLimit);
            // Holding L reaches for items a whole item's width away.
            const double margin = p.Pad.Buttons[PadL] == 1 ? f.Size + 1 : 1;
            if (FloorItemTouchesPlayer(f, margin) && PlayerCanTakeItem()) f.State = ItemAttracted;
        } else if (f.State == ItemAttracted) {
            if (p.ItemCount == p.ItemCapacity || p.Hp <= 0 || p.HurtTimer > 20) {
                f.State = ItemResting;
            } else {
                const double a = AngleTo(p.X + p.Width / 2.0, p.Y + p.Height / 2.0, f.X + f.Size, f.Y + f.Size);
                const size_t k = static_cast<size_t>(ToLong(a * 10));
                f.Vx = kAttractSpeed * CosTable[k];
                f.Vy = kAttractSpeed * SinTable[k];
            }
        } else if (f.State == ItemFlying) {
            if (f.FlightTimer == 0) {
                if (f.Vy < kFallLimit) {
                    f.Vy += kGravity;
                } else {
                    f.Vy = kFallLimit;
                }
                f.Vx *= 0.98;
            }
            HitMonstersWithFloorItem(i);
            if (f.State == ItemFlying) {
                if (std::fabs(f.Vx) < 2 && std::fabs(f.Vy) < 2 && f.OnGround == 1 && f.FlightTimer == 0) {
                    f.State = ItemResting;
                    if (FloorItemTouchesPlayer(f, 2) && PlayerCanTakeItem()) f.State = ItemAttracted;
                } else {
                    // An L press catches an item flying past.
                    const bool pressed = p.Pad.Buttons[PadL] == 1 && p.Pad.PrevButtons[PadL] == 0;
                    if (pressed && FloorItemTouchesPlayer(f, 1) && PlayerCanTakeItem()) f.State = ItemAttracted;
                }
            }
        }

        // At most one pick-up per frame: the items after it wait a frame.
        if (Overlap(f.X, f.Y, f.Size, f.Size, p.X, p.Y, p.Width, p.Height) && f.State == ItemAttracted &&
            PlayerCanTakeItem()) {
            PickUpFloorItem(f);
            return;
        }

        CastFloorItemSegment(f);

        if (p.ItemCount > p.ItemCapacity && f.State > 0) f.State = ItemResting;

        // What cannot be taken is pushed out of the player's way.
        if (f.State != ItemAttracted && f.State != ItemFlying &&
            Overlap(f.X + f.Vx, f.Y + f.Vy, f.Size, f.Size, p.X, p.Y, p.Width, p.Height) && p.Hp > 0) {
            const double h = AngleTo(p.X, p.Y, f.X, f.Y);
            const size_t k = WholeDegreeIndex(h + 180);
            f.Vx += kPushSpeed * CosTable[k];
            f.Vy += kPushSpeed * SinTable[k];
            Clamp(f.Vx, kPushLimit, -kPushLimit);
            Clamp(f.Vy, kPushLimit, -kPushLimit);
            f.OnGround = 0;
        }
    }
}

void Form1::BuildFloorItemBins() {
    FloorItemBins.Reset(static_cast<double>(MapWidth[0]) * CellSize, static_cast<double>(MapHeight[0]) * CellSize,
                        static_cast<int>(FloorItems.size()));
    FloorItemBinsMaxSize = 0;
    RebinFloorItems();
    FloorItemBinsOn = true;
}

void Form1::RebinFloorItems() {
    for (Long k = 0; k < static_cast<Long>(FloorItems.size()); ++k) {
        if (FloorItems[static_cast<size_t>(k)].State > 0) {
            BinFloorItem(k);
        } else {
            FloorItemBins.Remove(k);
        }
    }
    FloorItemBinsStale = false;
}

void Form1::BinFloorItem(Long i) {
    const FloorItem& f = FloorItems[static_cast<size_t>(i)];
    // A size beyond the usual would widen every query: such an item is
    // looked at by every one instead.
    if (f.Size < 0 || f.Size > kMaxBinnedItemSize) {
        FloorItemBins.MakeLoose(i);
        return;
    }
    FloorItemBins.Place(i, f.X, f.Y);
    FloorItemBinsMaxSize = std::max(FloorItemBinsMaxSize, f.Size);
}

void Form1::PushFloorItemsApart(Long i) {
    FloorItem& f = FloorItems[static_cast<size_t>(i)];
    Long first = 0;
    Long last = 0;
    PoolBounds(FloorItemFirst, FloorItemLast, FloorItems.size(), first, last);
    auto pushPair = [&](Long j) {
        FloorItem& g = FloorItems[static_cast<size_t>(j)];
        if (j == i || g.State <= 0) return;
        if (!Overlap(f.X + f.Vx, f.Y + f.Vy, f.Size, f.Size, g.X, g.Y, g.Size, g.Size)) return;
        const double h = AngleTo(g.X, g.Y, f.X, f.Y);
        const size_t away = WholeDegreeIndex(h + 180);
        f.Vx += kPushSpeed * CosTable[away];
        f.Vy += kPushSpeed * SinTable[away];
        Clamp(f.Vx, kPushLimit, -kPushLimit);
        Clamp(f.Vy, kPushLimit, -kPushLimit);
        const size_t toward = WholeDegreeIndex(h);
        g.Vx += kPushSpeed * CosTable[toward];
        g.Vy += kPushSpeed * SinTable[toward];
        Clamp(g.Vx, kPushLimit, -kPushLimit);
        Clamp(g.Vy, kPushLimit, -kPushLimit);
        f.OnGround = 0;
        g.OnGround = 0;
    };
    if (FloorItemBinsOn && FloorItemBinsStale) RebinFloorItems();
    if (FloorItemBinsOn && f.Size >= 0 && f.Size <= kMaxBinnedItemSize) {
        // A push leaves f's speed within the push limit (NaN included), so
        // through this call f's moved corner stays between its place moved
        // by the lower and by the higher of its speed and the limit. An item
        // whose box can meet it there is one whose box meets that span.
        const double x0 = f.X + std::min(f.Vx, -kPushLimit);
        const double x1 = f.X + std::max(f.Vx, kPushLimit) + f.Size;
        const double y0 = f.Y + std::min(f.Vy, -kPushLimit);
        const double y1 = f.Y + std::max(f.Vy, kPushLimit) + f.Size;
        const double size = FloorItemBinsMaxSize;
        if (FloorItemBins.GatherMeeting(x0, x1, y0, y1, size, size)) {
            FloorItemBins.VisitMarked(first, last, [&](int j) { pushPair(j); });
            return;
        }
    }
    for (Long j = first; j <= last; ++j) pushPair(j);
}

void Form1::HitMonstersWithFloorItem(Long i) {
    FloorItem& f = FloorItems[static_cast<size_t>(i)];
    Long first = 0;
    Long last = 0;
    PoolBounds(MonsterFirst, MonsterLast, Monsters.size(), first, last);
    for (Long u = first; u <= last; ++u) {
        const Creature& m = Monsters[static_cast<size_t>(u)];
        if (m.Alive != 1 || !Overlap(m.X, m.Y, m.Width, m.Height, f.X, f.Y, f.Size, f.Size) || f.State != ItemFlying ||
            m.HurtTimer != 0) {
            continue;
        }
        f.State = ItemFree;
        const Species& s = SpeciesTable.at(static_cast<size_t>(m.SpeciesId));
        AppendLogLine(s.Name + "に" + ShownItemName(f.Code, f.Name, f.Identified) + "が当たった");
        // The effect may respawn into this very slot; it gets its own copies.
        Long mode = 1;
        Long slot = i;
        const Long thrownLevel = f.Level;
        if (UseItem(f.Code, mode, u, f.Level, slot) == ItemOutcome::Kept) {
            // Not used up (a suspend that could not be saved, a run's end
            // that a death overtook): the item drops where it hit.
            f.State = ItemResting;
            f.Level = thrownLevel;
            f.Vx = 0;
            f.Vy = 0;
        }
        // An effect may move, make or free any item.
        FloorItemBinsStale = true;
        PlaySound("land");
        UpdateFloorItemRange();
    }
}

void Form1::PickUpFloorItem(FloorItem& item) {
    item.State = ItemFree;
    UpdateFloorItemRange();
    UpdateSegmentRange();
    PlaySound("get");
    if (item.Code == ItemCode::IdentifyPotion || item.Code == ItemCode::EscapeSwitchEx ||
        item.Code == ItemCode::AppraisalSwitch) {
        item.Name = ItemTexts.at(static_cast<size_t>(item.Code)).Name;
        item.Identified = 1;
    }
    AddInventoryItem(item.Code, item.Level, item.Name, item.Identified);
    const std::string text = ShownItemName(item.Code, item.Name, item.Identified);
    AddPopup(item.X, item.Y, item.Identified == 1 ? kPickUpColourKnown : kPickUpColourUnknown, text, 0, -1, 0, 0, 30,
             10, PopupFullWidth, PopupNone);
    AppendLogLine(text + "を手に入れた");
}

void Form1::CastFloorItemSegment(const FloorItem& item) {
    if (!(item.BlockHalf > 0)) return;
    const double sx = item.X - CameraX;
    const double sy = item.Y - CameraY;
    if (!(sx + item.Size > 0 && sx < PicZ.Width() && sy + item.Size > 0 && sy < PicZ.Height())) return;
    // A short line across the sight line towards the player, for one frame.
    const double h = AngleTo(Player.X, Player.Y, item.X, item.Y);
    const double cx = item.X + item.Size / 2.0;
    const double cy = item.Y + item.Size / 2.0;
    const double half = item.BlockHalf;
    const size_t a = WholeDegreeIndex(h + 90);
    const size_t b = WholeDegreeIndex(h + 270);
    AddSegment(cx + half * CosTable[a], cy + half * SinTable[a], cx + half * CosTable[b], cy + half * SinTable[b], 2);
    UpdateSegmentRange();
}

}  // namespace vemi
