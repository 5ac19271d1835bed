// The steps most behaviours share: moving, accelerating, falling, turning,
// the wall probe, the sight occluder, the hit square and the knock-back cap.
#include "shell/form1.h"

namespace vemi {

void Form1::MoveAlongHeading(Shot& s) const {
    const double cosH = CosDeg(s.Heading);
    const double sinH = SinDeg(s.Heading);
    s.X = s.X + s.Speed * cosH;
    s.Y = s.Y + s.Speed * sinH;
}

void Form1::AccelerateToMax(Shot& s) const {
    if (s.Speed < s.MaxSpeed) {
        s.Speed = ToSingle(static_cast<double>(s.Speed) + s.Accel);
    } else {
        s.Speed = s.MaxSpeed;
    }
}

void Form1::GravityArc(Shot& s, double g, double startX, double startY) const {
    const double cosH = CosDeg(s.Heading);
    const double sinH = SinDeg(s.Heading);
    s.X = s.X + s.Speed * cosH;
    s.Y = s.Y + s.Speed * sinH + g;
    s.Heading = ToSingle(AngleTo(s.X, s.Y, startX, startY));
    s.Speed = ToSingle(Distance(s.X, s.Y, startX, startY));
}

void Form1::TurnTowardTarget(Shot& s) const {
    // A copy: TurnToward normalises its target in place, the shot's stays.
    double target = s.TargetHeading;
    s.Heading = ToSingle(TurnToward(s.Heading, target, s.TurnStep));
}

bool Form1::ShotWallProbe(const Shot& s) const {
    const double left = s.X - 1;
    const double right = s.X + s.Size + 1;
    const double top = s.Y - 1;
    const double bottom = s.Y + s.Size + 1;
    // A point up to 15 px left of or above the map truncates into cell 0;
    // further out the cell index is negative, which Map.Get answers as wall.
    auto solid = [this](double px, double py) {
        return Map.Solid(ActiveLayer, IntDiv(ToLong(px), CellSize), IntDiv(ToLong(py), CellSize));
    };
    return solid(left, top) || solid(right, top) || solid(left, bottom) || solid(right, bottom);
}

bool Form1::AddShotOccluder(const Shot& s) {
    if (!(s.BlockHalf > 0 && s.State == ShotActive)) return false;
    const bool onScreen = s.X + s.Size - CameraX > 0 && s.X - CameraX < PicZ.Width() && s.Y + s.Size - CameraY > 0 &&
                          s.Y - CameraY < PicZ.Height();
    if (!onScreen) return false;
    const double cx = s.X + s.Size / 2.0;
    const double cy = s.Y + s.Size / 2.0;
    // Square to the line of sight, at whole degrees.
    const double toEye = AngleTo(Player.EyeX, Player.EyeY, cx, cy);
    const double d1 = Mod(ToLong(toEye + 90), 360);
    const double d2 = Mod(ToLong(toEye + 270), 360);
    const double half = s.BlockHalf;
    AddSegment(cx + half * CosDeg(d1), cy + half * SinDeg(d1), cx + half * CosDeg(d2), cy + half * SinDeg(d2), 2);
    return true;
}

bool Form1::ShotHitSquare(const Shot& s, const Creature& c) const {
    return HitSquareTouches(s, c.X, c.Y, c.Width, c.Height);
}

int Form1::GatherMonstersNearShot(const Shot& s, Long first, Long last, std::array<int, kMaxGatheredMonsters>& near) {
    const auto pool = static_cast<Long>(Monsters.size());
    if (!ShotMonsterBinsOn || MonsterBins.Count() != pool || pool > static_cast<Long>(near.size()) || first < 0 ||
        last >= pool) {
        return -1;
    }
    if (MonsterBinsPlaced != MonstersPlaced) RebinMonsters();
    const double cx = s.X + s.Size / 2.0;
    const double cy = s.Y + s.Size / 2.0;
    const double h = s.HitHalf;
    if (!MonsterBins.GatherMeeting(cx - h, cx + h, cy - h, cy + h, MonsterBinsMaxWidth, MonsterBinsMaxHeight)) {
        return -1;
    }
    int count = 0;
    MonsterBins.VisitMarked(first, last, [&](int i) { near[static_cast<size_t>(count++)] = i; });
    return count;
}

void Form1::ClampVelocity12(Creature& c) {
    Clamp(c.VX, 12, -12);
    Clamp(c.VY, 12, -12);
}

}  // namespace vemi
