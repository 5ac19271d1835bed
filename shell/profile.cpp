// The profile: kept behind the stage-music wave in "sound\stageBgm.wav",
// with "save.dat" marking that one exists.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "creatures/attack_row.h"
#include "creatures/creature_file.h"
#include "data/item_codes.h"
#include "data/table_rules.h"
#include "shell/form1.h"
#include "shell/profile_caps.h"
#include "base/little_endian.h"

namespace vemi {

namespace {

const char* const kProfileFile = "sound\\stageBgm.wav";
const char* const kMarkerFile = "save.dat";

// Profile bytes after the wave image and before the player's record:
// HomeState, tier, item flags, monster flags, best floors, resume flag.
constexpr size_t kHomeBytes = 16092;
constexpr size_t kBeforePlayer = kHomeBytes + 4 + 4800 + 2800 + 400 + 4;
// After the record: bonus points, spent, available, total, floor, effects.
constexpr size_t kAfterPlayer = 52 + 4 * 4 + 3 * 68;

void PutEquipEffect(std::vector<uint8_t>& out, const EquipEffect& e) {
    PutLongLE(out, e.ShoeMode);
    PutDoubleLE(out, e.RunSpeed);
    PutLongLE(out, e.SpMax);
    PutLongLE(out, e.SpecialPower);
    PutLongLE(out, e.SpCost);
    PutLongLE(out, e.StompExp);
    PutDoubleLE(out, e.Sight);
    PutLongLE(out, e.HpMax);
    PutLongLE(out, e.Guard);
    PutLongLE(out, e.Attack);
    PutLongLE(out, e.JumpRise);
    PutLongLE(out, e.JumpSpeed);
    PutDoubleLE(out, e.GazeTurnSpeed);
    PutLongLE(out, e.SpecialKind);
}

// Reads values in file order; the caller has checked the length first.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, size_t at) : b_(bytes), at_(at) {}
    Long L() {
        const Long v = ReadLongLE(b_, at_);
        at_ += 4;
        return v;
    }
    double D() {
        const double v = ReadDoubleLE(b_, at_);
        at_ += 8;
        return v;
    }
    template <size_t N>
    void Longs(std::array<Long, N>& a) {
        for (Long& v : a) v = L();
    }
    size_t at() const { return at_; }
    void skipTo(size_t at) { at_ = at; }

private:
    const std::vector<uint8_t>& b_;
    size_t at_;
};

EquipEffect ReadEquipEffect(Reader& r) {
    EquipEffect e;
    e.ShoeMode = r.L();
    e.RunSpeed = r.D();
    e.SpMax = r.L();
    e.SpecialPower = r.L();
    e.SpCost = r.L();
    e.StompExp = r.L();
    e.Sight = r.D();
    e.HpMax = r.L();
    e.Guard = r.L();
    e.Attack = r.L();
    e.JumpRise = r.L();
    e.JumpSpeed = r.L();
    e.GazeTurnSpeed = r.D();
    e.SpecialKind = r.L();
    return e;
}

// Everything a profile holds, decoded before any of it replaces the game's.
struct ProfileData {
    HomeState home;
    Long tier = 0;
    std::array<Long, 1200> itemSeen{};
    std::array<Long, 700> monsterFlags{};
    std::array<Long, 100> bestFloor{};
    Long resumable = 0;
    Creature player;
    std::array<Long, 13> bonus{};
    Long bonusSpent = 0;
    Long bonusAvailable = 0;
    Long bonusTotal = 0;
    Long floorNo = 0;
    std::array<EquipEffect, 3> effects{};
};

// --- What a saved profile may hold ------------------------------------------
//
// A profile loads only when every value it holds lies where the game can
// have left it at a save; anything else is set aside as damaged. Where the
// game keeps a value within a range, that range is checked, as it holds at
// every save (a save can catch a record part-way: after a death, say).
// Where the game sets no limit, a cap of shell/profile_caps.h stands in,
// and play stops there. Not checked: the home cursors, list choices and
// screen, which loading resets; the bonus totals, which the recount
// rewrites before they are read; the record's reserved words and the item
// names, which nothing computes with.

using namespace profile_caps;

// The widest map, 256 cells of 16 pixels. A creature stays inside it and
// moves at most 12 pixels a frame (a trap's push about 30); the map mover
// steps a pixel at a time, so a speed is also work per frame.
constexpr double kMapPixels = 256.0 * 16;

template <class T>
bool InRange(T v, T lo, T hi) {
    return v >= lo && v <= hi;  // false for a NaN
}

template <class T, size_t N>
bool AllInRange(const std::array<T, N>& values, T lo, T hi) {
    return std::all_of(values.begin(), values.end(), [&](T v) { return InRange(v, lo, hi); });
}

// One row of a table below: a field of a record and its range.
template <class Record, class T>
struct Range {
    T Record::*field;
    T lo;
    T hi;
};

template <class Record, class T, size_t N>
bool AllInRange(const Record& r, const Range<Record, T> (&rows)[N]) {
    return std::all_of(std::begin(rows), std::end(rows),
                       [&](const Range<Record, T>& row) { return InRange(r.*row.field, row.lo, row.hi); });
}

// The player's whole numbers with a range of their own. The fields only a
// monster uses keep, in the player's record, what a monster's could hold.
constexpr Range<Creature, Long> kPlayerWholeNumbers[] = {
    {&Creature::FallFrames, -kMaxStat, kMaxStat},  // a dash adds its power, up or down
    {&Creature::SpMaxBonus, 0, kMaxPoints},
    {&Creature::ShoeMode, 0, 2},
    {&Creature::ThinkCounter, -kMaxFrames, kMaxFrames},  // monsters only
    {&Creature::ItemCooldown, 0, kMaxFrames},
    {&Creature::ItemCursor, -1, kSlots - 1},  // -1: the emptied list
    {&Creature::MenuCursor, 0, 3},
    {&Creature::ItemCapacity, 0, kSlots},
    {&Creature::UsingItemLevel, 0, kMaxCoreLevel},
    {&Creature::Level, 0, kMaxLevel},
    {&Creature::LrHoldFrames, 0, kMaxHeldFrames},
    {&Creature::StompCombo, 0, 10},
    {&Creature::Alive, 0, 1},  // monsters only
    {&Creature::SpCost, 0, kMaxStat},
    {&Creature::MoveState, Ground, Falling},
    {&Creature::HurtTimer, 0, kMaxFrames},
    {&Creature::AiPattern, 0, 33},  // monsters only
    {&Creature::DrawCounter, 0, 7},
    {&Creature::OnGround, 0, 1},
    {&Creature::HitWall, 0, 1},
    {&Creature::HitCeiling, 0, 1},
    {&Creature::AnimTimer, 0, kMaxFrames},
    {&Creature::JumpRiseLeft, -kMaxMotion, kMaxMotion},
    {&Creature::JumpRise, -kMaxMotion, kMaxMotion},  // worn items may lower it below 0
    {&Creature::JumpSpeed, -kMaxMotion, kMaxMotion},
    {&Creature::JumpImpulse, -kMaxMotion, kMaxMotion},  // a dive sets -12
    {&Creature::AttackCooldown, 0, kMaxFrames},
    {&Creature::Attack, 0, kMaxStat},
    {&Creature::Guard, 0, kMaxStat},
    {&Creature::SpecialPower, 0, kMaxStat},
    {&Creature::HpMax, 1, kMaxPoints},  // hit points are kept as a share of it
    {&Creature::SpMax, 0, kMaxPoints},
    {&Creature::SpeciesId, 0, kSpeciesFilled - 1},  // a species with a record
    {&Creature::Near, 0, 1},                        // monsters only
    {&Creature::Charge, 0, kMaxFrames},             // monsters only
    {&Creature::Exp, 0, kMaxExp},
    {&Creature::ThrowArmed, 0, 1},
};

constexpr double kMaxMotionReal = kMaxMotion;

constexpr Range<Creature, double> kPlayerReals[] = {
    {&Creature::X, -kMapPixels, 2 * kMapPixels},
    {&Creature::Y, -kMapPixels, 2 * kMapPixels},
    {&Creature::EyeX, -kMapPixels, 2 * kMapPixels},
    {&Creature::EyeY, -kMapPixels, 2 * kMapPixels},
    {&Creature::VX, -kMapPixels, kMapPixels},
    {&Creature::VY, -kMapPixels, kMapPixels},
    {&Creature::FrameStartX, -kMapPixels, 2 * kMapPixels},
    {&Creature::FrameStartY, -kMapPixels, 2 * kMapPixels},
    {&Creature::GazeTurnSpeed, -kMaxMotionReal, kMaxMotionReal},
    {&Creature::RunSpeed, -kMaxMotionReal, kMaxMotionReal},  // worn items may lower it below 0
    {&Creature::GazeAngle, 0, 360},
    {&Creature::ViewCone, -kMaxMotionReal, kMaxMotionReal},
    {&Creature::Sight, -kMaxMotionReal, kMaxMotionReal},
};

constexpr Range<Creature, Single> kPlayerSingles[] = {
    {&Creature::SightBlockHalf, 0, static_cast<Single>(kMaxMotion)},  // monsters only
};

constexpr Range<Pad, Long> kPadWholeNumbers[] = {
    {&Pad::X, -1, 1},
    {&Pad::PrevX, -1, 1},
    {&Pad::Y, -1, 1},
    {&Pad::PrevY, -1, 1},
    {&Pad::Direction, -11, 11},  // 10 X + Y
    {&Pad::RepeatFrames, 0, kMaxHeldFrames},
};

// The body the player was made with, copied whole from the played species.
struct FromSpecies {
    Long Creature::*player;
    Long Species::*species;
};
constexpr FromSpecies kBodyFromSpecies[] = {
    {&Creature::SpriteSize, &Species::SpriteSize},
    {&Creature::Width, &Species::Width},
    {&Creature::Height, &Species::Height},
    {&Creature::ChargeLength, &Species::ChargeLength},
    {&Creature::SpriteOffsetX, &Species::SpriteOffsetX},
    {&Creature::SpriteOffsetY, &Species::SpriteOffsetY},
    {&Creature::Directional, &Species::Directional},
    {&Creature::AnimLastFrame, &Species::AnimLastFrame},
    {&Creature::RowRise, &Species::RowRise},
    {&Creature::RowFall, &Species::RowFall},
    {&Creature::RowAttackGround, &Species::RowAttackGround},
    {&Creature::RowAttackAir, &Species::RowAttackAir},
    {&Creature::OfferingCap, &Species::OfferingCap},
};

bool BodyOfSpecies(const Creature& c) {
    const Species s = BuiltInSpecies(c.SpeciesId);
    const bool same = std::all_of(std::begin(kBodyFromSpecies), std::end(kBodyFromSpecies),
                                  [&](const FromSpecies& f) { return c.*f.player == s.*f.species; });
    return same && c.EyeOffsetX == s.EyeOffsetX && c.EyeOffsetY == s.EyeOffsetY && c.FrameTimes == s.FrameTimes;
}

// Poison, paralysis and hallucination only rise from 0; the five modifiers
// go either way.
bool StatusInRange(const StatusBlock& s) {
    for (size_t k = 0; k < s.Level.size(); ++k) {
        const bool ailment = k == Poison || k == Paralysis || k == Hallucination;
        if (!InRange(s.Level[k], ailment ? 0 : -9, 9)) return false;
    }
    return AllInRange(s.Timer, 0, kMaxStatusTimer);
}

bool ItemLevelInRange(Long code, Long level) { return InRange(level, 0, ItemLevelCap(code >= ItemCode::CoreBase)); }

// Every slot, carried or not: a slot past the count is read when an item
// is added or the list closes a gap.
bool InventoryInRange(const Creature& c) {
    for (size_t k = 0; k < c.Items.size(); ++k) {
        const Long code = c.Items[k];
        if (code != 0 && !table_rules::IsItemCode(code)) return false;
        if (!ItemLevelInRange(code, c.ItemLevels[k]) || !InRange(c.ItemKnown[k], 0, 1)) return false;
    }
    // One item past the capacity: the duplicate switch does not check it,
    // and the escape switch saves before the run ends.
    if (!InRange(c.ItemCount, 0, std::min(c.ItemCapacity + 1, kSlots))) return false;
    // A worn slot may lie past the count: the end of a run empties the
    // inventory and leaves the worn slots.
    return std::all_of(c.EquippedSlot.begin(), c.EquippedSlot.end(),
                       [&](Long e) { return InRange(e, -1, std::min(c.ItemCapacity, kSlots - 1)); });
}

bool PlayerInRange(const Creature& c) {
    if (!AllInRange(c, kPlayerWholeNumbers) || !AllInRange(c, kPlayerReals) || !AllInRange(c, kPlayerSingles)) {
        return false;
    }
    const Pad& pad = c.Pad;
    if (!AllInRange(pad, kPadWholeNumbers) || !AllInRange(pad.Buttons, 0, 1) || !AllInRange(pad.PrevButtons, 0, 1)) {
        return false;
    }
    return BodyOfSpecies(c) && StatusInRange(c.Status) && InventoryInRange(c) && (c.Facing == -1 || c.Facing == 1) &&
           InRange(c.Hp, 0, c.HpMax) &&
           // The game stores the maximum as a Single, rounded.
           InRange(c.Sp, Single{0}, static_cast<Single>(c.SpMax)) &&
           InRange(c.OfferingBonus, Single{0}, static_cast<Single>(c.OfferingCap)) &&
           InRange(c.AnimFrame, 0, c.AnimLastFrame) && (c.SpecialKind == 0 || KindExistsFor(true, c.SpecialKind)) &&
           (c.UsingItemCode == 0 || table_rules::IsItemCode(c.UsingItemCode));
}

constexpr Range<EquipEffect, Long> kEffectWholeNumbers[] = {
    {&EquipEffect::ShoeMode, 0, 2},
    {&EquipEffect::SpMax, 0, kMaxWornStat},
    {&EquipEffect::SpecialPower, 0, kMaxStat},  // the gloves' own power grows with the level
    {&EquipEffect::SpCost, 0, kMaxStat},
    {&EquipEffect::StompExp, 0, 1},
    {&EquipEffect::HpMax, 0, kMaxWornStat},
    {&EquipEffect::Guard, 0, kMaxWornStat},
    {&EquipEffect::Attack, 0, kMaxWornStat},
    {&EquipEffect::JumpRise, -kMaxMotion, kMaxMotion},
    {&EquipEffect::JumpSpeed, -kMaxMotion, kMaxMotion},
};

constexpr Range<EquipEffect, double> kEffectReals[] = {
    {&EquipEffect::RunSpeed, -kMaxMotionReal, kMaxMotionReal},
    {&EquipEffect::Sight, -kMaxMotionReal, kMaxMotionReal},
    {&EquipEffect::GazeTurnSpeed, -kMaxMotionReal, kMaxMotionReal},
};

bool EffectInRange(const EquipEffect& e) {
    return AllInRange(e, kEffectWholeNumbers) && AllInRange(e, kEffectReals) &&
           (e.SpecialKind == 0 || KindExistsFor(true, e.SpecialKind));
}

// The storage: a fixed head, then sorted by code; items only, no cores.
// The head is the escape switch a new profile starts with at level 0; the
// game never moves it, and the loadout reads it whatever the count.
bool StorageInRange(const HomeState& h) {
    if (!InRange(h.StorageCount, 1, 999)) return false;
    if (h.StorageCodes[0] != ItemCode::EscapeSwitch || h.StorageLevels[0] != 0) return false;
    for (Long i = 0; i < h.StorageCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        const Long code = h.StorageCodes[k];
        if (!table_rules::IsItemCode(code) || code >= ItemCode::CoreBase) return false;
        if (!ItemLevelInRange(code, h.StorageLevels[k])) return false;
        if (i >= 2 && code < h.StorageCodes[k - 1]) return false;
    }
    return true;
}

// The core list: the cores of playable species, each once, at level 0; the
// entries after it are empty (adding a core reads the first of them). The
// head is the mushroom's core a new profile starts with, which stays.
bool CoreListInRange(const HomeState& h) {
    if (!InRange(h.CoreCount, 1, table_rules::kLastPlayableSpecies)) return false;
    if (h.CoreCodes[0] != ItemCode::CoreBase + 1) return false;
    std::array<bool, table_rules::kLastPlayableSpecies + 1> listed{};
    for (size_t k = 0; k < h.CoreCodes.size(); ++k) {
        const Long code = h.CoreCodes[k];
        if (static_cast<Long>(k) >= h.CoreCount) {
            if (code != 0) return false;
            continue;
        }
        if (!InRange(code, ItemCode::CoreBase + 1, ItemCode::CoreBase + table_rules::kLastPlayableSpecies))
            return false;
        bool& seen = listed[static_cast<size_t>(code - ItemCode::CoreBase)];
        if (seen) return false;
        seen = true;
    }
    return AllInRange(h.CoreLevels, 0, 0);
}

bool ProfileInRange(const ProfileData& p) {
    // The second plane of the item flags is never set.
    const bool secondPlaneClear = std::all_of(p.itemSeen.begin() + 600, p.itemSeen.end(),
                                              [](Long v) { return v == 0; });
    return StorageInRange(p.home) && CoreListInRange(p.home) && p.tier == 0 && AllInRange(p.itemSeen, 0, 1) &&
           secondPlaneClear && AllInRange(p.monsterFlags, 0, 1) && AllInRange(p.bestFloor, 0, kMaxFloor) &&
           InRange(p.resumable, 0, 1) && PlayerInRange(p.player) && AllInRange(p.bonus, 0, 99) &&
           InRange(p.bonusSpent, 0, kMaxBonusSpent) && InRange(p.floorNo, 0, kMaxFloor) &&
           std::all_of(p.effects.begin(), p.effects.end(), EffectInRange);
}

// Decodes the profile that follows the wave image; false when the bytes end
// early or a value could not have been saved by the game.
bool DecodeProfile(const std::vector<uint8_t>& bytes, size_t at, ProfileData& p) {
    if (bytes.size() < at + kBeforePlayer) return false;
    Reader r(bytes, at);
    HomeState& h = p.home;
    r.Longs(h.StorageCodes);
    r.Longs(h.StorageLevels);
    r.Longs(h.CoreCodes);
    r.Longs(h.CoreLevels);
    h.StorageCount = r.L();
    h.CoreCount = r.L();
    r.Longs(h.Cursor);
    r.Longs(h.ListSide);
    h.Screen = r.L();
    p.tier = r.L();
    r.Longs(p.itemSeen);
    r.Longs(p.monsterFlags);
    r.Longs(p.bestFloor);
    p.resumable = r.L();
    const size_t used = ReadCreatureRecord(bytes, r.at(), p.player);
    if (used == 0) return false;
    const size_t tail = r.at() + used;
    if (bytes.size() < tail + kAfterPlayer) return false;
    r.skipTo(tail);
    r.Longs(p.bonus);
    p.bonusSpent = r.L();
    p.bonusAvailable = r.L();
    p.bonusTotal = r.L();
    p.floorNo = r.L();
    for (EquipEffect& e : p.effects) e = ReadEquipEffect(r);
    return ProfileInRange(p);
}

}  // namespace

