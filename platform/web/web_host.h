// Runs the app in the page: the browser's devices, one engine frame per
// animation frame (the page calls the exported pb_frame with the real frame
// time), the draw list handed to the page's painter, the sounds announced to
// the page's sound loader, and the test hook behind window.prankbox:
//
//   run(script)  runs scenario commands (platform/script/interpreter.h) and
//                returns the lines they printed; `wait` and `frames`
//                fast-forward the engine synchronously at 1/60 s per frame
//   trace()      the trace lines recorded since the last call (the newest
//                kTraceLines; older ones are counted in a trace.dropped line)
//
// the first screen of the scene a loading screen expects (pb_preview: its
// records, for the page to make their bitmaps ahead),
// and the page's side of navigation: the current address, opening one, the
// back gesture (platform/ui/navigation.h), and reports for tests.
//
// Unused, the hook costs a bounded ring of trace lines and nothing else.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/script/interpreter.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_painter.h"
#include "platform/web/web_prefs.h"

namespace pb {

struct WebApp {
  std::function<void(Engine&)> install;  // registers assets and scenes
  const ClassRegistry* classes = nullptr;
  std::string firstScene;
};

// A sound of the app: its clip, and how its samples are made at a sample
// rate (on the main thread only where the page's sound loader cannot).
struct SoundJob {
  const Clip* clip = nullptr;
  std::function<std::vector<float>(int sampleRate)> render;
};

class WebHost : public ScriptHost {
 public:
  static constexpr int kTraceLines = 2000;
  static constexpr double kMaxFrameTime = 1.0 / 20;
  static constexpr int kScriptFps = 60;

  explicit WebHost(WebApp app);
  ~WebHost() override;
  // The host the page's calls reach (the one most recently created).
  static WebHost* current();

  // Boots the app at its first scene.
  void start();
  // Announces the sounds to the page, whose loader makes their samples; a
  // sound's buffer id is its index.
  void addSounds(std::vector<SoundJob> jobs);
  // One animation frame of `dt` seconds (clamped to 0..kMaxFrameTime);
  // returns the number of paint records, and leaves what they change on
  // screen in painter().takeChange().
  int frame(double dt);
  // Encodes the current draw list again (the test hook's view of the
  // screen); what the next frame changes is still measured against the last
  // frame painted.
  int encode();
  // The records of the first screen of the scene a loading screen expects
  // (Renderer::expectScene), built apart from the one shown, once; 0 when
  // none is expected (or it shows already). The page makes their bitmaps
  // ahead. The records point at the texts of that scene, kept until the
  // next frame.
  int preview();
  // The effect pictures of the scene shown (platform/render/scene_art.h), as
  // records, once after each scene load (their count, 0 for none); -1
  // otherwise. The page makes their bitmaps before the user can set an
  // effect off, and lets the last screen's go.
  int sceneArt();
  // Makes the samples of sound `id` here and hands them to the page (the
  // loader's fallback); false when there is no such sound or no output.
  bool renderSound(int id);
  void foreground() { ++foregroundPending_; }
  // The sounds and pictures the page loads after start-up are in.
  void setContentReady(bool ready);

  // Navigation. route(): the current address, nullptr while there is none.
  const char* route();
  bool openRoute(std::string_view address);
  void back();  // the phone's back gesture, in the next frame
  enum class Kind { Controls, Routes, Scenes };
  const std::string& describe(Kind what);

  // The test hook.
  bool runScript(std::string_view script, std::string& error);
  const std::string& output() const { return output_; }  // lines of the last run, '\n' after each
  const std::string& drainTrace();                       // lines since the last drain, likewise

  WebDevices& devices() { return devices_; }
  WebPainter& painter() { return painter_; }

  // ScriptHost.
  Engine* engine() override { return engine_.get(); }
  bool boot(std::string_view scene, std::string& error) override;
  void advance(int frames) override;
  int fps() const override { return kScriptFps; }
  PrefsStore& store() override { return store_; }
  void storeChangedElsewhere() { store_.changedElsewhere(); }
  const ClassRegistry& classes() const override { return *app_.classes; }
  void print(std::string_view line) override { record(line); }

 private:
  void record(std::string_view line);
  void reportStore(std::string_view line, bool error);
  void addDeviceCommands();
  void runForeground();
  void step(double dt);  // one engine step, counting the steps since a scene load

  WebApp app_;
  WebDevices devices_;
  WebPrefsStore store_;
  WebPainter painter_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Scene> preview_;  // the last preview's scene, until the next frame
  DrawList previewList_;
  DrawList artList_;
  int artListedAt_ = 0;  // the scene load whose art went to the page
  int stepsSinceLoad_ = 0;
  Interpreter interpreter_;
  std::vector<SoundJob> sounds_;
  int foregroundPending_ = 0;
  std::vector<std::pair<std::string, bool>> earlyStoreLines_;

  std::vector<std::string> ring_;  // kTraceLines, reused
  size_t ringHead_ = 0, ringCount_ = 0, dropped_ = 0;
  std::string drained_;
  std::string route_, report_;
  bool capturing_ = false;
  std::string output_;
};

}  // namespace pb
