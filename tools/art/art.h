// The art generator's catalogue of built-in pictures and the painters that
// fill it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace art {

// Picture controls, numbered as in render/pictures.h.
enum Control { kPicC = 0, kPicw = 1, kPicH = 2, kPicState = 3, kPicI = 4, kPicFont = 5 };

struct Picture {
    Control control = kPicC;
    int index = 0;
    // The image block. A masked picture gets a mask block of the same size
    // right below it: white where the image is clear, black under it.
    Canvas image;
    bool masked = true;
    std::string note;  // short description for the contact sheet
};

struct Catalog {
    std::vector<Picture> pictures;
    void Add(Control control, int index, Canvas image, bool masked, std::string note) {
        pictures.push_back(Picture{control, index, std::move(image), masked, std::move(note)});
    }
};

// One line of assets/art/species.txt: the layout fields of the species table
// and the look of the creature.
struct SpeciesArt {
    int id = 0;
    std::string family;
    std::string name;
    int size = 0, ox = 0, oy = 0, w = 0, h = 0;
    int dir = 0, last = 0, rise = 0, fall = 0, atkGround = 0, atkAir = 0;
    std::map<std::string, std::string> look;  // every other key=value

    int Columns() const;
    Px Colour(const std::string& key, const std::string& fallback) const;
    bool Has(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback = "") const;
};

std::vector<SpeciesArt> LoadSpecies(const std::string& path);

void PaintSpecies(Catalog& cat, const std::vector<SpeciesArt>& species);
void PaintShots(Catalog& cat);
void PaintInterface(Catalog& cat);
void PaintTitle(Catalog& cat, const std::vector<SpeciesArt>& species);

// Draws one standing creature facing right into a canvas of its cell size
// (used by the title picture).
Canvas SpeciesStill(const SpeciesArt& s);

}  // namespace art