std::vector<uint8_t> Form1::EncodeProfile() const {
    std::vector<uint8_t> out;
    out.reserve(kBeforePlayer + 2472 + 400 + kAfterPlayer);
    for (Long v : Home.StorageCodes) PutLongLE(out, v);
    for (Long v : Home.StorageLevels) PutLongLE(out, v);
    for (Long v : Home.CoreCodes) PutLongLE(out, v);
    for (Long v : Home.CoreLevels) PutLongLE(out, v);
    PutLongLE(out, Home.StorageCount);
    PutLongLE(out, Home.CoreCount);
    for (Long v : Home.Cursor) PutLongLE(out, v);
    for (Long v : Home.ListSide) PutLongLE(out, v);
    PutLongLE(out, Home.Screen);
    PutLongLE(out, ProfileTier);
    for (Long v : ItemSeen) PutLongLE(out, v);
    for (Long v : MonsterFlags) PutLongLE(out, v);
    for (Long v : BestFloor) PutLongLE(out, v);
    PutLongLE(out, Resumable);
    AppendCreatureRecord(out, Player);
    for (Long v : Bonus.Points) PutLongLE(out, v);
    PutLongLE(out, BonusSpent);
    PutLongLE(out, BonusAvailable);
    PutLongLE(out, BonusTotal);
    PutLongLE(out, FloorNo);
    for (const EquipEffect& e : EquipEffects) PutEquipEffect(out, e);
    return out;
}

