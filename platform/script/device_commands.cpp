/*
 * Lets a scenario script play the part of the device: touches, sensor readings, system states, ad
 * results and cameras. Handlers parse and check the whole command before they call a function of
 * DeviceTargets or set a knob, so a refused command changes nothing. The camera command has two
 * sides: cameraSetup arranges the fake cameras and needs no engine, while cameraFeed runs one feed
 * on the running engine and keeps it in a ScriptFeed between commands. The host, and the ad knobs
 * and fallback pointed to, must outlive the registered commands.
 */
#include "platform/script/device_commands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/camera.h"
#include "platform/engine/json.h"
#include "platform/render/renderer.h"
#include "platform/script/echo.h"
#include "platform/script/numbers.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

using Words = Interpreter::Words;

// Positions and readings become floats.
bool floatNumber(const std::string& s, double& out) { return readNumber(s, -kFloatLimit, kFloatLimit, out); }

// Seconds of the simulated networks: the rewarded ad counts them down in whole seconds.
constexpr double kMostSeconds = INT_MAX;

// What each command takes after its name (its usage line is the name and this).
constexpr const char* kTouchArgs = "ID PHASE X Y";
constexpr const char* kAccelArgs = "X Y Z";
constexpr const char* kRotationArgs = "ALPHA BETA GAMMA";
constexpr const char* kAdsArgs =
    "init-delay S | interstitial fill|nofill|fail-display | rewarded fill|nofill|fail-display | "
    "rewarded-outcome earn|close-early | ad-duration S | revenue VALUE NETWORK";
constexpr const char* kCameraArgs =
    "add NAME front|rear WIDTH HEIGHT [mirrored] [ROTATION] | none | permission granted|denied | "
    "list | start NAME WIDTH HEIGHT | state | stop";

// The same argument text goes into the usage line and into the error made by `takes`, so a change
// to it shows in both.
std::string usage(const char* name, const char* args) { return std::string(name) + " " + args; }
std::string takes(const char* name, const char* args) { return std::string(name) + " takes " + args; }

bool touchCommand(const DeviceTargets& t, const Words& w, std::string& error) {
  static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                               {"moved", TouchPhase::Moved},
                                                               {"stationary", TouchPhase::Stationary},
                                                               {"ended", TouchPhase::Ended},
                                                               {"canceled", TouchPhase::Canceled}};
  double id, x, y;
  // The numbers are checked before the phase, so a line wrong in both reports the numbers. The ID
  // is read as a double and cut to an int below; its range keeps that cast defined.
  if (!readNumber(w[1], INT_MIN, INT_MAX, id) || !floatNumber(w[3], x) || !floatNumber(w[4], y)) {
    error = takes("touch", kTouchArgs) + " (ID a number " + rangeText(INT_MIN, INT_MAX) +
            ", X and Y numbers " + rangeText(-kFloatLimit, kFloatLimit) + ")";
    return false;
  }
  for (auto& [name, phase] : phases)
    if (w[2] == name) {
      t.touch({static_cast<int>(id), phase, {static_cast<float>(x), static_cast<float>(y)}});
      return true;
    }
  error = "touch phase must be began, moved, stationary, ended or canceled";
  return false;
}

bool adsCommand(const DeviceTargets& t, const Words& w, std::string& error) {
  AdKnobs& k = *t.ads;
  // Shared by both kinds of ad. On a missing, extra or unknown word it returns false and leaves
  // the knob as it was.
  auto fill = [&](Fill& f) {
    if (w.size() != 3) return false;
    if (w[2] == "fill") f = Fill::Fill;
    else if (w[2] == "nofill") f = Fill::NoFill;
    else if (w[2] == "fail-display") f = Fill::FailDisplay;
    else return false;
    return true;
  };
  double v = 0;
  // Stays false unless a branch accepts the whole command; what falls through, such as "ads
  // rewarded" with no result, ends in the general usage error. Only seconds out of range have an
  // error of their own.
  bool ok = false;
  const std::string& what = w[1];
  if (what == "interstitial") ok = fill(k.interstitial);
  else if (what == "rewarded") ok = fill(k.rewarded);
  else if (what == "rewarded-outcome" && w.size() == 3 && (w[2] == "earn" || w[2] == "close-early")) {
    k.outcome = w[2] == "earn" ? RewardedOutcome::Earn : RewardedOutcome::CloseEarly;
    ok = true;
  } else if ((what == "init-delay" || what == "ad-duration") && w.size() == 3) {
    if (!readNumber(w[2], 0, kMostSeconds, v)) {
      error = numberError("ads " + what, "a number of seconds", 0, kMostSeconds, w[2]);
      return false;
    }
    (what == "init-delay" ? k.initDelay : k.adDuration) = v;
    // The fallback keeps its own duration, so it is set along with the knob to hold both to the
    // same length.
    if (what == "ad-duration" && t.fallback) t.fallback->adDuration = v;
    ok = true;
  } else if (what == "revenue" && w.size() == 4 && readNumber(w[2], -HUGE_VAL, HUGE_VAL, v)) {
    k.revenue = v;
    k.network = w[3];
    ok = true;
  }
  if (!ok) error = takes("ads", kAdsArgs);
  return ok;
}

