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

// While a walk runs, the other pool may be binned for its erasers and fires.
struct OtherShotWalk {
    OtherShotWalk(Form1& g, int pool) : game(g) {
        game.OtherShotBinsBuilt = false;
        game.OtherShotBinsPool = game.PlainPairWalks ? -1 : pool;
    }
    OtherShotWalk(const OtherShotWalk&) = delete;
    OtherShotWalk& operator=(const OtherShotWalk&) = delete;
    ~OtherShotWalk() {
        game.OtherShotBinsPool = -1;
        game.OtherShotBinsBuilt = false;
    }
    Form1& game;
};

// Frees every web of the other pool that the fire's hit square touches.
void BurnWebs(Form1& game, const Shot& fire, std::vector<Shot>& other, Long otherFirst, Long otherLast) {
    const WalkRange range = PoolRange(otherFirst, otherLast);
    auto burn = [&](Long k) {
        Shot& web = Slot(other, k);
        if (web.Kind == kKindWeb && web.State > 0 && HitSquareTouches(fire, web.X, web.Y, web.Size, web.Size)) {
            web.State = ShotFree;
        }
    };
    if (game.GatherShotsNear(fire, other)) {
        game.OtherShotBins.VisitMarked(range.first, range.last, burn);
        return;
    }
    for (Long k = range.first; k <= range.last; ++k) burn(k);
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
    struct BinsOn {
        Form1& game;
        ~BinsOn() { game.ShotMonsterBinsOn = false; }
    } binsOn{*this};
    OtherShotWalk otherBins(*this, WatchHostileShots);
    if (!PlainPairWalks) {
        BinAllMonsters();
        ShotMonsterBinsOn = true;
    }
    const WalkRange range = PoolRange(PlayerShotFirst, PlayerShotLast);
    for (Long i = range.first; i <= range.last; ++i) {
        Shot& s = Slot(PlayerShots, i);
        if (s.State < 1) continue;
        AgeAndClamp(*this, s);
        if (s.State != ShotActive) continue;
        if (BurnsWebs(s.Kind)) BurnWebs(*this, s, HostileShots, HostileShotFirst, HostileShotLast);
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

void Form1::BinOtherShot(Long k) {
    // A size beyond the usual would widen every question: such a shot is
    // looked at by every one instead.
    constexpr Long kMaxBinnedSize = 256;
    const Shot& shot = (OtherShotBinsPool == WatchPlayerShots ? PlayerShots : HostileShots)[static_cast<size_t>(k)];
    if (shot.Size < 0 || shot.Size > kMaxBinnedSize) {
        OtherShotBins.MakeLoose(k);
    } else {
        OtherShotBins.Place(k, shot.X, shot.Y);
        OtherShotBinsMaxSize = std::max(OtherShotBinsMaxSize, shot.Size);
    }
}

bool Form1::GatherShotsNear(const Shot& s, const std::vector<Shot>& pool) {
    const int which = &pool == &PlayerShots ? WatchPlayerShots : &pool == &HostileShots ? WatchHostileShots : -1;
    if (which < 0 || which != OtherShotBinsPool) return false;
    if (!OtherShotBinsBuilt) {
        OtherShotBins.Reset(static_cast<double>(MapWidth[0]) * CellSize, static_cast<double>(MapHeight[0]) * CellSize,
                            static_cast<int>(pool.size()));
        OtherShotBinsMaxSize = 0;
        // Free slots too: only a spawn changes where a slot's box is.
        for (Long k = 0; k < static_cast<Long>(pool.size()); ++k) BinOtherShot(k);
        OtherShotBinsBuilt = true;
    }
    const double cx = s.X + s.Size / 2.0;
    const double cy = s.Y + s.Size / 2.0;
    const double h = s.HitHalf;
    const double size = OtherShotBinsMaxSize;
    return OtherShotBins.GatherMeeting(cx - h, cx + h, cy - h, cy + h, size, size);
}

void Form1::StepBasicPlayerShot(Long index) {
    if (index < 0 || index >= kShotPoolSize) return;
    Shot& s = Slot(PlayerShots, index);
    ShotContext ctx{ShotPool::Player, index, s, s.X, s.Y};
    if (s.Behaviour < 0 || s.Behaviour > kBasicPlayerShotLast) return;
    if (const ShotStep step = FindShotStep(ShotPool::Player, s.Behaviour)) step(*this, ctx);
}

void Form1::UpdateHostileShots() {
    OtherShotWalk otherBins(*this, WatchPlayerShots);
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
        if (BurnsWebs(s.Kind)) BurnWebs(*this, s, PlayerShots, PlayerShotFirst, PlayerShotLast);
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