void Form1::LoadOrCreateProfile() {
    if (platform.files.Exists(kMarkerFile)) {
        platform.system.SeedRandomFromClock();
        FillRandomTable(100000);
        if (LoadProfile()) {
            for (Long i = 0; i < Home.StorageCount; ++i) {
                RegisterEncyclopedia(0, Home.StorageCodes[static_cast<size_t>(i)], 0);
            }
        } else {
            MakeNewProfile();
        }
    } else {
        LoadStageBgmImage();
        MakeNewProfile();
    }
    Home.Screen = 0;
    Home.ListSide.fill(0);
    Home.Cursor.fill(0);
}

void Form1::MakeNewProfile() {
    platform.system.SeedRandomFromClock();
    FillRandomTable(100000);
    Home.CoreCount = 1;
    Home.CoreCodes[0] = 601;
    Home.CoreLevels[0] = 0;
    platform.system.SeedRandomFromClock();
    Home.StorageCodes[0] = 201;
    Home.StorageLevels[0] = 0;
    Home.StorageCount = 1;
    RegisterEncyclopedia(0, 201, 0);
    RegisterEncyclopedia(1, 1, 3);
    ProfileTier = 0;
}

namespace {

// Every save writes the wave image back, so a start without the whole image
// could only destroy the music: refuse it, writing nothing.
[[noreturn]] void ThrowMissingWave(Form1& game, size_t found) {
    if (found == 0) {
        game.RefuseStart(kProfileFile, "\"sound/stageBgm.wav\" が見つかりません。", Form1::kRemedyRebuild);
    }
    game.RefuseStart(kProfileFile,
                     "\"sound/stageBgm.wav\" が短すぎます（" + std::to_string(found) + " バイト、少なくとも " +
                         std::to_string(Form1::kStageWavBytes) + " バイト）。",
                     Form1::kRemedyReplace);
}

}  // namespace

