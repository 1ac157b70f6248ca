// Synthesises the game's sound effects and its looping dungeon theme.
// Usage: vp_soundgen [folder]   (default "sounds")
// Output is mono, 22050 Hz, 16-bit, and identical on every run: all noise comes from a fixed-seed generator.

#include "sfmlCompat.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr unsigned SAMPLE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;
constexpr double PEAK = 0.708; // about -3 dBFS

using Buffer = std::vector<double>;

std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

// Position of sample i within a sound of the given length, 0..1.
double progress(std::size_t i, std::size_t length)
{
    return static_cast<double>(i) / static_cast<double>(length);
}

double midiToHz(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Exponential glide from `from` to `to` as x runs 0..1; pitch and cutoff sweeps sound even this way.
double glide(double from, double to, double x)
{
    return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

// Marsaglia's xorshift32: tiny, fast and the same everywhere, unlike rand().
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1u) {}

    /// Next value, uniform in [-1, 1).
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// One-pole low-pass: gentle smoothing for noise and tone.
class OnePole
{
public:
    double process(double input, double cutoffHz)
    {
        const double coeff = 1.0 - std::exp(-2.0 * PI * cutoffHz / SAMPLE_RATE);
        value += coeff * (input - value);
        return value;
    }

private:
    double value = 0.0;
};

// State-variable filter after Andrew Simper's trapezoidal SVF (Cytomic, "SvfLinearTrapOptimised2");
// stays stable for cutoffs right up to the Nyquist limit, which sweeps need.
class Svf
{
public:
    struct Out
    {
        double low;
        double band;
        double high;
    };

    Out process(double input, double cutoffHz, double q)
    {
        const double g = std::tan(PI * std::min(cutoffHz, 0.45 * SAMPLE_RATE) / SAMPLE_RATE);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, input - k * v1 - v2};
    }

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// Phase accumulator, so a glide never jumps in phase.
class Phase
{
public:
    /// Advances by one sample at freqHz; returns the phase in [0, 1) before the step.
    double step(double freqHz)
    {
        const double now = phase;
        increment = freqHz / SAMPLE_RATE;
        phase += increment;
        phase -= std::floor(phase);
        return now;
    }

    double lastIncrement() const { return increment; }

private:
    double phase = 0.0;
    double increment = 0.0;
};

double sine(double phase)
{
    return std::sin(2.0 * PI * phase);
}

// PolyBLEP correction (Valimaki and Huovilainen) that rounds off a naive step to keep aliasing down.
double polyBlep(double phase, double increment)
{
    if (phase < increment)
    {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment)
    {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double saw(Phase& osc, double freqHz)
{
    const double phase = osc.step(freqHz);
    return 2.0 * phase - 1.0 - polyBlep(phase, osc.lastIncrement());
}

double square(Phase& osc, double freqHz)
{
    const double phase = osc.step(freqHz);
    const double inc = osc.lastIncrement();
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += polyBlep(phase, inc);
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, inc);
    return value;
}

double triangle(double phase)
{
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}

// Attack, hold, then release to exactly zero at the last sample; every note ends silent.
double noteEnvelope(std::size_t i, std::size_t length, double attackSec, double releaseSec)
{
    const double attack = std::max(1.0, attackSec * SAMPLE_RATE);
    const double release = std::max(1.0, releaseSec * SAMPLE_RATE);
    const double pos = static_cast<double>(i);
    const double left = static_cast<double>(length - 1 - i);
    double env = 1.0;
    if (pos < attack)
    {
        env *= 0.5 - 0.5 * std::cos(PI * pos / attack);
    }
    if (left < release)
    {
        env *= 0.5 - 0.5 * std::cos(PI * left / release);
    }
    return env;
}

// Short raised-cosine fades at both ends, then scale the peak to PEAK.
void finish(Buffer& sound, double fadeInSec, double fadeOutSec)
{
    for (std::size_t i = 0; i < sound.size(); ++i)
    {
        sound[i] *= noteEnvelope(i, sound.size(), fadeInSec, fadeOutSec);
    }
    double peak = 0.0;
    for (double value : sound)
    {
        peak = std::max(peak, std::abs(value));
    }
    if (peak > 0.0)
    {
        for (double& value : sound)
        {
            value *= PEAK / peak;
        }
    }
}

bool writeFile(const std::string& path, const Buffer& sound)
{
    std::vector<std::int16_t> pcm(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i)
    {
        const double clamped = std::clamp(sound[i], -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    }
    sf::OutputSoundFile file;
    if (!openMonoSoundFile(file, path, SAMPLE_RATE))
    {
        return false;
    }
    file.write(pcm.data(), pcm.size());
    return true;
}

// Sound effects

// A blade through the air: band-passed noise whose centre rises with the stroke.
Buffer makeSword()
{
    Buffer out(samplesFor(0.16));
    Noise noise(0x5A0D1u);
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double x = progress(i, out.size());
        const double env = x < 0.3 ? std::sin(0.5 * PI * x / 0.3) : std::pow((1.0 - x) / 0.7, 1.5);
        const Svf::Out f = band.process(noise.next(), glide(700.0, 5200.0, x), 1.6);
        out[i] = env * (f.band + 0.3 * f.low);
    }
    finish(out, 0.003, 0.015);
    return out;
}

// Shimmering rising tones: a chord of sines gliding up an octave, fluttering.
Buffer makeMagicSpell()
{
    Buffer out(samplesFor(0.4));
    const double ratios[] = {1.0, 1.5, 2.01, 3.0, 1.006};
    const double gains[] = {1.0, 0.6, 0.45, 0.2, 0.7};
    Phase voices[5];
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double base = glide(520.0, 1100.0, x);
        const double flutter = 0.65 + 0.35 * std::sin(2.0 * PI * 21.0 * t);
        const double sparkle = 0.5 + 0.5 * std::sin(2.0 * PI * 33.0 * t + 1.0);
        double sum = 0.0;
        for (int v = 0; v < 5; ++v)
        {
            const double amount = v == 3 ? sparkle : flutter;
            sum += gains[v] * amount * sine(voices[v].step(base * ratios[v]));
        }
        out[i] = sum * noteEnvelope(i, out.size(), 0.02, 0.15);
    }
    finish(out, 0.003, 0.02);
    return out;
}

// Dark zap: two detuned saws diving down through a resonant low-pass, with a hiss at the strike.
Buffer makeBossMagic1()
{
    Buffer out(samplesFor(0.4));
    Noise noise(0xB0551u);
    Phase high;
    Phase low;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double freq = glide(340.0, 50.0, x);
        const double tone = saw(high, freq) + 0.8 * saw(low, freq * 0.503);
        const double hiss = noise.next() * std::exp(-t * 40.0);
        const Svf::Out f = filter.process(tone + hiss, glide(3200.0, 180.0, x), 4.0);
        out[i] = f.low * std::exp(-t * 3.5);
    }
    finish(out, 0.003, 0.03);
    return out;
}