// Camera sizes and rotations.
constexpr int kMostPixels = 1000000;
// The range is symmetric because rotations may be negative; callers reading a size must refuse
// negative values themselves.
bool wholeNumber(const std::string& s, int& out) { return readWhole(s, -kMostPixels, kMostPixels, out); }

// The script's own camera feed, shown full screen behind everything as a
// camera background would be (object ScriptCameraFeed, kept across scene
// loads). A relaunch leaves it behind with the old app.
struct ScriptFeed {
  // The engine the feed was started on, kept only to be compared with the current one.
  Engine* engine = nullptr;
  Camera::Feed feed = 0;
  Ref<Object> shown;
  // Both tests are needed: after a relaunch the engine differs, and on the same engine the object
  // may have been destroyed. In either case a new feed may be started.
  bool live(Engine* e) const { return e && engine == e && shown.alive(); }
};

bool cameraSetup(const DeviceTargets& t, const Words& w, std::string& error) {
  const std::string& what = w[1];
  // addCamera stands for all three set-up functions: noCamera and cameraDenied are called below
  // without a test, so a host that gives the first must give the others.
  if (!t.addCamera) {
    error = "camera " + what + " needs fake cameras: this host uses the device's own";
    return false;
  }
  if (what == "none") {
    if (w.size() == 2) t.noCamera();
    else error = "camera none takes nothing more";
    return w.size() == 2;
  }
  if (what == "permission") {
    bool ok = w.size() == 3 && (w[2] == "granted" || w[2] == "denied");
    if (ok) t.cameraDenied(w[2] == "denied");
    else error = "camera permission takes granted or denied";
    return ok;
  }
  int width = 0, height = 0, rotation = 0;
  bool mirrored = false;
  // The size test comes first because it guards the reads of w[3] to w[5]. "camera add NAME rear
  // 640 480" is the shortest form, six words with the command.
  if (w.size() < 6 || (w[3] != "front" && w[3] != "rear") || !wholeNumber(w[4], width) ||
      !wholeNumber(w[5], height) || width < 0 || height < 0) {
    error = "camera add takes NAME front|rear WIDTH HEIGHT [mirrored] [ROTATION] (sizes in pixels " +
            rangeText(0, kMostPixels) + ", 0 0: as requested)";
    return false;
  }
  // Walks the optional words, which have a fixed order. In "... 640 480 mirrored 90" both are
  // taken and `next` ends at 8, the word count; in "... 640 480 90 mirrored" the rotation is taken
  // first and "mirrored" is left over, which is an error.
  size_t next = 6;
  if (next < w.size() && w[next] == "mirrored") mirrored = true, ++next;
  // A word that is no rotation is not consumed, so the test below finds it and quotes it.
  if (next < w.size() && wholeNumber(w[next], rotation)) ++next;
  if (next != w.size()) {
    error = "camera add: " + quoted(w[next]) + " is neither \"mirrored\" nor a rotation in whole degrees " +
            rangeText(-kMostPixels, kMostPixels);
    return false;
  }
  t.addCamera(w[2], w[3] == "front", width, height, mirrored, rotation);
  return true;
}

