// The small services of the core: seeded random ranges, the JSON writer and
// number format of the trace, trace lines, the log, extensions, and the
// stable sort of short lists.
#include <climits>
#include <cmath>
#include <limits>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/log_sink.h"
#include "platform/engine/stable_sort.h"
#include "platform/headless/alloc_count.h"
#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

// With 2000 even draws the mean strays by roughly 0.65% of the range's width, so the 5% tolerance
// leaves wide room. For {2, 2} the width is zero and the tolerance shrinks to 1e-9, so the average
// has to be 2 itself.
TEST(Random, FloatRangesAreClosed) {
  struct Case {
    float min, max;
  };
  for (const Case& c : {Case{0, 1}, Case{-3, -1}, Case{-1, 1}, Case{2, 2}, Case{0, 1e-6f}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Random r(42);
    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
      float v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      sum += v;
    }
    // Spread over the range, not stuck at one end.
    EXPECT_NEAR(sum / 2000, (c.min + c.max) / 2.0, (c.max - c.min) * 0.05 + 1e-9);
  }
}

// Comparing whole sets finds a value outside the range as well as a missing one: for {-2, 2} a
// drawn 2 and an absent 1 both fail. 500 draws over at most four values make a miss very unlikely.
TEST(Random, IntRangesAreHalfOpen) {
  struct Case {
    int min, max;
    std::set<int> seen;  // every value the range can give
  };
  const Case cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 2, {-2, -1, 0, 1}}, {7, 8, {7}}, {5, 5, {5}}, {5, 3, {5}},  // empty: min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.range(c.min, c.max));
    EXPECT_EQ(seen, c.seen);
  }
}

