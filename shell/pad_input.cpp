// Keyboard and joystick readers that fill the player's pad.
#include "shell/form1.h"

namespace vemi {

namespace {

// This runs before each new read, so Pressed and the repeat counters compare this frame with the
// last one.
void ShiftPrevious(vemi::Pad& pad) {
    pad.PrevX = pad.X;
    pad.PrevY = pad.Y;
    pad.PrevButtons = pad.Buttons;
}

// Decodes one digitised joystick axis; other positions keep the old value.
void DecodeAxis(uint32_t raw, Long& axis) {
    const uint32_t v = raw & 0xFFFF;
    // Only these three exact low-word values change the axis: full scale gives 1, zero gives -1
    // and 32767 gives 0.
    if (v == 65535) axis = 1;
    if (v == 0) axis = -1;
    if (v == 32767) axis = 0;
}

}  // namespace

// L and R held together count up frames, capped at 10000, and turbo comes on after more than 5 of
// them. A change in any of the first five buttons resets RepeatFrames, so this overrides the axis
// counting done by the caller.
void Form1::FinishPadRead() {
    vemi::Pad& pad = Player.Pad;
    if (pad.Buttons[PadL] == 1 && pad.Buttons[PadR] == 1) {
        if (Player.LrHoldFrames < 10000) Player.LrHoldFrames += 1;
    } else {
        Player.LrHoldFrames = 0;
    }
    for (size_t k = 0; k < 5; ++k) {
        if (pad.Buttons[k] != pad.PrevButtons[k]) pad.RepeatFrames = 0;
    }
    Turbo = (pad.Buttons[PadL] == 1 && pad.Buttons[PadR] == 1 && Player.LrHoldFrames > 5) ? 1 : 0;
}

void Form1::ReadKeyboard() {
    platform.input.SamplePad();
    vemi::Pad& pad = Player.Pad;
    ShiftPrevious(pad);
    static constexpr int kKeys[5] = {90, 88, 67, 83, 68};  // Z X C S D
    for (size_t k = 0; k < 5; ++k) pad.Buttons[k] = platform.input.KeyHeld(kKeys[k]) ? 1 : 0;
    // If both arrows on an axis are held, right (39) wins over left (37), and down (40) wins over
    // up (38).
    pad.X = platform.input.KeyHeld(39) ? 1 : (platform.input.KeyHeld(37) ? -1 : 0);
    pad.Y = platform.input.KeyHeld(40) ? 1 : (platform.input.KeyHeld(38) ? -1 : 0);
    // The keyboard counts repeats even while centred, while the joystick counts them only off
    // centre.
    if (pad.X == pad.PrevX && pad.Y == pad.PrevY) {
        if (pad.RepeatFrames < 10000) pad.RepeatFrames += 1;
    } else {
        pad.RepeatFrames = 0;
    }
    FinishPadRead();
}

JoyReading Form1::QueryJoystickOrCentre(Long id) {
    JoyReading r;
    // A failed query reads as centred with nothing held.
    if (!platform.input.QueryJoystick(id, r)) {
        r = JoyReading{};
        r.x = 32767;
        r.y = 32767;
    }
    return r;
}

// Bit 15 is masked off, so a map entry of 15 always reads as released.
uint32_t Form1::JoyButtonWord(const JoyReading& r) { return (r.buttons & 0xFFFF) & ~0x8000u; }

void Form1::DecodeJoystickAxes(const JoyReading& r) {
    DecodeAxis(r.x, Player.Pad.X);
    DecodeAxis(r.y, Player.Pad.Y);
}

void Form1::ReadJoystick() {
    platform.input.SamplePad();
    vemi::Pad& pad = Player.Pad;
    ShiftPrevious(pad);
    const JoyReading r = QueryJoystickOrCentre(JoystickId);
    DecodeJoystickAxes(r);
    const uint32_t word = JoyButtonWord(r);
    for (size_t k = 0; k < 5; ++k) {
        const Long b = JoyButtonMap[k];
        // A map entry outside 0..15 leaves that button at its value from the previous frame.
        if (b >= 0 && b <= 15) pad.Buttons[k] = static_cast<Long>((word >> b) & 1u);
    }
    if (pad.X == pad.PrevX && pad.Y == pad.PrevY && (pad.X != 0 || pad.Y != 0)) {
        if (pad.RepeatFrames < 10000) pad.RepeatFrames += 1;
    } else {
        pad.RepeatFrames = 0;
    }
    FinishPadRead();
}

}  // namespace vemi
