// The camera facade over the headless camera: what a screen gets for each
// kind of device, what is traced, what is logged (once), and the feed's
// size, mirroring and rotation as the device reports them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/device/camera.h"
#include "tests/support/test_world.h"

namespace pb::test {
namespace {

// A camera that asks the user: a started feed stays Starting until the
// test answers, as in the browser.
class AskingCamera : public HeadlessCamera {
 public:
  // Read afresh on each state() call, so assigning it between frames changes what the facade sees
  // at its next query.
  std::function<State()> answer;  // unset: not answered yet
  // The base is asked first so that a stopped feed stays Stopped whatever the answer is. Any other
  // base state is replaced, by the answer if there is one and by Starting if not.
  State state(Feed f) const override {
    State s = HeadlessCamera::state(f);
    if (s == State::Stopped) return s;
    return answer ? answer() : State::Starting;
  }
};

// The test world on a camera alone (or none): the other services absent.
struct Rig : TestWorld {
  explicit Rig(CameraDevice* device) {
    Services s;
    s.camera = device;
    restart(s);
  }
  Camera& cam() { return camera(engine); }
  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (auto& l : events("log")) out.push_back(l.str("text") + (l.str("level") == "error" ? " [error]" : ""));
    return out;
  }
};

// The first rear camera's name, as a background screen would pick it.
std::string firstRear(const std::vector<CameraInfo>& list) {
  for (auto& c : list)
    if (!c.frontFacing) return c.name;
  // With no rear camera the first one is used, so a list of just "selfie" gives "selfie". An empty
  // list still gives a name, which lets the setups without a camera take the same create and start
  // path as the others.
  return list.empty() ? "rear" : list.front().name;
}

TEST(Camera, EachDeviceSetupGivesTheListAFeedThatPlaysOrOneLogLine) {
  struct Case {
    const char* name;
    bool service;
    // Added in this order, which is also the order expected back from cameras().
    std::vector<HeadlessCamera::FakeCamera> cameras;
    bool denied;
    std::string expectedList;  // name:f|r, ...
    bool plays;
    const char* logged;  // the one log line, or nullptr
  } cases[] = {
      {"no camera service", false, {}, false, "", false, "not available on this device"},
      {"no camera at all", true, {}, false, "", false, "not available on this device"},
      {"front only", true, {{"selfie", true}}, false, "selfie:f", true, nullptr},
      {"two rear cameras", true, {{"wide", false}, {"tele", false}}, false, "wide:r,tele:r", true, nullptr},
      {"access denied", true, {{"back", false}, {"selfie", true}}, true, "back:r,selfie:f", false, "denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessCamera device;
    // A fresh headless device already has cameras (other tests play "rear" without adding it), so
    // they are removed to leave exactly the ones of the case.
    device.clear();
    for (auto& s : c.cameras) device.add(s);
    // Denial affects playing, not listing: the denied case still expects both of its cameras in
    // the list.
    device.setDenied(c.denied);
    // A null device is how the engine is told that there is no camera service at all.
    Rig rig(c.service ? &device : nullptr);

    std::string list;
    // Two rear cameras give "wide:r,tele:r": the comma is added only once the list has an entry.
    for (auto& info : rig.cam().cameras()) list += (list.empty() ? "" : ",") + info.name + (info.frontFacing ? ":f" : ":r");
    EXPECT_EQ(list, c.expectedList);

    // The screen starts its feed twice (shown, hidden, shown again).
    Camera::Feed f = rig.cam().create(firstRear(rig.cam().cameras()), 640, 480);
    // The second round tells the trace from the log: each start and stop is traced again, while
    // the reason for not playing is not logged again.
    for (int round = 0; round < 2; ++round) {
      rig.cam().start(f);
      rig.frames(2);
      EXPECT_EQ(rig.cam().playing(f), c.plays);
      rig.cam().stop(f);
      EXPECT_FALSE(rig.cam().playing(f));
    }
    // Two starts are expected even where nothing can play, because the trace records what the
    // screen asked for and not whether it worked.
    EXPECT_EQ(rig.events("camera.start").size(), 2u);
    EXPECT_EQ(rig.events("camera.stop").size(), 2u);
    auto logs = rig.logs();
    if (c.logged) {
      // An ASSERT, because the next checks index logs[0].
      ASSERT_EQ(logs.size(), 1u) << "one line for the kind, however often it is tried";
      EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
      EXPECT_EQ(logs[0].find("[error]"), std::string::npos) << "a missing device is not an error";
    } else {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty vector.
      EXPECT_TRUE(logs.empty()) << logs.front();
    }
  }
}

TEST(Camera, StartAndStopAreTracedOncePerChangeWithTheRequestedSize) {
  HeadlessCamera device;
  // The camera's own 1920x1080 differs from the 720x1280 asked for below, so the trace can be seen
  // to carry the request.
  device.add({"back", false, 1920, 1080});
  Rig rig(&device);
  Camera::Feed f = rig.cam().create("back", 720, 1280);
  // Five calls, stop, start, start, stop, stop, change the feed's state twice, so they must leave
  // one start and one stop in the trace.
  rig.cam().stop(f);  // never started: nothing to stop
  rig.cam().start(f);
  rig.cam().start(f);  // already started
  rig.cam().stop(f);
  rig.cam().stop(f);

  auto starts = rig.events("camera.start"), stops = rig.events("camera.stop");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].str("name"), "back");
  EXPECT_EQ(starts[0].num("width"), 720) << "the size asked for, not the one delivered";
  EXPECT_EQ(starts[0].num("height"), 1280);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].str("name"), "back");

  // A camera of another name is traced when started, and skipped.
  Camera::Feed other = rig.cam().create("periscope", 10, 10);
  // The device has no camera of this name. The start is traced all the same, and one log line
  // names the camera.
  rig.cam().start(other);
  EXPECT_EQ(rig.events("camera.start").back().str("name"), "periscope");
  EXPECT_FALSE(rig.cam().playing(other));
  // The count covers the whole test, so it also shows that the redundant starts and stops above
  // logged nothing.
  ASSERT_EQ(rig.logs().size(), 1u);
  EXPECT_NE(rig.logs()[0].find("periscope"), std::string::npos);
}