// In these ranges max - min does not fit an int: INT_MAX - INT_MIN is 4294967295, and -10 to
// INT_MAX spans 2147483657. A width computed in int would overflow and could send values outside
// the bounds.
TEST(Random, TheWidestIntRangesStayInside) {
  struct Case {
    int min, max;
  };
  for (const Case& c : {Case{INT_MIN, INT_MAX}, Case{-10, INT_MAX}, Case{INT_MIN, 10}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    Random r(3);
    bool below = false, above = false;
    for (int i = 0; i < 1000; ++i) {
      int v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      double mid = (static_cast<double>(c.min) + c.max) / 2;
      (v < mid ? below : above) = true;
    }
    EXPECT_TRUE(below && above);
  }
}

TEST(Random, TheSameSeedRepeatsTheSameNumbers) {
  auto draw = [](Random& r) {
    std::vector<double> v;
    // Even i draws an int and odd i a float, so both overloads take turns on one generator state.
    // The ints stay below 1000 and survive the conversion to float and double exactly, so the
    // sequences can be compared for equality.
    for (int i = 0; i < 50; ++i) v.push_back(i % 2 ? r.range(0.0f, 10.0f) : r.range(0, 1000));
    return v;
  };
  Random a(123), b(123), c(124);
  auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  c.seed(123);
  EXPECT_EQ(first, draw(c));
  Engine e1, e2;  // engines start from the same seed
  EXPECT_EQ(draw(e1.random()), draw(e2.random()));
}

TEST(Json, StringsAreEscaped) {
  struct Case {
    std::string_view in;
    const char* out;
  };
  // Newline, carriage return and tab have short escapes, the other control characters the
  // four-digit hex form, while 0x7f and the slash pass unchanged. The view with the zero byte is
  // given its length, as a plain C string would end there.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"line\nfeed\rtab\t", R"("line\nfeed\rtab\t")"},
      {std::string_view("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
      {"\b\f", R"("\u0008\u000c")"},
      {"\x7f/", "\"\x7f/\""},
      {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x94\xa5", "\"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x94\xa5\""},  // UTF-8 kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    std::string s;
    appendJsonString(s, c.in);
    EXPECT_EQ(s, c.out);
  }
}

TEST(Json, NumbersHaveUpToSixDecimalsAndAtLeastOne) {
  struct Case {
    double in;
    const char* out;
  };
  // The value is rounded to six decimals, then trailing zeros go until one decimal is left: 1.0 /
  // 60 gives 0.016667, 100 gives 100.0, and 0.0000006 rounds up to 0.000001. NaN and infinity have
  // no JSON form and become null.
  const Case cases[] = {
      {5, "5.0"},
      {0, "0.0"},
      {-0.0, "0.0"},
      {-1e-9, "0.0"},  // rounds to zero: no "-0.0"
      {1.0 / 60, "0.016667"},
      {0.0166667, "0.016667"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {100, "100.0"},
      {0.1f, "0.1"},  // a float field prints as written
      {123456.789, "123456.789"},
      {1e-7, "0.0"},
      {0.0000006, "0.000001"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(formatNumber(c.in), c.out);
    EXPECT_EQ(JsonWriter().value(c.in).str(), c.out);
  }
  // Integers go through int64 and have no fraction.
  struct IntCase {
    int64_t in;
    const char* out;
  };
  for (const IntCase& c : {IntCase{5, "5"}, IntCase{-3, "-3"}, IntCase{0, "0"},
                           IntCase{INT64_MAX, "9223372036854775807"}, IntCase{INT64_MIN, "-9223372036854775808"}}) {
    // INT64_MAX shows the reason for a separate integer path: as a double it would round to
    // 9223372036854775808.
    EXPECT_EQ(JsonWriter().value(c.in).str(), c.out);
  }
  EXPECT_EQ(JsonWriter().value(7).str(), "7");
}

TEST(Json, WriterSeparatesNestedValues) {
  JsonWriter w;
  // A comma belongs before a key or value that follows another at the same depth, but not after a
  // key or an opening bracket. Raw text must count as a value, or key e would lose its comma.
  w.beginObject().key("a").value(1).key("b").beginArray();
  w.value(2.5).value("x").value(true).null().beginObject().endObject().beginArray().endArray();
  w.endArray().key("c").raw(R"({"d":false})").key("e").value(false).endObject();
  EXPECT_EQ(w.str(), R"({"a":1,"b":[2.5,"x",true,null,{},[]],"c":{"d":false},"e":false})");
  // clear() has to forget the separator state along with the text, or the next document could
  // begin with a comma.
  w.clear();
  w.beginArray().value(1).endArray();
  EXPECT_EQ(w.take(), "[1]");
}

TEST(Trace, LinesCarryTheFrameAndGameTime) {
  World w;
  w.scene("A", [](Scene&) {});
  w.frames(2);
  w.lines.clear();
  // The line goes to the sink when the temporary dies at the end of the statement, so the fields
  // chained here are all in it.
  w.engine.trace().event("vibrate").field("ms", int64_t{40}).nullField("why").rawField("at", "[1,2]");
  w.engine.trace().reply().field("get", "X.y");
  EXPECT_EQ(w.raw(), (std::vector<std::string>{R"({"f":2,"t":0.016667,"ev":"vibrate","ms":40,"why":null,"at":[1,2]})",
                                               R"({"f":2,"t":0.016667,"get":"X.y"})"}));
  // Before the first frame: frame 0, t = 0 (checked on a fresh engine).
  World fresh;
  fresh.engine.trace().event("torch").field("on", true).field("level", 0.5f).field("n", 3);
  EXPECT_EQ(fresh.raw(), std::vector<std::string>{R"({"f":0,"t":0.0,"ev":"torch","on":true,"level":0.5,"n":3})"});
  // No sink: nothing is built.
  Engine quiet;
  EXPECT_FALSE(quiet.trace().enabled());
  EXPECT_FALSE(quiet.trace().event("torch").on());
}

TEST(Log, EachLineIsOneTraceEventAndGoesToTheSink) {
  struct Sink : LogSink {
    std::vector<std::pair<std::string, bool>> got;
    void write(std::string_view text, bool error) override { got.emplace_back(text, error); }
  } sink;
  Services services;
  // The engine receives the services in its constructor, so the sink is put in first. It gets the
  // text unescaped; the trace holds the JSON form.
  services.log = &sink;
  Engine e(services);
  std::vector<std::string> lines;
  e.trace().setSink([&](std::string_view l) { lines.emplace_back(l); });
  e.log("hello \"you\"");
  e.logError("bad thing");
  EXPECT_EQ(lines, (std::vector<std::string>{R"({"f":0,"t":0.0,"ev":"log","text":"hello \"you\""})",
                                             R"({"f":0,"t":0.0,"ev":"log","text":"bad thing","level":"error"})"}));
  EXPECT_EQ(sink.got, (std::vector<std::pair<std::string, bool>>{{"hello \"you\"", false}, {"bad thing", true}}));
  // Without a trace sink or a log sink, logging is harmless.
  Engine bare;
  bare.log("nobody listens");
  bare.logError("nobody listens");
}

TEST(Log, LinesOfEveryFrameAreTracedAndTheSinkMayLeaveThemOut) {
  struct Plain : LogSink {  // prints everything
    std::vector<std::string> got;
    void write(std::string_view text, bool) override { got.emplace_back(text); }
  } plain;
  struct Quiet : Plain {  // leaves the lines of every frame out
    void writeEveryFrame(std::string_view) override {}
  } quiet;
  for (Plain* sink : {&plain, static_cast<Plain*>(&quiet)}) {
    Services services;
    services.log = sink;
    Engine e(services);
    std::vector<std::string> lines;
    e.trace().setSink([&](std::string_view l) { lines.emplace_back(l); });
    // Plain does not override writeEveryFrame, yet it receives this line: the base class passes it
    // on to write().
    e.logEveryFrame("X1 :0.5");
    e.log("once");
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"f":0,"t":0.0,"ev":"log","text":"X1 :0.5"})",
                                               R"({"f":0,"t":0.0,"ev":"log","text":"once"})"}));
  }
  EXPECT_EQ(plain.got, (std::vector<std::string>{"X1 :0.5", "once"}));
  EXPECT_EQ(quiet.got, std::vector<std::string>{"once"});
}

