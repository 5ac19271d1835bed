// Voices of the build-time sound renderer: band-limited chip oscillators,
// an envelope that starts and ends at silence, pitch sweeps, vibrato,
// arpeggios and gentle filters. Everything is computed in double.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vemi::sound {

constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Voice {
    Wave wave = Wave::Square;
    double amp = 1.0;
    double duty = 0.5;  // square: share of the period spent high
    // Envelope in seconds; sustain is a level 0..1. The release always fades
    // to exact silence, so a note never ends in a click.
    double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.02;
    double freq = 440;                                      // start pitch (Hz); noise: sample-and-hold rate, 0 = white
    double sweep = 1.0;                                     // end pitch / start pitch, exponential glide
    double sweepTime = 0;                                   // seconds of the glide; 0 = the whole sound
    double vibrato = 0, vibratoRate = 5, vibratoDelay = 0;  // semitones, Hz, s
    double tremolo = 0, tremoloRate = 8;                    // depth 0..1, Hz
    std::vector<double> arp;                                // semitone steps cycled
    double arpRate = 0.05;                                  // seconds per arp step
    double unison = 0;                                      // cents of a detuned twin
    double lowpass = 0, lowpassEnd = 0;                     // Hz; 0 = off
    double highpass = 0;                                    // Hz; 0 = off
    double echo = 0;                                        // music: send to the echo line
    uint32_t seed = 1;                                      // noise
};

bool ParseWave(const std::string& text, Wave& wave);

// Sets one "key=value" parameter. Keys: amp duty a d s r f sweep st vib vibf
// vibdelay trem tremf arp arprate unison lp lp2 hp echo seed note.
bool SetVoiceParam(Voice& v, const std::string& key, const std::string& value, std::string& error);

// "A4", "C#5", "Bb2" -> Hz (A4 = 440, equal temperament).
bool NoteFrequency(const std::string& text, double& hz);

// One note: the gate is held `hold` seconds, then the release runs out.
// The result is hold + release long and starts and ends at 0.
std::vector<double> RenderNote(const Voice& v, double freq, double hold);

}  // namespace vemi::sound
