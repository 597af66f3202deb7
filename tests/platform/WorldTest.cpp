// Object lifecycle, hierarchy, deferred destruction, handles, templates and scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

using namespace bellhop;

namespace {

// Records every hook it sees into a shared journal.
class Probe : public Component {
public:
    // Static because the world creates probes itself from templates and scenes, where a test
    // cannot hand them a journal. While it is null, Note() records nothing.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "probe";
    Handle<GameObject> target;
    int updates = 0;

    // These names are the keys the JSON in the tests uses. "target" is written there as an object
    // path and ends up as a handle.
    static void DeclareFields(Fields<Probe>& fields) {
        fields.Base<Component>().Value("label", &Probe::label).Ref("target", &Probe::target);
    }

protected:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Only counted, not journalled, so journal.back() is still the last lifecycle hook after a
    // Step that also ran updates.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class TempData {
public:
    TempData() {
        // The process id keeps parallel test runs apart, and the counter keeps several folders
        // within one run apart.
        root_ = std::filesystem::temp_directory_path() /
                ("bellhop-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_ / "scenes");
    }
    ~TempData() { std::filesystem::remove_all(root_); }
    // Creates missing parent folders first, so "T/Desk.json" works in an empty root. The temporary
    // stream closes at the end of the statement, so the file is complete before a world reads it.
    void Write(const std::string& path, const nlohmann::json& value) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << value.dump(2);
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Probe>("Probe");
        Probe::journal = &journal;
    }
    // Runs after the test body, whose local world is gone by then, so hooks that run during its
    // destruction still find a live journal. Clearing the pointer keeps later probes from writing
    // to a destroyed vector.
    void TearDown() override { Probe::journal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(WorldTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    World world;
    GameObject* object = world.CreateObject("A");
    Probe* probe = object->AddComponent<Probe>();
    // Adding a component to an active object runs both hooks at once, whereas Start waits for the
    // next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    EXPECT_EQ(probe->updates, 0);
    world.Step(1.0 / 60);
    EXPECT_EQ(journal.back(), "probe.Start");
    EXPECT_EQ(probe->updates, 1);
    // Disabling takes effect without removing the probe: the count stays at 1 through the next
    // Step.
    object->SetActive(false);
    world.Step(1.0 / 60);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(journal.back(), "probe.OnDisable");
    object->Destroy();
    world.Step(1.0 / 60);
    EXPECT_EQ(journal.back(), "probe.OnDestroy");
}

TEST_F(WorldTest, InactiveObjectAwakesOnlyWhenActivated) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    // Switched off before the child exists, so the child is inactive through its parent from its
    // creation and its new probe runs no hook.
    parent->SetActive(false);
    GameObject* child = world.CreateObject("Child", parent);
    child->AddComponent<Probe>();
    EXPECT_TRUE(journal.empty());
    // Activating the parent reaches down to the child and runs the held-back Awake, then OnEnable,
    // without needing a Step.
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(WorldTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
    Probe* probe = child->AddComponent<Probe>();
    Handle<GameObject> parentHandle(parent);
    Handle<Probe> probeHandle(probe);
    parent->Destroy();
    EXPECT_TRUE(parentHandle);  // still there until the end of the frame
    world.Step(1.0 / 60);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(probeHandle);
    // Only the parent was destroyed by name; the child and its probe went with it.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, ReparentingKeepsWorldPositionWhenAsked) {
    World world;
    GameObject* a = world.CreateObject("A");
    a->transform.localPosition = {100, 50};
    a->transform.localScale = {2, 2};
    GameObject* b = world.CreateObject("B");
    b->transform.localPosition = {10, 10};
    // Keeping the world position means solving for a new local one: (10 - 100) / 2 = -45 on x,
    // because the parent sits at 100 with scale 2.
    b->SetParent(a, true);
    EXPECT_NEAR(b->WorldPosition().x, 10, 1e-4);
    EXPECT_NEAR(b->transform.localPosition.x, -45, 1e-4);
    GameObject* c = world.CreateObject("C");
    c->transform.localPosition = {10, 10};
    // Without that flag the local position stays as it is and the world position moves: 100 + 2 *
    // 10 = 120.
    c->SetParent(a, false);
    EXPECT_NEAR(c->WorldPosition().x, 120, 1e-4);
    EXPECT_EQ(a->Find("C"), c);
    a->SetParent(c);  // would make a cycle: refused
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(WorldTest, TemplateReferencesResolveBeforeAnyCreationHook) {
    TempData data;
    // In these initializer lists a list of pairs that each begin with a string becomes an object
    // and other lists become arrays. The extra braces around a component or child therefore make
    // an array holding one object. The target path starts with the template's own root name.
    data.Write("T/Desk.json", {{"name", "Desk"},
                               {"components", {{{"type", "Probe"}, {"label", "desk"}, {"target", "Desk/Bell"}}}},
                               {"children", {{{"name", "Bell"}, {"position", {3, 4}}}}}});
    World world(data.Root());
    GameObject* desk = world.Instantiate("T/Desk");
    ASSERT_NE(desk, nullptr);
    auto* probe = desk->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->Name(), "Bell");
    EXPECT_EQ(probe->target->transform.localPosition, Vec2(3, 4));
    // The first entry already carries the label from the file, so the fields are filled in before
    // Awake runs.
    EXPECT_EQ(journal.front(), "desk.Awake");

    // Placed twice in a scene under other names, each copy's references still mean its own parts.
    data.Write(
        "scenes/Lobby.json",
        {{"objects",
          {{{"name", "Floor"},
            {"children",
             {{{"name", "Left"}, {"template", "T/Desk"}, {"components", {{{"type", "Probe"}, {"label", "left"}}}}},
              {{"name", "Right"},
               {"template", "T/Desk"},
               {"components", {{{"type", "Probe"}, {"label", "right"}}}}}}}}}}});
    ASSERT_TRUE(world.LoadScene("Lobby"));
    // The copies are named Left and Right while the template's path still says "Desk/Bell". Their
    // overrides set only the label, so the target must come through from the template and point at
    // the Bell of the same copy, not at the other one's.
    for (const char* side : {"Left", "Right"}) {
        GameObject* copy = world.FindObject("Floor")->Find(side);
        ASSERT_NE(copy, nullptr) << side;
        auto* copyProbe = copy->GetComponent<Probe>();
        ASSERT_NE(copyProbe, nullptr) << side;
        ASSERT_TRUE(copyProbe->target) << side;
        EXPECT_EQ(copyProbe->target.Get(), copy->Find("Bell")) << side;
    }
}

TEST_F(WorldTest, TemplatesCanExtendAndOverride) {
    TempData data;
    data.Write("T/Base.json", {{"name", "Base"},
                               {"components", {{{"type", "Probe"}, {"label", "base"}}}},
                               {"children", {{{"name", "Sign"}, {"position", {1, 1}}}}}});
    // Entries are matched with the base: the component by its type, the child by its name. Sign
    // therefore moves from (1, 1) to (2, 2), while Lamp has no match and is added.
    data.Write("T/Fancy.json", {{"extends", "T/Base"},
                                {"name", "Fancy"},
                                {"components", {{{"type", "Probe"}, {"label", "fancy"}}}},
                                {"children", {{{"name", "Sign"}, {"position", {2, 2}}}, {{"name", "Lamp"}}}}});
    World world(data.Root());
    GameObject* fancy = world.Instantiate("T/Fancy");
    ASSERT_NE(fancy, nullptr);
    EXPECT_EQ(fancy->Name(), "Fancy");
    EXPECT_EQ(fancy->GetComponent<Probe>()->label, "fancy");
    // The override changes the inherited probe; a second one beside it would make this 2.
    EXPECT_EQ(fancy->GetComponents<Probe>().size(), 1u);
    ASSERT_NE(fancy->Find("Sign"), nullptr);
    EXPECT_EQ(fancy->Find("Sign")->transform.localPosition, Vec2(2, 2));
    EXPECT_NE(fancy->Find("Lamp"), nullptr);

    // Overriding a child that is an instance of another template keeps that template.
    data.Write("T/Badge.json", {{"name", "Badge"}, {"components", {{{"type", "Probe"}, {"label", "badge"}}}}});
    data.Write("T/Holder.json", {{"name", "Holder"},
                                 {"children", {{{"name", "Badge"}, {"template", "T/Badge"}, {"position", {1, 1}}}}}});
    // Names only the child and a new position, and says nothing about its template, which has to
    // be found through T/Holder.
    data.Write("T/Moved.json",
               {{"extends", "T/Holder"}, {"name", "Moved"}, {"children", {{{"name", "Badge"}, {"position", {5, 0}}}}}});
    GameObject* moved = world.Instantiate("T/Moved");
    ASSERT_NE(moved, nullptr);
    GameObject* badge = moved->Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->transform.localPosition, Vec2(5, 0));
    ASSERT_NE(badge->GetComponent<Probe>(), nullptr) << "the nested template's components are still there";
    EXPECT_EQ(badge->GetComponent<Probe>()->label, "badge");
}

TEST_F(WorldTest, SceneChangeDestroysOldObjectsBeforeNewHooksAndKeepsSurvivors) {
    TempData data;
    data.Write("scenes/One.json",
               {{"objects", {{{"name", "Old"}, {"components", {{{"type", "Probe"}, {"label", "old"}}}}}}}});
    data.Write("scenes/Two.json",
               {{"objects", {{{"name", "New"}, {"components", {{{"type", "Probe"}, {"label", "new"}}}}}}}});
    World world(data.Root());
    ASSERT_TRUE(world.LoadScene("One"));
    GameObject* keeper = world.CreateObject("Keeper");
    // Exempts the object from the clean-up that LoadScene does for the old scene.
    keeper->MarkDontDestroyOnLoad();
    Handle<GameObject> old(world.FindObject("Old"));
    // Drops the hooks from loading the first scene, so the comparison below sees the change alone.
    journal.clear();
    ASSERT_TRUE(world.LoadScene("Two"));
    // Comparing the whole list fixes the order as well as the content. No Step is run, so the old
    // objects are finished off inside LoadScene, unlike after Destroy(), and no Start appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
    EXPECT_FALSE(old);
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    EXPECT_EQ(world.SceneName(), "Two");
}

TEST_F(WorldTest, MissingSceneLogsOneLineAndStays) {
    TempData data;
    // Spelled out because an empty brace list would not make an array.
    data.Write("scenes/One.json", {{"objects", nlohmann::json::array()}});
    World world(data.Root());
    ASSERT_TRUE(world.LoadScene("One"));
    LogCapture capture;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains("No Scene Found : Nowhere"));
    // The failed load has to leave the current scene in place, not an empty world.
    EXPECT_EQ(world.SceneName(), "One");
}

TEST(ResourcesTest, PathsNeverLeaveTheDataFolder) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Refused are parent steps, absolute paths, backslashes, drive letters and the empty path. The
    // last case is accepted because "..b" is an ordinary name: the two dots count only as a whole
    // path segment.
    const Case cases[] = {{"Hotel-1/Data/Hotel-1-DataConfig", true},
                          {"scenes/Title", true},
                          {"../etc/passwd", false},
                          {"a/../../b", false},
                          {"/etc/passwd", false},
                          {"a\\..\\b", false},
                          {"C:/x", false},
                          {"", false},
                          {"a/..b/c", true}};
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    Resources resources("/tmp");
    LogCapture capture;
    // Resolve applies the same rule, gives a result that tests as false and logs the rejection.
    EXPECT_FALSE(resources.Resolve("../secret", ".json"));
    EXPECT_TRUE(capture.Contains("Rejected resource path"));
}

TEST(ResourcesTest, MalformedJsonIsLoggedOnceAndCached) {
    TempData data;
    std::ofstream(data.Root() / "bad.json") << "{ not json";
    Resources resources(data.Root());
    LogCapture capture;
    EXPECT_EQ(resources.LoadJson("bad"), nullptr);
    EXPECT_EQ(resources.LoadJson("bad"), nullptr);
    EXPECT_TRUE(capture.Contains("Malformed JSON"));
    // First and last occurrence are the same, so the message appears once. The check above rules
    // out both searches finding nothing and agreeing on that.
    EXPECT_EQ(capture.Text().find("Malformed JSON"), capture.Text().rfind("Malformed JSON"));
}

}  // namespace