TEST(Camera, AFeedReportsItsCamerasSizeMirroringAndRotation) {
  struct Case {
    const char* name;
    // The values are name, front facing, width, height, mirrored and rotation. Those left out keep
    // their defaults, and a size of 0 means the camera delivers whatever was requested, which is
    // why the rotated camera reports 640x480.
    HeadlessCamera::FakeCamera camera;
    int width, height;
    bool mirrored;
    int rotation;
  } cases[] = {
      {"as requested", {"cam", false}, 640, 480, false, 0},
      {"its own size", {"cam", false, 1920, 1080}, 1920, 1080, false, 0},
      {"mirrored front camera", {"cam", true, 1280, 720, true, 270}, 1280, 720, true, 270},
      {"rotated rear camera", {"cam", false, 0, 0, false, 90}, 640, 480, false, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessCamera device;
    device.clear();
    device.add(c.camera);
    Rig rig(&device);
    // The request is the same in each case, so a width other than 640 can only come from the
    // camera.
    Camera::Feed f = rig.cam().create("cam", 640, 480);
    rig.cam().start(f);
    // No frame is stepped first: the headless camera plays as soon as it is started. An ASSERT,
    // because a feed that does not play reports width 0 and the checks below would only repeat
    // that failure.
    ASSERT_TRUE(rig.cam().playing(f));
    EXPECT_EQ(rig.cam().width(f), c.width);
    EXPECT_EQ(rig.cam().height(f), c.height);
    EXPECT_EQ(rig.cam().mirrored(f), c.mirrored);
    EXPECT_EQ(rig.cam().rotation(f), c.rotation);

    // The camera goes away (unplugged): the feed stops delivering.
    device.clear();
    // Again without a frame in between, so the facade has to ask the device now and not rely on
    // what it saw earlier. Size and mirroring fall back to 0 and false together with playing.
    EXPECT_FALSE(rig.cam().playing(f));
    EXPECT_EQ(rig.cam().width(f), 0);
    EXPECT_FALSE(rig.cam().mirrored(f));
  }
}

TEST(Camera, ARefusalThatComesLaterIsLoggedOnceAndTheFeedNeverPlays) {
  for (auto answer : {CameraDevice::State::Denied, CameraDevice::State::Failed}) {
    SCOPED_TRACE(answer == CameraDevice::State::Denied ? "denied" : "failed");
    // Not cleared, so the built-in "rear" camera is there and the answer alone decides whether the
    // feed plays.
    AskingCamera device;
    Rig rig(&device);
    Camera::Feed f = rig.cam().create("rear", 640, 480);
    rig.cam().start(f);
    rig.frames(3);
    EXPECT_FALSE(rig.cam().playing(f));
    // Starting is not a refusal: three frames of waiting must not produce a log line.
    EXPECT_TRUE(rig.logs().empty()) << "still asking";
    // The answer is captured by value, so the function stays valid whatever happens to the loop
    // variable.
    device.answer = [answer] { return answer; };
    // The device repeats its refusal on each query during these three frames, yet one line is
    // expected.
    rig.frames(3);
    EXPECT_FALSE(rig.cam().playing(f));
    ASSERT_EQ(rig.logs().size(), 1u);
    EXPECT_NE(rig.logs()[0].find(answer == CameraDevice::State::Denied ? "denied" : "could not be started"),
              std::string::npos);
  }
  // The other outcome: the user agrees after a frame of waiting. The feed then plays without a
  // second start, and nothing is logged.
  AskingCamera device;
  Rig rig(&device);
  Camera::Feed f = rig.cam().create("rear", 640, 480);
  rig.cam().start(f);
  rig.frames(1);
  device.answer = [] { return CameraDevice::State::Playing; };
  rig.frames(1);
  EXPECT_TRUE(rig.cam().playing(f));
  EXPECT_TRUE(rig.logs().empty());
}

TEST(Camera, AFeedThatIsNotOneIsSkippedWithOneErrorAndAClosedFeedIsReleased) {
  HeadlessCamera device;
  Rig rig(&device);
  for (Camera::Feed bad : {-1, 7, 1}) {  // 1: none created yet
    rig.cam().start(bad);
    rig.cam().stop(bad);
    EXPECT_FALSE(rig.cam().playing(bad));
    EXPECT_EQ(rig.cam().width(bad), 0);
  }
  rig.cam().start(0);  // "no feed" is quiet
  EXPECT_TRUE(rig.events("camera.start").empty());
  ASSERT_EQ(rig.logs().size(), 1u);
  EXPECT_NE(rig.logs()[0].find("[error]"), std::string::npos);

  Camera::Feed f = rig.cam().create("rear", 640, 480);
  rig.cam().start(f);
  EXPECT_EQ(device.feedsOpen(), 1);
  rig.cam().close(f);
  EXPECT_EQ(device.feedsOpen(), 0);
  EXPECT_EQ(rig.events("camera.stop").size(), 1u) << "closing a started feed stops it";
  rig.cam().start(f);
  EXPECT_FALSE(rig.cam().playing(f));
  EXPECT_EQ(rig.events("camera.start").size(), 1u) << "a closed feed does not start again";

  // The facade releases what is left open when the app goes.
  Camera::Feed open = rig.cam().create("front", 320, 240);
  rig.cam().start(open);
  EXPECT_EQ(device.feedsOpen(), 1);
  rig.restart(Services{});  // the app on the camera ends
  EXPECT_EQ(device.feedsOpen(), 0);
}

TEST(Camera, ClosedFeedsAreFreedAndTheirIdsStayQuiet) {
  HeadlessCamera device;
  Rig rig(&device);
  Camera::Feed last = 0;
  for (int i = 0; i < 1000; ++i) {
    Camera::Feed f = rig.cam().create("rear", 64, 48);
    // Ids start above 0, which means "no feed", and then keep rising. If a freed id were reused, a
    // screen holding an old one could start or stop somebody else's feed.
    EXPECT_GT(f, last) << "an id is never given out twice";
    last = f;
    rig.cam().start(f);
    rig.frames(1);
    rig.cam().stop(f);
    rig.cam().close(f);
  }
  // Both sides are checked after 1000 rounds: the facade keeps no record of a closed feed, and the
  // device has none open.
  EXPECT_EQ(rig.cam().feedsHeld(), 0);
  EXPECT_EQ(device.feedsOpen(), 0);
  // With the records gone, the facade must still tell a closed id, which is quiet, from one never
  // given out, which is an error. Rising ids make that possible: anything above the last one was
  // never issued.
  rig.cam().start(last);  // closed: nothing happens, and nothing is said
  rig.cam().stop(1);
  EXPECT_EQ(rig.events("camera.start").size(), 1000u);
  EXPECT_TRUE(rig.logs().empty());
  rig.cam().start(last + 1);  // never given out
  EXPECT_EQ(rig.logs().size(), 1u);
}

}  // namespace
}  // namespace pb::test
