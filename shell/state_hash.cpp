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

// Chains every word into one hash. Given a list of sections it also keeps
// one hash per named part of the state, so a run that stops matching can say
// where; the whole hash is the same either way.
class StateHasher {
public:
    explicit StateHasher(std::vector<Form1::StateSection>* sections = nullptr) : sections_(sections) {}

    uint64_t value() const { return h_; }

    // Words from here on also go into the named section (entered again, it
    // goes on from where it stopped).
    void Section(const char* name) {
        if (sections_ == nullptr) return;
        current_ = nullptr;
        for (Form1::StateSection& s : *sections_) {
            if (s.name == name) current_ = &s;
        }
        if (current_ == nullptr) {
            sections_->push_back(Form1::StateSection{name, kSeed});
            current_ = &sections_->back();
        }
    }

    void Word(uint64_t w) {
        h_ = Mix(h_, w);
        if (current_ != nullptr) current_->hash = Mix(current_->hash, w);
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
    static constexpr uint64_t kSeed = 0xCBF29CE484222325ull;
    static uint64_t Mix(uint64_t h, uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    }

    uint64_t h_ = kSeed;
    std::vector<Form1::StateSection>* sections_;
    Form1::StateSection* current_ = nullptr;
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

// Walks the state in one fixed order. The sections name the parts a
// mismatch is reported by; they cut the walk without changing its words.
void HashState(const Form1& g, StateHasher& h) {
    h.Section("random");
    h(g.RandomTable), h(g.RandomIndex);
    h.Section("shell");
    h(g.CellSize), h(g.SpeciesOrder), h(g.UseJoystick), h(g.JoyButtonMap), h(g.JoyButtonAssigned), h(g.JoystickId);
    h(g.KeyConfigStep), h(g.FrameInSecond), h(g.SecondStart), h(g.FrameStart), h(g.ElapsedMs), h(g.TargetMs);
    h(g.IdleMs), h(g.BusyMs), h(g.MeterFrames), h(g.LoadMeterRed), h(g.FrameCounter), h(g.PlayTime), h(g.Turbo);
    h(g.FastForward), h(g.GameState), h(g.BuildLayer), h(g.Windowed), h(g.SoundRing), h(g.LastSoundName);
    h(g.CurrentBgm);
    h.Section("screen");
    h(g.PicZ);
    h.Section("log");
    h(g.LogBuffer), h(g.LogFileName);
    h.Section("shell");
    h.Word(g.WarnedSounds.size());
    for (const std::string& s : g.WarnedSounds) h(s);
    h.Section("title");
    for (const Form1::TitleSpark& s : g.TitleSparks) h(s.X), h(s.Y), h(s.Vx), h(s.Vy), h(s.Life);
    h.Section("shell");
    h(g.ReplayIndex);
    // Data: the two lists built at start-up that play may draw from.
    h(g.UnidentifiedAdjectives), h(g.FamilyNouns);
    // Floor.
    h.Section("floor");
    h(g.FloorNo), h(g.BestFloor);
    h.Section("map");
    h(g.Map.Cells()), h(g.MapWidth), h(g.MapHeight), h(g.StartCellX), h(g.StartCellY), h(g.EdgeGrid.Flags());
    h.Section("camera");
    h(g.ActiveLayer), h(g.CameraX), h(g.CameraY), h(g.CameraTargetX), h(g.CameraTargetY);
    h.Section("segments");
    for (const Segment& s : g.Segments) HashSegment(h, s);
    for (const auto& list : g.WallSegments)
        for (const Segment& s : list) HashSegment(h, s);
    h(g.SegmentFirst), h(g.SegmentLast), h(g.SegmentsDropped);
    h.Section("floor");
    h(g.UnidentifiedChance), h(g.TrapLimit), h(g.SpecialFloor);
    h.Word(g.Rooms.size());
    for (const Form1::Room& r : g.Rooms) h(r.Width), h(r.Height), h(r.Left), h(r.Top), h(r.OrderRow);
    for (const Form1::Placement& p : g.MonsterPlacements) h(p.X), h(p.Y), h(p.Code);
    for (const Form1::Placement& p : g.ItemPlacements) h(p.X), h(p.Y), h(p.Code);
    h(g.MonsterPlacementCount), h(g.ItemPlacementCount), h(g.ItemBand), h(g.MonsterBand);
    h.Section("map");
    h(g.MapPicture), h(g.ExploredMask);
    // Creatures.
    h.Section("player");
    HashCreature(h, g.Player);
    h.Section("snapshot");
    HashCreature(h, g.SortieSnapshot);
    h.Section("monsters");
    h.Word(g.Monsters.size());
    for (const Creature& m : g.Monsters) HashCreature(h, m);
    h(g.MonsterFirst), h(g.MonsterLast);
    // Shots.
    h.Section("player_shots");
    h.Word(g.PlayerShots.size());
    for (const Shot& s : g.PlayerShots) HashShot(h, s);
    h.Section("hostile_shots");
    h.Word(g.HostileShots.size());
    for (const Shot& s : g.HostileShots) HashShot(h, s);
    h.Section("player_shots");
    h(g.PlayerShotFirst), h(g.PlayerShotLast);
    h.Section("hostile_shots");
    h(g.HostileShotFirst), h(g.HostileShotLast);
    // Items.
    h.Section("floor_items");
    h.Word(g.FloorItems.size());
    for (const FloorItem& f : g.FloorItems) HashFloorItem(h, f);
    h(g.FloorItemFirst), h(g.FloorItemLast);
    h.Section("equipment");
    for (const EquipEffect& e : g.EquipEffects) HashEquipEffect(h, e);
    h.Section("home");
    HashHome(h, g.Home);
    // Rendering.
    h.Section("popups");
    for (const Popup& p : g.Popups) HashPopup(h, p);
    h(g.PopupFirst), h(g.PopupLast);
    // Home and encyclopedia.
    h.Section("book");
    h(g.Bonus.Points), h(g.BonusSpent), h(g.BonusAvailable), h(g.BonusTotal), h(g.MonsterFlags), h(g.ItemSeen);
    h(g.EncyclopediaUpdated), h(g.Resumable), h(g.ProfileTier);
}

}  // namespace

uint64_t Form1::StateHash() const {
    StateHasher h;
    HashState(*this, h);
    return h.value();
}

std::vector<Form1::StateSection> Form1::StateHashSections(uint64_t* whole) const {
    std::vector<StateSection> sections;
    StateHasher h(&sections);
    HashState(*this, h);
    if (whole != nullptr) *whole = h.value();
    return sections;
}

}  // namespace vemi
