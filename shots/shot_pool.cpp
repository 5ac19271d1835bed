// Shot pools: spawning and the first/last active range.
#include "shell/form1.h"

namespace vemi {

Long Form1::SpawnShot(Long side, double centreX, double centreY, Long behaviour, Single blockHalf, Long size,
                      double heading, Single turnStep, Single targetHeading, Long damage, Single speed,
                      Single maxSpeed, Single accel, Long life, Long frameDelay, Long lastFrame, Long drawMode,
                      Long facing, Single hitHalf, Long kind) {
    const bool playerSide = side == SidePlayer || side == SidePlayerPlain;
    std::vector<Shot>& pool = playerSide ? PlayerShots : HostileShots;
    Long slot = -1;
    for (Long i = 0; i < kShotPoolSize; ++i) {
        if (pool[static_cast<size_t>(i)].State == ShotFree) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return 0;
    Shot& s = pool[static_cast<size_t>(slot)];
    s.State = playerSide ? ShotActive : ShotNew;
    s.Behaviour = behaviour;
    s.BlockHalf = blockHalf;
    s.Size = size;
    s.TurnStep = turnStep;
    s.Damage = damage;
    s.Speed = speed;
    s.MaxSpeed = maxSpeed;
    s.Accel = accel;
    s.Life = life;
    s.FrameDelay = frameDelay;
    s.LastFrame = lastFrame;
    s.DrawMode = drawMode;
    s.Facing = facing;
    s.HitHalf = hitHalf;
    s.Kind = kind;
    s.Heading = ToSingle(heading);
    s.TargetHeading = static_cast<double>(targetHeading);
    s.X = centreX - size / 2.0;
    s.Y = centreY - size / 2.0;
    s.Frame = 0;
    s.FrameTick = 0;
    if (side == SidePlayer) {
        // The glove 317 strengthens every player shot by its level.
        const Long glove = Player.EquippedSlot[0];
        if (glove >= 0 && glove < 100 && Player.Items[static_cast<size_t>(glove)] == 317) {
            const Long level = Player.ItemLevels[static_cast<size_t>(glove)];
            s.Damage = ToLong(((level + 1) / 10.0 + 1) * damage);
        }
    }
    return slot;
}

namespace {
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

void Form1::UpdatePlayerShotRange() { UpdateRange(PlayerShots, PlayerShotFirst, PlayerShotLast); }
void Form1::UpdateHostileShotRange() { UpdateRange(HostileShots, HostileShotFirst, HostileShotLast); }

}  // namespace vemi
