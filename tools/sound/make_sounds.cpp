// Renders the game's sound effects and music into wave files.
// usage: vemi-make-sounds ASSET_DIR OUTPUT_DIR
//
// ASSET_DIR/effects.txt holds one recipe per effect; every ASSET_DIR/*.score
// is one looping music track. All files are 22050 Hz, 16-bit mono.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sound/synth.h"
#include "tools/sound/wave_writer.h"

namespace fs = std::filesystem;
using namespace vemi::sound;

namespace {

// One non-empty source line: its 1-based number in the file, whether it starts with a space or
// tab, and its words with any comment dropped. Lines left with no words are never stored, so
// callers can always read words[0].
struct Line {
    int number = 0;
    bool indented = false;
    std::vector<std::string> words;
};

// Splits a file into lines of words; a '#' that starts a word begins a
// comment (so "C#4" stays a note).
bool ReadLines(const std::string& path, std::vector<Line>& lines) {
    // Returns false only when the file cannot be opened; lines are appended to whatever the vector
    // already holds.
    std::ifstream in(path);
    if (!in) return false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        Line line;
        line.number = number;
        // Indentation alone decides whether a line belongs to the block opened by the last
        // unindented line.
        line.indented = !text.empty() && (text[0] == ' ' || text[0] == '\t');
        std::istringstream words(text);
        std::string w;
        while (words >> w) {
            // Reading with >> never yields an empty word, so w[0] exists; only a word that begins
            // with '#' ends the line.
            if (w[0] == '#') break;
            line.words.push_back(w);
        }
        if (!line.words.empty()) lines.push_back(line);
    }
    return true;
}

// Splits at the first '=': "a=b=c" gives key "a" and value "b=c", "a=" gives an empty value, and
// "=5" is rejected for its empty key.
bool SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

// The whole text must parse. The empty check is needed because strtod on "" leaves end at the
// terminator. Infinities and NaN are refused.
bool ToNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Thrown by Fail and caught in main, so any error in any source file ends the run before a single
// wave file is written.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
    throw Failure{file + ":" + std::to_string(line) + ": " + message};
}

// Scales the mix so its largest absolute sample lands at peakDb below full scale. For -6 dB the
// gain factor is 10^(-0.3) ≈ 0.501, so the peak becomes about 16422. An all-silent mix gets gain 0
// instead of a division by zero. Clamping to ±32767 keeps -32768 out.
std::vector<int16_t> Normalise(const std::vector<double>& mix, double peakDb) {
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const double s = std::clamp(mix[i] * gain * 32767.0, -32767.0, 32767.0);
        out[i] = static_cast<int16_t>(std::lround(s));
    }
    return out;
}

// One wave file to write. imageSize is handed to MakeWave, and whether it is non-zero is handed to
// WriteWave.
struct Output {
    std::string name;
    std::vector<int16_t> samples;
    size_t imageSize = 0;  // exact file size asked for, 0 = natural
};

// ---------------------------------------------------------------- effects
//
//   effect NAME [peak=DB]
//     WAVE t=START len=SECONDS [f2=END_HZ] voice-parameters...

