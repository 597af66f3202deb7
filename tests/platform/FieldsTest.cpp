// Declared authored fields: one declaration reads every kind of field, keeps the
// initialisers as defaults, reports wrong and unknown members with where they are,
// resolves references and paths, and lists itself for authors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/FieldList.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {

// Checks declared fields end to end: JSON goes in, and typed members, resolved handles and log
// text come out. The record, shape and component types here list their members in DeclareFields,
// and the fixture registers the components and shape kinds by name before scenes refer to them.
// Build then makes a small scene around one Probe and hands that component back for comparison.
// The tests go from complete input through missing, wrong, misspelt and unresolvable input to
// schema order, records read without a world, and the written field list.
enum class Mood { Calm, Busy, Angry };
template <>
struct EnumNames<Mood> {
    // The entries stand in enumerator order, because a number in the JSON is read as a position
    // too: 2 in "moods" and the key "2" in "bonus" both become Mood::Angry. A new enumerator needs
    // its name at the same position and a larger array size.
    static constexpr std::array<std::string_view, 3> names{"Calm", "Busy", "Angry"};
};

namespace {
using nlohmann::json;

// A plain record, nested and in lists.
struct Step {
    std::string item;
    // Kept when a step leaves "wait" out, also for steps inside maps and lists: the gift with only
    // an item still waits 0.5.
    float wait = 0.5f;

    static void DeclareFields(Fields<Step>& fields) {
        // The check sees the whole step and only reports; it does not change the value. The reader
        // puts the place in front of the name given to Fail, so a bad second step is reported as
        // "steps[1].wait must not be negative", and the step itself stays in the list.
        fields.Value("item", &Step::item).Value("wait", &Step::wait).Check([](Step& step, FieldReading& reading) {
            if (step.wait < 0.0f) reading.Fail("wait", "must not be negative");
        });
    }
};

struct Route {
    std::string name = "unnamed";
    std::vector<Step> steps;
    // JSON object keys are strings, so an enum key is written as its name or as its number in
    // quotes: {"Calm": 1, "2": 4} gives Calm 1 and Angry 4.
    std::map<Mood, int> bonus;

    static void DeclareFields(Fields<Route>& fields) {
        fields.Value("name", &Route::name).Value("steps", &Route::steps).Value("bonus", &Route::bonus);
    }
};

// A small family of kinds.
class Shape {
public:
    // Probe owns its shapes through unique_ptr<Shape>, so deleting a Square or Dot goes through
    // this destructor and it must be virtual.
    virtual ~Shape() = default;
    virtual float Area() const = 0;
    float scale = 1.0f;
    static void DeclareFields(Fields<Shape>& fields) { fields.Value("scale", &Shape::scale); }
};
class Square : public Shape {
public:
    float side = 2.0f;
    // Uses the inherited scale as well as its own side, so one number shows whether both levels
    // were read: side 3 and scale 2 give 3 * 3 * 2 = 18, and the defaults give 2 * 2 * 1 = 4.
    float Area() const override { return side * side * scale; }
    // Base<Shape>() comes first, which puts "scale" ahead of "side" in the schema.
    static void DeclareFields(Fields<Square>& fields) { fields.Base<Shape>().Value("side", &Square::side); }
};
// Declares no fields itself. The static DeclareFields it inherits from Shape is found instead, so
// its schema still has "scale".
class Dot : public Shape {
public:
    float Area() const override { return 0.0f; }
};

// Not a Component, so a handle cannot be typed by it directly. Probe holds a Handle<Component> and
// names this interface in the declaration to limit what the reference accepts.
class IGlow {
public:
    virtual ~IGlow() = default;
};

class Target : public Component {};
class Glow : public Component, public IGlow {};

// The middle level between Component and Probe, there to show that fields pass down through more
// than one base.
class Part : public Component {
public:
    int count = 3;
    Color tint = Color::White();
    Mood mood = Mood::Busy;
    static void DeclareFields(Fields<Part>& fields) {
        // Base<Component>() brings in "enabled". A component that omits its base here is refused
        // at registration, as Forgetful shows.
        fields.Base<Component>().Value("count", &Part::count).Value("tint", &Part::tint).Value("mood", &Part::mood);
    }
};

// Every kind of field on one component.
class Probe : public Part {
public:
    float speed = 2.5f;
    double ratio = 0.25;
    bool loud = true;
    std::string label = "probe";
    Vec2 offset{1.0f, 2.0f};
    std::vector<int> counts{1, 2};
    std::vector<Mood> moods;
    std::map<std::string, std::string> pictures;
    std::map<int, Step> gifts;
    Route route;
    // Stays empty unless the JSON gives it, which tells a step that was left out from one with
    // default members.
    std::optional<Step> extra;
    // Null when left out and also when the kind is unknown. The JSON picks the class with "kind",
    // or with a bare string such as "Dot" when every member keeps its default.
    std::unique_ptr<Shape> shape;
    std::vector<std::unique_ptr<Shape>> shapes;
    // This handle and the next three are references, which may point anywhere in the scene file.
    // The handles from panel to layer are paths, which only reach the probe's own object and what
    // lies below it.
    Handle<GameObject> anchor;
    Handle<Target> target;
    std::vector<Handle<Target>> targets;
    Handle<Component> glow;
    Handle<GameObject> panel;
    Handle<Target> button;
    std::vector<Handle<GameObject>> groups;
    Handle<GameObject> layer;
    // A member of a nested struct has no plain member pointer on Probe, so "innerDepth" is
    // declared with a function that returns a reference to it.
    struct Inner {
        int depth = 7;
    } inner;
    int doubled = 0;
    // Counts the calls of OnFieldsLoaded, so a test can tell that the hook ran exactly once for a
    // load.
    int loads = 0;

