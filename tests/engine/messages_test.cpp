// Class tables and what reaches components by name: getComponent by class
// (derived classes match), isA / findOp / findField through the base chain,
// and sendMessage.
#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

// The base class of the lookup tests. It counts its calls itself, as it has no journal to write
// to.
class Shape : public ComponentOf<Shape> {
 public:
  static const ClassInfo& info();
  void outline() { ++outlines; }
  int outlines = 0;
  int sides = 3;
};

// Naming Shape as the second argument makes it the base in the class table as well as in C++, and
// the lookups climb that link.
class Circle : public ComponentOf<Circle, Shape> {
 public:
  static const ClassInfo& info();
  void roll(float turns) { rolled += turns; }
  float rolled = 0;
};

// Destroys its object when pinged.
class Fuse : public ComponentOf<Fuse> {
 public:
  static const ClassInfo& info();
  // Destroys the object in the middle of a sendMessage, while its components are still being
  // called.
  void ping() { object().destroy(); }
};

const ClassInfo& Shape::info() {
  // A function-local static is built at the first call and keeps its address, so pointers to the
  // table and to its entries stay valid and can be compared.
  static const ClassInfo k = ClassBuilder<Shape>("Shape").op<&Shape::outline>("outline").field<&Shape::sides>("sides");
  return k;
}
const ClassInfo& Circle::info() {
  // Lists just what Circle adds. The operation "outline" and the field "sides" are found through
  // Shape's table.
  static const ClassInfo k = ClassBuilder<Circle>("Circle").op<&Circle::roll>("roll");
  return k;
}
const ClassInfo& Fuse::info() {
  static const ClassInfo k = ClassBuilder<Fuse>("Fuse").op<&Fuse::ping>("ping");
  return k;
}

TEST(ClassTables, LookupsFollowTheBaseChain) {
  const ClassInfo& circle = Circle::info();
  const ClassInfo& shape = Shape::info();
  EXPECT_TRUE(circle.isA(circle));
  EXPECT_TRUE(circle.isA(shape));
  EXPECT_FALSE(shape.isA(circle));
  EXPECT_FALSE(circle.isA(Probe::info()));

  struct Case {
    const ClassInfo* cls;
    const char* op;
    const ClassInfo* owner;  // the table that names it; nullptr: none
  };
  // A name is looked up in the class and then upwards, not downwards: "roll" is unknown to Shape.
  // Names must match exactly, so "Roll" and the empty name find nothing.
  for (const Case& c : {Case{&circle, "roll", &circle}, Case{&circle, "outline", &shape}, Case{&shape, "roll", nullptr},
                        Case{&circle, "Roll", nullptr}, Case{&circle, "", nullptr}}) {
    SCOPED_TRACE(c.op);
    const OpInfo* found = c.cls->findOp(c.op);
    if (!c.owner) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    // The entry has to lie inside the owner's own array, which proves that the base's table
    // answered and not a copy in the derived one.
    EXPECT_GE(found, c.owner->ops.data());
    EXPECT_LT(found, c.owner->ops.data() + c.owner->ops.size());
  }
  // No kind is given when an operation is registered. It follows from the method's parameter:
  // roll(float) gives Float, outline() gives None.
  EXPECT_EQ(circle.findOp("roll")->arg, Arg::Kind::Float);
  EXPECT_EQ(shape.findOp("outline")->arg, Arg::Kind::None);
  EXPECT_EQ(Probe::info().findOp("count")->arg, Arg::Kind::Int);
  EXPECT_EQ(Probe::info().findOp("flag")->arg, Arg::Kind::Bool);
  ASSERT_NE(circle.findField("sides"), nullptr);
  EXPECT_EQ(circle.findField("rolled"), nullptr);  // not in any table
}

TEST(ClassTables, GetComponentMatchesTheClassAndItsDerivedClasses) {
  World w;
  Object *plain = nullptr, *round = nullptr;
  Shape* shape = nullptr;
  Circle* circle = nullptr;
  w.scene("S", [&](Scene& s) {
    plain = &s.createObject("Plain");
    // A component of an unrelated class comes first, so getComponent has to skip it to reach the
    // shape.
    w.probe(*plain, "p");
    shape = &plain->addComponent<Shape>();
    round = &s.createObject("Round");
    circle = &round->addComponent<Circle>();
  });
  EXPECT_EQ(plain->getComponent<Shape>(), shape);
  EXPECT_EQ(plain->getComponent<Circle>(), nullptr);
  // A circle is a shape, so it answers to the base class too. The reverse fails above: a plain
  // Shape is not returned as a Circle.
  EXPECT_EQ(round->getComponent<Shape>(), circle);
  EXPECT_EQ(round->getComponent<Circle>(), circle);
  EXPECT_EQ(round->getComponent<Probe>(), nullptr);
  EXPECT_EQ(w.engine.findComponent<Circle>(), circle);
  EXPECT_EQ(w.engine.findComponent<Shape>(), shape);  // hierarchy order: Plain first
  plain->setActive(false);
  EXPECT_EQ(w.engine.findComponent<Shape>(), circle);  // inactive objects are not searched
}

TEST(Messages, CallEveryComponentThatAnswersAndCountThem) {
  struct Case {
    const char* op;
    Arg arg;
    int answered;
    // Just the two probes write here. The circle's answer shows in its counter, so the "outline"
    // case expects an empty journal with one component answering.
    Journal calls;
  };
  const Case cases[] = {
      {"ping", Arg::none(), 2, {"a.ping", "b.ping"}},
      {"count", Arg::ofInt(7), 2, {"a.count 7", "b.count 7"}},
      {"flag", Arg::ofBool(true), 2, {"a.flag true", "b.flag true"}},
      {"scale", Arg::ofFloat(0.25), 2, {"a.scale 0.250000", "b.scale 0.250000"}},
      {"outline", Arg::none(), 1, {}},  // the circle, through its base class
      {"noSuchOp", Arg::ofInt(1), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    World w;
    Object* o = nullptr;
    Circle* circle = nullptr;
    w.scene("S", [&](Scene& s) {
      o = &s.createObject("O");
      w.probe(*o, "a");
      circle = &o->addComponent<Circle>();
      w.probe(*o, "b").setEnabled(false);  // disabled components still answer
    });
    // Throws away the entries of the scene load, so that the message's own calls are all that is
    // compared.
    w.take();
    // Counts the components that have the operation, not those on the object: "ping" gives 2 of 3,
    // as the circle has none. A name that nobody knows gives 0.
    EXPECT_EQ(o->sendMessage(c.op, c.arg), c.answered);
    EXPECT_EQ(w.take(), c.calls);
    EXPECT_EQ(circle->outlines, std::string(c.op) == "outline" ? 1 : 0);
  }
}

TEST(Messages, StopWhenTheObjectIsDestroyedOnTheWay) {
  World w;
  Object* o = nullptr;
  w.scene("S", [&](Scene& s) {
    o = &s.createObject("O");
    w.probe(*o, "first");
    o->addComponent<Fuse>();
    w.probe(*o, "after");
  });
  w.take();
  // The first probe and the fuse answer, which makes 2. The last probe is then already destroyed,
  // so it gets its disable and destroy but no ping.
  EXPECT_EQ(o->sendMessage("ping"), 2);
  EXPECT_EQ(w.take(), (Journal{"first.ping", "first.disable", "after.disable", "first.destroy", "after.destroy"}));
  // A destroyed object answers nothing, and its components are not called again.
  EXPECT_EQ(o->sendMessage("ping"), 0);
  EXPECT_TRUE(w.take().empty());
}

}  // namespace
}  // namespace pb::test
