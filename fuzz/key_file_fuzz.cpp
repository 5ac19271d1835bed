// "key.dat": any bytes load into a key configuration inside its ranges; what
// the game writes back reads back the same, and the joystick reader and the
// key-configuration screen run on what was loaded.
#include "fuzz/fuzz_support.h"

using namespace vemi;
using namespace vemi::fuzz;

namespace {

struct KeyConfig {
    Long use = 0;
    std::array<Long, 5> map{};
    std::array<Long, 5> assigned{};
    Long id = 0;
    bool operator==(const KeyConfig&) const = default;
};

KeyConfig Loaded(const Form1& g) { return {g.UseJoystick, g.JoyButtonMap, g.JoyButtonAssigned, g.JoystickId}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame* fg = new FuzzGame();
    Form1& g = *fg->game;
    fg->files.files.clear();
    fg->files.Put("key.dat", Bytes(data, size));
    g.ReadKeyFile();
    for (size_t k = 0; k < 5; ++k) {
        Require(g.JoyButtonMap[k] >= -1 && g.JoyButtonMap[k] <= 7, "button map out of range");
        Require(g.JoyButtonAssigned[k] == 0 || g.JoyButtonAssigned[k] == 1, "assigned flag out of range");
    }
    Require(g.JoystickId >= 0 && g.JoystickId <= 15, "joystick number out of range");

    const KeyConfig first = Loaded(g);
    g.WriteKeyFile();
    g.ReadKeyFile();
    Require(Loaded(g) == first, "the key file the game wrote reads back otherwise");

    // A joystick with the buttons of the file's first bytes held.
    fg->input.joystickCount = 16;
    fg->input.joystick.x = size > 0 ? data[0] * 257u : 32767;
    fg->input.joystick.y = size > 1 ? data[1] * 257u : 32767;
    fg->input.joystick.buttons = size > 3 ? data[2] | (data[3] << 8u) : 0xFFFF;
    g.ReadJoystick();
    for (Long b : g.Player.Pad.Buttons) Require(b == 0 || b == 1, "a pad button neither held nor free");
    g.KeyConfigStep = 0;
    g.GameState = KeySetup;
    g.RunKeyConfig();
    return 0;
}
