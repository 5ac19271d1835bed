// The player's step of one play frame: the pad becomes motion, gaze,
// attacks and throws; then landing, camera, upkeep and the hallucinations.
#include <array>
#include <string>

#include "shell/form1.h"
#include "shots/shot_kinds.h"

namespace vemi {

namespace {

// An item code: 414 / 100 is family 4, the clothes in RecomputePlayerStats. When these clothes are
// worn, UpdatePlayer ends every hurt timer.
constexpr Long kClothesNoHurt = 414;
// These are the ShoeMode values that the boost boots and boost sandals set in FillShoes.
constexpr Long kShoeThrust = 1;
constexpr Long kShoeDash = 2;

// Pad.Direction codes of the eight gaze targets.
bool GazeTarget(Long direction, double& target) {
    // Direction is 10 × ax + ay, so each axis pair maps to one code. ax 1 alone gives 10 and 0
    // degrees, ay 1 alone gives 1 and 90, and both give 11 and 45. With no axis held the code is
    // 0, the function returns false, and the gaze stays where it is.
    switch (direction) {
        case 10: target = 0; return true;
        case 11: target = 45; return true;
        case 1: target = 90; return true;
        case -9: target = 135; return true;
        case -10: target = 180; return true;
        case -11: target = 225; return true;
        case -1: target = 270; return true;
        case 9: target = 315; return true;
        default: return false;
    }
}

}  // namespace

// Runs one player frame in a fixed order: input filtering, pause, gaze, StepMotion with the shoes'
// air moves, fall count and map move, attack or throw, landing, camera, SP, status ageing, poison
// and hallucinations. Landing and the stomp reset read OnGround after TickAndMove's map move has
// updated it.
void Form1::UpdatePlayer() {
    Creature& p = Player;
    // A player at 0 HP or below runs none of the frame, not even status ageing.
    if (p.Hp < 1) return;

    if (p.HurtTimer > 0) {
        // EquippedSlot[1] holds the clothes' inventory slot, and the bounds are checked before
        // Items is indexed.
        const Long clothes = p.EquippedSlot[1];
        if (clothes >= 0 && clothes < 100 && p.Items[static_cast<size_t>(clothes)] == kClothesNoHurt) p.HurtTimer = 0;
    }

    // The effective inputs: a copy of the pad that paralysis and hurt frames
    // may silence; the pad itself is left alone.
    std::array<Long, 5> btn = p.Pad.Buttons;
    Long ax = p.Pad.X;
    Long ay = p.Pad.Y;
    double numb = 0;
    const Long paralysis = p.Status.Level[Paralysis];
    if (paralysis > 0) {
        // Example: paralysis 2 adds 14, so numb passes 90 when r exceeds about 0.77, roughly one
        // frame in four.
        const double r = NextRandom();
        numb = RoundHalfEven(r * 100 + 7 * paralysis);
    }
    // Silences attack, jump and both axes for this frame when there are more than 20 hurt frames
    // or numbness is over 90. Pause, L and R still pass.
    if (p.HurtTimer > 20 || numb > 90) {
        btn[DecideAttack] = 0;
        btn[CancelJump] = 0;
        ax = 0;
        ay = 0;
    }
    // prev is the pad's own previous buttons, not a silenced copy.
    const std::array<Long, 5>& prev = p.Pad.PrevButtons;

    // Pause starts on the press frame only and disarms any throw. The rest of this frame still
    // runs.
    if (prev[PauseMenu] == 0 && btn[PauseMenu] == 1) {
        PlaySound("menu");
        GameState = Pause;
        p.ItemCursor = 0;
        p.MenuCursor = 0;
        p.ThrowArmed = 0;
    }

    // The sound marks the frame the item cooldown runs out, just before it counts from 1 to 0.
    if (p.ItemCooldown == 1) PlaySound("Iok");
    p.ItemCooldown = p.ItemCooldown > 0 ? p.ItemCooldown - 1 : 0;

    // The start position is kept before any motion. The contact flags are cleared so this frame's
    // move reports them afresh.
    p.FrameStartX = p.X;
    p.FrameStartY = p.Y;
    p.OnGround = 0;
    p.HitWall = 0;
    p.HitCeiling = 0;

    // Example: sight 100, SightMod level 1 and L held give 100 + 20 + 30 = 150, inside the 30 to
    // 300 range.
    p.ViewCone = p.Sight + 20.0 * p.Status.Level[SightMod] + 30.0 * btn[PadL];
    if (p.ViewCone > 300) p.ViewCone = 300;
    if (p.ViewCone < 30) p.ViewCone = 30;

    p.Pad.Direction = 10 * ax + ay;

    // Holding R freezes the gaze, and holding L triples the turn step toward the direction's
    // angle.
    if (btn[PadR] == 0) {
        const double step = btn[PadL] == 1 ? p.GazeTurnSpeed * 3 : p.GazeTurnSpeed;
        double target = 0;
        if (GazeTarget(p.Pad.Direction, target)) p.GazeAngle = TurnToward(p.GazeAngle, target, step);
    }

    // Passing L as lHeld zeroes the horizontal input, so holding L to look ahead also stops
    // running. entry is the move state from before this step.
    const Long entry = StepMotion(p, ax, btn[PadL], btn[CancelJump], prev[CancelJump]);
    // Shoe moves run only in frames that began Falling, so a jump held during Rising never
    // triggers them.
    if (entry == Falling) {
        // The shoes' air moves: every frame the jump button is held costs again.
        if (p.ShoeMode == kShoeThrust && btn[CancelJump] == 1 && p.Sp > 11 && p.VY >= -12) {
            p.VY -= 2;
            p.Sp = ToSingle(static_cast<double>(p.Sp) - 10);
            if (p.VY < -12) p.VY = -12;
            SpawnShoeExhaust(false);
            UpdatePlayerShotRange();
        } else if (p.ShoeMode == kShoeDash && btn[CancelJump] == 1 && p.Sp > 28) {
            const double g = p.GazeAngle;
            double vx = p.VX / 1.5 + 5 * CosDeg(g);
            double vy = p.VY / 1.5 + 5 * SinDeg(g);
            p.VX = Clamp(vx, 12, -12);
            p.VY = Clamp(vy, 12, -12);
            p.Sp = ToSingle(static_cast<double>(p.Sp) - 27);
            SpawnShoeExhaust(true);
            UpdatePlayerShotRange();
        }
    }

    // The fall count reads VY after the shoes changed it and before the move.
    CountFallFrames(p);
    TickAndMove(p);

    // A fresh press attacks when no throw is armed and the cooldown is 0. An armed throw goes
    // ahead whatever the cooldown.
    if (prev[DecideAttack] == 0 && btn[DecideAttack] == 1) {
        if (p.ThrowArmed == 0) {
            if (p.AttackCooldown == 0) {
                PerformAttack(0, 0);
                UpdatePlayerShotRange();
            }
        } else {
            ThrowArmedItem();
        }
    }

    // Landing is judged after the move, so OnGround reflects this frame's map contact.
    if (ApplyLanding(p) == 1) PlaySound("land");
    if (p.OnGround != 0) p.StompCombo = 0;

    KeepInsideMapOrigin(p);

    {
        // Holding L looks ahead along the gaze, further the longer the axes stay put.
        double lookAhead = 10.0 * p.Pad.RepeatFrames - 50;
        Clamp(lookAhead, 180, 0);
        const double g = p.GazeAngle;
        const double held = p.Pad.Buttons[PadL];
        // The 320 and 240 offsets centre the player's middle in the camera target. held multiplies
        // the look-ahead, so it applies only while L is down.
        CameraTargetX = p.X - 320 + p.Width / 2.0 + held * lookAhead * CosDeg(g);
        CameraTargetY = p.Y - 240 + p.Height / 2.0 + held * lookAhead * SinDeg(g);
    }

    RegenerateSp(p);

    // The 1 asks ageing to zero the timers of idle statuses. The call returns 1 only in the frame
    // hallucination reaches 0.
    if (AgeStatusBlock(p, 1) == 1) {
        // The phantoms vanish with the hallucination that made them.
        for (Long i = HostileShotFirst; i <= HostileShotLast; ++i) {
            if (i < 0 || i >= static_cast<Long>(HostileShots.size())) continue;
            Shot& s = HostileShots[static_cast<size_t>(i)];
            if (s.Behaviour == kShotPhantomOrbit || s.Behaviour == kShotPhantomDrift ||
                s.Behaviour == kShotPhantomWander) {
                s.State = ShotFree;
            }
        }
        UpdateHostileShotRange();
    }

    // Side 0 selects the player, and the index is not used for it.
    ApplyPoisonTick(0, 0);

    // Runs after ageing, so it uses this frame's hallucination level.
    PlayHallucinations();
}

void Form1::SpawnShoeExhaust(bool dash) {
    const Creature& p = Player;
    // All six draws are taken on every call, in this order, whichever mode is used.
    const double r1 = NextRandom();
    const double r2 = NextRandom();
    const double r3 = NextRandom();
    const double r4 = NextRandom();
    const double r5 = NextRandom();
    const double r6 = NextRandom();
    // Dash exhaust leaves within 15 degrees of the gaze, thrust exhaust of
    // straight up; the negative speed sends it backward.
    const double heading = dash ? Mod(ToLong(p.GazeAngle + 360 + 30 * r1 + 345), 360)
                                : Mod(ToLong(30 * r1 + 270 + 345), 360);
    // Damage is 1 to 3 and life 150 to 156 frames, taken from r2 and r6.
    const Long damage = ToLong(IntFloor(3 * r2) + 1);
    const Long life = ToLong(IntFloor(7 * r6) + 150);
    // The cloud starts at the player's bottom centre.
    SpawnShot({.side = SidePlayer,
               .centreX = p.X + p.Width / 2.0,
               .centreY = p.Y + p.Height,
               .behaviour = kShotBlastCloud,
               .blockHalf = 1.4f,
               .size = 16,
               .heading = heading,
               .damage = damage,
               .speed = ToSingle(-1 - 11 * r3),
               .maxSpeed = ToSingle(-r4),
               .accel = ToSingle(r5 + 0.2),
               .life = life,
               .frameDelay = 100,
               .lastFrame = 2,
               .hitHalf = 5,
               .kind = 7});
}

void Form1::ThrowArmedItem() {
    Creature& p = Player;
    const Long slot = p.ItemCursor;
    // Only an item that is still there can be thrown: a trap may have
    // emptied the inventory since the throw was armed.
    bool valid = slot >= 0 && slot < p.ItemCount && slot < 100 && p.Items[static_cast<size_t>(slot)] != 0;
    // An item in any equipped slot cannot be thrown.
    for (Long worn : p.EquippedSlot) valid = valid && worn != slot;
    if (!valid) {
        p.ThrowArmed = 0;
        return;
    }

    const size_t k = static_cast<size_t>(slot);
    const double g = p.GazeAngle;
    // The start point sits at most 3 pixels from the eye along the gaze, and the −8 centres the
    // 16×16 item on it.
    double tx = 12 * CosDeg(g);
    double ty = 12 * SinDeg(g);
    Clamp(tx, 3, -3);
    Clamp(ty, 3, -3);
    // Spawned as ItemFlying, carrying the slot's level, identified flag and name.
    const Long s = SpawnFloorItemSlot(p.EyeX - 8 + tx, p.EyeY - 8 + ty, p.Items[k], p.ItemLevels[k], 0, 0, ItemFlying,
                                      p.ItemKnown[k], p.ItemNames[k]);
    // With every floor item in use the item stays in the inventory.
    if (s < 0) {
        p.ThrowArmed = 0;
        return;
    }
    FloorItem& item = FloorItems[static_cast<size_t>(s)];
    // Full throw speed is 12 along the gaze, so each axis already lies within ±12.
    auto setVelocity = [&]() {
        double vx = 12 * CosDeg(g);
        double vy = 12 * SinDeg(g);
        item.Vx = Clamp(vx, 12, -12);
        item.Vy = Clamp(vy, 12, -12);
    };
    setVelocity();
    // Nudge the new item out of any wall it was made in, one pixel each way.
    static constexpr double kNudges[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // The four nudges sum to zero on each axis, so an item that touches no wall ends where it
    // started. They move through local velocities and leave item.Vx and item.Vy alone.
    for (const auto& n : kNudges) {
        double vx = n[0];
        double vy = n[1];
        MoveThroughMap(item.X, item.Y, vx, vy, item.HitCeiling, item.HitWall, item.OnGround, 16, 16);
    }
    setVelocity();
    // An unidentified item's message adds the noun for its family, code / 100, or nothing when
    // that family lies outside FamilyNouns.
    if (item.Identified == 0) {
        const Long family = IntDiv(item.Code, 100);
        const std::string noun = family >= 0 && family < static_cast<Long>(FamilyNouns.size())
                                     ? FamilyNouns[static_cast<size_t>(family)]
                                     : "";
        AppendLogLine(item.Name + noun + "を投げた");
    } else {
        AppendLogLine(item.Name + "を投げた");
    }
    p.ThrowArmed = 0;
    // The slot is removed only after the floor item exists, so a failed spawn keeps the item in
    // the inventory.
    RemoveInventorySlot(p.ItemCursor);
    UpdateFloorItemRange();
}

void Form1::PlayHallucinations() {
    const Creature& p = Player;
    const Long level = p.Status.Level[Hallucination];
    // Example: level 1 gives chance 10, so an orbiting phantom appears with probability 10/300 per
    // frame.
    const Long chance = 5 * level + 5;

    if (level > 0) {
        const double roll = NextRandom();
        if (IntFloor(300 * roll) < chance) {
            // a is the bearing from the gaze, b the distance of 30 to 180 pixels, and c picks one
            // of five orbit kinds.
            const double a = 360 * NextRandom();
            const double b = 150 * NextRandom() + 30;
            const double c = IntFloor(5 * NextRandom());
            const double ra = NextRandom();
            const double rb = NextRandom();
            const double rc = NextRandom();
            static constexpr Long kOrbitKinds[5] = {5, 20, 22, 23, 25};
            // Adding 360 keeps the sum positive before Mod. turnStep and targetHeading below carry
            // the point b pixels from the player along this angle, while the centre stays at 0, 0.
            const double angle = Mod(ToLong(a + p.GazeAngle + 360), 360);
            double life = 100 * rc + 150;
            Clamp(life, 500, 10);
            // The phantom keeps its bearing from the gaze in maxSpeed and its
            // distance from the player in accel.
            SpawnShot({.side = SideHostile,
                       .centreX = 0,
                       .centreY = 0,
                       .behaviour = kShotPhantomOrbit,
                       .blockHalf = 8,
                       .size = 16,
                       .heading = 360 * ra,
                       .turnStep = ToSingle(p.X + b * CosDeg(angle)),
                       .targetHeading = ToSingle(p.Y + b * SinDeg(angle)),
                       .damage = 0,
                       .speed = ToSingle(3 * rb),
                       .maxSpeed = ToSingle(a),
                       .accel = ToSingle(b),
                       .life = ToLong(life),
                       .frameDelay = 1,
                       .lastFrame = 2,
                       .kind = kOrbitKinds[static_cast<size_t>(c)]});
            UpdateHostileShotRange();
        }
    }
    // Level 2 and up: a drifter appears with probability chance/500. It is placed within 320
    // pixels either side of the player and 240 above, kept off the map's outermost cells, and it
    // heads at 90 degrees.
    if (level > 1) {
        const double roll = NextRandom();
        if (IntFloor(500 * roll) < chance) {
            const Long kind = 29 + FloorToLong(3 * NextRandom());
            double x = p.X - 320 + 640 * NextRandom();
            Clamp(x, static_cast<double>(MapWidth[0] - 1) * CellSize, CellSize);
            double y = p.Y - 240;
            Clamp(y, static_cast<double>(MapHeight[0] - 1) * CellSize, CellSize);
            double life = 10 * NextRandom() + 100;
            Clamp(life, 500, 10);
            SpawnShot({.side = SideHostile,
                       .centreX = x,
                       .centreY = y,
                       .behaviour = kShotPhantomDrift,
                       .blockHalf = 6,
                       .size = 16,
                       .heading = 90,
                       .maxSpeed = 12,
                       .accel = 1,
                       .life = ToLong(life),
                       .kind = kind});
            UpdateHostileShotRange();
        }
    }
    // Level 3 and up: with probability chance/1000 a wanderer is placed at least two cells in from
    // the map edge.
    if (level > 2) {
        const double roll = NextRandom();
        if (IntFloor(1000 * roll) < chance) {
            const Long kind = 32 + FloorToLong(6 * NextRandom());
            const double cell = CellSize;
            double x = (MapWidth[0] - 4) * NextRandom() * cell + 2 * cell;
            Clamp(x, (MapWidth[0] - 4) * cell, 2 * cell);
            double y = (MapHeight[0] - 4) * NextRandom() * cell + 2 * cell;
            Clamp(y, (MapHeight[0] - 4) * cell, 2 * cell);
            // The 3×3 cells around the chosen cell must hold no wall, or nothing spawns, though
            // the hostile shot range is refreshed either way.
            const Long cx = IntDiv(ToLong(x), CellSize);
            const Long cy = IntDiv(ToLong(y), CellSize);
            // A wanderer appears only away from walls.
            bool open = true;
            for (Long ix = cx - 1; ix <= cx + 1; ++ix) {
                for (Long iy = cy - 1; iy <= cy + 1; ++iy) {
                    if (Map.Get(0, ix, iy) == MapTile::Wall) open = false;
                }
            }
            if (open) {
                SpawnShot({.side = SideHostile,
                           .centreX = x,
                           .centreY = y,
                           .behaviour = kShotPhantomWander,
                           .blockHalf = 2,
                           .size = 16,
                           .heading = 90,
                           .maxSpeed = 12,
                           .accel = 1,
                           .life = 500,
                           .kind = kind});
            }
            UpdateHostileShotRange();
        }
    }
    // Level 4 and up: one of six sounds plays with probability chance/5000, and no shot is made.
    if (level > 3) {
        const double roll = NextRandom();
        if (IntFloor(5000 * roll) < chance) {
            static constexpr const char* kFakeSounds[6] = {"Caution", "dam1-3", "happen", "LVUP", "Shoot1", "sword"};
            const Long which = FloorToLong(6 * NextRandom());
            PlaySound(kFakeSounds[static_cast<size_t>(which)]);
        }
    }
}

}  // namespace vemi