    static void DeclareFields(Fields<Probe>& fields) {
        // Taking in Part first also brings Component's fields, in the order Component, Part,
        // Probe. Describe applies to the field declared just before it, so "how fast" belongs to
        // "speed".
        fields.Base<Part>()
            .Value("speed", &Probe::speed)
            .Describe("how fast")
            .Value("ratio", &Probe::ratio)
            .Value("loud", &Probe::loud)
            .Value("label", &Probe::label)
            .Value("offset", &Probe::offset)
            .Value("counts", &Probe::counts)
            .Value("moods", &Probe::moods)
            .Value("pictures", &Probe::pictures)
            .Value("gifts", &Probe::gifts)
            .Value("route", &Probe::route)
            .Value("extra", &Probe::extra)
            .Value("shape", &Probe::shape)
            .Value("shapes", &Probe::shapes)
            .Ref("anchor", &Probe::anchor)
            .Ref("target", &Probe::target)
            .Ref("targets", &Probe::targets)
            .Implementing<IGlow>("glow", &Probe::glow, "glow")
            .Path("panel", &Probe::panel)
            .Path("button", &Probe::button)
            .Path("groups", &Probe::groups)
            .PathOrSelf("layer", &Probe::layer)
            .Value("innerDepth", [](Probe& probe) -> int& { return probe.inner.depth; })
            .Custom(
                "doubled", &Probe::doubled,
                [](const json& value, int& out, FieldReading& reading) {
                    // Returning false after Bad leaves the member at its initialiser, and Bad puts
                    // the field's name in front of the text: "doubled is not a whole number to
                    // double".
                    if (!value.is_number_integer()) {
                        reading.Bad("is not a whole number to double");
                        return false;
                    }
                    // Storing something other than the raw value proves that this function did the
                    // reading: 21 in the JSON becomes 42.
                    out = 2 * value.get<int>();
                    return true;
                },
                "int, doubled");
    }

protected:
    void OnFieldsLoaded(const json&, LoadContext&) override { ++loads; }
};

// Forgets its base's fields.
class Forgetful : public Component {
public:
    int n = 0;
    // Only "n" is declared, without Base<Component>(), and that is what makes Register throw
    // std::logic_error.
    static void DeclareFields(Fields<Forgetful>& fields) { fields.Value("n", &Forgetful::n); }
};

class FieldsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, ahead of its tests. Forgetful is left out here because its
    // registration is expected to fail and has its own test.
    static void SetUpTestSuite() {
        ComponentRegistry::Register<Probe>("Probe");
        ComponentRegistry::Register<Target>("Target");
        ComponentRegistry::Register<Glow>("Glow");
        Kinds<Shape>::Register<Square>("Square");
        Kinds<Shape>::Register<Dot>("Dot");
    }

