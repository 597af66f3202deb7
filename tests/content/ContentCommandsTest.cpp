/*
 * Runs the content commands on a small hotel in a temporary folder and judges them by their result
 * code, their printed summary and the log. SetUp plants several faults in Hotel-Q, so a check of
 * it ends in ProblemsFound throughout, and the tests tell faults apart by log text and counts. Run
 * puts the temporary folder in front as --data and empties the output first, so out holds one
 * run's text. Tests rewrite files between runs to see how the next run answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameComponents.h"
#include "content/ContentCommands.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

using test::TempFolder;

// A file that can't be opened gives an empty string and no error, so a missing file shows up only
// in what the caller does with the text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ContentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        // Member order as a designer wrote it, shop levels stale, one level missing its time.
        folder.Write("Hotel-Q/Data/Hotel-Q-DataConfig", R"({
            "mapName": "Hotel-Q-Map", "hotelName": "Hotel-Q",
            "upgradeShopShowLevels": [0],
            "levels": [
                {"targetValue": 5, "levelTimeInSeconds": 90, "customers": [{"hasFixOrder": true, "roomType": 1}]},
                {"targetValue": 5, "levelTimeInSeconds": 90, "levelDifficulty": "Hard",
                 "customers": [{"hasFixOrder": true, "roomType": 2}, {"hasFixOrder": true}]},
                {"targetValue": 5, "levelTimeInSeconds": 0, "levelDifficulty": 2,
                 "customers": [{"hasFixOrder": true, "roomType": 1}]}
            ],
            "designerNote": "keep me"})");
    }

    // The default folder passed here does not exist, so a run can find the hotel only through
    // --data. Output is cleared first because the tests compare it as a whole.
    ContentCommandResult Run(std::vector<std::string> args) {
        std::vector<std::string> full{"--data", folder.Root().string()};
        full.insert(full.end(), args.begin(), args.end());
        out.str("");
        return RunContentCommand(full, "/nonexistent", out);
    }

    // The extension is spelt out here, while TempFolder::Write is given the same path without it.
    std::filesystem::path HotelFile() const { return folder.Root() / "Hotel-Q/Data/Hotel-Q-DataConfig.json"; }

    TempFolder folder;
    std::ostringstream out;
};

TEST_F(ContentCommandsTest, CheckReportsEveryKindOfFault) {
    LogCapture cap;
    // Four faults are expected: a guest without a roomType in the second level, 0 seconds in the
    // third, a shop list of [0] although the Hard levels are 1 and 2, and the unknown
    // designerNote.
    EXPECT_EQ(Run({"check", "Hotel-Q"}), ContentCommandResult::ProblemsFound);
    EXPECT_TRUE(cap.Contains("Level-2 : 1\n"));
    EXPECT_TRUE(cap.Contains("Time is not valid : Level-3\n"));
    EXPECT_TRUE(cap.Contains("Hotel-Q: upgradeShopShowLevels is not the list of Hard levels"));
    EXPECT_TRUE(cap.Contains("Hotel-Q/Data/Hotel-Q-DataConfig: unknown field \"designerNote\""));
    EXPECT_EQ(out.str(), "0 scenes and templates: 0 problem(s)\nHotel-Q: 3 levels, 4 problem(s)\n");
}

TEST_F(ContentCommandsTest, ShopLevelsAreRewrittenInPlace) {
    LogCapture quiet;
    ASSERT_EQ(Run({"set-upgrade-shop-levels", "Hotel-Q"}), ContentCommandResult::Ok);
    // The list holds zero-based positions. Level 1 says "Hard" by name and level 2 by the number
    // 2, and both count.
    EXPECT_EQ(out.str(), "Hotel-Q: upgradeShopShowLevels = [1,2]\n");

    const std::string text = ReadFile(HotelFile());
    // The ordered variant keeps members as they stand in the file. Plain nlohmann::json would sort
    // them by name and the order check below would prove nothing.
    const auto root = nlohmann::ordered_json::parse(text);
    // Dumping the parsed text must give the same bytes, which pins the layout to two spaces of
    // indent and one closing newline.
    EXPECT_EQ(text, root.dump(2) + "\n");
    std::vector<std::string> names;
    for (const auto& [name, value] : root.items()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"mapName", "hotelName", "upgradeShopShowLevels", "levels", "designerNote"}));
    EXPECT_EQ(root["upgradeShopShowLevels"], nlohmann::ordered_json::array({1, 2}));
    EXPECT_EQ(root["designerNote"], "keep me");
    // The difficulty stays a name and is not turned into its number, so the rewrite leaves other
    // values as the designer wrote them.
    EXPECT_EQ(root["levels"][1]["levelDifficulty"], "Hard");

    // Only the shop levels were at fault among the reference checks.
    LogCapture after;
    EXPECT_EQ(Run({"check", "Hotel-Q"}), ContentCommandResult::ProblemsFound);
    EXPECT_FALSE(after.Contains("upgradeShopShowLevels"));
    // One problem fewer than the 4 before the rewrite: the shop list is right, the other three
    // faults are still there.
    EXPECT_EQ(out.str(), "0 scenes and templates: 0 problem(s)\nHotel-Q: 3 levels, 3 problem(s)\n");
}

TEST_F(ContentCommandsTest, MissingHotelsAndBadArgumentsFail) {
    LogCapture cap;
    EXPECT_EQ(Run({"check", "Hotel-None"}), ContentCommandResult::MissingFile);
    EXPECT_TRUE(cap.Contains("Hotel-None/Data/Hotel-None-DataConfig.json"));
    EXPECT_EQ(Run({"set-upgrade-shop-levels", "Hotel-None"}), ContentCommandResult::MissingFile);
    // Three ways to misuse the command line: no hotel name, an unknown command, and --data as the
    // last word with no folder after it.
    EXPECT_EQ(Run({"set-upgrade-shop-levels"}), ContentCommandResult::Usage);
    EXPECT_EQ(Run({"tidy", "Hotel-Q"}), ContentCommandResult::Usage);
    EXPECT_EQ(RunContentCommand({"check", "Hotel-Q", "--data"}, folder.Root(), out), ContentCommandResult::Usage);
    // Without --data the default folder is used.
    EXPECT_EQ(RunContentCommand({"check", "Hotel-Q"}, folder.Root(), out), ContentCommandResult::ProblemsFound);
}

// Scenes and templates: a misspelt member, a reference to nothing and an unknown component
// type each fail the check, named with their file and key; the same files spelt right pass.
TEST_F(ContentCommandsTest, CheckLoadsEveryTemplateAndSceneAndNamesEachMisspeltKey) {
    const std::string waiter = R"({"name": "Waiter", "components": [
        {"type": "WaiterCharacterController", "characterType": "Waiter", "maxPathSize": 4, "speed": 220},
        {"type": "SortingGroup", "sortingLayer": "Characters"}],
        "children": [{"name": "Hand"}]})";
    folder.Write("Characters/Waiter", waiter);
    folder.Write("scenes/Lobby",
                 R"({"objects": [{"name": "Crew", "children": [{"name": "Waiter", "template": "Characters/Waiter"}]},
        {"name": "Sign", "components": [{"type": "SpriteRenderer", "image": "art/sign.svg"}]}]})");
    {
        LogCapture cap;
        EXPECT_EQ(Run({"check", "Hotel-Q"}), ContentCommandResult::ProblemsFound);
        // Hotel-Q's own faults keep the result at ProblemsFound, so the first output line alone
        // tells how the scenes did. The 2 stands for one template and one scene.
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "2 scenes and templates: 0 problem(s)") << cap.Text();
    }

    std::string misspelt = waiter;
    // The 11 is the length of "maxPathSize". The replacement is just as long, so only one letter
    // of the file changes.
    misspelt.replace(misspelt.find("maxPathSize"), 11, "maxPathSise");
    folder.Write("Characters/Waiter", misspelt);
    {
        LogCapture cap;
        EXPECT_EQ(Run({"check", "Hotel-Q"}), ContentCommandResult::ProblemsFound);
        // Once in the template's own file, once where the scene builds it.
        EXPECT_TRUE(
            cap.Contains("Characters/Waiter: Waiter (WaiterCharacterController): unknown field \"maxPathSise\" "
                         "(did you mean \"maxPathSize\"?)"))
            << cap.Text();
        // Here the object is named by its path inside the scene, Crew/Waiter, while the template's
        // own report starts at Waiter.
        EXPECT_TRUE(
            cap.Contains("scenes/Lobby: Crew/Waiter (WaiterCharacterController): unknown field \"maxPathSise\""));
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "2 scenes and templates: 2 problem(s)");
    }

    // The template is put right again, so both problems counted below come from the scene: Sign
    // has no child called Picture, and one component type is misspelt.
    folder.Write("Characters/Waiter", waiter);
    folder.Write("scenes/Lobby", R"({"objects": [{"name": "Sign", "components": [
        {"type": "Button", "targetGraphic": "Sign/Picture"}, {"type": "SpriteRendrer"}]}]})");
    {
        LogCapture cap;
        EXPECT_EQ(Run({"check", "Hotel-Q"}), ContentCommandResult::ProblemsFound);
        EXPECT_TRUE(
            cap.Contains("scenes/Lobby: Sign (Button): targetGraphic refers to \"Sign/Picture\", which is not "
                         "in the file"))
            << cap.Text();
        EXPECT_TRUE(cap.Contains("Unknown component type \"SpriteRendrer\" on Sign in scenes/Lobby"));
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "2 scenes and templates: 2 problem(s)");
    }
}

}  // namespace
}  // namespace bellhop
