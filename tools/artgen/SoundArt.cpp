/*
 * Synthesises the game's sound effects from sine oscillators, filtered noise and exponential
 * envelopes. A name is looked up in a table of recipes; the matching one builds its own generators
 * and hands Render a function of time, and the result is then levelled and faded. The generators
 * carry state from sample to sample, so that function has to be called once per sample, in order.
 * Fixed noise seeds and fresh generators make each call give the same samples.
 */
#include "SoundArt.h"

#include "DetMath.h"

#include <cmath>
#include <cstdint>
#include <functional>

using DetMath::Exp;
using DetMath::kPi;
using DetMath::Sin;

namespace
{
constexpr double kRate = SoundArt::kRate;

// Seeded white noise, -1 .. 1.
class Noise
{
public:
    // A state of zero would stay zero under the shifts below, so seed 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : itsState(seed ? seed : 1) {}
    double Next()
    {
        itsState ^= itsState << 13;
        itsState ^= itsState >> 17;
        itsState ^= itsState << 5;
        // The divisor is half of the largest 32-bit value, so the largest state maps to 1 and the
        // smallest, 1, to just above -1.
        return double(itsState) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t itsState;
};

// A sine oscillator whose frequency may change from sample to sample.
class Osc
{
public:
    // Returns the sine before advancing, so a new oscillator starts at 0. Accumulating the phase,
    // rather than computing it from time, lets hz change without a jump in the wave.
    double Next(double hz)
    {
        double v = Sin(itsPhase);
        // One subtraction is enough to wrap the phase as long as hz lies between 0 and the sample
        // rate.
        itsPhase += 2.0 * kPi * hz / kRate;
        if (itsPhase > 2.0 * kPi)
            itsPhase -= 2.0 * kPi;
        return v;
    }

private:
    double itsPhase = 0.0;
};

// A one-pole low-pass filter; `hz` is its corner.
class LowPass
{
public:
    // The corner may differ on each call, since only the last output is kept. A higher hz brings a
    // closer to 1, and the output follows the input faster.
    double Next(double x, double hz)
    {
        double a = 1.0 - Exp(-2.0 * kPi * hz / kRate);
        itsY += a * (x - itsY);
        return itsY;
    }

private:
    double itsY = 0.0;
};

// Calls f with rising times starting at 0, which the stateful generators in the recipes depend on.
// A fraction of a sample at the end is cut off.
std::vector<double> Render(double seconds, const std::function<double(double)>& f)
{
    std::vector<double> out(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = f(double(i) / kRate);
    return out;
}

// Starts at 1 and falls to about 0.37 after tau seconds. Recipes use 1 - Decay as a soft attack
// from 0.
double Decay(double t, double tau)
{
    return Exp(-t / tau);
}

std::vector<double> BlockKnock()
{
    Osc a, b;
    Noise n(11);
    LowPass lp;
    return Render(0.18,
                  [&](double t)
                  {
                      // The pitch starts 40 % high and drops within a few hundredths of a second:
                      // the lower tone falls from 231 to 165 Hz, like a struck block. The noise
                      // fades fastest and gives only the impact.
                      double pitch = 1.0 + 0.4 * Decay(t, 0.01);
                      return 0.9 * a.Next(165.0 * pitch) * Decay(t, 0.035) +
                             0.4 * b.Next(410.0 * pitch) * Decay(t, 0.018) +
                             1.2 * lp.Next(n.Next(), 1800.0) * Decay(t, 0.006);
                  });
}

std::vector<double> Boing()
{
    Osc a, b;
    return Render(0.6,
                  [&](double t)
                  {
                      // A spring: the pitch wobbles fast and settles.
                      double wobble = 0.32 * Decay(t, 0.18) * Sin(2.0 * kPi * 13.0 * t);
                      double hz = 210.0 * (1.0 + wobble) * (1.0 + 0.25 * Decay(t, 0.04));
                      // The rise takes a few milliseconds, the fall much longer; their product
                      // starts at exactly 0.
                      double env = (1.0 - Decay(t, 0.004)) * Decay(t, 0.22);
                      return env * (a.Next(hz) + 0.3 * b.Next(2.0 * hz));
                  });
}

std::vector<double> TroughBounce()
{
    Osc a, b;
    Noise n(12);
    LowPass lp;
    return Render(0.13,
                  [&](double t)
                  {
                      // The two tones are not in a whole-number ratio and die at different rates,
                      // which sounds like a knock rather than a note.
                      return 0.8 * a.Next(540.0) * Decay(t, 0.03) +
                             0.45 * b.Next(1270.0) * Decay(t, 0.014) +
                             0.6 * lp.Next(n.Next(), 3000.0) * Decay(t, 0.004);
                  });
}

std::vector<double> TroughLip()
{
    Osc a;
    Noise n(13);
    LowPass lp;
    return Render(0.07,
                  [&](double t)
                  {
                      // One noise value feeds both terms. Subtracting its low-passed copy leaves
                      // the high part; a second call to Next would subtract unrelated noise.
                      double x = n.Next();
                      double high = x - lp.Next(x, 2500.0);
                      return 0.7 * a.Next(2600.0) * Decay(t, 0.009) + 0.8 * high * Decay(t, 0.003);
                  });
}

std::vector<double> Place()
{
    Osc click, clack;
    Noise n(14);
    LowPass lp;
    return Render(0.11,
                  [&](double t)
                  {
                      // Click and clack, as a tile snaps into its place.
                      double noise = lp.Next(n.Next(), 4000.0);
                      double v =
                          0.7 * click.Next(950.0) * Decay(t, 0.012) + 0.8 * noise * Decay(t, 0.003);
                      // The second hit starts as the first has faded to about 2 %, exp(-0.045 /
                      // 0.012). Its own time s restarts the envelopes, and its oscillator is
                      // untouched until now, so it begins at phase 0.
                      if (t >= 0.045)
                      {
                          double s = t - 0.045;
                          v += 0.7 * (0.7 * clack.Next(1250.0) * Decay(s, 0.012) +
                                      0.8 * noise * Decay(s, 0.003));
                      }
                      return v;
                  });
}

std::vector<double> Bell()
{
    // The upper partials are not whole multiples of the first, as in struck metal, and fade
    // sooner: the highest, near 7858 Hz, has a tau of 0.07 s against 0.42 s for the lowest.
    const double ratio[5] = {1.0, 2.0, 2.76, 5.40, 8.93};
    const double level[5] = {1.0, 0.55, 0.45, 0.22, 0.12};
    const double tau[5] = {0.42, 0.30, 0.22, 0.11, 0.07};
    Osc o[5];
    return Render(0.95,
                  [&](double t)
                  {
                      double v = 0.0;
                      for (int k = 0; k < 5; ++k)
                          v += level[k] * o[k].Next(880.0 * ratio[k]) * Decay(t, tau[k]);
                      return v * (1.0 - Decay(t, 0.002));
                  });
}

std::vector<double> WormHole()
{
    Osc a, b;
    Noise n(15);
    LowPass lp1, lp2;
    const double length = 0.85;
    return Render(length,
                  [&](double t)
                  {
                      double x = t / length;
                      // Squared half sine: 0 at both ends and 1 in the middle, so the sound swells
                      // and fades without a separate attack.
                      double env = Sin(kPi * x);
                      env *= env;
                      // A tone that swoops down and up while a band of noise swirls around it.
                      double hz =
                          320.0 + 380.0 * Sin(2.0 * kPi * (x * 1.5 + 0.25)) * (1.0 - x * 0.5);
                      // Swings between 0 and 1 nine times a second, moving the noise band and the
                      // tone's loudness together. The band's upper corner then runs from 600 to
                      // 2000 Hz.
                      double swirl = 0.5 + 0.5 * Sin(2.0 * kPi * 9.0 * t);
                      double centre = 600.0 + 1400.0 * swirl;
                      double noise = n.Next();
                      // The difference of two low-passes over the same noise keeps roughly the
                      // band from half the centre up to the centre.
                      double band = lp1.Next(noise, centre) - lp2.Next(noise, centre * 0.5);
                      return env * (0.55 * a.Next(hz) * (0.6 + 0.4 * swirl) +
                                    0.25 * b.Next(hz * 1.5) + 1.2 * band);
                  });
}

std::vector<double> Fanfare()
{
    // A rising arpeggio, the last note held with a chord under it.
    struct Note
    {
        double start, end, hz, level;
    };
    const Note notes[] = {{0.00, 0.16, 523.25, 0.8},  {0.15, 0.31, 659.25, 0.8},
                          {0.30, 0.46, 783.99, 0.8},  {0.45, 1.55, 1046.50, 1.0},
                          {0.45, 1.55, 659.25, 0.45}, {0.45, 1.55, 783.99, 0.45}};
    // One oscillator for each note and harmonic, because notes overlap and each needs its own
    // phase.
    Osc osc[6][6];
    return Render(1.7,
                  [&](double t)
                  {
                      double v = 0.0;
                      for (int i = 0; i < 6; ++i)
                      {
                          const Note& nt = notes[i];
                          // Oscillators of a note that has not begun are left alone, so it starts
                          // at phase 0.
                          if (t < nt.start)
                              continue;
                          double s = t - nt.start;
                          double dur = nt.end - nt.start;
                          // After the attack the level sinks from near 1 towards 0.65 and holds
                          // there, until the release below takes over.
                          double env = (1.0 - Decay(s, 0.008)) * (0.65 + 0.35 * Decay(s, 0.08));
                          if (t > nt.end)
                              env *= Decay(t - nt.end, 0.05);
                          // Only notes longer than half a second, here the final chord, get
                          // vibrato. It grows in slowly, to at most 0.4 % of the pitch.
                          double vib = 1.0 + (dur > 0.5 ? 0.004 * Sin(2.0 * kPi * 5.5 * s) *
                                                              (1.0 - Decay(s, 0.3))
                                                        : 0.0);
                          double tone = 0.0;
                          for (int h = 1; h <= 6; ++h)
                              tone += osc[i][h - 1].Next(nt.hz * h * vib) / (h * 1.3);
                          v += nt.level * env * tone;
                      }
                      return v;
                  });
}

std::vector<double> Launch()
{
    Osc a, b, c;
    Noise n(16);
    LowPass lp;
    return Render(0.42,
                  [&](double t)
                  {
                      // Rises by equal ratios in equal times: 170 Hz at the start, about 380 Hz
                      // halfway and 850 Hz at the end.
                      double hz = 170.0 * DetMath::Pow(5.0, t / 0.42);
                      double env = (1.0 - Decay(t, 0.006)) * Decay(t, 0.16);
                      double x = n.Next();
                      double hiss = x - lp.Next(x, 1500.0);
                      return env * (0.7 * a.Next(hz) + 0.22 * b.Next(3.0 * hz) +
                                    0.12 * c.Next(5.0 * hz) + 0.35 * hiss);
                  });
}

std::vector<double> BumperPop()
{
    Osc a;
    Noise n(17);
    LowPass lp;
    return Render(0.22,
                  [&](double t)
                  {
                      // Drops from 1100 Hz towards 250 Hz, passing about 563 Hz after 0.025 s.
                      double hz = 250.0 + 850.0 * Decay(t, 0.025);
                      return Decay(t, 0.06) * a.Next(hz) +
                             0.7 * lp.Next(n.Next(), 5000.0) * Decay(t, 0.004);
                  });
}

std::vector<double> BoosterZap()
{
    Osc h[8];
    Osc buzz;
    return Render(0.32,
                  [&](double t)
                  {
                      double hz = 180.0 + 1300.0 * Decay(t, 0.07);
                      double saw = 0.0;
                      for (int k = 1; k <= 8; ++k)
                      {
                          // Harmonics near the top of the band would fold back as whistles.
                          double partial = h[k - 1].Next(hz * k) / k;
                          // The oscillator has already advanced even when its partial is left out,
                          // so its phase is continuous when the falling pitch lets it in. At 1480
                          // Hz harmonics 1 to 6 are heard; the eighth joins below 1125 Hz.
                          if (hz * k < 9000.0)
                              saw += partial;
                      }
                      // A 60 Hz swing of the loudness between 0.4 and 1 gives the electric rattle.
                      double ring = 0.7 + 0.3 * buzz.Next(60.0);
                      return (1.0 - Decay(t, 0.003)) * Decay(t, 0.11) * saw * ring;
                  });
}

struct Recipe
{
    const char* name;
    std::vector<double> (*make)();
};

// Names are matched exactly, including case. Exists and Samples both search this table, so a new
// sound needs only its function and a row here.
const Recipe kRecipes[] = {
    {"blockbnc.wav", BlockKnock}, {"boing.wav", Boing},       {"troubnc.wav", TroughBounce},
    {"troulip.wav", TroughLip},   {"place.wav", Place},       {"Bell.wav", Bell},
    {"WormHole.wav", WormHole},   {"Finish.wav", Fanfare},    {"start.wav", Launch},
    {"bumper.wav", BumperPop},    {"Booster.wav", BoosterZap}};

// Peaks at 0.6 of full scale at most, and loud sustained sounds are held to the
// same average level as the short ones.
void Normalise(std::vector<double>& s)
{
    double peak = 0.0;
    double energy = 0.0;
    for (double v : s)
    {
        peak = std::max(peak, std::fabs(v));
        energy += v * v;
    }
    // Covers silence and an empty buffer, either of which would otherwise lead to a division by
    // zero.
    if (peak <= 0.0)
        return;
    double gain = 0.6 / peak;
    // The average level as it will be after the peak gain. With peak 0.9 and average 0.45, the
    // gain of 0.667 gives 0.3, which is over the limit, so the gain drops to about 0.356 and the
    // peak to 0.32.
    double rms = std::sqrt(energy / s.size()) * gain;
    if (rms > 0.16)
        gain *= 0.16 / rms;
    // Short fades at both ends keep the speaker from clicking.
    std::size_t fade = std::size_t(0.002 * kRate);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        double f = 1.0;
        if (i < fade)
            f = double(i) / fade;
        // The fade-out is four times as long as the fade-in, and the last sample becomes exactly
        // 0. Taking the smaller factor keeps both fades valid where they overlap in a very short
        // sound.
        if (s.size() - 1 - i < fade * 4)
            f = std::min(f, double(s.size() - 1 - i) / (fade * 4));
        s[i] *= gain * f;
    }
}
} // namespace

bool SoundArt::Exists(const std::string& name)
{
    for (const Recipe& r : kRecipes)
        if (name == r.name)
            return true;
    return false;
}

// Renders the sound anew on each call; an unknown name gives an empty list.
std::vector<double> SoundArt::Samples(const std::string& name)
{
    for (const Recipe& r : kRecipes)
        if (name == r.name)
        {
            std::vector<double> s = r.make();
            Normalise(s);
            return s;
        }
    return {};
}
