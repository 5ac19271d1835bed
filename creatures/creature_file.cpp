// The creature record's file encoding, field by field in layout order.
#include "creatures/creature_file.h"

#include <cstring>
#include <string>
#include <utility>

#include "shell/cp932.h"
#include "shell/little_endian.h"

namespace vemi {

namespace {

constexpr size_t kHeadBytes = 504;   // record bytes 0..503
constexpr size_t kTailBytes = 1568;  // record bytes 904..2471
constexpr size_t kMaxNameBytes = 0xFFFF;

// One walk over the fields serves both directions, so the writer and the
// reader cannot drift apart. C is Creature or const Creature.
template <class C, class V>
void VisitHead(C& c, V& v) {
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
void VisitTail(C& c, V& v) {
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

struct Writer {
    std::vector<uint8_t>& out;
    void operator()(const Long& v) { PutLongLE(out, v); }
    void operator()(const Single& v) { PutSingleLE(out, v); }
    void operator()(const double& v) { PutDoubleLE(out, v); }
    template <size_t N>
    void operator()(const std::array<uint8_t, N>& bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
};

// The caller has checked that the whole section is there.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t at;
    void operator()(Long& v) {
        v = ReadLongLE(in, at);
        at += 4;
    }
    void operator()(Single& v) {
        v = ReadSingleLE(in, at);
        at += 4;
    }
    void operator()(double& v) {
        v = ReadDoubleLE(in, at);
        at += 8;
    }
    template <size_t N>
    void operator()(std::array<uint8_t, N>& bytes) {
        std::memcpy(bytes.data(), in.data() + at, N);
        at += N;
    }
};

// Cuts CP932 text to at most max bytes without splitting a double-byte
// character.
void CutCp932(std::string& text, size_t max) {
    size_t keep = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        const size_t width = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        if (i + width > max) break;
        i += width;
        keep = i;
    }
    text.resize(keep);
}

}  // namespace

void AppendCreatureRecord(std::vector<uint8_t>& out, const Creature& c) {
    Writer w{out};
    VisitHead(c, w);
    for (const std::string& name : c.ItemNames) {
        std::string bytes;
        Utf8ToCp932(name, bytes);  // a character without a CP932 form is saved as "?"
        // The count is 16 bits: an over-long name is cut, never wrapped.
        if (bytes.size() > kMaxNameBytes) CutCp932(bytes, kMaxNameBytes);
        PutU16LE(out, static_cast<uint16_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    VisitTail(c, w);
}

size_t ReadCreatureRecord(const std::vector<uint8_t>& in, size_t at, Creature& c) {
    if (at > in.size()) return 0;
    const size_t size = in.size();
    Creature r = c;
    Reader rd{in, at};
    if (size - rd.at < kHeadBytes) return 0;
    VisitHead(r, rd);
    for (std::string& name : r.ItemNames) {
        if (size - rd.at < 2) return 0;
        const size_t count = static_cast<size_t>(in[rd.at]) | (static_cast<size_t>(in[rd.at + 1]) << 8);
        rd.at += 2;
        if (size - rd.at < count) return 0;
        name = Cp932ToUtf8(std::string(in.begin() + static_cast<std::ptrdiff_t>(rd.at),
                                       in.begin() + static_cast<std::ptrdiff_t>(rd.at + count)));
        rd.at += count;
    }
    if (size - rd.at < kTailBytes) return 0;
    VisitTail(r, rd);
    c = std::move(r);
    return rd.at - at;
}

}  // namespace vemi
