/*
 * Renders one synthesized note into double samples at kRate, and turns text parameters into a
 * Voice. SetVoiceParam checks each key/value pair and stores it in a Voice field, using
 * NoteFrequency for note names. RenderNote then runs sample by sample: it sets the pitch from the
 * sweep, vibrato and arp, and runs one or two Oscillators. Next come a two-stage low-pass whose
 * cutoff can move and a one-pole high-pass. Last come the gate envelope, a raised-cosine release,
 * tremolo and amp. Oscillator state lives only for one RenderNote call, so the same Voice, freq
 * and hold always give the same samples.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vemi::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Succeeds only when strtod uses up the whole string and the result is finite, so "", "1.5x",
// "inf" and "nan" all fail.
bool ToDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

// Smooths the corner of a naive step so squares and saws do not alias.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Also wraps negative input into [0,1): -0.25 gives 0.75.
double Wrap01(double x) { return x - std::floor(x); }

// The state must stay nonzero, because xorshift keeps a zero state at zero forever.
struct Oscillator {
    double phase = 0;
    double held = 0;  // noise: the value being held
    uint32_t state = 1;

    double NextRandom() {
        // xorshift32: deterministic noise, the same on every build.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state 0..2^32-1 onto [-1, 1).
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

    double Next(const Voice& v, double hz) {
        // The cap at 0.5 keeps the two PolyBlep windows (t<dt and t>1-dt) apart; above kRate/2 the
        // pitch stays at half a cycle per sample.
        const double dt = std::min(hz / kRate, 0.5);
        double out = 0;
        switch (v.wave) {
            case Wave::Sine: out = std::sin(2 * kPi * phase); break;
            // Starts at 0 like the sine, rises to 1 at 0.25, falls to -1 at 0.75 and climbs back
            // to 0.
            case Wave::Triangle: out = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4; break;
            case Wave::Square:
                out = phase < v.duty ? 1.0 : -1.0;
                out += PolyBlep(phase, dt);
                // Shifting the phase by 1-duty puts the falling edge at phase 0, so the same
                // correction applies there with the sign flipped.
                out -= PolyBlep(Wrap01(phase + 1.0 - v.duty), dt);
                break;
            case Wave::Saw: out = 2 * phase - 1 - PolyBlep(phase, dt); break;
            case Wave::Noise:
                // A new value is drawn on every sample when hz is not inside (0,kRate), on the
                // first sample, or when the phase wraps during this step. Example: hz 2205 gives a
                // step of 0.1, so a new value every 10 samples. This branch returns early and
                // skips the capped step below.
                if (hz <= 0 || hz >= kRate || phase + hz / kRate >= 1.0 || held == 0) held = NextRandom();
                out = held;
                phase = Wrap01(phase + std::max(hz, 0.0) / kRate);
                return out;
        }
        phase = Wrap01(phase + dt);
        return out;
    }
};

// Envelope level while the gate is held, t seconds after the start.
double GateLevel(const Voice& v, double t) {
    const double a = std::max(v.attack, 0.001);
    if (t < a) return t / a;
    if (v.decay <= 0) return v.sustain;
    return v.sustain + (1.0 - v.sustain) * std::exp(-4.6 * (t - a) / v.decay);
}

// Coefficient of a one-pole filter for cutoff hz, with the cutoff held below 0.49*kRate.
double OnePoleAlpha(double hz) { return 1.0 - std::exp(-2 * kPi * std::min(hz, kRate * 0.49) / kRate); }

}  // namespace

// Matches only these exact lowercase names; on failure wave is left as it was.
bool ParseWave(const std::string& text, Wave& wave) {
    if (text == "sine") wave = Wave::Sine;
    else if (text == "square") wave = Wave::Square;
    else if (text == "triangle") wave = Wave::Triangle;
    else if (text == "saw") wave = Wave::Saw;
    else if (text == "noise") wave = Wave::Noise;
    else return false;
    return true;
}

// Takes a letter A-G, an optional '#' or 'b', then one octave digit 0-8. MIDI =
// 12*(octave+1)+semitone, so A4 = 69 gives 440 Hz and C4 = 60 gives about 261.63 Hz.
bool NoteFrequency(const std::string& text, double& hz) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSteps[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#') semitone++, i++;
    else if (text[i] == 'b') semitone--, i++;
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return false;
    const int midi = 12 * (text[i] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// "note" and "arp" are handled first. Any other key must hold a finite number, which is then
// checked against an inclusive range from the table. A seed outside 1..4294967295 ends with the
// unknown-parameter error.
bool SetVoiceParam(Voice& v, const std::string& key, const std::string& value, std::string& error) {
    if (key == "note") {
        if (NoteFrequency(value, v.freq)) return true;
        error = "bad note \"" + value + "\"";
        return false;
    }
    if (key == "arp") {
        v.arp.clear();
        size_t start = 0;
        while (start <= value.size()) {
            // find returns npos when no comma is left; min turns that into the string end, so the
            // last piece runs to the end.
            const size_t comma = std::min(value.find(',', start), value.size());
            double step = 0;
            if (!ToDouble(value.substr(start, comma - start), step)) {
                error = "bad arp \"" + value + "\"";
                return false;
            }
            v.arp.push_back(step);
            start = comma + 1;
        }
        return true;
    }
    double x = 0;
    if (!ToDouble(value, x)) {
        error = "bad number \"" + value + "\" for " + key;
        return false;
    }
    struct Field {
        const char* key;
        double Voice::*field;
        double lo, hi;
    };
    // clang-format off
    static const Field kFields[] = {
        {"amp", &Voice::amp, 0, 4},           {"duty", &Voice::duty, 0.01, 0.99},
        {"a", &Voice::attack, 0, 10},         {"d", &Voice::decay, 0, 30},
        {"s", &Voice::sustain, 0, 1},         {"r", &Voice::release, 0, 10},
        {"f", &Voice::freq, 0, 20000},        {"sweep", &Voice::sweep, 0.01, 100},
        {"st", &Voice::sweepTime, 0, 30},     {"vib", &Voice::vibrato, 0, 12},
        {"vibf", &Voice::vibratoRate, 0, 50}, {"vibdelay", &Voice::vibratoDelay, 0, 30},
        {"trem", &Voice::tremolo, 0, 1},      {"tremf", &Voice::tremoloRate, 0, 100},
        {"arprate", &Voice::arpRate, 0.005, 5}, {"unison", &Voice::unison, 0, 100},
        {"lp", &Voice::lowpass, 0, 11000},    {"lp2", &Voice::lowpassEnd, 0, 11000},
        {"hp", &Voice::highpass, 0, 11000},   {"echo", &Voice::echo, 0, 1},
    };
    // clang-format on
    for (const Field& f : kFields) {
        if (key != f.key) continue;
        if (x < f.lo || x > f.hi) {
            error = key + " out of range: " + value;
            return false;
        }
        v.*f.field = x;
        return true;
    }
    // Seed is not in the table because it is an integer field; a fraction is truncated, and 0 is
    // refused because the xorshift state would stay zero.
    if (key == "seed" && x >= 1 && x <= 4294967295.0) {
        v.seed = static_cast<uint32_t>(x);
        return true;
    }
    error = "unknown parameter \"" + key + "\"";
    return false;
}

// Example: hold 0.1 s and release 0.02 s give 2205 + 441 + 1 = 2647 samples.
std::vector<double> RenderNote(const Voice& v, double freq, double hold) {
    const double release = std::max(v.release, 0.002);
    hold = std::max(hold, 0.0);
    const size_t holdSamples = static_cast<size_t>(std::lround(hold * kRate));
    const size_t total = holdSamples + static_cast<size_t>(std::lround(release * kRate)) + 1;
    const double seconds = static_cast<double>(total) / kRate;
    const double sweepTime = v.sweepTime > 0 ? v.sweepTime : seconds;
    const double lpEnd = v.lowpassEnd > 0 ? v.lowpassEnd : v.lowpass;
    // The release starts from wherever the gate envelope had got to, even if that is still inside
    // the attack.
    const double gateEnd = GateLevel(v, static_cast<double>(holdSamples) / kRate);

    Oscillator osc, twin;
    osc.state = v.seed;
    twin.state = v.seed * 2654435761u + 1;
    // The multiply can wrap to 0, which would freeze the twin's noise.
    if (twin.state == 0) twin.state = 1;
    twin.phase = 0.25;  // the twin starts off-phase so the pair does not add up at once
    // Turns cents into a frequency ratio: unison 100 gives 2^(1/12), about 1.0595.
    const double twinRatio = std::pow(2.0, v.unison / 1200.0);
    double lp1 = 0, lp2 = 0, hpState = 0;
    const double hpAlpha = v.highpass > 0 ? OnePoleAlpha(v.highpass) : 0;

    std::vector<double> out(total);
    for (size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Example: sweep 2 and sweepTime 0.5 give freq*√2 at t 0.25, and freq*2 from t 0.5 on.
        double hz = freq * std::pow(v.sweep, std::min(t / sweepTime, 1.0));
        if (v.vibrato > 0 && t > v.vibratoDelay) {
            const double fadeIn = std::min((t - v.vibratoDelay) / 0.15, 1.0);
            hz *= std::pow(2.0, fadeIn * v.vibrato * std::sin(2 * kPi * v.vibratoRate * (t - v.vibratoDelay)) / 12.0);
        }
        if (!v.arp.empty()) {
            // Example: arpRate 0.05 with three steps at t 0.12 gives k 2; the table keeps arpRate
            // at or above 0.005.
            const size_t k = static_cast<size_t>(t / v.arpRate) % v.arp.size();
            hz *= std::pow(2.0, v.arp[k] / 12.0);
        }
        double x = osc.Next(v, hz);
        // Averaging keeps the pair in the same range as one oscillator.
        if (v.unison > 0) x = 0.5 * (x + twin.Next(v, hz * twinRatio));
        if (v.lowpass > 0) {
            // The cutoff moves exponentially from lowpass to lpEnd over the whole sound. Its
            // coefficient is worked out again on every sample, and the two stages in series give a
            // steeper slope.
            const double cut = v.lowpass * std::pow(lpEnd / v.lowpass, std::min(t / seconds, 1.0));
            const double a = OnePoleAlpha(cut);
            lp1 += a * (x - lp1);
            lp2 += a * (lp1 - lp2);
            x = lp2;
        }
        if (v.highpass > 0) {
            // High-pass output is the signal minus a one-pole low-pass of it.
            hpState += hpAlpha * (x - hpState);
            x -= hpState;
        }
        double level;
        if (i < holdSamples) {
            level = GateLevel(v, t);
        } else {
            // The denominator is the number of release samples, at least 44 because of the 0.002 s
            // floor. r runs from 0 to exactly 1 on the last sample, so that sample is 0.
            const double r = static_cast<double>(i - holdSamples) / (static_cast<double>(total - 1 - holdSamples));
            level = gateEnd * 0.5 * (1.0 + std::cos(kPi * std::min(r, 1.0)));
        }
        // Level dips from 1 down to 1-tremolo and is at full level at t 0.
        if (v.tremolo > 0) level *= 1.0 - v.tremolo * 0.5 * (1.0 - std::cos(2 * kPi * v.tremoloRate * t));
        out[i] = v.amp * level * x;
    }
    return out;
}

}  // namespace vemi::sound