TEST(Trace, LinesBegunInsideLinesOrMovedStayWholeAndTracingAllocatesNothing) {
  Engine e;
  std::vector<std::string> lines;
  bool inner = false;
  e.trace().setSink([&](std::string_view l) {
    lines.emplace_back(l);
    // The flag is set before the nested event, as that event comes back through this same sink and
    // would otherwise recurse without end.
    if (!inner) {  // the sink itself traces while the outer line is being handed over
      inner = true;
      e.trace().event("inner").field("n", 1);
    }
  });
  auto make = [&] {
    // Returning the line may move it, and what is already written has to come along: a is added
    // here, b by the caller, and both appear in one line.
    Trace::Line l = e.trace().event("moved");
    l.field("a", 1);
    return l;
  };
  {
    // The during line dies at its semicolon and is delivered first; the sink then adds inner while
    // during is being handed over. held goes out at the closing brace, so moved comes last even
    // though it was begun first.
    Trace::Line held = make();
    held.field("b", 2);
    e.trace().event("during").field("c", 3);  // begun while `held` holds the buffer
  }
  EXPECT_EQ(lines, (std::vector<std::string>{R"({"f":0,"t":0.0,"ev":"during","c":3})",
                                             R"({"f":0,"t":0.0,"ev":"inner","n":1})",
                                             R"({"f":0,"t":0.0,"ev":"moved","a":1,"b":2})"}));

  // A sink that keeps the last line in a string of its own: once both have
  // grown, a line costs no heap allocation.
  std::string last;
  last.reserve(256);
  e.trace().setSink([&](std::string_view l) { last.assign(l.data(), l.size()); });
  auto burst = [&] {
    for (int i = 0; i < 50; ++i) e.trace().event("log").field("text", "X1 :0.41666666").field("i", i).field("x", 0.25);
  };
  // The first burst lets the trace's buffers reach their size; the second repeats the same lines
  // and is the one counted.
  burst();
  long before = allocationCount();
  burst();
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_EQ(last, R"({"f":0,"t":0.0,"ev":"log","text":"X1 :0.41666666","i":49,"x":0.25})");
}

class Counter : public Extension {
 public:
  explicit Counter(Engine& e) : engine(&e) { ++made; }
  ~Counter() override { ++gone; }
  Engine* engine;
  int hits = 0;
  static inline int made = 0, gone = 0;
};

class Other : public Extension {
 public:
  explicit Other(Engine&) {}
};

TEST(Extensions, OnePerEngineCreatedOnFirstUse) {
  Counter::made = Counter::gone = 0;
  {
    Engine a, b;
    EXPECT_EQ(Counter::made, 0);
    Counter& first = a.ext<Counter>();
    first.hits = 3;
    a.ext<Other>();
    // Asking again must return the same object, with hits still 3, while b gets its own: three
    // requests on a and one on b make two objects.
    EXPECT_EQ(&a.ext<Counter>(), &first);
    EXPECT_EQ(a.ext<Counter>().hits, 3);
    EXPECT_EQ(first.engine, &a);
    EXPECT_NE(&b.ext<Counter>(), &first);
    EXPECT_EQ(Counter::made, 2);
  }
  EXPECT_EQ(Counter::gone, 2);
}

// Against the library's stable sort: lists of every short length with few
// distinct keys (many ties), each element tagged with where it started.
TEST(StableSortShort, OrdersAsTheLibrarysStableSortDoes) {
  Random r(7);
  for (int n = 0; n <= 40; ++n) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::pair<int, int>> items;
      // range(0, 4) gives four keys, so from five items on a tie is certain. The second member is
      // the starting index, which the comparison ignores and the final equality check does not:
      // two tied items in swapped order fail.
      for (int i = 0; i < n; ++i) items.push_back({r.range(0, 4), i});
      auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
      auto expected = items;
      std::stable_sort(expected.begin(), expected.end(), byKey);
      stableSortShort(items.begin(), items.end(), byKey);
      ASSERT_EQ(items, expected) << n << " items, round " << round;
    }
  }
}

}  // namespace
}  // namespace pb::test
