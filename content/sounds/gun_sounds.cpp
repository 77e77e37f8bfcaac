// The guns' sounds: a shot for every gun (each its own: a pistol's crack, a
// revolver's boom, a shotgun's blast and pump, a sniper's long tail, a
// machine gun's short hard shots, the rocket launch, the flamethrower's
// roar, the crossbow's twang), the empty click and the reload.
#include <array>
#include <cmath>

#include "content/sounds/recipe_kit.h"
#include "content/sounds/recipes.h"

namespace pb::recipes {

namespace {

// One shot: a supersonic snap and broadband crack (the attack), band-passed
// noise (the bang's body), a falling sine driven into distortion (the punch;
// its harmonics carry it on a phone speaker), and low-passed noise with a few
// reflections (the room). Levels are before the saturation; after it, the
// deep lows a phone cannot play are cut so they do not eat the headroom.
struct ShotStyle {
  // Seeds two generators: this value drives the crack and body, and the next integer drives the
  // room. The same seed therefore gives the same noise on each render. Rows set these fields by
  // name, and C++ requires them in declaration order, so a field moved here must move in the rows
  // too.
  uint64_t seed = 1;
  float length = 0;  // seconds; 0: the whole recipe
  float snap = 0.5f;
  // Each layer is given as a level, a tau in seconds and a frequency; here the frequency is the
  // corner of a high-pass.
  float crack = 1, crackTau = 0.004f, crackHz = 2500;
  // Centre over Q is the bandwidth handed to bandGain, so the defaults give 1000 / 0.9, about 1111
  // Hz. Changing bodyHz or bodyQ changes that gain as well as the colour.
  float body = 1.2f, bodyHz = 1000, bodyQ = 0.9f, bodyTau = 0.025f;
  // The pitch glide is not set on its own: it takes 2.5 times thumpTau, so the default 0.03 s
  // falls from 180 to 70 Hz over 0.075 s.
  float thump = 1, thumpFrom = 180, thumpTo = 70, thumpTau = 0.03f;
  // tailRise delays the room's onset so that it swells in behind the crack instead of starting
  // with it.
  float tail = 0.3f, tailHz = 1600, tailTau = 0.12f, tailRise = 0.004f;
  // Level of the first reflection only; addShot scales each later one by 0.65. With the default 0,
  // delays alone make no sound.
  float echo = 0, echoTau = 0.03f;
  std::array<float, 4> echoes = {0, 0, 0, 0};  // delays (s); 0: none
  float drive = 2.2f;
  // No row below overrides this, so a change here alters every gun. Thumps that fall beneath 110
  // Hz are heard mostly through the harmonics the drive gives them.
  float lowCut = 110;
};

// Builds every layer sample by sample in one pass and adds the finished result to the buffer.
// Saturation, low cut and end fade happen inside that pass, so they touch this shot alone;
// whatever a renderer adds before or after keeps its own level and tone.
void addShot(SynthBuffer& out, float at, const ShotStyle& s) {
  int sr = out.sampleRate;
  // The room has its own generator so that it is not a filtered copy of the noise in the crack and
  // body.
  Noise noise(s.seed), roomNoise(s.seed + 1);
  Biquad crackF(BT::HighPass, s.crackHz, 0.7f, sr);
  Biquad bodyF(BT::BandPass, s.bodyHz, s.bodyQ, sr);
  // Two one-pole low-passes in series, which cut the highs more steeply than one would. Both keep
  // state, so each shot needs its own pair.
  OnePole tailA(s.tailHz, sr), tailB(s.tailHz, sr);
  Decay crack(s.crackTau, sr, s.crack);
  // The gain is folded into the envelope's starting level, which saves a multiplication per
  // sample. It also means the kQuiet test below sees the scaled level, not s.body.
  Decay body(s.bodyTau, sr, s.body * bandGain(s.bodyHz / s.bodyQ, sr));
  Decay thump(s.thumpTau, sr, s.thump);
  Decay tail(s.tailTau, sr, s.tail * bandGain(s.tailHz, sr) * 1.6f);
  // Runs from 1 towards 0 and is used as one minus its value, which turns a decay into a rise.
  Decay rise(s.tailRise, sr, 1);
  // Starts at level 0, so it is silent until a reflection kicks it.
  Decay echo(s.echoTau, sr, 0);
  Sweep thumpHz(s.thumpFrom, s.thumpTo, s.thumpTau * 2.5f, sr);
  Oscillator thumpOsc(Wave::Sine);
  NWave snap(0.0006f, s.snap, sr);
  Biquad speaker(BT::HighPass, s.lowCut, 0.707f, sr);
  // Sized to match the four delays in ShotStyle::echoes; the two numbers must change together.
  Hits<4> echoes;
  // Same scaling as the tail, so echo and tail levels in a row can be compared directly.
  float echoLevel = s.echo * bandGain(s.tailHz, sr) * 1.6f;
  for (float d : s.echoes) {
    // An unused slot is passed over before the 0.65 step, so it costs the later reflections no
    // level. With the revolver's four delays the levels before gain are 0.14, 0.091, 0.059 and
    // 0.038.
    if (d <= 0) continue;
    echoes.add(int(d * float(sr)), echoLevel);
    echoLevel *= 0.65f;
  }
  // The sample loop asks for hits with k counting upwards, so they have to be in time order even
  // if a row lists its delays out of order.
  echoes.sort();
  // A length of 0 ties the shot to the seconds in its recipe row: the SMG's 0.16 s comes from the
  // table at the end, not from its style.
  float length = s.length > 0 ? s.length : out.seconds();
  // 20 ms, or 960 samples at 48 kHz.
  int fade = int(0.02f * float(sr));
  int n = int(length * float(sr));
  int k = 0;
  addSpan(out, at, length, [&] {
    // Comes before echo.next() below, so a reflection is heard on the very sample it falls due. k
    // must not be advanced until all its readers here are done.
    echo.kick(echoes.take(k));
    // Drawn once per sample and shared by crack and body, outside the tests below, so the noise
    // sequence does not depend on which layers are still audible.
    float w = noise.white();
    float x = snap.at(k);
    // value() looks at the envelope without stepping it. Once a layer is below kQuiet its filter
    // and envelope are no longer run, and since nothing raises these envelopes again, it stays
    // off.
    if (crack.value() > kQuiet) x += crackF.process(w) * crack.next();
    if (body.value() > kQuiet) x += bodyF.process(w) * body.next();
    if (thump.value() > kQuiet) x += thumpOsc.next(thumpHz.next(), sr) * thump.next();
    // Not gated like the layers above: a reflection can arrive long after the tail has faded, as
    // the heavy sniper's does at 1.2 s, and the filters must be running by then.
    float room = tailB.lowpass(tailA.lowpass(roomNoise.white()));
    // Only the tail is softened by the rise; reflections come in at their full kicked level.
    x += room * (tail.next() * (1.0f - rise.next()) + echo.next());
    float y = speaker.process(saturate(x, s.drive));
    // Counts down from n on the first sample to 1 on the last, and is the one place k advances.
    int left = n - k++;
    // The last 20 ms ramp down in a straight line: at 48 kHz the gain is 1 with 960 samples left,
    // 0.5 with 480 and 1/960 on the last. This keeps a shot shorter than its recipe from ending in
    // a click.
    return left < fade ? y * float(left) / float(fade) : y;
  });
}

// Each gun's shot, one row a gun: attack, body, punch, room, echoes, drive.
// A length of 0 fills the whole recipe.
// clang-format off
constexpr ShotStyle kPistol{.seed = 101, .length = 0.45f, .snap = 0.6f,
                            .crack = 1.3f, .crackTau = 0.003f, .crackHz = 2500,
                            .body = 0.9f, .bodyHz = 1100, .bodyQ = 0.9f, .bodyTau = 0.018f,
                            .thump = 0.5f, .thumpFrom = 200, .thumpTo = 80, .thumpTau = 0.025f,
                            .tail = 0.12f, .tailHz = 1800, .tailTau = 0.09f,
                            .echo = 0.08f, .echoTau = 0.025f, .echoes = {0.05f, 0.1f, 0.17f, 0},
                            .drive = 1.8f};
constexpr ShotStyle kRevolver{.seed = 111, .length = 0.95f, .snap = 0.5f,
                              .crack = 1.3f, .crackTau = 0.005f, .crackHz = 2000,
                              .body = 1.1f, .bodyHz = 760, .bodyQ = 0.8f, .bodyTau = 0.03f,
                              .thump = 0.7f, .thumpFrom = 170, .thumpTo = 60, .thumpTau = 0.04f,
                              .tail = 0.16f, .tailHz = 1400, .tailTau = 0.2f,
                              .echo = 0.14f, .echoTau = 0.04f, .echoes = {0.09f, 0.17f, 0.3f, 0.46f},
                              .drive = 2.2f};
// Leaves echo and echoes at their defaults, so the room is the tail alone. The 0.16 s recipe puts
// the start of the end fade at 0.14 s.
constexpr ShotStyle kSmg{.seed = 121, .length = 0, .snap = 0.4f,
                         .crack = 1.1f, .crackTau = 0.003f, .crackHz = 3000,
                         .body = 0.8f, .bodyHz = 1400, .bodyQ = 1.0f, .bodyTau = 0.012f,
                         .thump = 0.4f, .thumpFrom = 230, .thumpTo = 110, .thumpTau = 0.016f,
                         .tail = 0.1f, .tailHz = 2200, .tailTau = 0.035f,
                         .drive = 1.8f};
constexpr ShotStyle kRifle{.seed = 131, .length = 0, .snap = 1.0f,
                           .crack = 1.4f, .crackTau = 0.004f, .crackHz = 2200,
                           .body = 1.0f, .bodyHz = 950, .bodyQ = 0.8f, .bodyTau = 0.022f,
                           .thump = 0.6f, .thumpFrom = 180, .thumpTo = 65, .thumpTau = 0.03f,
                           .tail = 0.12f, .tailHz = 1600, .tailTau = 0.05f,
                           .echo = 0.07f, .echoTau = 0.02f, .echoes = {0.05f, 0.1f, 0, 0},
                           .drive = 2.2f};
// Stops at 0.6 s, just ahead of the pump that renderShotgun starts at 0.62 s. A longer blast would
// run under it.
constexpr ShotStyle kShotgun{.seed = 141, .length = 0.6f, .snap = 0.6f,
                             .crack = 1.4f, .crackTau = 0.006f, .crackHz = 1500,
                             .body = 1.3f, .bodyHz = 620, .bodyQ = 0.6f, .bodyTau = 0.04f,
                             .thump = 0.8f, .thumpFrom = 150, .thumpTo = 50, .thumpTau = 0.06f,
                             .tail = 0.18f, .tailHz = 1100, .tailTau = 0.16f,
                             .echo = 0.12f, .echoTau = 0.04f, .echoes = {0.08f, 0.15f, 0.26f, 0},
                             .drive = 2.5f};
// Ends at 1.1 s, before the bolt's first click at 1.12 s; the last reflection, at 0.64 s, still
// has room to fade.
constexpr ShotStyle kSniper{.seed = 151, .length = 1.1f, .snap = 1.2f,
                            .crack = 1.5f, .crackTau = 0.004f, .crackHz = 2500,
                            .body = 1.2f, .bodyHz = 820, .bodyQ = 0.7f, .bodyTau = 0.035f,
                            .thump = 0.8f, .thumpFrom = 150, .thumpTo = 50, .thumpTau = 0.06f,
                            .tail = 0.15f, .tailHz = 1200, .tailTau = 0.3f,
                            .echo = 0.16f, .echoTau = 0.07f, .echoes = {0.12f, 0.25f, 0.42f, 0.64f},
                            .drive = 2.4f};
// Every tau is 20 ms or less because the whole recipe is 0.1 s, and its last 20 ms are already the
// fade.
constexpr ShotStyle kMinigun{.seed = 161, .length = 0, .snap = 0.4f,
                             .crack = 1.0f, .crackTau = 0.002f, .crackHz = 3500,
                             .body = 0.8f, .bodyHz = 1600, .bodyQ = 1.2f, .bodyTau = 0.009f,
                             .thump = 0.35f, .thumpFrom = 250, .thumpTo = 130, .thumpTau = 0.01f,
                             .tail = 0.08f, .tailHz = 2500, .tailTau = 0.02f,
                             .drive = 1.8f};
// With no tail and no echo this is only the pop; renderRocket lays the motor over it from 20 ms
// on.
constexpr ShotStyle kRocketPop{.seed = 171, .length = 0.5f, .snap = 0.5f,
                               .crack = 1.2f, .crackTau = 0.006f, .crackHz = 1200,
                               .body = 1.1f, .bodyHz = 520, .bodyQ = 0.6f, .bodyTau = 0.05f,
                               .thump = 0.8f, .thumpFrom = 140, .thumpTo = 50, .thumpTau = 0.07f,
                               .tail = 0,
                               .drive = 2.2f};
constexpr ShotStyle kDeagle{.seed = 181, .length = 0.62f, .snap = 0.7f,
                            .crack = 1.4f, .crackTau = 0.004f, .crackHz = 2100,
                            .body = 1.2f, .bodyHz = 820, .bodyQ = 0.8f, .bodyTau = 0.028f,
                            .thump = 0.85f, .thumpFrom = 160, .thumpTo = 55, .thumpTau = 0.045f,
                            .tail = 0.14f, .tailHz = 1500, .tailTau = 0.14f,
                            .echo = 0.12f, .echoTau = 0.035f, .echoes = {0.07f, 0.14f, 0.24f, 0},
                            .drive = 2.4f};
constexpr ShotStyle kCarbine{.seed = 191, .length = 0, .snap = 1.1f,
                             .crack = 1.5f, .crackTau = 0.003f, .crackHz = 3200,
                             .body = 0.9f, .bodyHz = 1250, .bodyQ = 1.0f, .bodyTau = 0.016f,
                             .thump = 0.45f, .thumpFrom = 210, .thumpTo = 90, .thumpTau = 0.02f,
                             .tail = 0.1f, .tailHz = 2400, .tailTau = 0.04f,
                             .drive = 2.0f};
constexpr ShotStyle kMachineGun{.seed = 201, .length = 0, .snap = 0.9f,
                                .crack = 1.2f, .crackTau = 0.003f, .crackHz = 1900,
                                .body = 1.2f, .bodyHz = 700, .bodyQ = 0.8f, .bodyTau = 0.02f,
                                .thump = 0.9f, .thumpFrom = 150, .thumpTo = 60, .thumpTau = 0.028f,
                                .tail = 0.12f, .tailHz = 1300, .tailTau = 0.04f,
                                .drive = 2.6f};
// The shortest recipe of the set, 0.09 s, so the fade begins at 0.07 s. It also has the lightest
// drive and the highest crack corner of the rows.
constexpr ShotStyle kMachinePistol{.seed = 211, .length = 0, .snap = 0.3f,
                                   .crack = 1.2f, .crackTau = 0.002f, .crackHz = 3800,
                                   .body = 0.7f, .bodyHz = 1900, .bodyQ = 1.3f, .bodyTau = 0.008f,
                                   .thump = 0.25f, .thumpFrom = 280, .thumpTo = 150, .thumpTau = 0.009f,
                                   .tail = 0.07f, .tailHz = 3000, .tailTau = 0.025f,
                                   .drive = 1.6f};
constexpr ShotStyle kDoubleBarrel{.seed = 221, .length = 0, .snap = 0.5f,
                                  .crack = 1.3f, .crackTau = 0.008f, .crackHz = 1200,
                                  .body = 1.4f, .bodyHz = 480, .bodyQ = 0.5f, .bodyTau = 0.055f,
                                  .thump = 1.0f, .thumpFrom = 130, .thumpTo = 42, .thumpTau = 0.08f,
                                  .tail = 0.22f, .tailHz = 900, .tailTau = 0.26f,
                                  .echo = 0.16f, .echoTau = 0.05f, .echoes = {0.1f, 0.2f, 0.34f, 0.52f},
                                  .drive = 2.8f};
constexpr ShotStyle kCombatShotgun{.seed = 231, .length = 0.32f, .snap = 0.6f,
                                   .crack = 1.5f, .crackTau = 0.005f, .crackHz = 1700,
                                   .body = 1.3f, .bodyHz = 680, .bodyQ = 0.6f, .bodyTau = 0.035f,
                                   .thump = 0.75f, .thumpFrom = 160, .thumpTo = 55, .thumpTau = 0.05f,
                                   .tail = 0.14f, .tailHz = 1300, .tailTau = 0.08f,
                                   .drive = 2.6f};
// Over at 0.95 s so that the bolt, starting at 0.98 s, is heard in the clear.
constexpr ShotStyle kHunting{.seed = 241, .length = 0.95f, .snap = 1.1f,
                             .crack = 1.5f, .crackTau = 0.004f, .crackHz = 2800,
                             .body = 1.0f, .bodyHz = 1000, .bodyQ = 0.8f, .bodyTau = 0.026f,
                             .thump = 0.6f, .thumpFrom = 170, .thumpTo = 60, .thumpTau = 0.04f,
                             .tail = 0.13f, .tailHz = 1700, .tailTau = 0.22f,
                             .echo = 0.14f, .echoTau = 0.05f, .echoes = {0.16f, 0.33f, 0.5f, 0},
                             .drive = 2.2f};
// The reflection at 1.2 s and the 0.55 s tail rely on the recipe's 2.2 s; shortening that row
// would cut them off.
constexpr ShotStyle kHeavySniper{.seed = 251, .length = 0, .snap = 1.8f,
                                 .crack = 2.2f, .crackTau = 0.006f, .crackHz = 2200,
                                 .body = 1.5f, .bodyHz = 560, .bodyQ = 0.6f, .bodyTau = 0.05f,
                                 .thump = 1.1f, .thumpFrom = 120, .thumpTo = 38, .thumpTau = 0.09f,
                                 .tail = 0.2f, .tailHz = 850, .tailTau = 0.55f, .tailRise = 0.008f,
                                 .echo = 0.22f, .echoTau = 0.12f, .echoes = {0.2f, 0.45f, 0.8f, 1.2f},
                                 .drive = 3.0f};
// Ends at 0.5 s, exactly where renderLever places its first clack.
constexpr ShotStyle kLever{.seed = 261, .length = 0.5f, .snap = 0.8f,
                           .crack = 1.3f, .crackTau = 0.005f, .crackHz = 2300,
                           .body = 1.0f, .bodyHz = 880, .bodyQ = 0.8f, .bodyTau = 0.03f,
                           .thump = 0.65f, .thumpFrom = 180, .thumpTo = 62, .thumpTau = 0.04f,
                           .tail = 0.15f, .tailHz = 1400, .tailTau = 0.16f,
                           .echo = 0.12f, .echoTau = 0.04f, .echoes = {0.11f, 0.23f, 0, 0},
                           .drive = 2.2f};
// The thump glides from 110 to 40 Hz over 0.275 s, so it lies at or under the 110 Hz low cut
// throughout and depends on the drive's harmonics to be heard.
constexpr ShotStyle kMusket{.seed = 271, .length = 0, .snap = 0.3f,
                            .crack = 0.9f, .crackTau = 0.01f, .crackHz = 1000,
                            .body = 1.5f, .bodyHz = 330, .bodyQ = 0.5f, .bodyTau = 0.09f,
                            .thump = 1.0f, .thumpFrom = 110, .thumpTo = 40, .thumpTau = 0.11f,
                            .tail = 0.3f, .tailHz = 600, .tailTau = 0.25f, .tailRise = 0.01f,
                            .echo = 0.14f, .echoTau = 0.06f, .echoes = {0.12f, 0.26f, 0, 0},
                            .drive = 2.6f};
// clang-format on

template <const ShotStyle& S>
void renderShot(SynthBuffer& out) {
  // S is a reference to a constant with static storage, so each instantiation is a plain function
  // that fits a recipe row. Guns with no added mechanical sounds use this instead of a renderer of
  // their own.
  addShot(out, 0, S);
}

// The click is added after the shot has been saturated and cut, so it stays clear of the shot's
// distortion. The other guns' mechanical clicks work the same way.
void renderPistol(SynthBuffer& out) {
  addShot(out, 0, kPistol);
  addClick(out, 0.045f, metal(0.25f, 3000, {2900, 4700, 7100}, 0.006f), 102);  // the slide cycling
}

void renderSmg(SynthBuffer& out) {
  addShot(out, 0, kSmg);
  addClick(out, 0.032f, metal(0.3f, 2500, {2300, 3900, 6100}, 0.005f), 122);  // the bolt
}

void renderRifle(SynthBuffer& out) {
  addShot(out, 0, kRifle);
  addClick(out, 0.04f, metal(0.25f, 2500, {2100, 3500, 5600}, 0.006f), 132);  // the bolt
}

void renderShotgun(SynthBuffer& out) {
  addShot(out, 0, kShotgun);
  // Pump: fore-end back, then forward.
  addScrape(out, 0.62f, 0.07f, 1400, 2600, 0.25f, 142);
  // Lands 10 ms before the scrape ends (0.62 + 0.07 = 0.69 s), so the stroke runs into its stop
  // without a gap. The forward stroke overlaps its click likewise.
  addClick(out, 0.68f, metal(0.55f, 1500, {1500, 2700, 4300}, 0.01f).withKnock(0.6f, 420), 143);
  addScrape(out, 0.76f, 0.06f, 2600, 1500, 0.2f, 144);
  // The loudest of the pump's sounds, closing the action; the 0.9 s recipe leaves it 90 ms to
  // ring.
  addClick(out, 0.81f, metal(0.7f, 1500, {1700, 3100, 4900}, 0.012f).withKnock(0.7f, 480), 145);
}

void renderSniper(SynthBuffer& out) {
  addShot(out, 0, kSniper);
  // Bolt: lift and draw back, then push home.
  addClick(out, 1.12f, metal(0.4f, 2000, {2200, 3700, 5900}, 0.008f), 152);
  addScrape(out, 1.15f, 0.09f, 1800, 3200, 0.22f, 153);
  addScrape(out, 1.36f, 0.08f, 3000, 1700, 0.2f, 154);
  // Comes 10 ms after the second scrape ends at 1.44 s, and has 0.1 s of the 1.55 s recipe left to
  // ring in.
  addClick(out, 1.45f, metal(0.65f, 1800, {1900, 3300, 5200}, 0.012f).withKnock(0.4f, 520), 155);
}

// A launch pop, then the motor's hiss and roar flickering as it flies off,
// its pitch falling as it goes.
void renderRocket(SynthBuffer& out) {
  int sr = out.sampleRate;
  addShot(out, 0, kRocketPop);

  // Separate generators keep hiss, roar and flicker independent of one another.
  Noise noise(172), roarNoise(173), flickerNoise(174);
  Biquad hiss(BT::BandPass, 2500, 1.5f, sr), roar(BT::BandPass, 450, 0.7f, sr);
  OnePole flicker(45, sr);
  Sweep hz(2500, 500, 1.5f, sr);
  Decay rise(0.04f, sr, 1), fall(0.5f, sr, 1);
  // The motor holds full level for 0.15 s before it starts to fade.
  int holdUntil = int(0.15f * float(sr));
  // hissGain can start at 0 because the first sample, k = 0, always retunes and sets it.
  float roarGain = bandGain(450 / 0.7f, sr), flickGain = bandGain(45, sr), hissGain = 0;
  int k = 0;
  addSpan(out, 0.02f, out.seconds(), [&] {
    float f = hz.next();
    // Recomputing filter coefficients is costly, so it is done once every kRetune samples while
    // the sweep itself steps on each one. The gain must follow the band: its width is 1667 Hz at
    // 2500 Hz but only 333 Hz at 500 Hz.
    if (k % kRetune == 0) {
      hiss.set(BT::BandPass, f, 1.5f, sr);
      hissGain = bandGain(f / 1.5f, sr);
    }
    // fall is stepped only once the hold is over, so its decay begins there and not at launch. k
    // advances here, after the retune test has read it.
    float env = (1.0f - rise.next()) * (k++ < holdUntil ? 1.0f : fall.next());
    // The size of slowly varying noise on top of a floor of 0.4, so the roar flutters but never
    // drops out.
    float flick = 0.4f + 1.2f * std::fabs(flicker.lowpass(flickerNoise.white()) * flickGain);
    float x = hiss.process(noise.white()) * hissGain + 0.6f * roar.process(roarNoise.white()) * roarGain;
    return saturate(0.35f * x * env * flick, 1.5f);
  });
  // Applied to the whole buffer because the motor's span has no fade of its own.
  fadeEdges(out, 0, 0.15f);
}

void renderDeagle(SynthBuffer& out) {
  addShot(out, 0, kDeagle);
  addClick(out, 0.05f, metal(0.45f, 2000, {1900, 3300, 5300}, 0.012f).withKnock(0.3f, 520), 182);  // the heavy slide
}

void renderCarbine(SynthBuffer& out) {
  addShot(out, 0, kCarbine);
  addClick(out, 0.028f, metal(0.3f, 3000, {2700, 4400, 6900}, 0.005f), 192);  // the bolt
}

void renderMachineGun(SynthBuffer& out) {
  addShot(out, 0, kMachineGun);
  addClick(out, 0.03f, metal(0.35f, 1800, {1600, 2900, 4700}, 0.008f).withKnock(0.4f, 300), 202);  // the belt feed
}

void renderCombatShotgun(SynthBuffer& out) {
  addShot(out, 0, kCombatShotgun);
  addClick(out, 0.07f, metal(0.5f, 1600, {1400, 2600, 4100}, 0.01f).withKnock(0.5f, 400), 232);  // the action
}

void renderHunting(SynthBuffer& out) {
  addShot(out, 0, kHunting);
  // Bolt: up and back, then forward and down.
  addClick(out, 0.98f, metal(0.35f, 2400, {2600, 4200, 6600}, 0.007f), 242);
  addScrape(out, 1.0f, 0.08f, 2200, 3600, 0.2f, 243);
  addScrape(out, 1.18f, 0.07f, 3400, 2000, 0.18f, 244);
  // The bolt closes 10 ms after the forward scrape ends at 1.25 s; the recipe runs to 1.4 s.
  addClick(out, 1.26f, metal(0.6f, 2000, {2100, 3600, 5600}, 0.01f).withKnock(0.35f, 600), 245);
}

void renderLever(SynthBuffer& out) {
  addShot(out, 0, kLever);
  // The lever down and up: two bright clacks with a slide between.
  addClick(out, 0.5f, metal(0.55f, 1800, {2400, 3900, 6200}, 0.009f), 262);
  addScrape(out, 0.52f, 0.06f, 2000, 2900, 0.2f, 263);
  addClick(out, 0.62f, metal(0.75f, 1500, {1800, 3200, 5100}, 0.012f).withKnock(0.45f, 500), 264);
}

void renderMusket(SynthBuffer& out) {
  // The flint's strike and the pan's flash ride on the boom.
  addShot(out, 0, kMusket);
  addClick(out, 0, metal(0.5f, 3000, {3300, 5600, 8100}, 0.004f), 272);
  int sr = out.sampleRate;
  Noise noise(273);
  Biquad hiss(BT::BandPass, 5000, 1.2f, sr);
  // Level and band gain both sit in the envelope, so the span only multiplies noise by it.
  Decay env(0.12f, sr, 0.9f * bandGain(5000 / 1.2f, sr));
  // Runs for five times the envelope's 0.12 s tau, and so has no fade of its own at 0.6 s.
  addSpan(out, 0, 0.6f, [&] { return hiss.process(noise.white()) * env.next(); });
  fadeEdges(out, 0, 0.1f);
}

// An ignition whump, then the jet's roar: low rumbling noise and a bright
// hiss, flickering.
void renderFlamer(SynthBuffer& out) {
  int sr = out.sampleRate;
  Noise noise(281), hissNoise(282), flickerNoise(283);
  Biquad roar(BT::BandPass, 260, 0.6f, sr), hiss(BT::BandPass, 3200, 1.0f, sr);
  Biquad thumpF(BT::LowPass, 400, 0.7f, sr);
  OnePole flicker(30, sr);
  Decay whump(0.03f, sr, 1.6f), rise(0.025f, sr, 1);
  Oscillator thumpOsc(Wave::Sine);
  Sweep thumpHz(140, 60, 0.06f, sr);
  // With a Q of 1 the hiss band is as wide as its centre, hence the plain 3200.
  float roarGain = bandGain(260 / 0.6f, sr), hissGain = bandGain(3200, sr), flickGain = bandGain(30, sr);
  int fade = int(0.06f * float(sr)), n = out.size(), k = 0;
  addSpan(out, 0, out.seconds(), [&] {
    float w = noise.white();
    float body = 1.0f - rise.next();
    float flick = 0.5f + 1.4f * std::fabs(flicker.lowpass(flickerNoise.white()) * flickGain);
    // The sine reads the envelope with value() and the noise steps it with next(), so both follow
    // one decay. Two calls to next() would make it die twice as fast.
    float x = thumpOsc.next(thumpHz.next(), sr) * whump.value() + thumpF.process(w) * whump.next() * 3.0f;
    // The roar filters the same noise as the whump, while the hiss has its own. The rise in body
    // keeps both back at first, leaving the ignition in front.
    x += (roar.process(w) * roarGain * 0.5f + hiss.process(hissNoise.white()) * hissGain * 0.18f) * body * flick;
    int left = n - k++;
    float y = saturate(x, 1.8f);
    // Fading after the saturation keeps the ramp straight. It covers the last 60 ms, from 0.34 s
    // in the 0.4 s recipe.
    return left < fade ? y * float(left) / float(fade) : y;
  });
}

// The string's release: a snap, a plucked low twang dying fast, the limbs'
// thud, and the bolt's swish away.
void renderCrossbow(SynthBuffer& out) {
  int sr = out.sampleRate;
  addClick(out, 0, metal(2.0f, 1200, {1300, 2500, 3900}, 0.01f).withKnock(0.9f, 240), 291);
  Oscillator a(Wave::Saw), b(Wave::Saw);
  Decay twang(0.09f, sr, 0.6f);
  Biquad soft(BT::LowPass, 1800, 0.7f, sr);
  Sweep hz(196, 150, 0.25f, sr);
  addSpan(out, 0, 0.4f, [&] {
    float f = hz.next();
    // The second saw sits just off a fifth above the first. At 196 Hz it runs at 294.4 instead of
    // 294 Hz, so the harmonics they nearly share drift slowly against each other.
    return soft.process(a.next(f, sr) + 0.6f * b.next(f * 1.502f, sr)) * twang.next();
  });
  Noise air(292);
  Biquad swish(BT::BandPass, 900, 1.5f, sr);
  Sweep swishHz(1400, 500, 0.3f, sr);
  // One gain, taken at 900 Hz, serves the whole sweep; only the filter is retuned.
  float g = bandGain(900 / 1.5f, sr);
  int k = 0, len = int(0.3f * float(sr));
  addSpan(out, 0.02f, 0.3f, [&] {
    // The sweep has to step on every sample, whether or not the filter is retuned. Stepping it
    // only on retunes would slow it by a factor of kRetune.
    if (k % kRetune == 0) swish.set(BT::BandPass, swishHz.next(), 1.5f, sr);
    else swishHz.next();
    // Position within the swish, from 0 to just under 1. The sine shape is zero at the start, so
    // the air noise enters without a jump.
    float u = float(k++) / float(len);
    return swish.process(air.white()) * g * 0.25f * fastSine(0.5f * u);
  });
  // Follows the last layer so that it works on their sum; the edge fade comes after it so that
  // nothing alters the faded ends.
  finish(out, 1.6f, 120);
  fadeEdges(out, 0, 0.05f);
}

// No shot here, just two clicks 30 ms apart: a light one, then a louder one with a knock.
void renderEmpty(SynthBuffer& out) {
  addClick(out, 0, metal(0.5f, 2500, {3000, 5200, 7800}, 0.006f), 261);
  addClick(out, 0.03f, metal(1.0f, 1500, {2100, 3900, 6100}, 0.012f).withKnock(0.4f, 700), 262);
  finish(out, 2.0f, 150);
  fadeEdges(out, 0, 0.03f);
}

void renderReload(SynthBuffer& out) {
  // Magazine out.
  addClick(out, 0.0f, metal(0.5f, 2500, {2800, 4600, 6900}, 0.006f), 271);
  addScrape(out, 0.02f, 0.07f, 2400, 1500, 0.3f, 272);
  // Magazine in, seated with a knock.
  addScrape(out, 0.27f, 0.06f, 1500, 2600, 0.3f, 273);
  // Placed exactly where the scrape before it ends, 0.27 + 0.06 = 0.33 s. The slide's click at
  // 0.58 s follows its own scrape in the same way, so a moved scrape needs its click moved too.
  addClick(out, 0.33f, metal(0.9f, 1200, {900, 1700, 3100}, 0.015f).withKnock(0.8f, 380), 274);
  // Slide back, then snapping forward.
  addScrape(out, 0.52f, 0.06f, 1800, 3400, 0.35f, 275);
  addClick(out, 0.58f, metal(0.6f, 2000, {2300, 3800, 6000}, 0.01f), 276);
  addClick(out, 0.66f, metal(1.0f, 1500, {1200, 2600, 4400}, 0.02f).withKnock(0.7f, 520), 277);
  finish(out, 2.0f, 150);
  fadeEdges(out, 0, 0.03f);
}

}  // namespace

// Each row gives a name, a length in seconds, whether it loops and the function that fills the
// buffer. The length also decides how long the styles with length 0 last, and has to leave room
// for the mechanical sounds placed at fixed times.
std::span<const SoundRecipe> gunSounds() {
  // Static, because the returned span only points at the rows; a local array would be gone once
  // the function returned.
  static constexpr SoundRecipe kRows[] = {
      {"shot_pistol", 0.45f, false, renderPistol},
      {"shot_revolver", 0.95f, false, renderShot<kRevolver>},
      {"shot_smg", 0.16f, false, renderSmg},
      {"shot_rifle", 0.22f, false, renderRifle},
      {"shot_shotgun", 0.9f, false, renderShotgun},
      {"shot_sniper", 1.55f, false, renderSniper},
      {"shot_minigun", 0.1f, false, renderShot<kMinigun>},
      {"shot_rocket", 1.8f, false, renderRocket},
      {"shot_deagle", 0.62f, false, renderDeagle},
      {"shot_carbine", 0.18f, false, renderCarbine},
      {"shot_machinegun", 0.2f, false, renderMachineGun},
      {"shot_mpistol", 0.09f, false, renderShot<kMachinePistol>},
      {"shot_dbarrel", 1.2f, false, renderShot<kDoubleBarrel>},
      {"shot_cshotgun", 0.4f, false, renderCombatShotgun},
      {"shot_hunting", 1.4f, false, renderHunting},
      {"shot_heavysniper", 2.2f, false, renderShot<kHeavySniper>},
      {"shot_lever", 0.8f, false, renderLever},
      {"shot_musket", 1.0f, false, renderMusket},
      {"shot_flamer", 0.4f, false, renderFlamer},
      {"shot_crossbow", 0.45f, false, renderCrossbow},
      {"empty", 0.2f, false, renderEmpty},
      {"reload", 0.8f, false, renderReload},
  };
  return kRows;
}

}  // namespace pb::recipes
