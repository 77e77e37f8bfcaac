// The test ads' own texts can be read: each caption against the colour
// under it meets the contrast that small text needs (4.5:1).
#include <cmath>

#include "platform/adsdk/test_ad_overlay.h"
#include "platform/ui/widgets.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

// Relative luminance of a colour, sRGB channels 0..1.
double luminance(Color c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Color a, Color b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using TestAdText = EngineFixture;

TEST_F(TestAdText, EveryCaptionStandsOutFromWhatIsUnderIt) {
  TestAdOverlay::create(engine, nullptr, nullptr);
  int checked = 0;
  engine.forEachObject([&](Object& o) {
    const Text* t = o.getComponent<Text>();
    const Image* under = o.parent() ? o.parent()->getComponent<Image>() : nullptr;
    if (!t || !under) return true;
    EXPECT_GE(contrast(t->color, under->color), 4.5) << o.path();
    ++checked;
    return true;
  });
  EXPECT_GE(checked, 4) << "the banners' captions and the close control's";
}

}  // namespace
}  // namespace pb::test
