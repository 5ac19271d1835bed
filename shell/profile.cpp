// The profile: kept behind the stage-music wave in "sound\stageBgm.wav",
// with "save.dat" marking that one exists.
#include <cstring>

#include "creatures/creature_file.h"
#include "shell/form1.h"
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

// Highest floor a saved run may stand on: far beyond any reachable floor,
// low enough that floor arithmetic cannot overflow.
constexpr Long kMaxSavedFloor = 99999;
constexpr Long kMaxBonusSpent = 1000000;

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

bool InRange(Long v, Long lo, Long hi) { return v >= lo && v <= hi; }

// Every count, index and cursor that later code uses to reach into an array.
bool Consistent(const ProfileData& p) {
    const HomeState& h = p.home;
    if (!InRange(h.StorageCount, 0, 999) || !InRange(h.CoreCount, 0, 999)) return false;
    for (Long i = 0; i < h.StorageCount; ++i) {
        if (!InRange(h.StorageCodes[static_cast<size_t>(i)], 0, 999)) return false;
    }
    for (Long i = 0; i < h.CoreCount; ++i) {
        if (!InRange(h.CoreCodes[static_cast<size_t>(i)], 600, 799)) return false;
    }
    const Creature& c = p.player;
    if (!InRange(c.ItemCount, 0, 100) || !InRange(c.ItemCapacity, 0, 100)) return false;
    if (!InRange(c.ItemCursor, -1, 99) || !InRange(c.MenuCursor, 0, 3)) return false;
    for (Long e : c.EquippedSlot) {
        if (!InRange(e, -1, 99)) return false;
    }
    for (Long i = 0; i < c.ItemCount; ++i) {
        if (!InRange(c.Items[static_cast<size_t>(i)], 0, 999)) return false;
    }
    // Only a species with a record can have been played; the floor generator
    // reaches into the 100-entry book order by it when the run is resumed.
    if (!InRange(c.SpeciesId, 0, kSpeciesFilled - 1)) return false;
    if (!InRange(p.floorNo, 0, kMaxSavedFloor)) return false;
    for (Long b : p.bonus) {
        if (!InRange(b, 0, 99)) return false;
    }
    return InRange(p.bonusSpent, 0, kMaxBonusSpent);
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
    return Consistent(p);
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
                "\nプログラムのフォルダに書き込めるか（空き容量と書き込みの許可）を確かめてから、"
                "もう一度起動してください。"};
        }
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
    Resumable = p.resumable;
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

std::string CheckFolderHint(IFiles& files) {
    return "\nプログラムのフォルダ " + files.ProgramDir() +
           " に書き込めるか、ディスクに空きがあるかを確かめてください。";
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
        // resume it.
        Resumable = 0;
        platform.display.ShowMessage("セーブできなかったため、中断できませんでした。冒険はこのまま続きます。" +
                                     CheckFolderHint(platform.files));
    }
    FlushPlayLog();
    return ok;
}

}  // namespace vemi
