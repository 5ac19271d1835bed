// The headless driver's input script: any text parses, and the steps it
// gives, written out again in the script format, parse to the same steps
// and are delivered pad read by pad read.
#include <string>

#include "fuzz/fuzz_support.h"

using namespace vemi;
using namespace vemi::fuzz;

namespace {

// Each step becomes one line of held codes joined by spaces, or "-" when nothing is held, then one
// "key N" line per key-down. For example, held {37, 88} with key-down 90 gives "37 88\nkey 90\n".
std::string Write(const std::vector<ScriptedInput::Step>& steps) {
    std::string text;
    for (const ScriptedInput::Step& s : steps) {
        std::string line;
        for (int code : s.held) line += (line.empty() ? "" : " ") + std::to_string(code);
        text += (line.empty() ? "-" : line) + "\n";
        for (int code : s.keyDowns) text += "key " + std::to_string(code) + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<ScriptedInput::Step> steps = ScriptedInput::Parse(text);
    // Counts newlines plus one, so an empty input counts one line and "a\nb" counts two.
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    Require(steps.size() <= lines, "more pad reads than lines");

    // Parsing the written text must give back exactly the same steps, in both count and contents.
    const std::vector<ScriptedInput::Step> again = ScriptedInput::Parse(Write(steps));
    Require(again.size() == steps.size(), "the script written out has another number of pad reads");
    for (size_t i = 0; i < steps.size(); ++i) {
        Require(again[i].held == steps[i].held && again[i].keyDowns == steps[i].keyDowns,
                "pad read " + std::to_string(i) + " differs once written out");
    }

    // A plain ScriptedInput is used here, not the looping one, so sampling past the last step does
    // not start over.
    ScriptedInput input;
    input.script = steps;
    for (const ScriptedInput::Step& s : steps) {
        input.SamplePad();
        for (int code : s.held) Require(input.KeyHeld(code), "a held key is not held");
        std::vector<int> keys;
        bool close = false;
        input.PumpEvents(keys, close);
        Require(keys == s.keyDowns && !close, "the key events differ");
    }
    // One more sample after the last step must leave no key held.
    input.SamplePad();
    Require(input.held_.empty(), "keys held after the script ended");
    return 0;
}
