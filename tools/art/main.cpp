// vemi-make-art: draws every built-in picture from the parameters under
// assets/art, writes them as a compact blob in a C++ source for the game, and
// a contact sheet PNG showing them all.
//
//   vemi-make-art ASSET_DIR OUT.cpp CONTACT.png [--review DIR]
//
// --review also writes one enlarged sheet per picture control into DIR.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/art/art.h"
#include "tools/art/output.h"

namespace {

// Throws std::runtime_error, which main reports before exiting with 1, if two pictures share a
// (control, index) pair or any image has a width or height of zero or less. The set catches
// repeats wherever they fall, so the check does not rely on the sort done before it.
void CheckCatalogue(const art::Catalog& cat) {
    std::set<std::pair<int, int>> seen;
    for (const art::Picture& p : cat.pictures) {
        if (!seen.insert({p.control, p.index}).second)
            throw std::runtime_error("picture made twice: " + std::to_string(p.control) + "/" +
                                     std::to_string(p.index));
        if (p.image.w <= 0 || p.image.h <= 0) throw std::runtime_error("empty picture: " + p.note);
    }
}

// Linear scan that returns the first picture matching both control and index, or nullptr if there
// is none.
const art::Picture* Find(const art::Catalog& cat, art::Control control, int index) {
    for (const art::Picture& p : cat.pictures)
        if (p.control == control && p.index == index) return &p;
    return nullptr;
}

// A made-up play view at game size: background, a walled room, a few
// creatures, shots and items, to judge how the pictures read together.
art::Canvas MockScene(const art::Catalog& cat) {
    art::Canvas v(640, 480);
    const art::Picture* back = Find(cat, art::kPicH, 4);
    const art::Picture* wall = Find(cat, art::kPicH, 6);
    // Tiles the 640x480 view from the top-left 32x32 block of H/4 by wrapping each coordinate; for
    // example, x = 70 reads column 70 % 32 = 6.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) v.Put(x, y, back->image.Get(x % 32, y % 32));
    // Copies the top-left 16x16 block of H/6 into grid cell (cx, cy); 40 cells of 16 px span the
    // 640 px width.
    auto wallCell = [&](int cx, int cy) { v.CopyRect(wall->image, 0, 0, 16, 16, cx * 16, cy * 16); };
    for (int cx = 0; cx < 40; ++cx) {
        // Rows 24..29 fill y 384..479 as the floor band, and rows 0..2 form the ceiling.
        for (int cy = 24; cy < 30; ++cy) wallCell(cx, cy);
        for (int cy = 0; cy < 3; ++cy) wallCell(cx, cy);
    }
    // A two-cell-wide pillar in columns 30 and 31 rises from the floor up to row 16, and a ledge
    // at row 16 spans columns 8..15.
    for (int cy = 16; cy < 24; ++cy) wallCell(30, cy), wallCell(31, cy);
    for (int cx = 8; cx < 16; ++cx) wallCell(cx, 16);
    // Sprite cell (column, facing row) with its hit box bottom on a floor row.
    auto sprite = [&](int control, int index, int col, int row, int x, int y, int cell) {
        const art::Picture* p = Find(cat, static_cast<art::Control>(control), index);
        // A picture that is not in the catalogue is skipped, so the scene still renders.
        if (!p) return;
        for (int j = 0; j < cell; ++j)
            for (int i = 0; i < cell; ++i) {
                // The cell is the block at (col * cell, row * cell); clear pixels are not copied,
                // so the background shows through around the sprite.
                const art::Px px = p->image.Get(col * cell + i, row * cell + j);
                if (px != art::kClear) v.Put(x + i, y + j, px);
            }
    };
    // Top edge of the floor band, 384; sprites drawn at floorY - size rest their bottom edge on
    // it.
    const int floorY = 24 * 16;
    const int ids[] = {1, 2, 3, 12, 40, 17, 25, 29, 39, 10};
    const int sizes[] = {16, 32, 32, 32, 32, 48, 48, 48, 64, 64};
    int x = 20;
    // Sprites sit side by side, each 14 px after the previous one: the first is at x = 20 and the
    // second at 20 + 16 + 14 = 50. The column alternates between 0 and 1, and row 1 is used when k
    // is 0, 3, 6 or 9.
    for (int k = 0; k < 10; ++k) {
        sprite(art::kPicC, ids[k], k % 2, k % 3 == 0 ? 1 : 0, x, floorY - sizes[k], sizes[k]);
        x += sizes[k] + 14;
    }
    // y = 256 - 64 = 192, so this 64 px sprite stands on the ledge at row 16.
    sprite(art::kPicC, 13, 4, 0, 140, 16 * 16 - 64, 64);
    sprite(art::kPicC, 4, 1, 0, 300, 150, 32);
    sprite(art::kPicw, 6, 1, 0, 350, 160, 32);
    sprite(art::kPicw, 2, 0, 0, 80, 340, 16);
    sprite(art::kPicw, 8, 3, 0, 200, 320, 16);
    sprite(art::kPicw, 7, 0, 0, 420, 300, 16);
    sprite(art::kPicw, 9, 0, 0, 520, 80, 64);
    // Seven 16 px frames, I/0..6, stand on the floor 24 px apart.
    for (int f = 0; f < 7; ++f) sprite(art::kPicI, f, 0, 0, 40 + f * 24, floorY - 16, 16);
    // Only the even State indices 0, 2, ..., 14 are shown, in a row near the top at y = 10.
    for (int s = 0; s < 8; ++s) sprite(art::kPicState, s * 2, 0, 0, 350 + s * 18, 10, 16);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    // Fewer than three arguments prints the usage line and exits with 2; any failure later exits
    // with 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: vemi-make-art ASSET_DIR OUT.cpp CONTACT.png [--review DIR]\n");
        return 2;
    }
    try {
        const std::string assets = argv[1];
        const auto species = art::LoadSpecies(assets + "/species.txt");
        art::Catalog cat;
        art::PaintSpecies(cat, species);
        art::PaintShots(cat);
        art::PaintInterface(cat);
        art::PaintTitle(cat, species);
        // Orders pictures by control and then by index, so the blob and the sheets follow
        // catalogue order whatever order the painters added them in.
        std::stable_sort(cat.pictures.begin(), cat.pictures.end(), [](const art::Picture& a, const art::Picture& b) {
            return a.control != b.control ? a.control < b.control : a.index < b.index;
        });
        CheckCatalogue(cat);
        art::WriteBlobSource(art::EncodeBlob(cat), argv[2]);

        std::vector<const art::Picture*> all;
        for (const art::Picture& p : cat.pictures) all.push_back(&p);
        // The full contact sheet is 2400 px wide with pictures enlarged at most 2 times.
        art::WritePng(art::ContactSheet(all, 2400, 2), argv[3]);

        // --review takes effect only when DIR follows it; without DIR the flag is ignored.
        if (argc >= 6 && std::string(argv[4]) == "--review") {
            const std::string dir = argv[5];
            art::WritePng(MockScene(cat), dir + "/review-scene.png");
            if (argc >= 7) {
                // A close-up of chosen pictures: "C:1,4" (species), "W:10", "H:7", "S:0", "I:2", "F:0".
                const std::string want = argv[6];
                const std::string controls = "CWHSIF";
                // The letter's position in "CWHSIF" becomes the control number, C = 0 through F =
                // 5, the same order as kNames below.
                const int control = static_cast<int>(controls.find(want[0]));
                std::set<int> ids;
                // Parsing starts at 2 to skip the letter and colon. For "C:1,4", it reads "1" (pos
                // 2, comma 3), then "4" (pos 4, end 5), and stops at pos 6.
                size_t pos = 2;
                while (pos < want.size()) {
                    size_t comma = want.find(',', pos);
                    if (comma == std::string::npos) comma = want.size();
                    ids.insert(std::stoi(want.substr(pos, comma - pos)));
                    pos = comma + 1;
                }
                std::vector<const art::Picture*> group;
                for (const art::Picture& p : cat.pictures)
                    if (p.control == control && ids.count(p.index)) group.push_back(&p);
                // argv[7] sets the maximum scale (default 6) and argv[8] sets the width (default
                // 1400), in that order, which is the reverse of ContactSheet's parameter order.
                art::WritePng(
                    art::ContactSheet(group, argc >= 9 ? std::stoi(argv[8]) : 1400, argc >= 8 ? std::stoi(argv[7]) : 6),
                    dir + "/zoom.png");
            }
            static const char* kNames[] = {"PicC", "Picw", "PicH", "PicState", "PicI", "PicFont"};
            // Writes one review sheet per control 0..5 and skips any control with no pictures.
            for (int control = 0; control <= 5; ++control) {
                std::vector<const art::Picture*> group;
                for (const art::Picture& p : cat.pictures)
                    if (p.control == control) group.push_back(&p);
                if (group.empty()) continue;
                if (control == art::kPicC) {
                    // Species in pages of 16, enlarged.
                    for (size_t first = 0; first < group.size(); first += 16) {
                        std::vector<const art::Picture*> page(
                            group.begin() + static_cast<long>(first),
                            group.begin() + static_cast<long>(std::min(group.size(), first + 16)));
                        art::WritePng(art::ContactSheet(page, 1500, 3),
                                      dir + "/review-PicC-" + std::to_string(first / 16) + ".png");
                    }
                } else {
                    art::WritePng(art::ContactSheet(group, 1500, 3), dir + "/review-" + kNames[control] + ".png");
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vemi-make-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
