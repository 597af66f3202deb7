// A value of the wrong type in a scene or template (a string for a bool, a number for a
// name) used to escape the loader as an uncaught JSON type error and abort the game. Now the
// loader names the file, the JSON pointer and what it expected, skips that piece and builds
// the rest; the content check fails on the same line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameComponents.h"
#include "content/ContentCommands.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

class WronglyTypedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        folder.Write("Props/Sign", R"({"name": "Sign", "components": [{"type": "SortingGroup"}],
                                       "children": [{"name": "Face"}]})");
    }

    // The scene's first object as given, then a well-formed "Desk".
    void WriteScene(const std::string& first) {
        folder.Write("scenes/Lobby",
                     R"({"objects": [)" + first + R"(, {"name": "Desk", "children": [{"name": "Bell"}]}]})");
    }

    ContentCommandResult Check() {
        std::ostringstream out;
        return RunContentCommand({"--data", folder.Root().string(), "check"}, "/nonexistent", out);
    }

    test::TempFolder folder;
};

TEST_F(WronglyTypedDataTest, WellFormedSceneChecksClean) {
    WriteScene(R"({"name": "Sign", "template": "Props/Sign", "active": false, "position": [1, 2]})");
    LogCapture log;
    EXPECT_EQ(Check(), ContentCommandResult::Ok) << log.Text();
}

TEST_F(WronglyTypedDataTest, EachIsReportedWithItsPlaceAndTheRestIsBuilt) {
    const struct {
        const char* first;
        const char* line;  // what the loader and the check say
    } cases[] = {
        {R"({"name": 5})", "scenes/Lobby: /objects/0/name: expected a string, found a number"},
        {R"({"name": "Sign", "active": "yes"})",
         "scenes/Lobby: /objects/0/active: expected true or false, found a string"},
        {R"({"name": "Sign", "components": [{"type": 7}]})",
         "scenes/Lobby: /objects/0/components/0/type: expected a string, found a number"},
        {R"({"name": "Sign", "components": [5]})",
         "scenes/Lobby: /objects/0/components/0: expected an object, found a number"},
        {R"({"name": "Sign", "components": {"type": "SortingGroup"}})",
         "scenes/Lobby: /objects/0/components: expected a list, found an object"},
        {R"({"name": "Sign", "children": "Face"})",
         "scenes/Lobby: /objects/0/children: expected a list, found a string"},
        {R"({"name": "Sign", "children": [{"name": "Face", "active": 1}]})",
         "scenes/Lobby: /objects/0/children/0/active: expected true or false, found a number"},
        {R"({"name": "Sign", "children": [null]})",
         "scenes/Lobby: /objects/0/children/0: expected an object, found null"},
        {R"({"name": "Sign", "position": "left"})",
         "scenes/Lobby: /objects/0/position: expected [x, y], found a string"},
        {R"({"name": "Sign", "rotation": [0]})",
         "scenes/Lobby: /objects/0/rotation: expected a number, found an array"},
        {R"({"name": "Sign", "template": 3})",
         "scenes/Lobby: /objects/0/template: expected a resource path, found a number"},
        // Overrides of a template instance: merged first, reported where the merged node is built.
        {R"({"name": "Sign", "template": "Props/Sign", "components": [{"type": 5}]})",
         "scenes/Lobby: /objects/0/components/1/type: expected a string, found a number"},
        {R"({"name": "Sign", "template": "Props/Sign", "children": [{"name": false}]})",
         "scenes/Lobby: /objects/0/children/1/name: expected a string, found a boolean"},
        {R"({"name": "Sign", "template": "Props/Sign", "components": [{"type": "SortingGroup", "remove": "yes"}]})",
         "scenes/Lobby: Sign (SortingGroup): unknown field \"remove\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        WriteScene(c.first);
        {
            LogCapture log;
            World world(folder.Root());
            ASSERT_TRUE(world.LoadScene("Lobby"));
            EXPECT_TRUE(log.Contains(c.line)) << log.Text();
            EXPECT_NE(world.FindObject("Bell"), nullptr) << "the objects after it are built";
        }
        LogCapture log;
        EXPECT_EQ(Check(), ContentCommandResult::ProblemsFound);
        EXPECT_TRUE(log.Contains(c.line)) << log.Text();
    }
}

TEST_F(WronglyTypedDataTest, FileLevelMembersOfTheWrongTypeAreReported) {
    folder.Write("scenes/Lobby", R"({"objects": 5})");
    folder.Write("Props/Bigger", R"({"name": "Bigger", "extends": 4, "components": []})");
    LogCapture log;
    EXPECT_EQ(Check(), ContentCommandResult::ProblemsFound);
    EXPECT_TRUE(log.Contains("scenes/Lobby: /objects: expected a list of objects, found a number")) << log.Text();
    EXPECT_TRUE(log.Contains("Props/Bigger.json: /extends: expected a resource path, found a number"));
}

}  // namespace
}  // namespace bellhop
