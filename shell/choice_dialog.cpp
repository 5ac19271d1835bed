// The modal choice dialog and the text output on PicZ.
#include "platform/core_raster.h"
#include "shell/form1.h"

namespace vemi {

namespace {
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kYellow = Rgb(255, 255, 0);
}  // namespace

// The colour keeps only its low 24 bits. Both entry points draw in the Gothic face.
void Form1::DrawTextOnScreen(Long x, Long y, const std::string& text, Long size, Long colour) {
    platform.text.DrawText(PicZ, x, y, text, size, static_cast<uint32_t>(colour) & 0xFFFFFFu, FontFace::Gothic);
}

// Draws the whole text: measuring it in characters would cut a double-byte
// text in half, so both entry points take every character.
void Form1::DrawWideTextOnScreen(Long x, Long y, const std::string& text, Long size, Long colour) {
    platform.text.DrawText(PicZ, x, y, text, size, static_cast<uint32_t>(colour) & 0xFFFFFFu, FontFace::Gothic);
}

// Runs its own loop until the player answers. Each pass reads input, redraws the box, presents it
// and then handles the pad. Decide returns the cursor; pause or cancel returns cancelValue. The
// cursor is passed by reference, so the caller keeps its last position.
Long Form1::ShowChoiceDialog(Single x, Single y, Single width, Single height, Long count, const std::string& title,
                             const std::string& choice1, const std::string& choice2, const std::string& choice3,
                             const std::string& choice4, const std::string& choice5, Long cancelValue, Long& cursor) {
    const std::string* choices[5] = {&choice1, &choice2, &choice3, &choice4, &choice5};
    const double left = x;
    const double top = y;
    for (;;) {
        LastSoundName.clear();
        // Play time keeps counting while the dialog is open, as in the main loop, except on the
        // home screen.
        if (PlayTime < 1000000 && GameState != GameStateId::Home) PlayTime += 1;
        if (UseJoystick == 1) {
            ReadJoystick();
        } else {
            ReadKeyboard();
        }

        // The box is redrawn over the last one every turn, which also
        // erases the arrow where the cursor was.
        FillBox(PicZ, left, top, left + width, top + height, Rgb(100, 100, 100));
        DrawBox(PicZ, left, top, left + width, top + height, Rgb(200, 200, 200));
        DrawWideTextOnScreen(ToLong(left + 20), ToLong(top + 10), title, 10, kWhite);
        for (int k = 1; k <= 5; ++k) {
            const std::string& choice = *choices[k - 1];
            // An empty choice is not drawn but keeps its row: choice k always sits at top+20+15k.
            if (choice.empty()) continue;
            DrawWideTextOnScreen(ToLong(left + 40), ToLong(top + 20 + 15.0 * k), choice, 10, kWhite);
        }
        // Cursor 0 puts the arrow at top+40..46, level with choice 1's text at top+35.
        const double c = 15.0 * cursor;
        DrawLine(PicZ, left + 20, top + c + 40, left + 30, top + c + 43, kYellow);
        DrawLine(PicZ, left + 20, top + c + 46, left + 30, top + c + 43, kYellow);
        DrawLine(PicZ, left + 20, top + c + 40, left + 20, top + c + 46, kYellow);
        platform.display.Present(PicZ);

        const vemi::Pad& pad = Player.Pad;
        auto pressed = [&pad](int k) {
            return pad.Buttons[static_cast<size_t>(k)] == 1 && pad.PrevButtons[static_cast<size_t>(k)] == 0;
        };
        // Pause and cancel are tested before decide, so pressing both in one frame cancels.
        if (pressed(PauseMenu)) {
            PlaySound("cancel");
            return cancelValue;
        }
        if (pressed(CancelJump)) {
            PlaySound("cancel");
            return cancelValue;
        }
        // Up and down move only on a fresh push and wrap within count; with one choice the cursor
        // stays put.
        if (count > 1) {
            if (pad.Y == 1 && pad.PrevY == 0) {
                cursor += 1;
                if (cursor > count - 1) cursor = 0;
                PlaySound("select");
            }
            if (pad.Y == -1 && pad.PrevY == 0) {
                cursor -= 1;
                if (cursor < 0) cursor = count - 1;
                PlaySound("select");
            }
        }
        if (pressed(DecideAttack)) {
            PlaySound("decide");
            return cursor;
        }
        // Escape reaches Shutdown through Form_KeyDown, which throws and leaves the dialog
        // mid-loop.
        ProcessWindowEvents();
        // Turbo skips the 10 ms pause between passes.
        if (Turbo == 0) platform.clock.Sleep(10);
    }
}

}  // namespace vemi