    // Builds a scene file: Root (the probe, with its parts below) and Other (a target elsewhere).
    Probe* Build(json probeFields, json extraChildren = json::array()) {
        // The type is added here, so callers pass just the fields they want to test. The argument
        // is a copy, so the caller's JSON stays as it was.
        probeFields["type"] = "Probe";
        // nlohmann turns a brace list of pairs that begin with a string into an object and other
        // brace lists into arrays. Calling json::array makes the outer list an array whatever it
        // holds.
        json children = json::array({
            {{"name", "Panel"}, {"children", {{{"name", "Close"}, {"components", {{{"type", "Target"}}}}}}}},
            {{"name", "Group"}},
        });
        for (const json& child : extraChildren) children.push_back(child);
        json nodes = json::array({
            {{"name", "Root"},
             {"children", {{{"name", "Probe"}, {"components", {probeFields}}, {"children", children}}}}},
            {{"name", "Other"}, {"components", {{{"type", "Target"}}, {{"type", "Glow"}}}}},
            {{"name", "Plain"}},
        });
        auto roots = BuildObjects(world, nodes, nullptr, "scenes/Test");
        // The probe is looked up by object name, so a test that builds more than once in the same
        // world has to remove the earlier scene first.
        return world.FindObject("Probe")->GetComponent<Probe>();
    }

    // Declared before world because members are constructed in this order and world takes the
    // folder's root. They are destroyed in reverse, so the folder outlives the world.
    test::TempFolder folder;
    World world{folder.Root()};
};