bool cameraFeed(ScriptHost& host, ScriptFeed& sf, const Words& w, std::string& error) {
  Engine* e = host.engine();
  const std::string& what = w[1];
  // The camera command can arrive before the app runs, since its set-up forms are allowed then, so
  // the engine is tested here.
  if (!e) {
    error = "camera " + what + " needs a running app: use start first";
    return false;
  }
  if (what == "list" && w.size() == 2) {
    JsonWriter list;
    list.beginArray();
    for (const CameraInfo& c : camera(*e).cameras())
      list.beginObject().key("name").value(c.name).key("front").value(c.frontFacing).endObject();
    list.endArray();
    e->trace().reply().rawField("cameras", list.str());
    return true;
  }
  if (what == "start") {
    int width = 0, height = 0;
    // Stricter than camera add: a feed needs real sizes, so 0 is refused here.
    if (w.size() != 5 || !wholeNumber(w[3], width) || !wholeNumber(w[4], height) || width <= 0 || height <= 0) {
      error = "camera start takes NAME WIDTH HEIGHT (pixels " + rangeText(1, kMostPixels) + ")";
      return false;
    }
    // There is one ScriptFeed, so a second start would lose the handle of the first feed and with
    // it the means to close it.
    if (sf.live(e)) {
      error = "the script's camera feed is already started: camera stop first";
      return false;
    }
    std::string name = w[2];
    // `sf` is captured by reference: it is the state owned by the camera command, which must still
    // exist when this runs. The name is copied.
    e->post([e, &sf, name, width, height] {
      Camera& cam = camera(*e);
      Object& o = e->persistentScene().createObject("ScriptCameraFeed");
      auto& raw = o.addComponent<RawImage>();
      raw.texture = renderer(*e).cameraFeedTexture;
      // The picture lies over the whole screen and must not take presses meant for controls.
      raw.raycastTarget = false;
      // Filled in before the feed is started, because the next line takes the handle from it.
      sf = {e, cam.create(name, width, height), Ref<Object>(&o)};
      cam.start(sf.feed);
    });
    // Asks for the frame in which the posted work runs; until then `sf` is not live.
    host.advance(1);
    return true;
  }
  // Also catches "list" with extra words, which no branch above took.
  if (!sf.live(e) || w.size() != 2 || (what != "state" && what != "stop")) {
    // The missing feed is named only for state and stop; other cases get the usage text. So
    // "camera stop" before a start says to start first, while "camera list now" shows the usage.
    error = sf.live(e) || (what != "state" && what != "stop") ? takes("camera", kCameraArgs)
                                                               : "no camera feed of the script: camera start NAME WIDTH HEIGHT first";
    return false;
  }
  Camera& cam = camera(*e);
  // Only reads the feed, so it replies at once and no frame is advanced.
  if (what == "state") {
    JsonWriter feed;
    feed.beginObject()
        .key("playing").value(cam.playing(sf.feed))
        .key("width").value(cam.width(sf.feed))
        .key("height").value(cam.height(sf.feed))
        .key("mirrored").value(cam.mirrored(sf.feed))
        .key("rotation").value(cam.rotation(sf.feed))
        .endObject();
    e->trace().reply().rawField("camera", feed.str());
    return true;
  }
  // `sf` is cleared last, because the lines before it still need the handle and the object. Once
  // cleared it is no longer live, and camera start is accepted again.
  e->post([e, &sf] {
    camera(*e).close(sf.feed);
    if (Object* o = sf.shown.get()) o->destroy();
    sf = {};
  });
  host.advance(1);
  return true;
}

