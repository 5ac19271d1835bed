// The pictures built into the program: the sprite sheets, shot and effect
// pictures, icons, tiles, popup digits, darkness and title. They are drawn at
// build time by tools/art from assets/art and compiled in (vemi_art); the
// first call decodes them all.
//
// Pixels are 0x00BBGGRR like every Surface. A sheet drawn as a masked sprite
// holds its image rows above its mask rows: the image is black where the
// background shows, the mask white there and black under the sprite.
#pragma once
#include "platform/core_raster.h"
#include "platform/surface.h"

namespace vemi {

// The form's picture controls, by the names the game uses for them.
enum class PictureControl {
    PicC = 0,      // species sprite sheets 0..64
    Picw = 1,      // shot and effect pictures 0..40
    PicH = 2,      // 0, 1 map tiles; 4 background tile; 5 darkness; 6 wall tile; 7 title
    PicState = 3,  // status icons 0..14, mark 15, medals 16..18
    PicI = 4,      // item icons per item family 0..6
    PicFont = 5,   // popup digits 0..4 (red, white, blue, green, orange)
};

// The picture of a control and index; an empty Surface (0 x 0) when the
// control has no picture under that index.
const Surface& BuiltInPicture(PictureControl control, int index);

// A built-in picture with the cells drawn from it as masked sprites,
// prepared and kept until the picture is replaced: what the play screen draws
// its sprites from.
struct SpriteSheet {
    const Surface& picture;
    SpriteCache& cells;
};
SpriteSheet BuiltInSheet(PictureControl control, int index);

// One past the highest index holding a picture of the control.
int BuiltInPictureCount(PictureControl control);

// For tests: puts picture in place of the built-in one (references handed
// out earlier may dangle); RestoreBuiltInPictures puts every replaced
// picture back.
void ReplaceBuiltInPicture(PictureControl control, int index, Surface picture);
void RestoreBuiltInPictures();

}  // namespace vemi
