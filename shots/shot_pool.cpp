// Shot pools: spawning and the first/last active range.
#include "shell/form1.h"

namespace vemi {

// Finds the first free slot in the pool for the spawn's side and fills it, starting from the slot
// the watch gives. Returns -1 when no slot is free up to kShotPoolSize.
Long Form1::SpawnShotSlot(const ShotSpawn& spawn) {
    if (EffectTrace) {
        TraceEffect("SpawnShot", {static_cast<double>(spawn.side), static_cast<double>(spawn.behaviour)});
    }
    const bool playerSide = spawn.side == SidePlayer || spawn.side == SidePlayerPlain;
    std::vector<Shot>& pool = playerSide ? PlayerShots : HostileShots;
    const int watched = playerSide ? WatchPlayerShots : WatchHostileShots;
    Long slot = -1;
    for (auto i = static_cast<Long>(SlotWatch.From(watched, pool.data(), pool.size())); i < kShotPoolSize; ++i) {
        if (pool[static_cast<size_t>(i)].State == ShotFree) {
            slot = i;
            break;
        }
    }
    // The watch is told where the search stopped: the slot found, or kShotPoolSize when the pool
    // is full.
    SlotWatch.Searched(watched, pool.data(), pool.size(), slot < 0 ? kShotPoolSize : static_cast<size_t>(slot));
    if (slot < 0) return -1;
    Shot& s = pool[static_cast<size_t>(slot)];
    // Hostile shots start as new, so the hostile walk only activates them in their first frame.
    s.State = playerSide ? ShotActive : ShotNew;
    s.Behaviour = spawn.behaviour;
    s.BlockHalf = spawn.blockHalf;
    s.Size = spawn.size;
    s.TurnStep = spawn.turnStep;
    s.Damage = spawn.damage;
    s.Speed = spawn.speed;
    s.MaxSpeed = spawn.maxSpeed;
    s.Accel = spawn.accel;
    s.Life = spawn.life;
    s.FrameDelay = spawn.frameDelay;
    s.LastFrame = spawn.lastFrame;
    s.DrawMode = spawn.drawMode;
    s.Facing = spawn.facing;
    s.HitHalf = spawn.hitHalf;
    s.Kind = spawn.kind;
    s.Heading = ToSingle(spawn.heading);
    s.TargetHeading = static_cast<double>(spawn.targetHeading);
    // The spawn gives a centre and the shot keeps its top-left corner. For example, size 16 at
    // centre (100, 50) becomes (92, 42).
    s.X = spawn.centreX - spawn.size / 2.0;
    s.Y = spawn.centreY - spawn.size / 2.0;
    s.Frame = 0;
    s.FrameTick = 0;
    if (spawn.side == SidePlayer) {
        // The glove 317 strengthens every player shot by its level.
        const Long glove = Player.EquippedSlot[0];
        if (glove >= 0 && glove < 100 && Player.Items[static_cast<size_t>(glove)] == 317) {
            const Long level = Player.ItemLevels[static_cast<size_t>(glove)];
            // With a glove at level 9, the damage is multiplied by (10 / 10 + 1) = 2. At level 0
            // the factor is 1.1.
            s.Damage = ToLong(((level + 1) / 10.0 + 1) * spawn.damage);
        }
    }
    // While the other pool's walk has its bins built for this pool, the new slot is binned at once
    // so gathering sees it.
    if (OtherShotBinsBuilt && OtherShotBinsPool == watched) BinOtherShot(slot);
    return slot;
}

// Reports a full pool as slot 0.
Long Form1::SpawnShot(const ShotSpawn& spawn) {
    const Long slot = SpawnShotSlot(spawn);
    return slot < 0 ? 0 : slot;
}

namespace {
// Sets first and last to the lowest and highest slots whose State is above 0. If every slot is
// free, both are left as they were.
void UpdateRange(const std::vector<Shot>& pool, Long& first, Long& last) {
    for (Long i = 0; i < kShotPoolSize; ++i) {
        if (pool[static_cast<size_t>(i)].State > 0) {
            first = i;
            break;
        }
    }
    for (Long i = kShotPoolSize - 1; i >= 0; --i) {
        if (pool[static_cast<size_t>(i)].State > 0) {
            last = i;
            break;
        }
    }
}
}  // namespace

// Registers all three pools with the watch and opens it, unless plain pair walks are on.
Form1::SlotWatchOpen::SlotWatchOpen(Form1& g) : game(g) {
    if (game.PlainPairWalks) return;
    FreeSlotWatch& w = game.SlotWatch;
    w.Watch(WatchPlayerShots, game.PlayerShots.data(), game.PlayerShots.size(), sizeof(Shot));
    w.Watch(WatchHostileShots, game.HostileShots.data(), game.HostileShots.size(), sizeof(Shot));
    w.Watch(WatchFloorItems, game.FloorItems.data(), game.FloorItems.size(), sizeof(FloorItem));
    w.Open();
}

Form1::SlotWatchOpen::~SlotWatchOpen() { game.SlotWatch.Close(); }

void Form1::UpdatePlayerShotRange() { UpdateRange(PlayerShots, PlayerShotFirst, PlayerShotLast); }
void Form1::UpdateHostileShotRange() { UpdateRange(HostileShots, HostileShotFirst, HostileShotLast); }

}  // namespace vemi