// Boom: a sub tone dropping in pitch under a burst of darkening noise, lightly saturated.
Buffer makeBossMagic2()
{
    Buffer out(samplesFor(0.5));
    Noise noise(0xB0552u);
    Phase sub;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double body = sine(sub.step(glide(115.0, 32.0, t / 0.3))) * std::exp(-t * 5.0);
        const Svf::Out f = filter.process(noise.next(), glide(2000.0, 110.0, x), 0.9);
        const double rumble = f.low * std::exp(-t * 8.0);
        out[i] = std::tanh(1.6 * (body + 0.9 * rumble));
    }
    finish(out, 0.002, 0.04);
    return out;
}

// Warbling curse: a low FM tone whose brightness drains away while it wobbles.
Buffer makeBossMagic3()
{
    Buffer out(samplesFor(0.45));
    Phase carrier;
    Phase modulator;
    OnePole smooth;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double wobble = 1.0 + 0.08 * std::sin(2.0 * PI * 9.0 * t);
        const double freq = glide(150.0, 85.0, x) * wobble;
        const double index = glide(6.0, 1.0, x);
        const double mod = sine(modulator.step(freq * 1.41));
        const double phase = carrier.step(freq);
        const double tone = std::sin(2.0 * PI * phase + index * mod);
        out[i] = smooth.process(tone, 2600.0) * std::exp(-t * 3.0) * noteEnvelope(i, out.size(), 0.01, 0.12);
    }
    finish(out, 0.003, 0.03);
    return out;
}

// Falling tone with a sad vibrato, growing duller and fainter as it sinks.
Buffer makePlayerDeath()
{
    Buffer out(samplesFor(0.8));
    Phase osc;
    Phase pure;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double freq = glide(660.0, 70.0, x) * (1.0 + 0.03 * std::sin(2.0 * PI * 7.0 * t));
        const double tone = 0.6 * square(osc, freq) + 0.5 * sine(pure.step(freq));
        const Svf::Out f = filter.process(tone, glide(3000.0, 300.0, x), 0.8);
        out[i] = f.low * std::pow(1.0 - x, 0.8);
    }
    finish(out, 0.005, 0.03);
    return out;
}

