// The key-configuration screen: binds joystick buttons to the pad buttons.
#include "platform/core_raster.h"
#include "shell/form1.h"

namespace vemi {

namespace {
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kYellow = Rgb(255, 255, 0);

// Indexed by KeyConfigStep; steps past 5 show no prompt.
const char* StepPrompt(Long step) {
    switch (step) {
        case 0: return "決定・特殊攻撃ボタンを押してください。";
        case 1: return "キャンセル・ジャンプボタンを押してください。";
        case 2: return "ポーズ・メニューボタンを押してください。";
        case 3: return "Ｌボタン（視点回転用）を押してください。";
        case 4: return "Ｒボタン（視点固定用）を押してください。";
        case 5: return "Ｌ・Ｒを同時押ししてください。（ターボ用）";
        default: return "";
    }
}
}  // namespace

void Form1::RunKeyConfig() {
    ReadKeyboard();
    JoyReading reading;
    reading.x = 32767;
    reading.y = 32767;
    // On the first call (step -1) it picks the first joystick that answers and draws nothing. With
    // no joystick it returns at once, and later calls draw the prompts from a centred reading.
    if (KeyConfigStep == -1) {
        // First frame: find the first joystick that answers; nothing drawn.
        KeyConfigStep = 0;
        const int devices = platform.input.JoystickCount();
        if (devices <= 0) return;
        for (int id = 0; id < devices; ++id) {
            JoyReading r;
            if (platform.input.QueryJoystick(id, r)) {
                JoystickId = id;
                reading = r;
                break;
            }
        }
    } else {
        Clear(PicZ, 0);
        reading = QueryJoystickOrCentre(JoystickId);
        DecodeJoystickAxes(reading);
        DrawTextOnScreen(50, 100, ".lr :  " + std::to_string(Player.Pad.X), 10, kWhite);
        DrawTextOnScreen(50, 130, ".ud :  " + std::to_string(Player.Pad.Y), 10, kWhite);
        DrawWideTextOnScreen(40, 20, "キー設定。", 8, kWhite);
        DrawWideTextOnScreen(20, 280, "コントローラが反応しない場合は、リターンキーを押してください。", 12, kYellow);
        DrawWideTextOnScreen(20, 300, "キーボードの十字キーとＺＸＣでプレイできます。", 12, kYellow);
        DrawWideTextOnScreen(40, 50, StepPrompt(KeyConfigStep), 12, kWhite);
    }

    // One binding per frame: the lowest button held, unless it is bound
    // already, goes to the first pad button still unassigned.
    const uint32_t word = JoyButtonWord(reading);
    // The loop ends at the first unassigned pad button, so bindings happen in order and at most
    // one per frame.
    for (size_t k = 0; k < 5; ++k) {
        if (JoyButtonAssigned[k] != 0) continue;
        // Only the low 8 button bits count; b becomes the lowest set bit, so a word of 0b1100
        // gives b = 2.
        if ((word & 0xFFu) != 0) {
            Long b = 0;
            while (((word >> b) & 1u) == 0) ++b;
            bool taken = false;
            // Form_Load fills JoyButtonMap with -1 before this screen, so entries not yet bound
            // match no button.
            for (size_t j = 0; j <= k; ++j) taken = taken || JoyButtonMap[j] == b;
            if (!taken) {
                JoyButtonAssigned[k] = 1;
                JoyButtonMap[k] = b;
                KeyConfigStep += 1;
                PlaySound("decide");
            }
        }
        break;
    }

    // L and R held together finish the configuration.
    Long held = 0;
    // Adds up the bits of the buttons bound to L and R, skipping bindings outside 0..15. A sum of
    // 2 means both are held, which saves key.dat and moves to the title screen.
    for (size_t k = PadL; k <= PadR; ++k) {
        const Long b = JoyButtonMap[k];
        if (b >= 0 && b <= 15) held += static_cast<Long>((word >> b) & 1u);
    }
    if (held == 2) {
        PlaySound("lvup");
        UseJoystick = 1;
        WriteKeyFile();
        GameState = Title;
    }
    platform.display.Present(PicZ);
}

}  // namespace vemi
