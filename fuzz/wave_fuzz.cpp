// The wave reader: any bytes give a wave or nothing and are never read
// outside; a wave it reads, written back as a clean file, reads back the same.
#include "fuzz/fuzz_support.h"
#include "platform/core_wave.h"

using namespace vemi;
using namespace vemi::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file = Bytes(data, size);
    const std::optional<WaveData> wave = ParseWave(file);
    if (!wave) return 0;
    Require(wave->format.size() >= 16, "a wave read without a whole format chunk");
    Require(wave->format.size() + wave->samples.size() <= size, "chunks larger than the file");
    const std::optional<WaveData> again = ParseWave(BuildWave(*wave));
    Require(again.has_value(), "the clean copy of a wave does not read");
    Require(again->format == wave->format && again->samples == wave->samples, "the clean copy differs");
    return 0;
}
