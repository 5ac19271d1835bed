/*
 * Checks the binary creature record written by AppendCreatureRecord and read back by
 * ReadCreatureRecord. The record is a 504-byte head, then 100 item names each stored as a
 * little-endian two-byte byte count followed by that many CP932 bytes, then a 1568-byte tail. The
 * tests pin field offsets, require byte-exact round trips of random records, and convert Japanese
 * names between UTF-8 and CP932. They also read a record starting at an offset and check that
 * short input is refused without touching the target.
 */
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "creatures/creature_file.h"
#include "base/little_endian.h"

namespace vemi::testing {
namespace {

// 504 + 100 two-byte zero counts + 1568 = 2272 bytes.
constexpr size_t kEmptyNamesSize = 504 + 200 + 1568;

// File position of a record offset when every name is empty.
size_t FilePos(size_t recordOffset) { return recordOffset < 504 ? recordOffset : recordOffset - 904 + 704; }

// Encodes into a fresh buffer, so the result holds exactly one record.
std::vector<uint8_t> Encode(const Creature& c) {
    std::vector<uint8_t> out;
    AppendCreatureRecord(out, c);
    return out;
}

TEST(CreatureFileTest, FieldsLandAtTheirLayoutOffsets) {
    Creature c;
    c.FallFrames = 0x01020304;
    c.Status.Timer[7] = -2;
    c.EquippedSlot[2] = -1;
    c.Items[99] = 605;
    c.ItemLevels[0] = 7;
    c.Reserved1712 = 0x5A5A5A5A;
    c.OfferingBonus = 1.5f;
    c.Pad.Buttons[4] = 1;
    c.Pad.Reserved[19] = 0xAB;
    c.Pad.RepeatFrames = 33;
    c.X = 320.25;
    c.GazeTurnSpeed = -4.5;
    c.Reserved2016[0] = 0x11;
    c.Reserved2016[295] = 0x22;
    c.Sp = 12.75f;
    c.FrameTimes[10] = 9;
    c.SightBlockHalf = 6.5f;
    c.ThrowArmed = 1;
    const std::vector<uint8_t> b = Encode(c);
    // All names are empty, so the size is the fixed empty-names size.
    ASSERT_EQ(b.size(), kEmptyNamesSize);

    struct LongAt {
        size_t offset;
        int32_t value;
    };
    // Entries written as base + k address element k / 4 of a four-byte array; for example, 104 +
    // 396 is element 99.
    const LongAt longs[] = {{0, 0x01020304},    {36 + 28, -2},  {76 + 8, -1}, {104 + 396, 605}, {904, 7},
                            {1712, 0x5A5A5A5A}, {1752 + 16, 1}, {1832, 33},   {2376 + 40, 9},   {2468, 1}};
    // Record offsets from 904 on sit 200 bytes earlier in the file once the empty names take their
    // 200 bytes, so 1712 lands at 1512; offsets below 504 are unchanged.
    for (const LongAt& l : longs) EXPECT_EQ(ReadLongLE(b, FilePos(l.offset)), l.value) << l.offset;
    struct SingleAt {
        size_t offset;
        float value;
    };
    const SingleAt singles[] = {{1728, 1.5f}, {2336, 12.75f}, {2452, 6.5f}};
    for (const SingleAt& s : singles) EXPECT_EQ(ReadSingleLE(b, FilePos(s.offset)), s.value) << s.offset;
    EXPECT_EQ(ReadDoubleLE(b, FilePos(1852)), 320.25);
    EXPECT_EQ(ReadDoubleLE(b, FilePos(1948)), -4.5);
    EXPECT_EQ(b[FilePos(1812 + 19)], 0xAB);
    EXPECT_EQ(b[FilePos(2016)], 0x11);
    EXPECT_EQ(b[FilePos(2311)], 0x22);
    // Every name is the two bytes 0, 0.
    for (size_t i = 504; i < 704; ++i) EXPECT_EQ(b[i], 0) << i;
}

// A record whose bytes are random everywhere (reserved areas included)
// reads and writes back byte for byte.
TEST(CreatureFileTest, RandomRecordSurvivesLoadAndSave) {
    // A fixed seed makes all 20 rounds the same on every run.
    std::mt19937 gen(12345);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> file;
        for (size_t i = 0; i < 504; ++i) file.push_back(static_cast<uint8_t>(gen()));
        // Some names ASCII, the rest empty.
        for (int k = 0; k < 100; ++k) {
            // Names 0, 7, 14 and so on get 0 to 11 lowercase letters, and the rest stay empty.
            const size_t n = (k % 7 == 0) ? gen() % 12 : 0;
            PutU16LE(file, static_cast<uint16_t>(n));
            for (size_t i = 0; i < n; ++i) file.push_back(static_cast<uint8_t>('a' + gen() % 26));
        }
        for (size_t i = 0; i < 1568; ++i) file.push_back(static_cast<uint8_t>(gen()));

        Creature c;
        // The return value is the number of bytes read, here the whole file.
        ASSERT_EQ(ReadCreatureRecord(file, 0, c), file.size());
        // Byte-for-byte equality requires reserved areas and every float bit pattern read to be
        // written back unchanged.
        EXPECT_EQ(Encode(c), file) << "round " << round;
    }
}

TEST(CreatureFileTest, JapaneseNamesRoundTripAsCp932) {
    struct Case {
        const char* utf8;
        std::vector<uint8_t> cp932;
    };
    const Case cases[] = {
        {"ＱＢＧⅡ", {0x82, 0x70, 0x82, 0x61, 0x82, 0x66, 0x87, 0x55}},
        {"×××な", {0x81, 0x7E, 0x81, 0x7E, 0x81, 0x7E, 0x82, 0xC8}},
        {"abc", {'a', 'b', 'c'}},
    };
    for (const Case& tc : cases) {
        Creature c;
        c.ItemNames[0] = tc.utf8;
        c.ItemNames[99] = tc.utf8;
        c.Hp = 77;
        const std::vector<uint8_t> b = Encode(c);
        const size_t n = tc.cp932.size();
        // Names 0 and 99 each add n bytes on top of their counts.
        ASSERT_EQ(b.size(), kEmptyNamesSize + 2 * n) << tc.utf8;
        EXPECT_EQ(b[504] | (b[505] << 8), static_cast<int>(n));
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + 506, b.begin() + 506 + static_cast<long>(n)), tc.cp932);
        // Fields after the names shift by the names' size.
        EXPECT_EQ(ReadLongLE(b, 504 + 200 + 2 * n + (2328 - 904)), 77);

