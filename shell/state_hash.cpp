// A hash of the whole game state. Restructuring code must not change a
// single result; the headless driver prints this hash every frame so two
// builds can be compared frame by frame. Records are walked field by field
// (padding bytes hold nothing meaningful); plain arrays are hashed whole.
//
// Left out: the tables filled once at start-up and only read afterwards
// (sine and cosine, species, item texts, dialogue, the band tables), the
// stage-music image (the profile behind it follows from the saved fields),
// and the debug gaze label.
#include <bit>
#include <cstring>

#include "creatures/creature_file.h"
#include "shell/form1.h"

namespace vemi {

namespace {

class StateHasher {
public:
    uint64_t value() const { return h_; }

    void Word(uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 32;
    }
    void operator()(Long v) { Word(static_cast<uint32_t>(v)); }
    void operator()(int64_t v) { Word(static_cast<uint64_t>(v)); }
    void operator()(bool v) { Word(v ? 1 : 0); }
    void operator()(Single v) { Word(std::bit_cast<uint32_t>(v)); }
    void operator()(double v) { Word(std::bit_cast<uint64_t>(v)); }
    void operator()(const std::string& s) {
        Word(s.size());
        Bytes(s.data(), s.size());
    }
    template <size_t N>
    void operator()(const std::array<uint8_t, N>& bytes) {
        Bytes(bytes.data(), N);
    }
    template <class T, size_t N>
    void operator()(const std::array<T, N>& values) {
        for (const T& v : values) (*this)(v);
    }
    void operator()(const std::vector<Long>& values) { Pod(values); }
    void operator()(const std::vector<double>& values) { Pod(values); }
    void operator()(const Surface& s) {
        Word(static_cast<uint64_t>(s.Width()));
        Word(static_cast<uint64_t>(s.Height()));
        Pod(s.Pixels());
    }