// Pop and crunch: a quick pitch-drop pop over sample-and-held, coarsely quantised noise.
Buffer makeEnemyDeath()
{
    Buffer out(samplesFor(0.3));
    Noise noise(0xDEAD1u);
    Phase pop;
    Phase hold;
    OnePole smooth;
    double held = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double popTone = sine(pop.step(glide(900.0, 90.0, t / 0.05))) * std::exp(-t * 28.0);
        // New noise value at each wrap of the hold clock; slowing it down makes the crunch coarser
        const double before = hold.step(glide(4000.0, 500.0, x));
        if (before + hold.lastIncrement() >= 1.0)
        {
            held = std::round(noise.next() * 3.0) / 3.0;
        }
        const double crunch = smooth.process(held, 3000.0) * std::exp(-t * 11.0);
        out[i] = popTone + 0.7 * crunch;
    }
    finish(out, 0.002, 0.03);
    return out;
}

// Heavy door: low rumble under a stick-slip creak of uneven pulses rung through two resonances.
Buffer makeDoorOpen()
{
    Buffer out(samplesFor(0.8));
    Noise noise(0xD0021u);
    Noise jitter(0xD0022u);
    Phase hum;
    Phase creakClock;
    Svf rumbleFilter;
    Svf bodyLow;
    Svf bodyHigh;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double rumble = rumbleFilter.process(noise.next(), 160.0, 0.8).low * 3.0 + 0.5 * sine(hum.step(46.0));
        const double before = creakClock.step(glide(26.0, 62.0, x) * (1.0 + 0.25 * jitter.next()));
        const double pulse = before + creakClock.lastIncrement() >= 1.0 ? 1.0 : 0.0;
        const double resonance =
            bodyLow.process(pulse, 850.0, 7.0).band + 0.6 * bodyHigh.process(pulse, 1700.0, 9.0).band;
        const double creakEnv = (t > 0.08 && t < 0.68) ? std::pow(std::sin(PI * (t - 0.08) / 0.6), 2.0) : 0.0;
        out[i] = 0.55 * rumble * noteEnvelope(i, out.size(), 0.1, 0.25) + 1.6 * resonance * creakEnv;
    }
    finish(out, 0.005, 0.04);
    return out;
}

// A floor switch giving way: a heavy clack, then a rising two-note chime that rings long enough to
// be heard over a fight; the chime carries the loudness, so the press is never lost in the music.
Buffer makeButtonPress()
{
    Buffer out(samplesFor(0.5));
    Noise noise(0xB7701u);
    Svf band;
    Phase thump;
    const double second = 0.12; // the upper note's start
    const double notes[] = {midiToHz(79), midiToHz(86)};
    Phase bells[2][2];
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double click = band.process(noise.next() * std::exp(-t * 400.0), 2600.0, 2.0).band;
        const double clack = 1.2 * click + 0.9 * sine(thump.step(120.0)) * std::exp(-t * 30.0);
        double chime = 0.0;
        for (int n = 0; n < 2; ++n)
        {
            const double since = t - n * second;
            // Both phases step every sample, so each note starts where its clock stands
            const double fundamental = sine(bells[n][0].step(notes[n]));
            const double overtone = sine(bells[n][1].step(notes[n] * 2.76));
            if (since >= 0.0)
            {
                const double strike = std::min(1.0, since / 0.004);
                chime += strike * (fundamental * std::exp(-since * 3.0) + 0.3 * overtone * std::exp(-since * 12.0));
            }
        }
        // Soft saturation keeps the clack's peak from setting the level of the whole sound
        out[i] = std::tanh(1.2 * (0.6 * clack + chime));
    }
    finish(out, 0.001, 0.06);
    return out;
}

// Bright rising major arpeggio; the top note rings out.
Buffer makePowerUp()
{
    Buffer out(samplesFor(0.4));
    const int notes[] = {72, 76, 79, 84, 88};
    const double spacing = 0.06;
    for (int n = 0; n < 5; ++n)
    {
        const std::size_t start = samplesFor(n * spacing);
        const std::size_t length = std::min(samplesFor(n == 4 ? 0.16 : 0.11), out.size() - start);
        const double freq = midiToHz(notes[n]);
        Phase osc;
        Phase pure;
        OnePole smooth;
        for (std::size_t i = 0; i < length; ++i)
        {
            const double tone = 0.5 * square(osc, freq) + 0.6 * sine(pure.step(freq));
            out[start + i] += smooth.process(tone, 4000.0) * noteEnvelope(i, length, 0.004, 0.06);
        }
    }
    finish(out, 0.002, 0.02);
    return out;
}