void ReadEffects(const std::string& path, std::vector<Output>& outputs) {
    // Effects are blocks: an unindented header starts one and indented lines add its layers. The
    // finish lambda renders the pending effect when the next header or the end of the file is
    // reached.
    std::vector<Line> lines;
    if (!ReadLines(path, lines)) Fail(path, 0, "cannot read");
    struct Layer {
        Voice voice;
        double start = 0, length = 0;
    };
    std::string name;
    double peakDb = -6;
    std::vector<Layer> layers;
    auto finish = [&](int lineNo) {
        if (name.empty()) return;
        if (layers.empty()) Fail(path, lineNo, "effect " + name + " has no layers");
        double end = 0;
        for (const Layer& l : layers) end = std::max(end, l.start + l.length);
        // Two spare samples cover rounding of the start offset; the mix still grows below if a
        // rendered note runs past the latest start + len.
        std::vector<double> mix(static_cast<size_t>(std::ceil(end * kRate)) + 2, 0.0);
        for (const Layer& l : layers) {
            // RenderNote is asked to hold for len minus the voice's release.
            const std::vector<double> note = RenderNote(l.voice, l.voice.freq, l.length - l.voice.release);
            const size_t at = static_cast<size_t>(std::lround(l.start * kRate));
            if (at + note.size() > mix.size()) mix.resize(at + note.size(), 0.0);
            for (size_t i = 0; i < note.size(); ++i) mix[at + i] += note[i];
        }
        // An imageSize of 0 leaves the effect at its natural size.
        outputs.push_back({name, Normalise(mix, peakDb), 0});
        name.clear();
        layers.clear();
    };
    for (const Line& line : lines) {
        if (!line.indented) {
            // An unindented line first closes the previous effect. An effect without layers is
            // therefore reported at the header that follows it.
            finish(line.number);
            if (line.words[0] != "effect" || line.words.size() < 2) Fail(path, line.number, "expected: effect NAME");
            name = line.words[1];
            // The peak resets to -6 dB for every effect. The only option accepted is peak=DB
            // within -30..-1, and any other word fails.
            peakDb = -6;
            for (size_t i = 2; i < line.words.size(); ++i) {
                std::string key, value;
                if (!SplitKeyValue(line.words[i], key, value) || key != "peak" || !ToNumber(value, peakDb) ||
                    peakDb > -1 || peakDb < -30)
                    Fail(path, line.number, "bad effect option " + line.words[i]);
            }
            continue;
        }
        if (name.empty()) Fail(path, line.number, "layer outside an effect");
        Layer layer;
        if (!ParseWave(line.words[0], layer.voice.wave)) Fail(path, line.number, "unknown wave " + line.words[0]);
        layer.voice.seed = static_cast<uint32_t>(line.number * 7919 + 17);
        double endFreq = 0;
        for (size_t i = 1; i < line.words.size(); ++i) {
            std::string key, value, error;
            if (!SplitKeyValue(line.words[i], key, value))
                Fail(path, line.number, "expected key=value: " + line.words[i]);
            double x = 0;
            // t, len and f2 share the 0..20000 check; len is narrowed to above 0 and at most 5
            // seconds after the loop.
            if (key == "t" || key == "len" || key == "f2") {
                if (!ToNumber(value, x) || x < 0 || x > 20000) Fail(path, line.number, "bad " + line.words[i]);
                (key == "t" ? layer.start : key == "len" ? layer.length : endFreq) = x;
            } else if (!SetVoiceParam(layer.voice, key, value, error)) {
                Fail(path, line.number, error);
            }
        }
        if (layer.length <= 0 || layer.length > 5) Fail(path, line.number, "len must be 0..5 seconds");
        // f2 becomes a sweep ratio only after all words are read, so it may come before freq. For
        // freq=440 f2=880 the sweep is 2. If either value is 0, sweep keeps the voice's default.
        if (endFreq > 0 && layer.voice.freq > 0) layer.voice.sweep = endFreq / layer.voice.freq;
        layers.push_back(layer);
    }
    // Flushes the last effect; with no lines the name is empty and finish does nothing.
    finish(lines.empty() ? 0 : lines.back().number);
}

// ------------------------------------------------------------------ music
//
// A score names its output, the samples per step, the instruments, phrases
// of steps and one track per instrument made of phrase references
// ("name", "name+5" transposed by semitones, "name*4" repeated).
// Step words: a note ("C#4"), "x" (the instrument's own pitch), "." (hold
// the note or the rest), "-" (release); a ":N" suffix makes a word N steps
// long ("A4:8", "-:4"). The track is a loop: a note still
// held at the end is released there, and tails that run past the end sound
// at the start, so the loop joins without a seam.

