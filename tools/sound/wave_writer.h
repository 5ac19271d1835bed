// 16-bit mono PCM wave files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vemi::sound {

// Builds a RIFF/WAVE image: "fmt ", then (when imageSize asks for more room
// than the samples need) a "JUNK" chunk that pads the header, then "data"
// last. imageSize 0 means the natural size. False when the samples do not
// fit or the padding cannot be a whole chunk.
bool MakeWave(const std::vector<int16_t>& samples, int rate, size_t imageSize, std::vector<uint8_t>& out,
              std::string& error);

// Writes the image to path. keepTail: the bytes an existing file holds
// behind the image (the game appends its saved profile to the stage music)
// are kept. Leaves an unchanged file untouched.
bool WriteWave(const std::string& path, const std::vector<uint8_t>& image, bool keepTail, std::string& error);

}  // namespace vemi::sound
