// A started game (trig tables, cell size) with plain species, the player in
// open space and helpers for the pad, the floor and "nothing changed".
#pragma once
#include <cstdint>
#include <vector>

#include "creatures/creature_file.h"
#include "tests/creatures/combat_fixture.h"

namespace vemi::testing {

class PlayerTest : public CombatTest {
protected:
    void SetUp() override {
        Start();
        Reset();
    }

    // A fresh player in open space, empty pools and map, the table at 0.5.
    void Reset() {
        game->Player = Creature{};
        game->PlayerShots.assign(kShotPoolSize, Shot{});
        game->HostileShots.assign(kShotPoolSize, Shot{});
        game->FloorItems.assign(kFloorItemPoolSize, FloorItem{});
        game->PlayerShotFirst = game->PlayerShotLast = 0;
        game->HostileShotFirst = game->HostileShotLast = 0;
        game->FloorItemFirst = game->FloorItemLast = 0;
        game->Map = MapGrid{};
        CombatTest::SetUp();
        game->GameState = Play;
        game->MapWidth.fill(100);
        game->MapHeight.fill(100);
        Creature& p = game->Player;
        p.SpecialKind = 0;
        p.MoveState = Falling;
        p.RunSpeed = 4;
        p.JumpSpeed = 5;
        p.JumpRise = 6;
        p.GazeTurnSpeed = 5;
        p.Sight = 120;
        p.EyeOffsetX = 8;
        p.EyeOffsetY = 4;
        p.EyeX = p.X + 8;
        p.EyeY = p.Y + 4;
        hp->audio.events.clear();
        game->LastSoundName.clear();
        game->LogBuffer.clear();
    }

    // A solid row of wall cells (layer 0) whose top is at y = 16 x row.
    void Floor(Long row) {
        for (Long x = 0; x < 256; ++x) game->Map.Set(0, x, row, MapTile::Wall);
    }
    // Puts the player standing on a floor row under its current column.
    void StandOnFloor() {
        Creature& p = game->Player;
        p.Y = 303;
        p.VY = 0;
        p.MoveState = Ground;
        Floor(20);
    }

    // The pad as read this frame: buttons held now and in the previous frame.
    void SetPad(const std::vector<int>& held, const std::vector<int>& heldBefore = {}, Long x = 0, Long y = 0) {
        vemi::Pad& pad = game->Player.Pad;
        pad.Buttons.fill(0);
        pad.PrevButtons.fill(0);
        for (int b : held) pad.Buttons[static_cast<size_t>(b)] = 1;
        for (int b : heldBefore) pad.PrevButtons[static_cast<size_t>(b)] = 1;
        pad.PrevX = pad.X;
        pad.PrevY = pad.Y;
        pad.X = x;
        pad.Y = y;
    }

    std::vector<uint8_t> PlayerBytes() const {
        std::vector<uint8_t> out;
        AppendCreatureRecord(out, game->Player);
        return out;
    }

    long CountShots(const std::vector<Shot>& pool) const {
        long n = 0;
        for (const Shot& s : pool) n += s.State > 0 ? 1 : 0;
        return n;
    }
    const Shot* FirstShot(const std::vector<Shot>& pool) const {
        for (const Shot& s : pool) {
            if (s.State > 0) return &s;
        }
        return nullptr;
    }
};

}  // namespace vemi::testing
