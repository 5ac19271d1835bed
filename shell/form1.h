// The one game object. All state is held here and every procedure is a
// method. The declarations are kept in one fragment per subsystem so each
// subsystem's state and methods sit beside its code.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/corner_bins.h"
#include "creatures/creature.h"
#include "creatures/equip_effect.h"
#include "data/item_text.h"
#include "data/species.h"
#include "floor/map_grid.h"
#include "floor/segment.h"
#include "items/floor_item.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "render/popup.h"
#include "screens/home_state.h"
#include "base/numeric.h"
#include "shots/shot.h"

namespace vemi {

// Inside Form1 the field Home (the home-screen record) hides the state
// name: write GameStateId::Home there.
enum GameStateId : Long {
    KeySetup = -1,
    Title = 1,
    SortieWait = 9,
    Play = 10,
    ItemList = 11,
    ItemAction = 12,
    ItemTarget = 13,
    Pause = 21,
    Home = 100
};

enum BgmId : Long { BgmStage = 0, BgmMenu = 1, BgmDead = 2 };

// What an item use leaves of the item: kept (used, it stays in its slot;
// thrown, it lies where it hit) or used up.
enum class ItemOutcome { Kept, UsedUp };

// Thrown by Shutdown: the program ends at once, nothing after the call runs.
struct ShutdownSignal {
    int exitCode = 0;
};

// Thrown when start-up cannot continue (a data file is missing or wrong).
struct StartupError {
    std::string message;
};

struct PlanePoint {
    double X = 0;
    double Y = 0;
};

class Form1 {
public:
    explicit Form1(Platform& platform);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Platform& platform;

#include "shell/form1_shell.inc"
#include "data/form1_data.inc"
#include "floor/form1_floor.inc"
#include "creatures/form1_creatures.inc"
#include "shots/form1_shots.inc"
#include "items/form1_items.inc"
#include "render/form1_render.inc"
#include "screens/form1_screens.inc"
};

}  // namespace vemi
