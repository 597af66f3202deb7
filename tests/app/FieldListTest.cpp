// The committed field list (data/FIELDS.md) is what the declarations in the code say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameComponents.h"
#include "content/ContentCommands.h"

namespace bellhop {
namespace {

TEST(FieldList, TheCommittedListMatchesTheDeclarations) {
    RegisterAllComponents();
    std::ostringstream generated;
    ASSERT_EQ(RunContentCommand({"fields"}, BELLHOP_TEST_DATA_DIR, generated), ContentCommandResult::Ok);
    const std::filesystem::path file = std::filesystem::path(BELLHOP_TEST_DATA_DIR) / "FIELDS.md";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file << " is missing: build/bellhop_content fields > data/FIELDS.md";
    std::stringstream committed;
    committed << in.rdbuf();
    // Every component and record is in it (a sample of each kind of entry).
    for (const char* section : {"\n### BaseNode\n", "\n### GamePlayView\n", "\n### LevelConfig\n",
                                "\n### WaiterRoomNodeHandler\n", "\n### Renderer\n"}) {
        EXPECT_NE(generated.str().find(section), std::string::npos) << section;
    }
    EXPECT_TRUE(committed.str() == generated.str())
        << file << " is out of date: build/bellhop_content fields > data/FIELDS.md";
}

}  // namespace
}  // namespace bellhop