    template <class T>
    void Pod(const std::vector<T>& values) {
        Word(values.size());
        Bytes(values.data(), values.size() * sizeof(T));
    }

    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        uint64_t tail = 0;
        for (size_t k = 0; i < n; ++i, ++k) tail |= static_cast<uint64_t>(p[i]) << (8 * k);
        Word(tail);
    }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

void HashCreature(StateHasher& h, const Creature& c) {
    VisitCreatureHead(c, h);
    for (const std::string& name : c.ItemNames) h(name);
    VisitCreatureTail(c, h);
}

void HashShot(StateHasher& h, const Shot& s) {
    h(s.State), h(s.Size), h(s.Behaviour), h(s.X), h(s.Y), h(s.Speed), h(s.Heading), h(s.TargetHeading);
    h(s.TurnStep), h(s.Damage), h(s.Life), h(s.BlockHalf), h(s.MaxSpeed), h(s.Accel), h(s.Facing);
    h(s.DrawMode), h(s.Frame), h(s.LastFrame), h(s.FrameTick), h(s.FrameDelay), h(s.HitHalf), h(s.Kind);
}

void HashFloorItem(StateHasher& h, const FloorItem& f) {
    h(f.State), h(f.OnGround), h(f.HitWall), h(f.HitCeiling), h(f.Identified), h(f.X), h(f.Y), h(f.Vx);
    h(f.Vy), h(f.FlightTimer), h(f.Code), h(f.BlockHalf), h(f.Size), h(f.Level), h(f.Name);
}

void HashSegment(StateHasher& h, const Segment& s) {
    h(s.Used), h(s.Visible), h(s.X1), h(s.Y1), h(s.X2), h(s.Y2), h(s.Form), h(s.Slope), h(s.Intercept);
    h(s.Life);
}

void HashPopup(StateHasher& h, const Popup& p) {
    h(p.Mode), h(p.X), h(p.Y), h(p.Colour), h(p.Text), h(p.Ax), h(p.Ay), h(p.Vx), h(p.Vy), h(p.Life);
    h(p.Size), h(p.Right), h(p.Bottom), h(p.Group);
}

void HashEquipEffect(StateHasher& h, const EquipEffect& e) {
    h(e.ShoeMode), h(e.RunSpeed), h(e.SpMax), h(e.SpecialPower), h(e.SpCost), h(e.StompExp), h(e.Sight);
    h(e.HpMax), h(e.Guard), h(e.Attack), h(e.JumpRise), h(e.JumpSpeed), h(e.GazeTurnSpeed), h(e.SpecialKind);
}

void HashHome(StateHasher& h, const HomeState& s) {
    h(s.StorageCodes), h(s.StorageLevels), h(s.CoreCodes), h(s.CoreLevels), h(s.StorageCount);
    h(s.CoreCount), h(s.Cursor), h(s.ListSide), h(s.Screen);
}

}  // namespace

uint64_t Form1::StateHash() const {
    StateHasher h;
    // Shell.
    h(RandomTable), h(RandomIndex), h(CellSize), h(SpeciesOrder), h(UseJoystick), h(JoyButtonMap);
    h(JoyButtonAssigned), h(JoystickId), h(KeyConfigStep), h(FrameInSecond), h(SecondStart), h(FrameStart);
    h(ElapsedMs), h(TargetMs), h(IdleMs), h(BusyMs), h(MeterFrames), h(LoadMeterRed), h(FrameCounter);
    h(PlayTime), h(Turbo), h(FastForward), h(GameState), h(BuildLayer), h(Windowed), h(SoundRing);
    h(LastSoundName), h(CurrentBgm), h(PicZ), h(LogBuffer), h(LogFileName);
    h.Word(WarnedSounds.size());
    for (const std::string& s : WarnedSounds) h(s);
    for (const TitleSpark& s : TitleSparks) h(s.X), h(s.Y), h(s.Vx), h(s.Vy), h(s.Life);
    h(ReplayIndex);
    // Data: the two lists built at start-up that play may draw from.
    h(UnidentifiedAdjectives), h(FamilyNouns);
    // Floor.
    h(FloorNo), h(BestFloor), h(Map.Cells()), h(MapWidth), h(MapHeight), h(StartCellX), h(StartCellY);
    h(EdgeGrid.Flags()), h(ActiveLayer), h(CameraX), h(CameraY), h(CameraTargetX), h(CameraTargetY);
    for (const Segment& s : Segments) HashSegment(h, s);
    for (const auto& list : WallSegments)
        for (const Segment& s : list) HashSegment(h, s);
    h(SegmentFirst), h(SegmentLast), h(SegmentsDropped), h(UnidentifiedChance), h(TrapLimit), h(SpecialFloor);
    h.Word(Rooms.size());
    for (const Room& r : Rooms) h(r.Width), h(r.Height), h(r.Left), h(r.Top), h(r.OrderRow);
    for (const Placement& p : MonsterPlacements) h(p.X), h(p.Y), h(p.Code);
    for (const Placement& p : ItemPlacements) h(p.X), h(p.Y), h(p.Code);
    h(MonsterPlacementCount), h(ItemPlacementCount), h(ItemBand), h(MonsterBand), h(MapPicture), h(ExploredMask);
    // Creatures.
    HashCreature(h, Player);
    HashCreature(h, SortieSnapshot);
    h.Word(Monsters.size());
    for (const Creature& m : Monsters) HashCreature(h, m);
    h(MonsterFirst), h(MonsterLast);
    // Shots.
    h.Word(PlayerShots.size());
    for (const Shot& s : PlayerShots) HashShot(h, s);
    h.Word(HostileShots.size());
    for (const Shot& s : HostileShots) HashShot(h, s);
    h(PlayerShotFirst), h(PlayerShotLast), h(HostileShotFirst), h(HostileShotLast);
    // Items.
    h.Word(FloorItems.size());
    for (const FloorItem& f : FloorItems) HashFloorItem(h, f);
    h(FloorItemFirst), h(FloorItemLast);
    for (const EquipEffect& e : EquipEffects) HashEquipEffect(h, e);
    HashHome(h, Home);
    // Rendering.
    for (const Popup& p : Popups) HashPopup(h, p);
    h(PopupFirst), h(PopupLast);
    // Home and encyclopedia.
    h(Bonus.Points), h(BonusSpent), h(BonusAvailable), h(BonusTotal), h(MonsterFlags), h(ItemSeen);
    h(EncyclopediaUpdated), h(Resumable), h(ProfileTier);
    return h.value();
}

}  // namespace vemi
