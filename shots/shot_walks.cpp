// The two walks over the shot pools, once per play frame: each ages every
// shot in its pool's range, keeps it inside the map, lets fire burn the
// other pool's webs and runs the shot's step from the behaviour table.
#include <algorithm>

#include "shell/form1.h"
#include "shots/behaviour_table.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// The range a walk reads once at its start. The pair is only a hint kept by
// the range procedures; the bounds are held to the pool all the same.
struct WalkRange {
    Long first;
    Long last;
};

WalkRange PoolRange(Long first, Long last) {
    return {std::max<Long>(first, 0), std::min<Long>(last, kShotPoolSize - 1)};
}

Shot& Slot(std::vector<Shot>& pool, Long i) { return pool[static_cast<size_t>(i)]; }

bool BurnsWebs(Long kind) {
    return kind == kKindFire || kind == kKindHeat || kind == kKindBigHeat || kind == kKindHeatBall;
}

// Frees every web of the other pool that the fire's hit square touches.
void BurnWebs(const Shot& fire, std::vector<Shot>& other, Long otherFirst, Long otherLast) {
    const WalkRange range = PoolRange(otherFirst, otherLast);
    for (Long k = range.first; k <= range.last; ++k) {
        Shot& web = Slot(other, k);
        if (web.Kind == kKindWeb && web.State > 0 && HitSquareTouches(fire, web.X, web.Y, web.Size, web.Size)) {
            web.State = ShotFree;
        }
    }
}

// The life rule and the map clamp, the same in both walks. A shot acts in
// the frame its Life reaches 0 and is freed at the next.
void AgeAndClamp(Form1& game, Shot& s) {
    if (s.Life <= 0) {
        s.State = ShotFree;
    } else {
        s.Life = s.Life - 1;
    }
    const double maxX = static_cast<double>((static_cast<int64_t>(game.MapWidth[0]) + 1) * game.CellSize);
    const double maxY = static_cast<double>((static_cast<int64_t>(game.MapHeight[0]) + 1) * game.CellSize);
    if (s.X < 0) s.X = 0;
    if (s.Y < 0) s.Y = 0;
    if (s.X > maxX) s.X = maxX;
    if (s.Y > maxY) s.Y = maxY;
}

}  // namespace

void Form1::UpdatePlayerShots() {
    ChaseTargetIndex = 0;
    const WalkRange range = PoolRange(PlayerShotFirst, PlayerShotLast);
    for (Long i = range.first; i <= range.last; ++i) {
        Shot& s = Slot(PlayerShots, i);
        if (s.State < 1) continue;
        AgeAndClamp(*this, s);
        if (s.State != ShotActive) continue;
        if (BurnsWebs(s.Kind)) BurnWebs(s, HostileShots, HostileShotFirst, HostileShotLast);
        if (s.Behaviour <= kBasicPlayerShotLast) {
            StepBasicPlayerShot(i);
            continue;
        }
        ShotContext ctx{ShotPool::Player, i, s, s.X, s.Y};
        if (const ShotStep step = FindShotStep(ShotPool::Player, s.Behaviour)) step(*this, ctx);
    }
    UpdatePlayerShotRange();
    UpdateSegmentRange();
}

void Form1::StepBasicPlayerShot(Long index) {
    if (index < 0 || index >= kShotPoolSize) return;
    Shot& s = Slot(PlayerShots, index);
    ShotContext ctx{ShotPool::Player, index, s, s.X, s.Y};
    if (s.Behaviour < 0 || s.Behaviour > kBasicPlayerShotLast) return;
    if (const ShotStep step = FindShotStep(ShotPool::Player, s.Behaviour)) step(*this, ctx);
}

void Form1::UpdateHostileShots() {
    const WalkRange range = PoolRange(HostileShotFirst, HostileShotLast);
    for (Long i = range.first; i <= range.last; ++i) {
        Shot& s = Slot(HostileShots, i);
        if (s.State < 1) continue;
        AgeAndClamp(*this, s);
        // A hostile shot never moves, hits or burns in the frame it was made.
        if (s.State == ShotNew) {
            s.State = ShotActive;
            continue;
        }
        if (s.State != ShotActive) continue;
        if (BurnsWebs(s.Kind)) BurnWebs(s, PlayerShots, PlayerShotFirst, PlayerShotLast);
        ShotContext ctx{ShotPool::Hostile, i, s, s.X, s.Y};
        if (const ShotStep step = FindShotStep(ShotPool::Hostile, s.Behaviour)) step(*this, ctx);
    }
    // Shots made during the walk wait in the range as it stands now; they
    // become active without ageing.
    const WalkRange after = PoolRange(HostileShotFirst, HostileShotLast);
    for (Long i = after.first; i <= after.last; ++i) {
        Shot& s = Slot(HostileShots, i);
        if (s.State == ShotNew) s.State = ShotActive;
    }
    UpdateSegmentRange();
}

}  // namespace vemi
