// The shooting screen's camera background with the runner's fake cameras:
// the camera control adds it (the camera is asked for only then), the last
// rear camera listed wins, the picture follows the feed's shape, flip and
// turn, and no camera, front cameras only or a refusal leave the range
// picture with one log line and the control unlit. Pressing the control
// again stops the feed.
#include <gtest/gtest.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

const char* kShow =
    "get CameraSwitch.on\nshow CameraBackground\nshow Backdrop\nshow CameraButton\nget AspectRatioFitter.aspectRatio\n";
const char* kLit = "[1.0,0.85,0.3,1.0]";
const char* kUnlit = "[1.0,1.0,1.0,1.0]";

std::string cameraScreen(const std::string& setup) {
  return setup + "start Game\nframes 2\nclick CameraButton\nframes 2\n" + kShow;
}

TEST(CameraBackground, TheCameraIsAskedForOnlyWhenTheControlIsPressed) {
  Result r = runScript("start Game\nwait 1\nclick CameraButton\nframes 2\n" + std::string(kShow) +
                       "get CameraAccess.camAvaliabe\nclick CameraButton\nframes 2\n" + kShow);
  ASSERT_TRUE(r.ok) << r.error;
  auto started = r.events("camera.start");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_GT(started[0].t(), 0.9);  // not before the press
  EXPECT_EQ(started[0].str("name"), "rear");
  EXPECT_EQ(started[0].str("width"), "1080");  // the screen's size
  EXPECT_EQ(started[0].str("height"), "1920");
  EXPECT_EQ(r.got("CameraSwitch.on", 0), "true");
  EXPECT_EQ(r.got("CameraAccess.camAvaliabe"), "true");
  EXPECT_EQ(r.shown("CameraBackground", 0)->str("texture"), "camera");
  EXPECT_EQ(r.shown("Backdrop", 0)->str("active"), "false");
  EXPECT_EQ(r.shown("CameraButton", 0)->fields.at("color"), kLit);
  // Pressed again: the feed stops and the range is back.
  EXPECT_EQ(r.events("camera.stop").size(), 1u);
  EXPECT_EQ(r.got("CameraSwitch.on", 1), "false");
  EXPECT_EQ(r.shown("CameraBackground", 1)->str("texture"), "");
  EXPECT_EQ(r.shown("Backdrop", 1)->str("active"), "true");
  EXPECT_EQ(r.shown("CameraButton", 1)->fields.at("color"), kUnlit);
}

TEST(CameraBackground, TheLastRearCameraWinsAndThePictureFollowsItsFeed) {
  struct Case {
    const char* name;
    std::string setup;
    std::string wantCamera;
    std::string wantRatio;
    std::string wantScale, wantRotation;
  } cases[] = {
      {"two rear cameras: the one listed last", "camera none\ncamera add wide rear 1280 720\ncamera add front front 640 480\n"
       "camera add tele rear 1280 720\n", "tele", "1.777778", "[1.0,1.0,1.0]", "[0.0,0.0,0.0]"},
      {"turned 90 degrees", "camera none\ncamera add back rear 1920 1080 90\n", "back", "1.777778", "[1.0,1.0,1.0]",
       "[0.0,0.0,-90.0]"},
      {"mirrored", "camera none\ncamera add back rear 640 480 mirrored\n", "back", "1.333333", "[1.0,-1.0,1.0]",
       "[0.0,0.0,0.0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(cameraScreen(c.setup));
    ASSERT_TRUE(r.ok) << r.error;
    auto started = r.events("camera.start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].str("name"), c.wantCamera);
    EXPECT_EQ(r.shown("CameraBackground")->str("texture"), "camera");
    EXPECT_EQ(r.got("AspectRatioFitter.aspectRatio"), c.wantRatio);
    EXPECT_EQ(r.shown("CameraBackground")->fields.at("scale"), c.wantScale);
    EXPECT_EQ(r.shown("CameraBackground")->fields.at("rotation"), c.wantRotation);
    EXPECT_EQ(r.shown("Backdrop")->str("active"), "false");
  }
}

TEST(CameraBackground, NoUsableCameraLeavesTheRangeWithOneLogLine) {
  struct Case {
    const char* name;
    std::string setup;
    bool started;
  } cases[] = {
      {"no camera", "camera none\n", false},
      {"front cameras only", "camera none\ncamera add selfie front 640 480\n", false},
      {"access refused", "camera permission denied\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(cameraScreen(c.setup) +
                         "wait 1\nshow CameraBackground\nshow CameraButton\nget CameraAccess.camAvaliabe\n" +
                         "touch 0 began 540 1100\nframes 1\ntouch 0 ended 540 1100\nwait 0.5\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.events("camera.start").size(), c.started ? 1u : 0u);
    EXPECT_EQ(r.shown("CameraBackground", 1)->str("texture"), "");
    EXPECT_EQ(r.shown("Backdrop")->str("active"), "true");
    EXPECT_EQ(r.got("CameraAccess.camAvaliabe"), "false");
    // The control does not claim a picture the screen does not show.
    EXPECT_EQ(r.shown("CameraButton", 1)->fields.at("color"), kUnlit);
    int logs = 0;
    for (const Line& l : r.events("log")) logs += l.str("text").find("camera") != std::string::npos;
    EXPECT_EQ(logs, 1);
    // Nothing else changes: the gun still fires.
    EXPECT_TRUE(r.first("audio.play", "clip", "shot_pistol"));
  }
}

}  // namespace
}  // namespace pb::test