struct Step {
    // Hold continues whatever the previous step did, Off releases the sounding note, and On starts
    // a note at freq.
    enum Kind { Hold, Off, On } kind = Hold;
    double freq = 0;
};

// tracks is a vector of pairs rather than a map, so tracks keep file order and several may name
// the same instrument.
struct Score {
    std::string name;
    int stepSamples = 0;
    size_t imageSize = 0;
    int echoSteps = 0;
    double echoFeedback = 0;
    double peakDb = -6;
    std::map<std::string, Voice> instruments;
    std::map<std::string, std::vector<std::string>> phrases;
    std::vector<std::pair<std::string, std::vector<Step>>> tracks;
};

// "x" takes the instrument's own pitch untransposed. A named note is scaled by 2^(transpose/12),
// so +12 doubles its frequency.
Step ParseStep(const std::string& word, int transpose, const Voice& instrument, const std::string& path, int line) {
    Step s;
    if (word == ".") return s;
    if (word == "-") {
        s.kind = Step::Off;
        return s;
    }
    s.kind = Step::On;
    if (word == "x") {
        s.freq = instrument.freq;
        return s;
    }
    if (!NoteFrequency(word, s.freq)) Fail(path, line, "bad step \"" + word + "\"");
    s.freq *= std::pow(2.0, transpose / 12.0);
    return s;
}

