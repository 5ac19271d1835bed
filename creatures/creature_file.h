// The creature record's file encoding: record bytes 0..503 as they lie,
// the 100 item names (16-bit byte count + CP932 text each), then record
// bytes 904..2471. Written and read field by field, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/creature.h"

namespace vemi {

// One walk over the fields serves the writer, the reader and the state
// hash, so they cannot drift apart. C is Creature or const Creature; the
// head is record bytes 0..503, the tail 904..2471 (the item names lie
// between).
template <class C, class V>
void VisitCreatureHead(C& c, V& v) {
    v(c.FallFrames);
    for (auto& x : c.Status.Level) v(x);
    for (auto& x : c.Status.Timer) v(x);
    v(c.SpMaxBonus);
    v(c.ShoeMode);
    for (auto& x : c.EquippedSlot) v(x);
    v(c.ThinkCounter);
    v(c.ItemCooldown);
    v(c.ItemCursor);
    v(c.MenuCursor);
    for (auto& x : c.Items) v(x);
}

template <class C, class V>
void VisitCreatureTail(C& c, V& v) {
    for (auto& x : c.ItemLevels) v(x);
    for (auto& x : c.ItemKnown) v(x);
    v(c.ItemCapacity);
    v(c.ItemCount);
    v(c.Reserved1712);
    v(c.UsingItemCode);
    v(c.UsingItemLevel);
    v(c.Level);
    v(c.OfferingBonus);
    v(c.Reserved1732);
    v(c.LrHoldFrames);
    v(c.StompCombo);
    v(c.Reserved1744);
    v(c.OfferingCap);
    for (auto& x : c.Pad.Buttons) v(x);
    for (auto& x : c.Pad.PrevButtons) v(x);
    v(c.Pad.X);
    v(c.Pad.PrevX);
    v(c.Pad.Y);
    v(c.Pad.PrevY);
    v(c.Pad.Direction);
    v(c.Pad.Reserved);
    v(c.Pad.RepeatFrames);
    v(c.Alive);
    v(c.SpCost);
    v(c.MoveState);
    v(c.HurtTimer);
    v(c.X);
    v(c.Y);
    v(c.EyeX);
    v(c.EyeY);
    v(c.EyeOffsetX);
    v(c.EyeOffsetY);
    v(c.VX);
    v(c.VY);
    v(c.SpriteOffsetX);
    v(c.SpriteOffsetY);
    v(c.FrameStartX);
    v(c.FrameStartY);
    v(c.AiPattern);
    v(c.DrawCounter);
    v(c.GazeTurnSpeed);
    v(c.OnGround);
    v(c.HitWall);
    v(c.HitCeiling);
    v(c.Width);
    v(c.Height);
    v(c.AnimFrame);
    v(c.AnimTimer);
    v(c.RunSpeed);
    v(c.JumpRiseLeft);
    v(c.JumpRise);
    v(c.JumpSpeed);
    v(c.JumpImpulse);
    v(c.Reserved2008);
    v(c.Facing);
    v(c.Reserved2016);
    v(c.AttackCooldown);
    v(c.Attack);
    v(c.Guard);
    v(c.SpecialPower);
    v(c.Hp);
    v(c.HpMax);
    v(c.Sp);
    v(c.SpMax);
    v(c.GazeAngle);
    v(c.ViewCone);
    v(c.Sight);
    v(c.AnimLastFrame);
    v(c.Directional);
    for (auto& x : c.FrameTimes) v(x);
    v(c.RowRise);
    v(c.RowFall);
    v(c.RowAttackGround);
    v(c.RowAttackAir);
    v(c.SpeciesId);
    v(c.SpriteSize);
    v(c.SpecialKind);
    v(c.Near);
    v(c.SightBlockHalf);
    v(c.Charge);
    v(c.ChargeLength);
    v(c.Exp);
    v(c.ThrowArmed);
}

void AppendCreatureRecord(std::vector<uint8_t>& out, const Creature& c);

// Reads a record starting at byte `at`. Returns the number of bytes read,
// or 0 when the input ends before the record does (c is then unchanged).
size_t ReadCreatureRecord(const std::vector<uint8_t>& in, size_t at, Creature& c);

}  // namespace vemi
