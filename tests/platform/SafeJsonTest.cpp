/*
 * Checks that nesting depth is counted correctly, that JSON nested past the limit is refused with
 * a log line naming its source, and that a resource refused this way loads as null. Nested builds
 * the deep texts for the parser and resource tests, which read the refusals from a LogCapture. The
 * last test covers the building of JSON pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// Puts depth copies of open before a 1 and as many of close after it: Nested(2) gives [[1]]. An
// opener with two brackets doubles the real depth.
std::string Nested(size_t depth, std::string_view open = "[", std::string_view close = "]") {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + 1);
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(SafeJsonTest, DepthCountsBracketsOutsideStringsOnly) {
    const struct {
        std::string text;
        size_t depth;
    } cases[] = {
        {"", 0},
        {"17", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "{{{"])", 1},
        {R"(["a \" [[[ still inside"])", 1},  // an escaped quote does not end the string
        {R"(["\\", [[]]])", 3},               // an escaped backslash does not escape the quote
        {"]]]}[", 1},                         // stray closers do not go below zero
    };
    for (const auto& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text;
}

// 150,000 levels overflowed the stack in nlohmann's recursive parser; they are refused before it.
TEST(SafeJsonTest, DeepTextIsRefusedAndTextAtTheLimitStillParses) {
    LogCapture log;
    EXPECT_TRUE(ParseJson(Nested(150'000), "deep.json").is_discarded());
    EXPECT_TRUE(ParseOrderedJson(Nested(150'000, R"({"a":)", "}"), "saved key").is_discarded());
    EXPECT_TRUE(log.Contains("deep.json: JSON nested deeper than 256 levels; refused")) << log.Text();
    EXPECT_TRUE(log.Contains("saved key: JSON nested deeper than 256 levels; refused"));
    // One level over the limit is refused; the same text one level shallower must parse, which
    // pins the boundary exactly.
    EXPECT_TRUE(ParseJson(Nested(MaxJsonDepth + 1), "x").is_discarded());

    const nlohmann::json atLimit = ParseJson(Nested(MaxJsonDepth), "x");
    ASSERT_FALSE(atLimit.is_discarded());
    EXPECT_TRUE(atLimit.is_array());
    EXPECT_TRUE(ParseJson("[1,", "x").is_discarded());  // still malformed is malformed
}

TEST(SafeJsonTest, DeepResourceLoadsAsMissingWithOneClearLine) {
    test::TempFolder folder;
    // Each repeat opens an object and an array, so this is 300,000 levels.
    folder.Write("Deep", Nested(150'000, R"({"children": [)", "]}"));
    folder.Write("Fine", R"({"name": "Desk"})");
    Resources resources(folder.Root());
    LogCapture log;
    EXPECT_EQ(resources.LoadJson("Deep"), nullptr);
    EXPECT_EQ(resources.LoadTemplate("Deep"), nullptr);
    EXPECT_TRUE(log.Contains("Deep.json: JSON nested deeper than 256 levels; refused")) << log.Text();
    ASSERT_NE(resources.LoadJson("Fine"), nullptr);
}

TEST(SafeJsonTest, PointersEscapeAsJsonPointersDo) {
    EXPECT_EQ(JsonPointer(JsonPointer("", "children"), 2), "/children/2");
    // Tildes have to be escaped before slashes: the other way round, the ~1 made from a slash
    // would become ~01.
    EXPECT_EQ(JsonPointer("/objects", "a/b~c"), "/objects/a~1b~0c");
}

}  // namespace
}  // namespace bellhop