void Form1::LoadStageBgmImage() {
    auto bytes = platform.files.ReadAll(kProfileFile);
    if (!bytes || bytes->empty()) ThrowMissingWave(*this, 0);
    if (bytes->size() < kStageWavBytes) ThrowMissingWave(*this, bytes->size());
    StageWavImage.assign(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(kStageWavBytes));
}

bool Form1::LoadProfile() {
    auto bytes = platform.files.ReadAll(kProfileFile);
    if (!bytes || bytes->empty()) ThrowMissingWave(*this, 0);
    if (bytes->size() < kStageWavBytes) ThrowMissingWave(*this, bytes->size());
    StageWavImage.assign(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(kStageWavBytes));

    auto data = std::make_unique<ProfileData>();
    if (!DecodeProfile(*bytes, kStageWavBytes, *data)) {
        // Keep the damaged profile before anything can overwrite it; if even
        // the copy cannot be made, the game must not start and save over it.
        const std::string aside = std::string(kProfileFile) + ".bad" + DateTimeForFileName();
        if (!platform.files.WriteAll(aside, *bytes)) {
            throw StartupError{
                "プロフィール（\"sound/stageBgm.wav\" の後ろの部分）が壊れています。"
                "その控えを作れなかったため、上書きしないよう起動をやめました。\n控えの場所: " +
                ShownPath(aside) +
                "\n控えを置く sound フォルダに書き込めるか（空き容量と書き込みの許可）を確かめてから、"
                "もう一度起動してください。"};
        }
        // Without the marker the next start begins anew, as the message
        // says, even when this one ends before its first save; otherwise
        // every start would copy the same file aside again.
        platform.files.Remove(kMarkerFile);
        platform.display.ShowMessage(
            "プロフィールが壊れていたため、新しく始めます。\n元のファイルは次の場所に残してあります:\n" +
            ShownPath(aside));
        return false;
    }

    ProfileData& p = *data;
    Home = p.home;
    ProfileTier = p.tier;
    ItemSeen = p.itemSeen;
    MonsterFlags = p.monsterFlags;
    BestFloor = p.bestFloor;
    // A run whose player had died was over: the death would have saved it
    // so, but a switch thrown before the death could suspend it after.
    // Resuming it would leave a dead player on a new floor for good.
    Resumable = p.player.Hp == 0 ? 0 : p.resumable;
    Player = std::move(p.player);
    Bonus.Points = p.bonus;
    BonusSpent = p.bonusSpent;
    BonusAvailable = p.bonusAvailable;
    BonusTotal = p.bonusTotal;
    FloorNo = p.floorNo;
    EquipEffects = p.effects;
    return true;
}