Score ReadScore(const std::string& path) {
    std::vector<Line> lines;
    if (!ReadLines(path, lines)) Fail(path, 0, "cannot read");
    Score score;
    // These pointers mark the block that indented lines extend, and each unindented line clears
    // them. track is cleared before the next emplace_back could move the element it points to.
    std::vector<std::string>* phrase = nullptr;
    std::vector<Step>* track = nullptr;
    const Voice* trackVoice = nullptr;
    for (const Line& line : lines) {
        const std::vector<std::string>& w = line.words;
        if (line.indented) {
            if (phrase) {
                // Phrases are stored as raw words and only expanded when a track references them,
                // so a phrase must appear above the track that uses it.
                phrase->insert(phrase->end(), w.begin(), w.end());
            } else if (track) {
                for (const std::string& ref : w) {
                    std::string base = ref;
                    int repeat = 1, transpose = 0;
                    double x = 0;
                    // The repeat suffix is cut first, then a sign is searched from the second
                    // character, so "bass+5*4" yields base "bass", transpose +5 and repeat 4.
                    // Fractions are truncated: "*2.9" repeats twice.
                    if (const size_t star = base.find('*'); star != std::string::npos) {
                        if (!ToNumber(base.substr(star + 1), x) || x < 1 || x > 256)
                            Fail(path, line.number, "bad repeat " + ref);
                        repeat = static_cast<int>(x);
                        base.resize(star);
                    }
                    if (const size_t sign = base.find_first_of("+-", 1); sign != std::string::npos) {
                        if (!ToNumber(base.substr(sign), x) || std::fabs(x) > 48)
                            Fail(path, line.number, "bad transpose " + ref);
                        transpose = static_cast<int>(x);
                        base.resize(sign);
                    }
                    const auto found = score.phrases.find(base);
                    if (found == score.phrases.end()) Fail(path, line.number, "unknown phrase " + base);
                    for (int k = 0; k < repeat; ++k)
                        for (const std::string& word : found->second) {
                            // "A4:8" is A4 followed by seven holds.
                            const size_t colon = word.find(':');
                            // The length is truncated too, so "A4:2.5" spans two steps. "-:4" is a
                            // release followed by three holds, which keep the rest going.
                            double length = 1;
                            if (colon != std::string::npos &&
                                (!ToNumber(word.substr(colon + 1), length) || length < 1 || length > 256))
                                Fail(path, line.number, "bad length " + word);
                            track->push_back(
                                ParseStep(word.substr(0, colon), transpose, *trackVoice, path, line.number));
                            track->insert(track->end(), static_cast<size_t>(length) - 1, Step{});
                        }
                }
            } else {
                Fail(path, line.number, "indented line outside a phrase or track");
            }
            continue;
        }
        phrase = nullptr;
        track = nullptr;
        const std::string& verb = w[0];
        double x = 0;
        // Each directive needs its exact word count and range; anything else, including a
        // malformed one, fails as "cannot read".
        if (verb == "name" && w.size() == 2) {
            score.name = w[1];
        } else if (verb == "step" && w.size() == 2 && ToNumber(w[1], x) && x >= 100 && x <= 100000) {
            score.stepSamples = static_cast<int>(x);
        } else if (verb == "size" && w.size() == 2 && ToNumber(w[1], x) && x >= 44 && x < 1e9) {
            score.imageSize = static_cast<size_t>(x);
        } else if (verb == "peak" && w.size() == 2 && ToNumber(w[1], x) && x <= -1 && x >= -30) {
            score.peakDb = x;
        } else if (verb == "echo" && w.size() == 3 && ToNumber(w[1], x) && x >= 1 && x <= 64) {
            score.echoSteps = static_cast<int>(x);
            if (!ToNumber(w[2], score.echoFeedback) || score.echoFeedback < 0 || score.echoFeedback > 0.8)
                Fail(path, line.number, "echo feedback must be 0..0.8");
        } else if (verb == "instrument" && w.size() >= 3) {
            Voice v;
            if (!ParseWave(w[2], v.wave)) Fail(path, line.number, "unknown wave " + w[2]);
            v.seed = static_cast<uint32_t>(line.number * 7919 + 17);
            for (size_t i = 3; i < w.size(); ++i) {
                std::string key, value, error;
                if (!SplitKeyValue(w[i], key, value)) Fail(path, line.number, "expected key=value: " + w[i]);
                if (!SetVoiceParam(v, key, value, error)) Fail(path, line.number, error);
            }
            // Defining an instrument name again replaces the earlier voice.
            score.instruments[w[1]] = v;
        } else if (verb == "phrase" && w.size() == 2) {
            if (score.phrases.count(w[1])) Fail(path, line.number, "phrase defined twice: " + w[1]);
            phrase = &score.phrases[w[1]];
        } else if (verb == "track" && w.size() == 2) {
            // The instrument must be defined above the track line. RenderScore later looks the
            // voice up again by this name.
            const auto found = score.instruments.find(w[1]);
            if (found == score.instruments.end()) Fail(path, line.number, "unknown instrument " + w[1]);
            score.tracks.emplace_back(w[1], std::vector<Step>{});
            track = &score.tracks.back().second;
            trackVoice = &found->second;
        } else {
            Fail(path, line.number, "cannot read \"" + verb + "\" here");
        }
    }
    if (score.name.empty() || score.stepSamples == 0 || score.tracks.empty())
        Fail(path, 0, "a score needs name, step and at least one track");
    return score;
}

