// The render function of every sound recipe, by the file that holds it. The
// table in content/sounds.cpp names, times and lists them; each one fills a
// buffer already sized to its recipe's length.
#pragma once
#include "platform/audio/synth.h"

namespace pb::recipes {

// ui_sounds.cpp
void renderClick(SynthBuffer& out);
void renderSelect(SynthBuffer& out);
void renderCount(SynthBuffer& out);
void renderTimerCountDown(SynthBuffer& out);

// explosive_sounds.cpp
void renderPin(SynthBuffer& out);
void renderExplosion(SynthBuffer& out);
void renderGlassCrack(SynthBuffer& out);

// gun_sounds.cpp
void renderPistol(SynthBuffer& out);
void renderRevolver(SynthBuffer& out);
void renderSmg(SynthBuffer& out);
void renderRifle(SynthBuffer& out);
void renderShotgun(SynthBuffer& out);
void renderSniper(SynthBuffer& out);
void renderMinigun(SynthBuffer& out);
void renderRocket(SynthBuffer& out);
void renderEmpty(SynthBuffer& out);
void renderReload(SynthBuffer& out);

// scifi_sounds.cpp
void renderScifiZap(SynthBuffer& out);
void renderScifiPlasma(SynthBuffer& out);
void renderScifiPulse(SynthBuffer& out);
void renderScifiBlaster(SynthBuffer& out);

// saber_sounds.cpp
void renderSaberIgnite(SynthBuffer& out);
void renderSaberIdle(SynthBuffer& out);
void renderShake0(SynthBuffer& out);
void renderShake1(SynthBuffer& out);
void renderShake2(SynthBuffer& out);
void renderShake3(SynthBuffer& out);
void renderShake4(SynthBuffer& out);
void renderSaberStop(SynthBuffer& out);
void renderAppear(SynthBuffer& out);

// gadget_sounds.cpp
void renderTaser(SynthBuffer& out);
void renderTrimmerLoop(SynthBuffer& out);
void renderTrimmerStart(SynthBuffer& out);

}  // namespace pb::recipes