// Buzz of something arriving: a rising saw fluttered by a fast tremolo.
Buffer makeSpawn()
{
    Buffer out(samplesFor(0.3));
    Phase osc;
    Phase octave;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double freq = glide(90.0, 165.0, x);
        const double tone = saw(osc, freq) + 0.5 * saw(octave, freq * 2.005);
        const double flutter = 0.55 + 0.45 * std::sin(2.0 * PI * 24.0 * t);
        out[i] = filter.process(tone * flutter, 2400.0, 1.2).low * noteEnvelope(i, out.size(), 0.02, 0.07);
    }
    finish(out, 0.003, 0.02);
    return out;
}

// Hit taken: a noise smack with a falling square underneath.
Buffer makeDamage()
{
    Buffer out(samplesFor(0.2));
    Noise noise(0xDA4A6u);
    Phase osc;
    OnePole noiseSmooth;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double x = progress(i, out.size());
        const double smack = noiseSmooth.process(noise.next(), 2500.0) * std::exp(-t * 35.0);
        const double tone = filter.process(square(osc, glide(280.0, 110.0, x)), 1800.0, 0.9).low * std::exp(-t * 14.0);
        out[i] = std::tanh(1.4 * (1.2 * smack + 0.8 * tone));
    }
    finish(out, 0.002, 0.02);
    return out;
}

// Dungeon theme
// A-minor loop, 96 beats a minute, 12 bars of Am - F - Dm - E three times: an opening with bass,
// arpeggio, pad and light percussion, then two passes with a melody on top.
// Every voice is mixed into the loop with wrap-around, so a note still ringing at the end continues at the
// start, and the reverb is run round the loop twice: the seam plays exactly as the middle does.

constexpr std::size_t SIXTEENTH = 3445; // samples; 96 beats a minute
constexpr std::size_t BAR = 16 * SIXTEENTH;
constexpr int BARS = 12;

struct Chord
{
    int bass;     // midi note of the bass root
    int tones[4]; // arpeggio notes, low to high
};

const Chord PROGRESSION[4] = {
    {45, {57, 60, 64, 69}}, // Am
    {41, {53, 57, 60, 65}}, // F
    {38, {50, 53, 57, 62}}, // Dm
    {40, {52, 56, 59, 64}}, // E
};

struct MelodyNote
{
    int bar;
    int start;  // in sixteenths
    int length; // in sixteenths
    int note;   // midi
};

const MelodyNote MELODY[] = {
    {4, 0, 6, 76},  {4, 6, 2, 74},  {4, 8, 4, 72},  {4, 12, 4, 71},  // Am
    {5, 0, 8, 69},  {5, 8, 4, 72},  {5, 12, 4, 69},                  // F
    {6, 0, 6, 74},  {6, 6, 2, 76},  {6, 8, 4, 77},  {6, 12, 4, 76},  // Dm
    {7, 0, 8, 71},  {7, 8, 8, 68},                                   // E
    {8, 0, 6, 81},  {8, 6, 2, 76},  {8, 8, 4, 72},  {8, 12, 4, 76},  // Am
    {9, 0, 6, 77},  {9, 6, 2, 76},  {9, 8, 8, 72},                   // F
    {10, 0, 4, 74}, {10, 4, 4, 77}, {10, 8, 4, 81}, {10, 12, 4, 77}, // Dm
    {11, 0, 6, 68}, {11, 6, 2, 71}, {11, 8, 8, 76},                  // E
};

// Adds voice into the loop at start, wrapping past the end back to the beginning.
void mixWrapped(Buffer& loop, std::size_t start, const Buffer& voice, double gain)
{
    for (std::size_t i = 0; i < voice.size(); ++i)
    {
        loop[(start + i) % loop.size()] += gain * voice[i];
    }
}

// Round bass: a sine with a little second and third harmonic.
Buffer bassNote(double freq, std::size_t length)
{
    Buffer out(length);
    Phase osc;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double phase = osc.step(freq);
        const double tone = sine(phase) + 0.3 * std::sin(4.0 * PI * phase) + 0.1 * std::sin(6.0 * PI * phase);
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = tone * noteEnvelope(i, length, 0.01, 0.08) * (0.75 + 0.25 * std::exp(-3.0 * t));
    }
    return out;
}

