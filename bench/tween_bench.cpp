// Tween throughput: 10,000 objects, each with an endless ping-pong move,
// stepped through the real engine at 60 frames per second. Prints the tween
// updates per second (tweens x frames / wall time of the stepping).
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

int main(int argc, char** argv) {
  using namespace pb;
  const int kTweens = 10000;
  const int frames = argc > 1 ? std::stoi(argv[1]) : 600;

  Engine engine;
  engine.registerScene("Bench", [](Scene& s) {
    for (int i = 0; i < kTweens; ++i) s.createObject("Box").setPosition({float(i % 100), float(i / 100), 0});
  });
  engine.loadSceneNow("Bench");
  Tweens& tw = tweens(engine);
  Scene& scene = *engine.activeScene();
  for (int i = 0; i < scene.rootCount(); ++i)
    tw.moveTo(*scene.root(i), {0, 0}, {.time = 0.5f + 0.001f * (i % 500), .ease = Ease::easeInOutSine,
                                      .loop = Loop::pingPong});
  engine.step(1.0 / 60);  // warm up

  auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) engine.step(1.0 / 60);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::printf("tweens: %d, frames: %d, %.3f ms per frame\n", tw.count(), frames, 1000 * seconds / frames);
  std::printf("tween updates/s: %.0f\n", double(tw.count()) * frames / seconds);
  return tw.count() == kTweens ? 0 : 1;
}