// A device reading of three numbers from the next frame on (`unit` is said
// in the error of a word that is no number in range).
Interpreter::Command readingCommand(const char* name, const char* args, const char* unit,
                                    std::function<void(Vec3)> set) {
  // The closure copies `set` but only the pointers to the texts, so name, args and unit must be
  // string constants. All three numbers are read before `set` is called, so a bad word never
  // changes part of a reading.
  return {3, 3, false,
          [=](const Words& w, std::string& error) {
            double x, y, z;
            if (!floatNumber(w[1], x) || !floatNumber(w[2], y) || !floatNumber(w[3], z)) {
              error = takes(name, args) + " (numbers " + rangeText(-kFloatLimit, kFloatLimit) + ", " + unit + ")";
              return false;
            }
            set({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            return true;
          },
          usage(name, args)};
}

// A device state of one of `words`: set(its position among them).
Interpreter::Command oneOfCommand(const char* name, std::vector<std::string> words, std::function<void(int)> set) {
  // Two forms of the same list: for online and offline, `choices` is "online or offline" for the
  // error and `bars` is "online|offline" for the usage line. With more words, commas stand before
  // all but the last: "granted, refused, absent or unknown".
  std::string choices, bars;
  for (size_t i = 0; i < words.size(); ++i) {
    choices += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    bars += (i == 0 ? "" : "|") + words[i];
  }
  return {1, 1, false,
          [=](const Words& w, std::string& error) {
            // The match is exact, and its position is what `set` receives, so the order of `words`
            // is part of the caller's contract.
            auto it = std::find(words.begin(), words.end(), w[1]);
            if (it == words.end()) {
              error = std::string(name) + " takes " + choices;
              return false;
            }
            set(int(it - words.begin()));
            return true;
          },
          std::string(name) + " " + bars};
}

// A device state of two words: `yes` sets it, `no` clears it.
Interpreter::Command choiceCommand(const char* name, const char* yes, const char* no, std::function<void(bool)> set) {
  // `yes` is first in the list, so position 0 means true.
  return oneOfCommand(name, {yes, no}, [set](int i) { set(i == 0); });
}

}  // namespace

void addDeviceCommands(Interpreter& in, ScriptHost& host, DeviceTargets targets) {
  // Shared, so that the closures below use one copy of the targets, which lives as long as any of
  // them.
  auto t = std::make_shared<DeviceTargets>(std::move(targets));
  in.addCommand("touch", {4, 4, true, [t](const Words& w, std::string& e) { return touchCommand(*t, w, e); },
                          usage("touch", kTouchArgs)});
  in.addCommand("accel", readingCommand("accel", kAccelArgs, "in standard gravity", t->acceleration));
  in.addCommand("rotation", readingCommand("rotation", kRotationArgs, "in degrees per second", t->rotation));
  in.addCommand("motion-access", oneOfCommand("motion-access", {"granted", "refused", "absent", "unknown"}, [t](int i) {
                  // Must stay in the order of the words above: the position of the word is the
                  // index here.
                  const MotionAccess states[] = {MotionAccess::Granted, MotionAccess::Refused, MotionAccess::Absent,
                                                 MotionAccess::Unknown};
                  t->motionAccess(states[i]);
                }));
  in.addCommand("network", choiceCommand("network", "online", "offline", t->network));
  in.addCommand("reduced-motion", choiceCommand("reduced-motion", "on", "off", t->reducedMotion));
  in.addCommand("seed", {1, 1, true,
                         [&host](const Words& w, std::string& error) {
                           // Integer digits are read exactly; a decimal form is cut to its whole part.
                           uint64_t exact;
                           // Used only when the exact reading fails, as for "12.9", which seeds
                           // 12. The bound is strict because 2 to the power 64 is the first double
                           // too large for the cast.
                           double s;
                           // Tried first because a double cannot hold every integer above 2 to the
                           // power 53, and two different seeds could become one.
                           if (readWhole(w[1], UINT64_MAX, exact)) {
                             host.engine()->random().seed(exact);
                           } else if (readNumber(w[1], 0, 0x1p64, s) && s < 0x1p64) {
                             host.engine()->random().seed(static_cast<uint64_t>(s));
                           } else {
                             error = "seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " +
                                     quoted(w[1]);
                             return false;
                           }
                           return true;
                         },
                         "seed N"});
  in.addCommand("app", {1, 1, true,
                        [t, &host](const Words& w, std::string& error) {
                          if (w[1] != "foreground") {
                            error = "app takes foreground";
                            return false;
                          }
                          // Called at once and not posted; the one frame asked for next is the
                          // app's first after its return.
                          t->foreground();
                          host.advance(1);
                          return true;
                        },
                        "app foreground"});
  // Outlives the single command, so that state and stop find the feed that an earlier start made.
  auto feed = std::make_shared<ScriptFeed>();
  // Seven words at most: add, a name, front or rear, two sizes, mirrored and a rotation. The
  // handlers check the exact count of each form.
  in.addCommand("camera", {1, 7, false,
                           [t, feed, &host](const Words& w, std::string& error) {
                             const std::string& what = w[1];
                             if (what == "add" || what == "none" || what == "permission") return cameraSetup(*t, w, error);
                             if (what == "list" || what == "start" || what == "state" || what == "stop")
                               return cameraFeed(host, *feed, w, error);
                             error = takes("camera", kCameraArgs);
                             return false;
                           },
                           usage("camera", kCameraArgs)});
  // adsCommand uses the knobs without a test, so the command exists only on a host that has them;
  // the same holds for fallback below.
  if (t->ads)
    in.addCommand("ads", {2, 3, false, [t](const Words& w, std::string& e) { return adsCommand(*t, w, e); },
                          usage("ads", kAdsArgs)});
  if (t->fallback)
    in.addCommand("fallback", {2, 2, false,
                               [t](const Words& w, std::string& error) {
                                 if (w[1] != "rewarded" || (w[2] != "earn" && w[2] != "none")) {
                                   error = "fallback takes \"rewarded earn\" or \"rewarded none\"";
                                   return false;
                                 }
                                 // Reached only with earn or none, so whatever is not earn means
                                 // that no reward is given.
                                 t->fallback->rewardedEarns = w[2] == "earn";
                                 return true;
                               },
                               "fallback rewarded earn|none"});
}

}  // namespace pb