// Soft pluck: a filtered triangle that dies away.
Buffer pluckNote(double freq, std::size_t length)
{
    Buffer out(length);
    Phase osc;
    OnePole smooth;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double tone = smooth.process(triangle(osc.step(freq)), glide(2400.0, 700.0, t / 0.4));
        out[i] = tone * std::exp(-t * 5.0) * noteEnvelope(i, length, 0.004, 0.05);
    }
    return out;
}

// Pad: two slightly detuned sines swelling in and out.
Buffer padNote(double freq, std::size_t length)
{
    Buffer out(length);
    Phase a;
    Phase b;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double tone = sine(a.step(freq * 0.998)) + sine(b.step(freq * 1.002));
        out[i] = 0.5 * tone * noteEnvelope(i, length, 0.5, 0.7);
    }
    return out;
}

// Lead: a hollow sine with a delayed vibrato.
Buffer leadNote(double freq, std::size_t length)
{
    Buffer out(length);
    Phase osc;
    OnePole smooth;
    for (std::size_t i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double depth = 0.006 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double phase = osc.step(freq * (1.0 + depth * std::sin(2.0 * PI * 5.0 * t)));
        const double tone = sine(phase) + 0.25 * std::sin(4.0 * PI * phase) + 0.1 * triangle(phase);
        out[i] = smooth.process(tone, 3000.0) * noteEnvelope(i, length, 0.03, 0.12);
    }
    return out;
}

// Muffled kick: a sine dropping from 90 to 45 Hz.
Buffer kickHit()
{
    Buffer out(samplesFor(0.3));
    Phase osc;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = sine(osc.step(glide(90.0, 45.0, t / 0.12))) * std::exp(-t * 14.0) *
                 noteEnvelope(i, out.size(), 0.002, 0.05);
    }
    return out;
}

// Brushed tick: high-passed noise, very short.
Buffer hatHit(Noise& noise)
{
    Buffer out(samplesFor(0.06));
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = filter.process(noise.next(), 6000.0, 0.7).high * std::exp(-t * 60.0) *
                 noteEnvelope(i, out.size(), 0.001, 0.01);
    }
    return out;
}

// A water drop somewhere in the dark: a short sine blip bending upward.
Buffer dripHit()
{
    Buffer out(samplesFor(0.12));
    Phase osc;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = sine(osc.step(glide(900.0, 1900.0, t / 0.06))) * std::exp(-t * 35.0) *
                 noteEnvelope(i, out.size(), 0.002, 0.02);
    }
    return out;
}

// Comb and all-pass reverb with Jezar's Freeverb tunings, halved for 22050 Hz.
class Reverb
{
public:
    Reverb()
    {
        const std::size_t combSizes[COMBS] = {558, 594, 639, 678};
        const std::size_t allpassSizes[ALLPASSES] = {278, 221, 171, 113};
        for (int c = 0; c < COMBS; ++c)
        {
            combs[c].line.assign(combSizes[c], 0.0);
        }
        for (int a = 0; a < ALLPASSES; ++a)
        {
            allpasses[a].line.assign(allpassSizes[a], 0.0);
        }
    }

    double process(double input)
    {
        double sum = 0.0;
        for (Line& comb : combs)
        {
            const double delayed = comb.line[comb.index];
            comb.store = delayed * (1.0 - DAMP) + comb.store * DAMP;
            comb.line[comb.index] = input + comb.store * FEEDBACK;
            comb.index = (comb.index + 1) % comb.line.size();
            sum += delayed;
        }
        double value = sum / COMBS;
        for (Line& allpass : allpasses)
        {
            const double delayed = allpass.line[allpass.index];
            allpass.line[allpass.index] = value + delayed * 0.5;
            allpass.index = (allpass.index + 1) % allpass.line.size();
            value = delayed - value;
        }
        return value;
    }

private:
    static constexpr int COMBS = 4;
    static constexpr int ALLPASSES = 4;
    static constexpr double FEEDBACK = 0.8;
    static constexpr double DAMP = 0.35;

    struct Line
    {
        std::vector<double> line;
        std::size_t index = 0;
        double store = 0.0;
    };

    Line combs[COMBS];
    Line allpasses[ALLPASSES];
};

