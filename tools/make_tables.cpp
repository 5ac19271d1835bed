// Builds "itable.dat" and "etable.dat" into the program's folder.
// usage: vemi-make-tables SOURCE_DIR OUTPUT_DIR
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteLongs(const std::string& path, const std::vector<int32_t>& values) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        std::fwrite(b, 1, 4, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vemi-make-tables SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string out = argv[2];
    // Until the authored tables land: every band holds the escape switch,
    // species 1, and the species order 1..64.
    std::vector<int32_t> items(100000, 201);
    std::vector<int32_t> enemies(10100, 1);
    for (int p = 0; p < 100; ++p) enemies[static_cast<size_t>(10000 + p)] = p < 64 ? p + 1 : 0;
    if (!WriteLongs(out + "/itable.dat", items) || !WriteLongs(out + "/etable.dat", enemies)) {
        std::fprintf(stderr, "vemi-make-tables: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