std::vector<double> RenderScore(const Score& score, const std::string& path) {
    // Every track must have as many steps as the first, and that count must be non-zero.
    const size_t steps = score.tracks.front().second.size();
    for (const auto& [name, track] : score.tracks)
        if (track.size() != steps || steps == 0)
            Fail(path, 0,
                 "track " + name + " has " + std::to_string(track.size()) + " steps, the first track " +
                     std::to_string(steps));
    // Samples in one loop: 64 steps of 2756 samples give 176384.
    const size_t n = steps * static_cast<size_t>(score.stepSamples);
    std::vector<double> dry(n, 0.0), send(n, 0.0);
    uint32_t noteCount = 0;
    for (const auto& [name, track] : score.tracks) {
        const Voice& instrument = score.instruments.at(name);
        for (size_t i = 0; i < steps; ++i) {
            if (track[i].kind != Step::On) continue;
            // A note lasts from its On step through the following holds, up to the next On or Off
            // or the end of the track. "A4 . . -" holds for three steps.
            size_t end = i + 1;
            while (end < steps && track[end].kind == Step::Hold) ++end;
            Voice v = instrument;
            // noteCount runs across all tracks, so no two notes of one score share a seed.
            v.seed = instrument.seed + 7919u * ++noteCount;  // every hit of a noise drum differs a little
            const double hold = static_cast<double>((end - i) * static_cast<size_t>(score.stepSamples)) / kRate;
            const std::vector<double> note = RenderNote(v, track[i].freq, hold);
            const size_t at = i * static_cast<size_t>(score.stepSamples);
            for (size_t k = 0; k < note.size(); ++k) {
                // Wrapping modulo n adds tails that run past the end onto the start of the loop.
                const size_t j = (at + k) % n;
                dry[j] += note[k];
                // Each instrument's echo value sets how much of its notes feeds the shared echo
                // line.
                send[j] += note[k] * v.echo;
            }
        }
    }
    std::vector<double> mix = dry;
    if (score.echoSteps > 0) {
        // The echo line runs around the loop until it has settled, so the
        // echoes of the last bars sound in the first ones.
        const size_t delay = static_cast<size_t>(score.echoSteps * score.stepSamples) % n;
        std::vector<double> wet(n, 0.0);
        // wet = 0.7 × delayed send + feedback × delayed wet, read circularly. Eight passes let
        // echoes that cross the loop point build up on top of each other.
        for (int pass = 0; pass < 8; ++pass)
            for (size_t j = 0; j < n; ++j) {
                const size_t from = (j + n - delay) % n;
                wet[j] = 0.7 * send[from] + score.echoFeedback * wet[from];
            }
        for (size_t j = 0; j < n; ++j) mix[j] += wet[j];
    }
    // Remove any DC (pulse waves carry some) with a high-pass at 20 Hz; the
    // first pass only settles the filter so the loop point stays seamless.
    const double a = 1.0 - std::exp(-2 * 3.14159265358979323846 * 20.0 / kRate);
    double low = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t j = 0; j < n; ++j) {
            low += a * (mix[j] - low);
            // The second pass starts with the filter state left at the end of the first pass, as
            // if the loop had already been playing.
            if (pass == 1) mix[j] -= low;
        }
    return mix;
}

}  // namespace

// Renders every effect, then every score in sorted path order, checks names, and only then writes.
// The first failure ends the run with status 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vemi-make-sounds ASSET_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string assets = argv[1];
    const std::string outDir = argv[2];
    std::vector<Output> outputs;
    try {
        ReadEffects(assets + "/effects.txt", outputs);
        std::vector<std::string> scores;
        // Directory order is unspecified, so sorting keeps the output order the same on every run.
        for (const auto& entry : fs::directory_iterator(assets))
            if (entry.path().extension() == ".score") scores.push_back(entry.path().string());
        std::sort(scores.begin(), scores.end());
        for (const std::string& path : scores) {
            const Score score = ReadScore(path);
            outputs.push_back({score.name, Normalise(RenderScore(score, path), score.peakDb), score.imageSize});
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "vemi-make-sounds: %s\n", f.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vemi-make-sounds: %s\n", e.what());
        return 1;
    }
    // The game looks its sounds up ignoring case: two names that differ
    // only in case would be one file.
    std::set<std::string> seen;
    for (const Output& o : outputs)
        if (!seen.insert(Lower(o.name)).second) {
            std::fprintf(stderr, "vemi-make-sounds: \"%s\" is defined twice\n", o.name.c_str());
            return 1;
        }
    std::error_code ec;
    // The error code is not checked here; an unusable directory shows up when the first file is
    // written.
    fs::create_directories(outDir, ec);
    for (const Output& o : outputs) {
        std::vector<uint8_t> image;
        std::string error;
        // Writing stops at the first failure, and files written before it stay in place.
        if (!MakeWave(o.samples, kRate, o.imageSize, image, error) ||
            !WriteWave(outDir + "/" + o.name + ".wav", image, o.imageSize != 0, error)) {
            std::fprintf(stderr, "vemi-make-sounds: %s: %s\n", o.name.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