TEST_F(FieldsTest, ReadsEveryKindFromOneDeclaration) {
    // The capture has to exist before Build, since the messages are written while the scene loads.
    LogCapture log;
    Probe* probe = Build(
        {{"enabled", false},
         {"count", 5},
         {"tint", "#FF000080"},
         {"mood", "Angry"},
         {"speed", 4},
         {"ratio", 0.5},
         {"loud", false},
         {"label", "hello"},
         {"offset", {3, 4}},
         {"counts", {7, 8, 9}},
         {"moods", {"Calm", 2}},
         {"pictures", {{"Coffee", "art/coffee.svg"}}},
         {"gifts", {{"3", {{"item", "Gem"}}}}},
         {"route",
          {{"steps", {{{"item", "Towel"}}, {{"item", "Soap"}, {"wait", 2}}}}, {"bonus", {{"Calm", 1}, {"2", 4}}}}},
         {"extra", {{"item", "Cake"}}},
         {"shape", {{"kind", "Square"}, {"side", 3}, {"scale", 2}}},
         {"shapes", {"Dot", {{"kind", "Square"}}}},
         {"anchor", "Plain"},
         {"target", {{"ref", "Other"}}},
         {"targets", {"Other", "Root/Probe/Panel/Close"}},
         {"glow", "Other"},
         {"panel", "Panel"},
         {"button", "Panel/Close"},
         {"groups", {"Group", "."}},
         {"layer", "Group"},
         {"innerDepth", 9},
         {"doubled", 21}});
    ASSERT_NE(probe, nullptr);
    // Every member given is valid and declared, so a single message of any sort fails the test.
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(probe->Enabled());
    EXPECT_EQ(probe->count, 5);
    // The last two hex digits are alpha: 0x80 is 128, hence 128 / 255.
    EXPECT_EQ(probe->tint, (Color{1.0f, 0.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(probe->mood, Mood::Angry);
    EXPECT_FLOAT_EQ(probe->speed, 4.0f);
    EXPECT_DOUBLE_EQ(probe->ratio, 0.5);
    EXPECT_FALSE(probe->loud);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->offset, (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(probe->counts, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(probe->moods, (std::vector<Mood>{Mood::Calm, Mood::Angry}));
    EXPECT_EQ(probe->pictures.at("Coffee"), "art/coffee.svg");
    EXPECT_EQ(probe->gifts.at(3).item, "Gem");
    EXPECT_FLOAT_EQ(probe->gifts.at(3).wait, 0.5f);  // the record's own default
    EXPECT_EQ(probe->route.name, "unnamed");
    ASSERT_EQ(probe->route.steps.size(), 2u);
    EXPECT_EQ(probe->route.steps[1].item, "Soap");
    EXPECT_FLOAT_EQ(probe->route.steps[1].wait, 2.0f);
    EXPECT_EQ(probe->route.bonus, (std::map<Mood, int>{{Mood::Calm, 1}, {Mood::Angry, 4}}));
    ASSERT_TRUE(probe->extra.has_value());
    EXPECT_EQ(probe->extra->item, "Cake");
    ASSERT_NE(probe->shape, nullptr);
    // The scale of 2 comes from Shape and the side of 3 from Square, giving 18. With "scale" lost
    // it would be 9.
    EXPECT_FLOAT_EQ(probe->shape->Area(), 18.0f);  // base field and its own
    ASSERT_EQ(probe->shapes.size(), 2u);
    // The first entry is the bare string form, the second an object with nothing but its kind, so
    // that square has the default area of 4.
    EXPECT_NE(dynamic_cast<Dot*>(probe->shapes[0].get()), nullptr);
    EXPECT_FLOAT_EQ(probe->shapes[1]->Area(), 4.0f);
    // References are written in three ways here: a plain object name, an object with "ref", and a
    // full path from the top of the file such as "Root/Probe/Panel/Close". A handle to a component
    // type yields that component on the object found.
    EXPECT_EQ(probe->anchor.Get(), world.FindObject("Plain"));
    EXPECT_EQ(probe->target.Get(), world.FindObject("Other")->GetComponent<Target>());
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[1].Get(), world.FindObject("Close")->GetComponent<Target>());
    EXPECT_EQ(probe->glow.Get(), world.FindObject("Other")->GetComponent<Glow>());
    EXPECT_EQ(probe->panel.Get(), world.FindObject("Panel"));
    // Paths start at the probe's own object, so "Panel/Close" needs no "Root/Probe" in front.
    EXPECT_EQ(probe->button.Get(), world.FindObject("Close")->GetComponent<Target>());
    ASSERT_EQ(probe->groups.size(), 2u);
    EXPECT_EQ(probe->groups[0].Get(), world.FindObject("Group"));
    // A path of "." means the object that holds the component.
    EXPECT_EQ(probe->groups[1].Get(), probe->Owner());
    EXPECT_EQ(probe->layer.Get(), world.FindObject("Group"));
    EXPECT_EQ(probe->inner.depth, 9);
    EXPECT_EQ(probe->doubled, 42);
    EXPECT_EQ(probe->loads, 1);
}

// The JSON holds only the type, so nothing may be overwritten or reported. Comparing with a newly
// constructed Probe spares the test from repeating the initialisers, which can then change without
// breaking it.
TEST_F(FieldsTest, LeftOutFieldsKeepTheirInitialisers) {
    LogCapture log;
    Probe* probe = Build(json::object());
    EXPECT_EQ(log.Text(), "");
    const Probe fresh;
    EXPECT_TRUE(probe->Enabled());
    EXPECT_EQ(probe->count, fresh.count);
    EXPECT_EQ(probe->mood, fresh.mood);
    EXPECT_FLOAT_EQ(probe->speed, fresh.speed);
    EXPECT_EQ(probe->label, fresh.label);
    EXPECT_EQ(probe->counts, fresh.counts);
    EXPECT_EQ(probe->route.name, "unnamed");
    EXPECT_FALSE(probe->extra.has_value());
    EXPECT_EQ(probe->shape, nullptr);
    EXPECT_EQ(probe->anchor.Get(), nullptr);
    EXPECT_EQ(probe->panel.Get(), nullptr);
    EXPECT_EQ(probe->inner.depth, 7);
    // A path left out can mean the component's own object.
    EXPECT_EQ(probe->layer.Get(), probe->Owner());
}

// Each round builds a scene with one wrong field, then checks the message and that the compared
// members still equal those of an untouched Probe.
TEST_F(FieldsTest, AWrongValueKeepsTheDefaultAndSaysWhereInOneLine) {
    struct Case {
        const char* key;
        json value;
        const char* problem;
    };
    // Some of these are near misses. 2.5 is refused for an int although a float field takes the
    // whole number 4, and 1 does not count as true.
    const Case cases[] = {
        {"count", "five", "count is not a whole number"},
        {"count", 2.5, "count is not a whole number"},
        {"speed", "fast", "speed is not a number"},
        {"loud", 1, "loud is not true or false"},
        {"label", 3, "label is not a string"},
        {"offset", {1, 2, 3}, "offset is not [x, y]"},
        {"tint", "red", "tint is not \"#RRGGBB(AA)\" or [r, g, b, a]"},
        {"mood", "Sleepy", "mood is not a known value (Calm, Busy, Angry)"},
        {"counts", 4, "counts is not a list"},
        {"route", "fast", "route is not an object"},
        {"shape", {{"kind", "Circle"}}, "shape names an unknown kind \"Circle\" of Shape"},
        {"doubled", "x", "doubled is not a whole number to double"},
    };
    const Probe fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Made anew in each round, so the text compared holds the messages of one case only.
        LogCapture log;
        Probe* probe = Build({{c.key, c.value}});
        // Comparing the whole text, not searching in it, also proves that a wrong value gives one
        // line and no follow-up message.
        EXPECT_EQ(log.Text(), std::string("scenes/Test: Root/Probe (Probe): ") + c.problem + "\n");
        EXPECT_EQ(probe->count, fresh.count);
        EXPECT_FLOAT_EQ(probe->speed, fresh.speed);
        EXPECT_EQ(probe->loud, fresh.loud);
        EXPECT_EQ(probe->label, fresh.label);
        EXPECT_EQ(probe->offset, fresh.offset);
        EXPECT_EQ(probe->tint, fresh.tint);
        EXPECT_EQ(probe->mood, fresh.mood);
        EXPECT_EQ(probe->counts, fresh.counts);
        EXPECT_EQ(probe->shape, nullptr);
        EXPECT_EQ(probe->doubled, 0);
        // The world is shared by all rounds. The roots are destroyed and the world stepped, with
        // no time passing, before the next Build looks up "Probe" by name and must find the new
        // one.
        world.FindObject("Root")->Destroy();
        world.FindObject("Other")->Destroy();
        world.FindObject("Plain")->Destroy();
        world.Step(0.0);
    }
}

// One bad entry costs only itself, not the whole list or map. The index in the message is the
// place in the file, not in the result: {1, "two", 3} is read as {1, 3} and the message names
// counts[1].
TEST_F(FieldsTest, BadEntriesOfListsAndMapsAreLeftOutAndNamed) {
    LogCapture log;
    Probe* probe = Build({{"counts", {1, "two", 3}},
                          {"moods", {"Calm", "Sleepy"}},
                          {"route", {{"bonus", {{"Calm", 1}, {"Grumpy", 2}}}, {"steps", {{{"item", 4}}}}}}});
    EXPECT_EQ(probe->counts, (std::vector<int>{1, 3}));
    EXPECT_EQ(probe->moods, (std::vector<Mood>{Mood::Calm}));
    // An unknown enum key drops its entry, and the message lists the names that would have been
    // accepted.
    EXPECT_EQ(probe->route.bonus, (std::map<Mood, int>{{Mood::Calm, 1}}));
    ASSERT_EQ(probe->route.steps.size(), 1u);  // a record with a bad member is kept, the member defaulted
    EXPECT_EQ(probe->route.steps[0].item, "");
    EXPECT_TRUE(log.Contains("(Probe): counts[1] is not a whole number\n"));
    EXPECT_TRUE(log.Contains("(Probe): moods[1] is not a known value"));
    EXPECT_TRUE(log.Contains("(Probe): route.bonus.Grumpy is not a known key (Calm, Busy, Angry (or its number))\n"));
    EXPECT_TRUE(log.Contains("(Probe): route.steps[0].item is not a string\n"));
}

// A suggestion appears only when a declared name is close: "sped" leads to "speed", while "zzz"
// gets none. Inside a record or shape the message also carries the path and the type, as in
// "route.stpes" of Route.
TEST_F(FieldsTest, UnknownMembersAreNamedWithTheClosestDeclaredOne) {
    LogCapture log;
    Build(
        {{"sped", 3}, {"zzz", 1}, {"route", {{"stpes", json::array()}}}, {"shape", {{"kind", "Square"}, {"sied", 1}}}});
    EXPECT_TRUE(log.Contains("scenes/Test: Root/Probe (Probe): unknown field \"sped\" (did you mean \"speed\"?)\n"))
        << log.Text();
    EXPECT_TRUE(log.Contains("scenes/Test: Root/Probe (Probe): unknown field \"zzz\"\n"));
    EXPECT_TRUE(log.Contains("unknown field \"route.stpes\" of Route (did you mean \"steps\"?)"));
    EXPECT_TRUE(log.Contains("unknown field \"shape.sied\" of Square (did you mean \"side\"?)"));
    // "type" names the component, "kind" the shape: neither is unknown.
    EXPECT_FALSE(log.Contains("\"type\""));
    EXPECT_FALSE(log.Contains("\"kind\""));
}

TEST_F(FieldsTest, MisspeltMembersOfObjectsAreNamedToo) {
    LogCapture log;
    BuildObjects(
        world, json::array({{{"name", "Sign"}, {"positon", {1, 2}}, {"children", {{{"name", "Post"}, {"zoom", 2}}}}}}),
        nullptr, "scenes/Test");
    // The child is reported by its path, "Sign/Post", so the place can be found in a nested file.
    // "zoom" is close to no known member and gets no suggestion.
    EXPECT_EQ(log.Text(),
              "scenes/Test: Sign: unknown member \"positon\" of an object (did you mean \"position\"?)\n"
              "scenes/Test: Sign/Post: unknown member \"zoom\" of an object\n");
}

TEST_F(FieldsTest, ReferencesAndPathsThatResolveToNothingAreNamed) {
    LogCapture log;
    // Two sorts of failure are mixed here. "Nowhere" is no object at all, while "Plain" exists but
    // lacks the component asked for, and the messages tell them apart.
    Probe* probe = Build({{"anchor", "Nowhere"},
                          {"target", "Plain"},
                          {"targets", {"Other", "Nowhere"}},
                          {"glow", "Plain"},
                          {"panel", "Other"},  // a path of the file, not below the probe
                          {"button", ""},
                          {"layer", nullptr}});
    EXPECT_EQ(probe->anchor.Get(), nullptr);
    EXPECT_EQ(probe->target.Get(), nullptr);
    // The unresolved entry is dropped instead of leaving an empty handle in the list, yet the
    // message still counts from the file and says targets[1].
    ASSERT_EQ(probe->targets.size(), 1u);
    EXPECT_EQ(probe->glow.Get(), nullptr);
    EXPECT_EQ(probe->panel.Get(), nullptr);
    EXPECT_EQ(probe->button.Get(), nullptr);
    EXPECT_EQ(probe->layer.Get(), nullptr);  // null: none, not the object itself
    const std::string where = "scenes/Test: Root/Probe (Probe): ";
    EXPECT_TRUE(log.Contains(where + "anchor refers to \"Nowhere\", which is not in the file\n")) << log.Text();
    EXPECT_TRUE(log.Contains(where + "target refers to Plain, which has no Target\n"));
    EXPECT_TRUE(log.Contains(where + "targets[1] refers to \"Nowhere\""));
    EXPECT_TRUE(log.Contains(where + "glow refers to Plain, which has no glow\n"));
    EXPECT_TRUE(log.Contains(where + "panel refers to \"Other\", which is not below Probe\n"));
    EXPECT_FALSE(log.Contains("button"));  // an empty path is none, quietly
}

TEST_F(FieldsTest, ADerivedSchemaHoldsItsBasesFieldsFirst) {
    const FieldSchema& schema = SchemaOf<Probe>();
    // The first five are "enabled", Part's "count", "tint" and "mood", and then "speed". Probe
    // declares many more, so this is only a floor that makes the indexing below valid.
    ASSERT_GE(schema.fields.size(), 5u);
    EXPECT_EQ(schema.fields[0].name, "enabled");
    EXPECT_EQ(schema.fields[0].declaredBy, "Component");
    EXPECT_EQ(schema.fields[1].name, "count");
    EXPECT_EQ(schema.fields[1].declaredBy, "Part");
    EXPECT_EQ(schema.Find("speed")->declaredBy, "Probe");
    EXPECT_EQ(SchemaOf<Square>().fields.front().name, "scale");
    // A kind without fields of its own reads its base's.
    EXPECT_NE(SchemaOf<Dot>().Find("scale"), nullptr);
    // A component that leaves its bases out cannot be registered.
    EXPECT_THROW(ComponentRegistry::Register<Forgetful>("Forgetful"), std::logic_error);
}

// Reads a record without a scene or component. The FieldReading collects the errors, and the name
// given to it stands in front of both the summary and the logged warnings.
TEST(RecordFields, ProblemsAreCollectedWithTheirPlaceInTheFile) {
    FieldReading reading("Data/Route");
    Route route;
    LogCapture log;
    ReadRecord(json::parse(R"({"name": 4, "steps": [{"item": "a"}, {"item": "b", "wait": -1}, {"wait": "x"}],
                               "bonsu": {}})"),
               route, reading);
    // Wrong types and failed checks land in the same list, here in declaration order: "name"
    // first, then the steps by index. The negative wait comes from Step's own check.
    ASSERT_EQ(reading.Errors().size(), 3u);
    EXPECT_EQ(reading.Errors()[0], "name is not a string");
    EXPECT_EQ(reading.Errors()[1], "steps[1].wait must not be negative");
    EXPECT_EQ(reading.Errors()[2], "steps[2].wait is not a number");
    // The summary quotes the first error and counts the rest: three errors give "and 2 more".
    EXPECT_EQ(reading.Summary(), "Data/Route: name is not a string (and 2 more)");
    EXPECT_EQ(route.name, "unnamed");
    // The steps with a bad wait are still in the list, so a caller has to look at the errors and
    // not at the size.
    EXPECT_EQ(route.steps.size(), 3u);
    // An unknown member is worth a warning, not a rejected record.
    EXPECT_EQ(log.Text(), "Data/Route: unknown field \"bonsu\" of Route (did you mean \"bonus\"?)\n");

    FieldReading saved("saved");
    // With this off, the undeclared "extra" causes neither an error nor a warning.
    saved.SetReportUnknown(false);
    // A new capture is needed because the first one already holds the warning about "bonsu".
    LogCapture quiet;
    ReadRecord(json::parse(R"({"name": "n", "extra": 1})"), route, saved);
    EXPECT_TRUE(saved.Ok());
    EXPECT_EQ(quiet.Text(), "");
}

TEST_F(FieldsTest, TheFieldListShowsKindsDefaultsAndDescriptions) {
    // Probe is in the list because the suite registered it, so this test needs the fixture
    // although it builds no scene.
    const std::string list = WriteFieldList();
    const size_t probe = list.find("\n### Probe\n");
    ASSERT_NE(probe, std::string::npos);
    // Cuts out the text from Probe's heading to the next one. Searching from probe + 1 keeps the
    // search from finding Probe's own heading again. If no heading follows, the length is huge and
    // substr stops at the end of the text.
    const std::string section = list.substr(probe, list.find("\n### ", probe + 1) - probe);
    EXPECT_NE(section.find("Also the fields of Component, Part."), std::string::npos) << section;
    EXPECT_NE(section.find("| `speed` | float | `2.5` | how fast |"), std::string::npos) << section;
    EXPECT_NE(section.find("| `counts` | list of int | `[1, 2]` |"), std::string::npos);
    // A record's default is written out member by member, with the initialiser of "name" and the
    // empty list and map.
    EXPECT_NE(section.find("| `route` | record Route | `{name: \"unnamed\", steps: [], bonus: {}}` |"),
              std::string::npos)
        << section;
    // A field declared with PathOrSelf shows its fallback in words, since leaving it out means the
    // component's own object.
    EXPECT_NE(section.find("| `layer` | path to object below this object | `this object` |"), std::string::npos);
    // Route is no component, but it gets a section of its own because Probe has a field of that
    // type.
    EXPECT_NE(list.find("\n### Route\n"), std::string::npos);
    EXPECT_NE(list.find("\n### Square\n\nA kind of Shape."), std::string::npos);
}

}  // namespace
}  // namespace bellhop
