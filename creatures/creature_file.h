// The creature record's file encoding: record bytes 0..503 as they lie,
// the 100 item names (16-bit byte count + CP932 text each), then record
// bytes 904..2471. Written and read field by field, little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "creatures/creature.h"

namespace vemi {

void AppendCreatureRecord(std::vector<uint8_t>& out, const Creature& c);

// Reads a record starting at byte `at`. Returns the number of bytes read,
// or 0 when the input ends before the record does (c is then unchanged).
size_t ReadCreatureRecord(const std::vector<uint8_t>& in, size_t at, Creature& c);

}  // namespace vemi
