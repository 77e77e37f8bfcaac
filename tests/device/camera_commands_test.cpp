// The `camera` scenario commands on the real app: setting up the fake
// cameras, and the script's own feed through the facade (traced, read back,
// drawn as the camera background).
#include <gtest/gtest.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

TEST(CameraCommands, TheSetUpIsWhatTheAppSees) {
  struct Case {
    const char* name;
    const char* setup;
    const char* list;  // the `cameras` reply
  } cases[] = {
      {"the default phone", "", R"([{"name":"rear","front":false},{"name":"front","front":true}])"},
      {"no camera", "camera none\n", "[]"},
      {"added after none", "camera none\ncamera add \"Back Wide\" rear 0 0\ncamera add Selfie front 640 480 mirrored 270\n",
       R"([{"name":"Back Wide","front":false},{"name":"Selfie","front":true}])"},
      {"replaced by name", "camera add rear front 10 10\n", R"([{"name":"rear","front":true},{"name":"front","front":true}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set-up lines come before the start, so the app finds these cameras when it first looks;
    // the list is asked for last.
    Result r = runScript(std::string(c.setup) + "start\ncamera list\n");
    ASSERT_TRUE(r.ok) << r.error;
    // Fatal, because taking the last line of an empty result would be undefined.
    ASSERT_FALSE(r.lines.empty());
    // The exact text also fixes the order: a camera added under an existing name keeps that one's
    // place and takes on the new facing.
    EXPECT_EQ(r.lines.back().fields.at("cameras"), c.list);
  }
}

TEST(CameraCommands, TheScriptsFeedIsTracedReadBackAndStopped) {
  Result r = runScript(
      "camera none\ncamera add Selfie front 1280 720 mirrored 270\nstart\n"
      "camera start Selfie 640 480\ncamera state\ncamera stop\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto start = r.first("camera.start");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->str("name"), "Selfie");
  EXPECT_EQ(start->num("width"), 640);
  EXPECT_EQ(start->num("height"), 480);
  std::optional<Line> state;
  // Keeps the last line that carries a camera state, should there be more than one.
  for (auto& l : r.lines)
    if (l.has("camera")) state = l;
  ASSERT_TRUE(state);
  // The feed asked for 640 by 480, and the start was traced with that size, but the state reports
  // the camera's own 1280 by 720 together with its mirroring and rotation.
  EXPECT_EQ(state->fields.at("camera"), R"({"playing":true,"width":1280,"height":720,"mirrored":true,"rotation":270})");
  auto stop = r.first("camera.stop");
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->str("name"), "Selfie");
  // The state command lies between start and stop, and the stop must carry a later frame number.
  EXPECT_GT(stop->frame(), start->frame());
}

TEST(CameraCommands, ADeniedCameraLogsOnceAndTheAppGoesOn) {
  Result r = runScript(
      "camera permission denied\nstart\ncamera start rear 640 480\nwait 0.5\ncamera state\ncamera stop\n"
      "camera start rear 640 480\nwait 0.5\nshow ScriptCameraFeed\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Both attempts are traced although neither may play.
  EXPECT_EQ(r.events("camera.start").size(), 2u);
  int denied = 0;
  // Adds one for each log line that mentions the refusal; two attempts must still give just one.
  for (auto& l : r.events("log")) denied += l.str("text").find("denied") != std::string::npos;
  EXPECT_EQ(denied, 1);
  // A refusal is an expected outcome, so nothing may be logged as an error. The value includes its
  // JSON quotes.
  EXPECT_EQ(r.events("log", "level", "\"error\"").size(), 0u);
  std::optional<Line> state;
  for (auto& l : r.lines)
    if (l.has("camera")) state = l;
  ASSERT_TRUE(state);
  // Position 1 is right after the opening brace, so this must be the first field of the reply.
  EXPECT_EQ(state->fields.at("camera").find(R"("playing":false)"), 1u);
}

TEST(CameraCommands, BadCameraLinesAreRefusedWithAReason) {
  // The reason is only a part of the expected message, so the wording around it may change.
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"camera add Back sideways 640 480\n", "front|rear"},
      {"camera add Back rear 640\n", "camera add takes"},
      {"camera add Back rear -1 480\n", "camera add takes"},
      {"camera add Back rear 640 480 upside\n", "\"upside\""},
      {"camera add Back rear 640 480 90 mirrored\n", "\"mirrored\""},
      {"camera permission maybe\n", "granted or denied"},
      {"camera none now\n", "takes nothing"},
      {"camera zoom 2\n", "camera takes"},
      {"camera list\n", "needs a running app"},
      {"start\ncamera start rear 0 480\n", "camera start takes"},
      {"start\ncamera state\n", "camera start NAME WIDTH HEIGHT first"},
      {"start\ncamera stop\n", "camera start NAME WIDTH HEIGHT first"},
      {"start\ncamera start rear 64 48\ncamera start rear 64 48\n", "already started"},
  };
  // The set-up commands are refused even without a start line, whereas the feed commands are tried
  // after one, so that they fail for their own reason and not for want of a running app.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = runScript(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace pb::test
