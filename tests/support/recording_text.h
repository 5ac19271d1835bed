// A text renderer that draws nothing and records every text drawn, and a
// game object built on it, for tests that check what a screen writes where.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace vemi::testing {

struct TextDraw {
    int x = 0;
    int y = 0;
    std::string text;
    int size = 0;
    uint32_t colour = 0;
    bool operator==(const TextDraw&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const TextDraw& d) {
    return o << "(" << d.x << ", " << d.y << ", \"" << d.text << "\", " << d.size << ", " << std::hex << d.colour
             << std::dec << ")";
}

class RecordingText : public ITextRenderer {
public:
    bool Ready(std::string&) override { return true; }
    void DrawText(Surface&, int x, int y, const std::string& utf8, int pointSize, uint32_t colour, FontFace) override {
        draws.push_back({x, y, utf8, pointSize, colour});
    }
    // Nothing is drawn, so nothing has a width.
    int TextWidth(const std::string&, int, FontFace) override { return 0; }
    // The draws of exactly this text, in order.
    std::vector<TextDraw> Of(const std::string& text) const {
        std::vector<TextDraw> out;
        for (const TextDraw& d : draws)
            if (d.text == text) out.push_back(d);
        return out;
    }
    // The texts drawn at (x, y) in colour, in order.
    std::vector<std::string> At(int x, int y, uint32_t colour) const {
        std::vector<std::string> out;
        for (const TextDraw& d : draws)
            if (d.x == x && d.y == y && d.colour == colour) out.push_back(d.text);
        return out;
    }
    std::vector<TextDraw> draws;
};

// GameTest with the recording renderer in place of the font.
class RecordedGameTest : public ::testing::Test {
protected:
    RecordedGameTest() : hp(std::make_unique<HeadlessPlatform>()) {
        WriteSmallTables(hp->dir);
        platform = std::make_unique<Platform>(
            Platform{hp->clock, hp->input, hp->display, hp->audio, *hp->files, hp->system, text});
        game = std::make_unique<Form1>(*platform);
    }
    void Start() {
        hp->display.answer = true;
        game->Form_Load();
    }
    // The sound effects played since the events were last cleared.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& e : hp->audio.events) {
            if (e.op != "play" || e.slot >= 200) continue;
            const size_t slash = e.path.find_last_of("/\\");
            std::string name = e.path.substr(slash == std::string::npos ? 0 : slash + 1);
            if (name.size() > 4) name.resize(name.size() - 4);
            out.push_back(name);
        }
        return out;
    }
    // The pad of one frame: held buttons and axes; prev* what the last frame held.
    void SetPad(const std::vector<int>& buttons, Long x = 0, Long y = 0, const std::vector<int>& prevButtons = {},
                Long prevX = 0, Long prevY = 0, Long repeatFrames = 0) {
        vemi::Pad& p = game->Player.Pad;
        p = vemi::Pad{};
        for (int b : buttons) p.Buttons[static_cast<size_t>(b)] = 1;
        for (int b : prevButtons) p.PrevButtons[static_cast<size_t>(b)] = 1;
        p.X = x;
        p.Y = y;
        p.PrevX = prevX;
        p.PrevY = prevY;
        p.RepeatFrames = repeatFrames;
    }
    // What the modal dialogs of the next frame read, one line per turn ("90",
    // "-"); a dialog still open at the end gets Esc, which ends the program
    // (the test then fails instead of hanging).
    void DialogInput(const std::string& lines) {
        hp->input.script = ScriptedInput::Parse(lines + "-\nkey 27\n");
        hp->input.position = 0;
    }

    std::unique_ptr<HeadlessPlatform> hp;
    RecordingText text;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Form1> game;
};

}  // namespace vemi::testing