namespace {

// True when the next start-up would load a profile: "save.dat" is there and
// the profile behind the wave image is one the loader accepts (a damaged
// one would be set aside and a new profile made).
bool ProfileOnDisk(IFiles& files) {
    if (!files.Exists(kMarkerFile)) return false;
    const auto bytes = files.ReadAll(kProfileFile);
    if (!bytes || bytes->size() < Form1::kStageWavBytes) return false;
    auto data = std::make_unique<ProfileData>();
    return DecodeProfile(*bytes, Form1::kStageWavBytes, *data);
}

// A save writes "save.dat" in the program folder and the profile in its
// "sound" folder: either may be the one that cannot be written.
std::string CheckFolderHint(IFiles& files) {
    return "\nプログラムのフォルダ " + files.ProgramDir() +
           " と、プロフィールを置くその中の sound フォルダに書き込めるか、ディスクに空きがあるかを確かめてください。";
}

}  // namespace

bool Form1::WriteProfileFiles() {
    std::vector<uint8_t> file;
    const std::vector<uint8_t> profile = EncodeProfile();
    file.reserve(StageWavImage.size() + profile.size());
    file.insert(file.end(), StageWavImage.begin(), StageWavImage.end());
    file.insert(file.end(), profile.begin(), profile.end());
    // Each file is replaced whole (temporary file, flush, rename), so a failed
    // write leaves the previous profile and music as they were. The marker is
    // written only after the profile it announces.
    if (StageWavImage.size() != kStageWavBytes || !platform.files.WriteAll(kProfileFile, file)) return false;
    std::vector<uint8_t> marker;
    marker.reserve(800);
    for (int i = 0; i < 100; ++i) PutDoubleLE(marker, platform.system.NextSystemRandom());
    // Only the marker's presence is ever read: behind one an earlier save
    // left, the profile just written is what the next start loads. Without
    // any, no start reads that profile, and the next save replaces it.
    return platform.files.WriteAll(kMarkerFile, marker) || platform.files.Exists(kMarkerFile);
}

bool Form1::SaveProfile() {
    const bool ok = WriteProfileFiles();
    if (!ok) {
        const std::string what = ProfileOnDisk(platform.files)
                                     ? "セーブできませんでした。前回のセーブはそのまま残っています。"
                                     : "セーブできませんでした。";
        platform.display.ShowMessage(what + CheckFolderHint(platform.files));
    }
    FlushPlayLog();
    return ok;
}

bool Form1::SaveForResume() {
    Resumable = 1;
    const bool ok = WriteProfileFiles();
    if (!ok) {
        // The run goes on: no later save of it (its end, say) may offer to
        // resume it. Its log waits for the run's next flush, so the menu
        // can still take back the switch's use.
        Resumable = 0;
        platform.display.ShowMessage("セーブできなかったため、中断できませんでした。冒険はこのまま続きます。" +
                                     CheckFolderHint(platform.files));
        AppendLogLine("セーブできなかったため、中断できませんでした");
        return false;
    }
    FlushPlayLog();
    return true;
}

}  // namespace vemi