// Runs the reverb round the loop twice and keeps the second pass, so the end's tail rings into the start.
Buffer loopedReverb(const Buffer& dry, double wet)
{
    Reverb reverb;
    for (double value : dry)
    {
        reverb.process(value);
    }
    Buffer out(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i)
    {
        out[i] = dry[i] + wet * reverb.process(dry[i]);
    }
    return out;
}

Buffer makeDungeon()
{
    Buffer loop(BARS * BAR, 0.0);
    Noise noise(0xD0A6E0u);
    const Buffer kick = kickHit();
    const Buffer drip = dripHit();
    const int arpPattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};

    for (int bar = 0; bar < BARS; ++bar)
    {
        const Chord& chord = PROGRESSION[bar % 4];
        const std::size_t barStart = static_cast<std::size_t>(bar) * BAR;

        // Bass: root on the downbeat, fifth on beat three, root again on beat four
        mixWrapped(loop, barStart, bassNote(midiToHz(chord.bass), 7 * SIXTEENTH), 0.34);
        mixWrapped(loop, barStart + 8 * SIXTEENTH, bassNote(midiToHz(chord.bass + 7), 4 * SIXTEENTH), 0.3);
        mixWrapped(loop, barStart + 12 * SIXTEENTH, bassNote(midiToHz(chord.bass), 4 * SIXTEENTH), 0.28);

        // Arpeggio in eighths, ringing over each other
        for (int step = 0; step < 8; ++step)
        {
            const double accent = step % 2 == 0 ? 1.0 : 0.75;
            const Buffer note = pluckNote(midiToHz(chord.tones[arpPattern[step]]), samplesFor(0.6));
            mixWrapped(loop, barStart + 2 * step * SIXTEENTH, note, 0.16 * accent);
        }

        // Pad: the triad held across the bar, swelling into the next
        for (int tone = 0; tone < 3; ++tone)
        {
            mixWrapped(loop, barStart, padNote(midiToHz(chord.tones[tone] - 12), BAR + samplesFor(0.5)), 0.05);
        }

        // Percussion: kick on one and three, soft ticks on the off-beats
        mixWrapped(loop, barStart, kick, 0.4);
        mixWrapped(loop, barStart + 8 * SIXTEENTH, kick, 0.3);
        for (int off = 2; off < 16; off += 4)
        {
            mixWrapped(loop, barStart + off * SIXTEENTH, hatHit(noise), 0.05 + 0.02 * noise.next());
        }
    }

    for (const MelodyNote& note : MELODY)
    {
        const std::size_t start = static_cast<std::size_t>(note.bar) * BAR + note.start * SIXTEENTH;
        mixWrapped(loop, start, leadNote(midiToHz(note.note), note.length * SIXTEENTH), 0.2);
    }

    // Drops echo at a few odd moments
    const int drips[][2] = {{1, 13}, {6, 3}, {10, 9}, {11, 15}};
    for (const auto& at : drips)
    {
        mixWrapped(loop, static_cast<std::size_t>(at[0]) * BAR + at[1] * SIXTEENTH, drip, 0.1);
    }

    Buffer out = loopedReverb(loop, 0.35);
    double peak = 0.0;
    for (double value : out)
    {
        peak = std::max(peak, std::abs(value));
    }
    for (double& value : out)
    {
        value *= PEAK / peak;
    }
    return out;
}

struct Output
{
    const char* file;
    Buffer (*make)();
};

} // namespace

int main(int argc, char* argv[])
{
    const std::string folder = argc > 1 ? argv[1] : "sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "vp_soundgen: cannot create folder %s\n", folder.c_str());
        return 1;
    }

    const Output outputs[] = {
        {"sword.wav", makeSword},
        {"magic-spell.wav", makeMagicSpell},
        {"boss-magic-1.wav", makeBossMagic1},
        {"boss-magic-2.wav", makeBossMagic2},
        {"boss-magic-3.flac", makeBossMagic3},
        {"player-death.wav", makePlayerDeath},
        {"enemy-death.wav", makeEnemyDeath},
        {"door-open.wav", makeDoorOpen},
        {"button-press.wav", makeButtonPress},
        {"powerup.wav", makePowerUp},
        {"spawn.wav", makeSpawn},
        {"damage.wav", makeDamage},
        {"dungeon.wav", makeDungeon},
    };

    for (const Output& output : outputs)
    {
        const std::string path = folder + "/" + output.file;
        if (!writeFile(path, output.make()))
        {
            std::fprintf(stderr, "vp_soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("vp_soundgen: wrote %zu files to %s\n", sizeof(outputs) / sizeof(outputs[0]), folder.c_str());
    return 0;
}
