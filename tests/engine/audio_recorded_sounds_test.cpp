/*
 * Renders five fixed recipes with the synthesizer and compares the clips with numbers stored here,
 * so a change in the output shows up even when it would still sound right. The recipe text is
 * parsed once, and each row of the table picks its recipe by name. For each clip the length is
 * checked first, then 32 single samples at the positions SampleIndex gives, then the energy of
 * eight consecutive stretches. The single samples pin exact values at a few points, while the
 * energies take in every sample between them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/synthesizer.h"

namespace {

using nlohmann::json;

// Recipes that reach every path of the synthesizer: chords whose notes come back and run past
// the end of their loop (one longer than the loop itself), glides with vibrato and a filter, a
// note that starts before the clip, one that fades out long before its end, a noise bed that
// wraps with a swell and a burst that wraps after it, crickets and scattered calls.
constexpr const char* kRecipes = R"json(
{
  "chords": {"loop": true, "duration": 3, "peak": 0.6, "layers": [
    {"type": "pattern", "bpm": 120, "step": 1, "wave": "sine", "harmonics": [1, 0.3, 0.1],
     "attack": 0.05, "decay": 0.6, "tail": 0.4, "lowpass": 3000, "gain": 0.3,
     "pattern": "C4+E4 - G4 . C4+E4 - A3 C4+E4 - - | G4 - - - - - - -"},
    {"type": "pattern", "bpm": 120, "step": 0.5, "wave": "triangle", "legato": 0.8,
     "attack": 0.01, "decay": 0.2, "tail": 0.1, "gain": 0.2,
     "pattern": "E5 . E5 G5 - E5 . E5 | C6 - - ."}
  ]},
  "glides": {"peak": 0.5, "layers": [
    {"type": "tone", "wave": "saw", "freq": 640, "to": 470, "length": 0.2, "attack": 0.015,
     "decay": 0.12, "gain": 0.5, "lowpass": 1600, "vibrato": [28, 0.6], "harmonics": [1, 0.4]},
    {"type": "notes", "wave": "triangle", "attack": 0.004, "decay": 0.08, "gain": 0.4,
     "notes": [["A4", 0, 0.2], ["A4", 0.1, 0.2], ["E5", 0.15, 0.3], ["A4", -0.05, 0.2]]},
    {"type": "tone", "wave": "square", "start": 0.3, "freq": 300, "length": 2, "attack": 0.002,
     "decay": 0.02, "gain": 0.3}
  ]},
  "beds": {"loop": true, "duration": 2, "peak": 0.4, "seed": 5, "layers": [
    {"type": "noise", "lowpass": 500, "lowpassTo": 300, "lfo": [0.7, 0.5], "gain": 0.5},
    {"type": "noise", "start": 1.5, "length": 0.8, "attack": 0.01, "decay": 0.1, "lowpass": 4500,
     "highpass": 800, "lfo": [18, 0.5], "gain": 0.4}
  ]},
  "night": {"loop": true, "duration": 3, "peak": 0.3, "seed": 9, "layers": [
    {"type": "crickets", "voices": 3, "freq": 4300, "pulse": 30, "every": 0.85, "length": 0.2,
     "gain": 0.08},
    {"type": "chirps", "calls": 3, "within": 3, "count": 3, "spacing": 0.1, "jitter": 0.02,
     "length": 0.06, "freq": 2600, "to": 2100, "spreadFreq": 0.1, "attack": 0.03, "gain": 0.12,
     "vibrato": [14, 0.8]}
  ]},
  "shots": {"peak": 0.5, "layers": [
    {"type": "noise", "length": 0.1, "attack": 0.001, "decay": 0.02, "lowpass": 2600,
     "lowpassTo": 800, "highpass": 300, "gain": 0.55},
    {"type": "chirps", "count": 2, "start": 0.05, "spacing": 0.08, "length": 0.05, "freq": 3200,
     "to": 4300, "gain": 0.2}
  ]}
}
)json";

// What the synthesizer made of each recipe before it was made faster: 32 samples spread over the
// clip and the energy (the sum of squares) of each eighth of it.
struct Recorded {
  // Serves both as the key into kRecipes and as the name handed to Render, so a row without a
  // recipe of the same name makes the lookup throw.
  const char* name;
  // Length in samples. The looping recipes give 44100 per second of their duration, so 2 s is
  // 88200 and 3 s is 132300. The "shots" clip ends with its second chirp: 0.05 + 0.08 + 0.05 =
  // 0.18 s, which is 7938.
  size_t size;
  // Entry k was read at SampleIndex(size, k), so changing that formula makes these values
  // meaningless for all rows.
  std::array<float, 32> samples;
  // Sums of squares, not averages, so they grow with the length of the clip as well as with its
  // loudness.
  std::array<double, 8> energies;
};

const Recorded kRecorded[] = {
    {"beds",
     88200,
     {0.01927025f,  0.04164546f,   0.01902931f, -0.02641113f,  -0.03567828f, -0.02810476f,
      -0.00262548f, -0.005581981f, 0.01442882f, -0.02924737f,  0.02218778f,  -0.009369687f,
      0.001415863f, 0.07362325f,   0.0500199f,  -0.05262503f,  -0.03674091f, 0.06691351f,
      0.06759835f,  0.09864364f,   0.03110981f, 0.113103f,     0.02562758f,  -0.02780276f,
      0.1066239f,   0.1162313f,    0.04138995f, -0.005631083f, 0.04803701f,  0.05037029f,
      -0.01188079f, 0.08295695f},
     {19.36496, 16.74121, 14.75221, 25.46986, 36.29274, 43.87926, 80.10889, 29.4917}},
    {"chords",
     132300,
     {-0.07160714f, -0.198875f,   0.08395297f,  -0.2567341f,  -0.09230406f, 0.1740051f,
      -0.3388451f,  0.09481941f,  0.2128469f,   0.05175403f,  -0.2728407f,  0.2349159f,
      -0.02430756f, -0.08149201f, -0.1430085f,  -0.04956245f, 0.05626899f,  0.0635019f,
      0.1044871f,   0.1051368f,   -0.05769423f, 0.03677541f,  -0.4802486f,  0.03564055f,
      0.1548984f,   0.1621354f,   -0.01792177f, 0.1176583f,   -0.0925948f,  -0.00245918f,
      -0.04239054f, -0.02882797f},
     {512.9822, 576.3357, 395.8986, 223.5121, 73.43716, 418.1013, 273.9092, 76.16325}},
    {"glides",
     23473,
     {0.1221294f,     -0.2132208f,  -0.009125667f, -0.0558733f,   -0.1198925f,  -0.1880424f,
      0.03208477f,    0.04123604f,  -0.2094194f,   -0.1304034f,   0.3665882f,   0.09226317f,
      -0.1393108f,    0.1172112f,   0.04617357f,   -0.06043809f,  -0.00102519f, 0.01518613f,
      0.07690331f,    -0.04853851f, 0.01610224f,   -0.02352575f,  0.01551384f,  -0.008274008f,
      -0.01079268f,   0.007336863f, -0.005049156f, -0.000178713f, 3.06834e-05f, -1.428986e-05f,
      -5.968733e-06f, 2.490257e-06f},
     {104.1762, 62.46877, 49.49017, 10.16625, 8.028003, 0.5846041, 0.04592536, 4.821422e-07}},
    {"night",
     132300,
     {0.0f, 0.0f,         0.01234991f, -0.007823489f, 5.733016e-05f, 0.01488034f,  0.0f, 0.0f, 0.0f,
      0.0f, -0.01396016f, 0.03789756f, 0.01129452f,   -0.0161664f,   0.03010593f,  0.0f, 0.0f, 0.0f,
      0.0f, 0.002357493f, 0.03103356f, -0.03611411f,  -0.05946478f,  -0.05354887f, 0.0f, 0.0f, 0.0f,
      0.0f, 0.001397187f, 0.09085786f, 0.01813456f,   0.01834705f},
     {38.93985, 6.432081, 67.76998, 38.40613, 3.444899, 12.76072, 0.08814515, 107.2828}},
    {"shots",
     7938,
     {0.0f,         -0.2280488f, 0.03912655f,  -0.07570961f, -0.160726f, -0.05377485f,
      -0.01539631f, 0.01512038f, -0.02819177f, 0.00012206f,  0.1402956f, -0.2497008f,
      -0.0850468f,  0.2116759f,  0.2744829f,   0.3840326f,   0.2409898f, 0.1632024f,
      0.0f,         0.0f,        0.0f,         0.0f,         0.0f,       0.001058544f,
      0.08428738f,  0.2543516f,  -0.3941675f,  0.312901f,    0.390652f,  -0.2778612f,
      0.3865026f,   -0.09479837f},
     {19.42825, 1.985074, 25.85719, 77.26787, 20.54793, 0.6244592, 59.27297, 63.5772}},
};

// Spreads 32 positions over a clip at uneven distances. The second term groups as (37 * k) % 97, a
// shift of 0 to 96 samples. For 7938 samples, k = 1 gives 248 + 37 = 285 and k = 3 gives 744 + 14
// = 758.
size_t SampleIndex(size_t size, size_t k) {
  // The shift could carry a late position past the end of a very short clip, so it is held to the
  // last sample. The size must not be zero, because size - 1 would wrap around.
  return std::min(size - 1, size * k / 32 + 37 * k % 97);
}

// Exact values can be expected of noise and scattered calls only while equal recipes give equal
// output. That includes "shots", which has noise but names no seed.
TEST(SynthesizerRecorded, EverySoundIsWhatItWasSampleForSample) {
  const json recipes = json::parse(kRecipes);
  const engine::Synthesizer synthesizer;
  for (const Recorded& recorded : kRecorded) {
    SCOPED_TRACE(recorded.name);
    const auto clip = synthesizer.Render(recorded.name, recipes.at(recorded.name));
    const auto& s = clip->samples;
    // Stops here on a wrong length, since the positions and the eighths below both follow from the
    // size and would compare unrelated samples.
    ASSERT_EQ(s.size(), recorded.size);
    for (size_t k = 0; k < recorded.samples.size(); ++k) {
      // The table holds about seven significant digits, so the tolerance covers its rounding and
      // tiny arithmetic differences but no audible change.
      EXPECT_NEAR(s[SampleIndex(s.size(), k)], recorded.samples[k], 1e-6f) << "sample " << k;
    }
    for (size_t b = 0; b < recorded.energies.size(); ++b) {
      double energy = 0;
      // Each stretch ends where the next begins, so nothing is skipped or counted twice even if
      // the size is no multiple of 8: 23473 samples split at 2934, 5868 and so on up to 23473.
      for (size_t i = s.size() * b / 8; i < s.size() * (b + 1) / 8; ++i)
        energy += static_cast<double>(s[i]) * s[i];
      // The relative part allows about 0.005 on an energy of 513. The absolute part matters for
      // nearly silent stretches: the last eighth of "glides" is about 4.8e-7, where the relative
      // part alone would allow only 4.8e-12.
      EXPECT_NEAR(energy, recorded.energies[b], 1e-5 * recorded.energies[b] + 1e-9)
          << "eighth " << b;
    }
  }
}

}  // namespace
