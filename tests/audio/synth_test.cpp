// The synthesis toolkit and every sound recipe. Set PB_WRITE_WAVS to a
// directory (or to 1 for /tmp/pb_sounds) to also get each sound as a WAV.
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds.h"
#include "scenes/gun_table.h"

namespace pb {
namespace {

// ---- helpers ------------------------------------------------------------------

std::vector<float> tone(Wave wave, float hz, int rate, float seconds) {
  Oscillator osc(wave);
  // Truncates to whole samples: 0.5 s at 48000 Hz gives 24000.
  std::vector<float> s(static_cast<size_t>(seconds * float(rate)));
  for (float& v : s) v = osc.next(hz, rate);
  return s;
}

// Zero counts as the upper side, so -0.1, 0, 0.1 is one crossing. A tone that starts at 0 has no
// negative sample before its first rise, which is one reason the callers allow a count off by one.
int risingZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

// The q-quantile (0..1) of the sample-to-sample steps.
float stepQuantile(std::span<const float> s, double q) {
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  if (steps.empty()) return 0;
  // The index is rounded down: q = 0.5 over five steps picks index 2, the median. nth_element then
  // puts there the value a full sort would, without sorting the rest.
  auto at = steps.begin() + static_cast<long>(q * double(steps.size() - 1));
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

float rmsOfSteps(std::span<const float> s) {
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  // Divides by the number of steps, one fewer than the samples: {0, 3, -1} has steps 3 and -4,
  // giving sqrt(25 / 2). Below two samples there are no steps, and the guard avoids dividing by
  // zero.
  return s.size() > 1 ? float(std::sqrt(sum / double(s.size() - 1))) : 0.0f;
}

// Writes s as a 16-bit mono WAV when PB_WRITE_WAVS names a directory.
void writeWavIfAsked(const std::string& name, const std::vector<float>& s, int rate) {
  const char* dir = std::getenv("PB_WRITE_WAVS");
  if (dir == nullptr || *dir == 0) return;
  std::filesystem::path root = std::string(dir) == "1" ? std::filesystem::path("/tmp/pb_sounds") : dir;
  std::filesystem::create_directories(root);
  std::string file = (root / (name + "_" + std::to_string(rate) + ".wav")).string();
  FILE* f = std::fopen(file.c_str(), "wb");
  // ASSERT needs a void function and leaves just this helper: when the file can't be opened the
  // failure is recorded, but the calling test goes on.
  ASSERT_NE(f, nullptr) << file;
  // Writes exactly four bytes, so a tag must have four characters; hence the trailing space in
  // "fmt ".
  auto put = [f](const char* tag) { std::fwrite(tag, 1, 4, f); };
  auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };  // the format is little-endian, as is the host
  auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  put("RIFF");
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk with
  // its header and 8 for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  put("WAVE");
  put("fmt ");
  // Size of the fmt fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(rate));
  // Bytes per second, at two bytes a sample: 88200 for 44100 Hz. The next two fields are the bytes
  // per sample frame and the bits per sample.
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  put("data");
  u32(bytes);
  // The clamp comes before the scaling because 1.2 * 32767 would not fit in 16 bits. Full scale
  // maps to 32767 and -32767, and the cast to unsigned keeps the bit pattern of negative samples.
  for (float v : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  std::fclose(f);
}

// ---- oscillators --------------------------------------------------------------

struct ToneCase {
  Wave wave;
  float hz;
};

class OscillatorTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(OscillatorTest, RunsAtItsFrequencyAndFullScale) {
  for (int rate : {44100, 48000}) {
    std::vector<float> s = tone(GetParam().wave, GetParam().hz, rate, 1.0f);
    // The tone lasts one second, so the number of rising crossings is the frequency in Hz, give or
    // take one at the ends.
    EXPECT_NEAR(risingZeroCrossings(s), GetParam().hz, 1) << rate;
    EXPECT_GT(peakOf(s), 0.95f);
    EXPECT_LT(peakOf(s), 1.15f);  // band-limited edges overshoot a little at most
  }
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorTest,
                         ::testing::Values(ToneCase{Wave::Sine, 440}, ToneCase{Wave::Sine, 9000},
                                           ToneCase{Wave::Saw, 1000}, ToneCase{Wave::Square, 250},
                                           ToneCase{Wave::Square, 5000}, ToneCase{Wave::Triangle, 3000}));

TEST(FastSine, FollowsSineOverSeveralCycles) {
  // The phase is in cycles, not radians, and the range takes in negative phases as well as ones
  // beyond a whole cycle.
  for (float p = -2.0f; p < 2.0f; p += 0.001f) ASSERT_NEAR(fastSine(p), std::sin(6.2831853f * p), 0.002f) << p;
}

// ---- noise --------------------------------------------------------------------

TEST(Noise, RepeatsPerSeedAndStaysInRange) {
  Noise a(7), b(7), c(8);
  int differ = 0;
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float x = a.white();
    ASSERT_EQ(x, b.white());
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    // The draw from c belongs in the same pass as those from a and b, so that the same positions
    // of the sequences are compared. Equal values can occur by chance; the check below tolerates
    // fewer than 100 in 20000.
    differ += x != c.white();
    sum += x;
  }
  EXPECT_GT(differ, 19900);
  EXPECT_NEAR(sum / 20000, 0.0, 0.02);
}

TEST(Noise, PinkAndBrownTiltTowardLowFrequencies) {
  // Smoother noise changes less from one sample to the next, relative to its level.
  auto roughness = [](float (Noise::*gen)()) {
    // A fresh generator with the same seed for each colour, so the results don't depend on the
    // order of the calls. The checks here are EXPECT because ASSERT can't be used in a lambda that
    // returns a value.
    Noise n(3);
    std::vector<float> s(48000);
    for (float& v : s) v = (n.*gen)();
    EXPECT_GT(rmsOf(s), 0.05f);
    EXPECT_LT(peakOf(s), 1.5f);
    return rmsOfSteps(s) / rmsOf(s);
  };
  float white = roughness(&Noise::white), pink = roughness(&Noise::pink), brown = roughness(&Noise::brown);
  // The difference of two independent samples has twice the variance of one, so white noise steps
  // by sqrt(2) times its own level.
  EXPECT_NEAR(white, std::sqrt(2.0f), 0.05f);
  EXPECT_LT(pink, 0.8f * white);
  EXPECT_LT(brown, 0.3f * pink);
}

// ---- envelopes ----------------------------------------------------------------

TEST(Envelopes, DecaySweepAndAdsrReachTheirMarks) {
  const int rate = 48000;
  Decay d(0.1f, rate, 2.0f);
  // 4800 steps are 0.1 s, one time constant, so the level falls from 2 to 2 / e, about 0.736.
  for (int i = 0; i < rate / 10; ++i) d.next();
  EXPECT_NEAR(d.value(), 2.0f / std::exp(1.0f), 0.01f);

  Sweep s(100, 1600, 1.0f, rate);  // four octaves in a second
  float half = 0, last = 0;
  // Runs 100 samples past the end of the sweep to check that it stays at exactly 1600 instead of
  // climbing on.
  for (int i = 0; i < rate + 100; ++i) {
    float v = s.next();
    if (i == rate / 2) half = v;
    last = v;
  }
  // Half the time covers two of the four octaves: 100 * 2 * 2 = 400. A sweep linear in Hz would be
  // at 850 here.
  EXPECT_NEAR(half, 400, 2);
  EXPECT_EQ(last, 1600);

  Adsr env{.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  // The second argument is the time of release. Up to 1 s the marks are half the attack, its top
  // and the sustain level; 1.1 s is half way through the 0.2 s release, so half of 0.5 is left.
  EXPECT_NEAR(env.at(0.005f, 1), 0.5f, 1e-4);
  EXPECT_NEAR(env.at(0.01f, 1), 1.0f, 1e-4);
  EXPECT_NEAR(env.at(0.5f, 1), 0.5f, 1e-4);
  EXPECT_NEAR(env.at(1.1f, 1), 0.25f, 1e-4);
  EXPECT_EQ(env.at(1.3f, 1), 0.0f);
  // Released at 5 ms the level has reached 0.5, not 1; 0.1 s later half the release has passed,
  // leaving 0.25.
  EXPECT_NEAR(env.at(0.105f, 0.005f), 0.25f, 1e-3);  // released mid-attack, from where it was
}

// ---- filters ------------------------------------------------------------------

// Level of a steady tone after the filter, relative to before.
template <class F>
float gainAt(float hz, F filter) {
  const int rate = 48000;
  std::vector<float> in = tone(Wave::Sine, hz, rate, 0.5f);
  std::vector<float> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = filter(in[i]);
  // Skips the first 0.1 s, where the filter is still settling. The input is cut at the same place,
  // so both levels cover the same stretch of the tone.
  std::span<const float> settled(out.begin() + rate / 10, out.end());
  return rmsOf(settled) / rmsOf(std::span<const float>(in.begin() + rate / 10, in.end()));
}

struct FilterCase {
  const char* name;
  Biquad::Type type;
  float pass;
  std::vector<float> stops;
};

class BiquadTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BiquadTest, PassesItsBandAndCutsTheRest) {
  const FilterCase& c = GetParam();
  // 1000 Hz is the corner of the low-pass and high-pass and the centre of the band-pass. The pass
  // tones for the first two lie well away from it, since at the corner a Q of 0.707 gives a gain
  // near 0.707, not 1.
  auto make = [&] { return Biquad(c.type, 1000, c.type == Biquad::Type::BandPass ? 2.0f : 0.707f, 48000); };
  Biquad f = make();
  EXPECT_NEAR(gainAt(c.pass, [&](float x) { return f.process(x); }), 1.0f, 0.1f) << c.pass;
  for (float stop : c.stops) {
    // The lambda captures the filter by reference, so its state outlives gainAt; a new filter for
    // each tone keeps the last tone's tail out of the measurement.
    Biquad g = make();
    EXPECT_LT(gainAt(stop, [&](float x) { return g.process(x); }), 0.06f) << stop;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, BiquadTest,
                         ::testing::Values(FilterCase{"LowPass", Biquad::Type::LowPass, 150, {8000, 15000}},
                                           FilterCase{"HighPass", Biquad::Type::HighPass, 8000, {125, 60}},
                                           FilterCase{"BandPass", Biquad::Type::BandPass, 1000, {60, 16000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnePole, LowPassCutsHighAndHighPassCutsLow) {
  // Four filters, one per measurement, since each keeps state between samples. One pole is gentle:
  // 8000 Hz is 16 times the corner, so about 1/16 of the tone remains, which is why the limit is
  // 0.1.
  OnePole a(500, 48000), b(500, 48000), c(500, 48000), d(500, 48000);
  EXPECT_GT(gainAt(50, [&](float x) { return a.lowpass(x); }), 0.95f);
  EXPECT_LT(gainAt(8000, [&](float x) { return b.lowpass(x); }), 0.1f);
  EXPECT_LT(gainAt(30, [&](float x) { return c.highpass(x); }), 0.1f);
  EXPECT_GT(gainAt(8000, [&](float x) { return d.highpass(x); }), 0.95f);
}

TEST(Resonator, RingsAtItsPitchAndDiesAwayOverTau) {
  const int rate = 48000;
  Resonator r(2000, 0.05f, rate);
  r.strike(0.8f);
  std::vector<float> s(rate / 10);
  for (float& v : s) v = r.next();
  // 0.1 s at 2000 Hz is 200 cycles; the decay shrinks them without moving the crossings.
  EXPECT_NEAR(risingZeroCrossings(s), 200, 1);
  EXPECT_NEAR(peakOf(std::span<const float>(s).first(rate / 200)), 0.8f, 0.05f);
  // The 1 ms window holds two whole cycles of 2000 Hz, so it includes a crest whatever the phase
  // at its start.
  float later = peakOf(std::span<const float>(s).subspan(rate / 20, rate / 1000));  // 50 ms on: one tau
  EXPECT_NEAR(later, 0.8f / std::exp(1.0f), 0.03f);
}

// ---- buffer operations --------------------------------------------------------

TEST(Buffers, NormaliseHitsTheTargetAndLeavesSilenceAlone) {
  std::vector<float> s = {0.1f, -2.5f, 1.0f, 0.0f};
  normalise(s, 0.89f);
  EXPECT_FLOAT_EQ(peakOf(s), 0.89f);
  // The peak is taken by absolute value: -2.5 is the loudest sample and sets the scale for all,
  // and signs are kept.
  EXPECT_FLOAT_EQ(s[1], -0.89f);
  EXPECT_FLOAT_EQ(s[2], 0.89f / 2.5f);
  // Silence has a peak of 0, so scaling by target / peak would turn the samples into NaN.
  std::vector<float> quiet(64, 0.0f);
  normalise(quiet);
  for (float v : quiet) EXPECT_EQ(v, 0.0f);
}

TEST(Buffers, MixIntoDropsOrWrapsWhatFallsOutside) {
  const std::vector<float> src = {1, 2, 3, 4};
  struct Case {
    // Where src[0] lands in the six-sample buffer. With gain 2, offset -2 loses the first two
    // samples and leaves 6, 8 at the front; offset 4 with wrap puts 2, 4 at the end and 6, 8 back
    // at the start.
    int offset;
    bool wrap;
    std::vector<float> want;
  };
  for (const Case& c :
       {Case{1, false, {0, 2, 4, 6, 8, 0}}, Case{4, false, {0, 0, 0, 0, 2, 4}}, Case{-2, false, {6, 8, 0, 0, 0, 0}},
        Case{9, false, {0, 0, 0, 0, 0, 0}}, Case{-9, false, {0, 0, 0, 0, 0, 0}}, Case{4, true, {6, 8, 0, 0, 2, 4}},
        Case{-1, true, {4, 6, 8, 0, 0, 2}}}) {
    SynthBuffer b(48000, 6);
    mixInto(b, src, c.offset, 2.0f, c.wrap);
    EXPECT_EQ(b.samples, c.want) << c.offset << (c.wrap ? " wrapped" : "");
  }
}

TEST(Buffers, FoldLoopJoinsNoiseSmoothlyAndKeepsWholeCycles) {
  // Smooth (low-passed) noise jumps where a plain cut clip wraps round; the
  // folded one must not, over many clips.
  const int rate = 48000, n = rate / 2;
  double cutJumps = 0, foldedJumps = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // The extra 50 ms past n is the tail that foldLoop works with; afterwards the buffer is n
    // samples long.
    SynthBuffer noise(rate, n + rate / 20);
    Noise gen(seed);
    Biquad lp(Biquad::Type::LowPass, 100, 0.707f, rate);
    for (float& v : noise.samples) v = lp.process(gen.white());
    // Has to be read before foldLoop, which changes the buffer in place.
    cutJumps += std::fabs(noise.samples[n - 1] - noise.samples[0]);
    foldLoop(noise, n);
    ASSERT_EQ(noise.size(), n);
    float seam = std::fabs(noise.samples[0] - noise.samples[n - 1]);
    EXPECT_LT(seam, 3.0f * rmsOfSteps(noise.samples)) << seed;
    foldedJumps += seam;
  }
  // Summed over the seeds, because a single plain cut may happen to join closely by chance.
  EXPECT_GT(cutJumps, 5.0 * foldedJumps);

  // Twenty whole cycles of 40 Hz in half a second: folding changes nothing.
  SynthBuffer sine(rate, n + rate / 20);
  // The 50 ms tail is two whole cycles of 40 Hz, so sample n + i has the same phase as sample i
  // and the tail matches the start of the clip.
  Oscillator osc(Wave::Sine);
  for (float& v : sine.samples) v = osc.next(40, rate);
  std::vector<float> head(sine.samples.begin(), sine.samples.begin() + n);
  foldLoop(sine, n);
  for (int i = 0; i < n; ++i) ASSERT_NEAR(sine.samples[i], head[i], 1e-3f) << i;
}

// ---- the recipes --------------------------------------------------------------

struct Expected {
  const char* name;
  bool loop;
  // Both limits are inclusive; equal ones, as for timerCountDown, fix the length exactly.
  float minSeconds, maxSeconds;
};

// Every sound the app plays, by the name it asks for.
const Expected kExpected[] = {
    {"click", false, 0.01f, 0.2f},        {"select", false, 0.03f, 0.3f},         {"count", false, 0.02f, 0.2f},
    {"pin", false, 0.3f, 1.2f},           {"explosion", false, 2.2f, 2.8f},       {"crack", false, 0.8f, 1.2f},
    {"timerCountDown", true, 1.0f, 1.0f}, {"shot_pistol", false, 0.2f, 1.2f},     {"shot_revolver", false, 0.3f, 1.5f},
    {"shot_smg", false, 0.05f, 0.249f},   {"shot_rifle", false, 0.05f, 0.249f},   {"shot_shotgun", false, 0.3f, 1.5f},
    {"shot_sniper", false, 0.5f, 2.5f},   {"shot_minigun", false, 0.05f, 0.249f}, {"shot_rocket", false, 0.5f, 2.5f},
    {"empty", false, 0.05f, 0.4f},        {"reload", false, 0.6f, 1.0f},          {"scifi_0", false, 0.1f, 1.0f},
    {"scifi_1", false, 0.1f, 1.0f},       {"scifi_2", false, 0.1f, 1.0f},         {"scifi_3", false, 0.1f, 1.0f},
    {"laser", false, 0.6f, 1.0f},         {"laserIdle", true, 1.5f, 3.0f},        {"shake_0", false, 0.2f, 1.0f},
    {"shake_1", false, 0.2f, 1.0f},       {"shake_2", false, 0.2f, 1.0f},         {"shake_3", false, 0.2f, 1.0f},
    {"shake_4", false, 0.2f, 1.0f},       {"laserStop", false, 0.2f, 1.0f},       {"appear", false, 0.2f, 1.2f},
    {"taser", true, 0.8f, 1.5f},          {"trimmer", true, 0.8f, 1.5f},          {"trimer", false, 0.4f, 0.8f},
    // The rest of the gun range's shots.
    {"shot_deagle", false, 0.3f, 1.2f},   {"shot_carbine", false, 0.05f, 0.249f}, {"shot_machinegun", false, 0.05f, 0.249f},
    {"shot_mpistol", false, 0.05f, 0.249f}, {"shot_dbarrel", false, 0.5f, 2.0f},  {"shot_cshotgun", false, 0.2f, 1.0f},
    {"shot_hunting", false, 0.5f, 2.5f},  {"shot_heavysniper", false, 0.8f, 2.5f}, {"shot_lever", false, 0.3f, 1.5f},
    {"shot_musket", false, 0.5f, 2.5f},   {"shot_flamer", false, 0.2f, 1.0f},     {"shot_crossbow", false, 0.2f, 1.0f},
    {"title_music", true, 6.0f, 12.0f},   {"target_ding", false, 0.6f, 1.5f},     {"whoosh", false, 0.3f, 1.0f},
};

TEST(SoundRecipes, TheTableHoldsExactlyTheAppsSounds) {
  // Equal sizes, together with each expected name being found, rule out extra recipes, as long as
  // kExpected lists no name twice. A new sound therefore needs a row there too.
  ASSERT_EQ(soundRecipes().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    const SoundRecipe* r = findSoundRecipe(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->loop, e.loop) << e.name;
    EXPECT_GE(r->seconds, e.minSeconds) << e.name;
    EXPECT_LE(r->seconds, e.maxSeconds) << e.name;
  }
  // "shot" begins many of the names, so this shows that the lookup matches whole names and not
  // prefixes.
  EXPECT_EQ(findSoundRecipe("shot"), nullptr);
  EXPECT_EQ(findSoundRecipe(""), nullptr);
  EXPECT_TRUE(renderSound(*findSoundRecipe("click"), 0).empty());
}

// Points into the recipe table, which has to stay in place from the listing of the cases until the
// last of them has run.
struct RenderCase {
  const SoundRecipe* recipe;
  int rate;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RenderCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.recipe->name << " at " << c.rate << " Hz"; }

std::vector<RenderCase> renderCases() {
  std::vector<RenderCase> cases;
  for (const SoundRecipe& r : soundRecipes())
    for (int rate : {44100, 48000}) cases.push_back({&r, rate});
  return cases;
}

class RecipeTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RecipeTest, RendersAFinishedClip) {
  const SoundRecipe& r = *GetParam().recipe;
  const int rate = GetParam().rate;
  std::vector<float> s = renderSound(r, rate);
  // Written before the checks, so a clip that fails them can still be listened to.
  writeWavIfAsked(r.name, s, rate);

  // Rounded, not truncated: 0.249 s at 44100 Hz is about 10980.9 samples and must give 10981.
  ASSERT_EQ(s.size(), size_t(std::lround(double(r.seconds) * rate)));
  for (size_t i = 0; i < s.size(); ++i) ASSERT_TRUE(std::isfinite(s[i])) << i;
  EXPECT_LE(peakOf(s), kSynthPeak + 1e-6f);
  EXPECT_GT(peakOf(s), 0.5f * kSynthPeak);
  EXPECT_GT(rmsOf(s), 0.02f);
  // Exact equality: a recipe's noise must start from the same seed at each rendering and not carry
  // on from an earlier one.
  EXPECT_EQ(s, renderSound(r, rate)) << "rendering again gave other samples";

  if (r.loop) {
    // Played round, the step from the last sample to the first must look like
    // the steps inside the clip, not like a click on top of them.
    float seam = std::fabs(s.front() - s.back());
    // The limit follows the clip's own roughness, so noisy loops may step further than smooth
    // ones. Taking the 0.99 quantile instead of the largest step keeps a rare jump inside the clip
    // from excusing one at the seam.
    EXPECT_LE(seam, stepQuantile(s, 0.99) + 1e-4f) << "the loop clicks where it wraps";
  } else {
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "stops on a click";
  }
}

TEST(SoundRecipes, GunShotsHitAtOnce) {
  int shots = 0;
  for (const SoundRecipe& r : soundRecipes()) {
    if (std::string_view(r.name).substr(0, 5) != "shot_") continue;
    ++shots;
    std::vector<float> s = renderSound(r, 48000);
    // 192 samples, viewed in place, so s must outlive the span. The shortest shot that kExpected
    // admits, 0.05 s, has 2400.
    std::span<const float> attack(s.data(), 48000 / 250);  // the first 4 ms
    EXPECT_GT(peakOf(attack), 0.7f * kSynthPeak) << r.name;
  }
  int guns = 0;
  for (const guns::Category& c : guns::categories()) guns += static_cast<int>(c.guns.size());
  // Sounds without the shot_ prefix, such as scifi_0, stay out of this count, so a gun added to
  // the table needs a shot_ recipe of its own.
  EXPECT_EQ(shots, guns);  // one for every gun of the gun range
}

// A phone's speaker plays little below about 300 Hz: the gadgets' sounds
// keep most of their energy above it (measured through a 300 Hz high-pass).
TEST(SoundRecipes, TheGadgetsSoundWhereAPhoneSpeakerPlays) {
  for (const char* name : {"laser", "laserIdle", "laserStop", "shake_0", "shake_1", "taser", "trimmer"}) {
    std::vector<float> s = renderSound(*findSoundRecipe(name), 48000);
    // Filtered as a copy, because the ratio needs the untouched clip as well.
    std::vector<float> high = s;
    Biquad hp(Biquad::Type::HighPass, 300, 0.707f, 48000);
    for (float& v : high) v = hp.process(v);
    float kept = rmsOf(high) / rmsOf(s);
    // kept is a ratio of amplitudes and its square the share of energy: 0.6 of the energy means an
    // RMS ratio of about 0.77.
    EXPECT_GT(kept * kept, 0.6f) << name;
  }
}

// GoogleTest wants unique test names made of letters, digits and underscores, so the rate is added
// to tell a recipe's two cases apart, as in laser_44100, and recipe names must keep to those
// characters.
INSTANTIATE_TEST_SUITE_P(AllSounds, RecipeTest, ::testing::ValuesIn(renderCases()), [](const auto& info) {
  return std::string(info.param.recipe->name) + "_" + std::to_string(info.param.rate);
});

}  // namespace
}  // namespace pb