        Creature back;
        ASSERT_EQ(ReadCreatureRecord(b, 0, back), b.size());
        EXPECT_EQ(back.ItemNames[0], tc.utf8);
        EXPECT_EQ(back.ItemNames[99], tc.utf8);
        EXPECT_EQ(back.ItemNames[1], "");
        EXPECT_EQ(back.Hp, 77);
        EXPECT_EQ(Encode(back), b);
    }
}

TEST(CreatureFileTest, ReadsAtAnOffsetAndRefusesAShortInput) {
    Creature src;
    src.ItemNames[3] = "ＱＢＧⅡ";
    src.Exp = 999;
    // Three leading bytes make the record start at offset 3, so size excludes them.
    std::vector<uint8_t> file = {9, 9, 9};
    AppendCreatureRecord(file, src);
    const size_t size = file.size() - 3;

    Creature c;
    EXPECT_EQ(ReadCreatureRecord(file, 3, c), size);
    EXPECT_EQ(c.Exp, 999);
    EXPECT_EQ(c.ItemNames[3], "ＱＢＧⅡ");

    // Cut inside the head, inside a name's count, inside a name, inside the tail.
    for (size_t cut : {size_t{0}, size_t{503}, size_t{505}, size_t{504 + 7}, size_t{504 + 200 + 8 - 1}, size - 1}) {
        std::vector<uint8_t> shorter(file.begin(), file.begin() + static_cast<long>(3 + cut));
        Creature untouched;
        untouched.Hp = 5;
        untouched.ItemNames[0] = "keep";
        EXPECT_EQ(ReadCreatureRecord(shorter, 3, untouched), 0u) << cut;
        EXPECT_EQ(untouched.Hp, 5) << cut;
        EXPECT_EQ(untouched.ItemNames[0], "keep") << cut;
    }
    Creature c2;
    // A start past the end of the input also reads nothing.
    EXPECT_EQ(ReadCreatureRecord(file, file.size() + 10, c2), 0u);
}

TEST(CreatureFileTest, FreshRecordWritesZerosInReservedAreas) {
    // A default Creature writes only zero bytes: zero fields, and empty names with zero counts.
    const std::vector<uint8_t> b = Encode(Creature{});
    EXPECT_EQ(b, std::vector<uint8_t>(kEmptyNamesSize, 0));
}

}  // namespace
}  // namespace vemi::testing
