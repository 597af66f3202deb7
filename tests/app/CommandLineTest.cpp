/*
 * Checks the command-line parser against one table of accepted and one of rejected argument lists,
 * then the choice of the default data folder against a temporary folder tree. Each table row
 * becomes its own test: the fixture receives it through GetParam, the shared test body parses its
 * arguments, and the row's name becomes the end of the test's name. Accepted rows carry a function
 * that inspects the result, rejected rows a piece of the expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// The name must be unique within its table and use only letters, digits and underscores, since
// GoogleTest builds the test name from it. check is a plain function pointer, so a row's lambda
// cannot capture anything.
struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    void (*check)(const CommandLine&);
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodArgumentsTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodArgumentsTest, Parse) {
    CommandLine line = ParseCommandLine(GetParam().arguments);
    // An assertion that ends the test: after a failed parse the row's check would only add
    // misleading failures about options.
    ASSERT_EQ(line.error, "");
    GetParam().check(line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodArgumentsTest,
    ::testing::Values(
        GoodCase{"Nothing",
                 {},
                 [](const CommandLine& line) {
                     EXPECT_FALSE(line.help);
                     // Tells the default 1280 by 720 from the same size asked for explicitly.
                     EXPECT_FALSE(line.sizeGiven);
                     EXPECT_FALSE(line.options.headless);
                     // -1 means no frame count was given. It cannot be asked for: the rejected
                     // table has a row for --frames -1, while 0 is a valid count.
                     EXPECT_EQ(line.options.frames, -1);
                     EXPECT_FALSE(line.options.screenshot);
                     EXPECT_FALSE(line.options.seed);
                     EXPECT_EQ(line.options.width, 1280);
                     EXPECT_EQ(line.options.height, 720);
                     EXPECT_TRUE(line.options.dataFolder.empty());
                     EXPECT_FALSE(line.debug);
                 }},
        GoodCase{"Debug", {"--debug", "--headless"}, [](const CommandLine& line) { EXPECT_TRUE(line.debug); }},
        GoodCase{"RecordReplay",
                 {"--record", "run.jsonl", "--replay=old.jsonl", "--shots", "shots", "--sound-log", "sound.txt"},
                 [](const CommandLine& line) {
                     EXPECT_EQ(line.options.record, std::filesystem::path("run.jsonl"));
                     EXPECT_EQ(line.options.soundLog, std::filesystem::path("sound.txt"));
                     // This row mixes both spellings, --replay=old.jsonl with an equals sign and
                     // the others with the value as the next argument. The replay path sits on the
                     // command line itself, not among the options like the recording path.
                     EXPECT_EQ(line.replay, std::filesystem::path("old.jsonl"));
                     EXPECT_EQ(line.options.shotsFolder, std::filesystem::path("shots"));
                 }},
        GoodCase{"Everything",
                 {"--headless", "--frames", "60", "--screenshot", "out/shot.png", "--scene", "Lobby", "--data",
                  "/tmp/d", "--save", "/tmp/s", "--seed", "18446744073709551615", "--size", "800x600", "--fullscreen"},
                 [](const CommandLine& line) {
                     const AppOptions& o = line.options;
                     EXPECT_TRUE(o.headless);
                     EXPECT_EQ(o.frames, 60);
                     EXPECT_EQ(o.screenshot, std::filesystem::path("out/shot.png"));
                     EXPECT_EQ(o.scene, "Lobby");
                     EXPECT_EQ(o.dataFolder, std::filesystem::path("/tmp/d"));
                     EXPECT_EQ(o.saveFolder, std::filesystem::path("/tmp/s"));
                     // 2^64 - 1, the largest unsigned 64-bit value: parsing through a signed
                     // 64-bit number would overflow, and through a double would lose digits.
                     EXPECT_EQ(o.seed, 18446744073709551615ull);
                     EXPECT_EQ(o.width, 800);
                     EXPECT_EQ(o.height, 600);
                     EXPECT_TRUE(line.sizeGiven);
                     EXPECT_TRUE(o.fullscreen);
                 }},
        GoodCase{"InlineValues",
                 {"--frames=0", "--size=64X48", "--scene=Title"},
                 [](const CommandLine& line) {
                     EXPECT_EQ(line.options.frames, 0);
                     // The size was written 64X48, so a capital X must separate the sides as well
                     // as a small one.
                     EXPECT_EQ(line.options.width, 64);
                     EXPECT_EQ(line.options.height, 48);
                     EXPECT_EQ(line.options.scene, "Title");
                 }},
        GoodCase{"LastOneWins",
                 {"--frames", "5", "--frames", "7"},
                 [](const CommandLine& line) { EXPECT_EQ(line.options.frames, 7); }},
        GoodCase{"Help", {"--headless", "--help"}, [](const CommandLine& line) { EXPECT_TRUE(line.help); }},
        GoodCase{"ShortHelp", {"-h"}, [](const CommandLine& line) { EXPECT_TRUE(line.help); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a fragment is matched, so a row can pin the part that matters to it, such as the quoted bad
// value, and leave the rest of the wording free.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;  // a fragment of the one line
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

// Whatever the mistake, the error must be a single line that starts with the program's name and
// ends by pointing to --help. The full text is printed on failure, since a missed fragment alone
// would not show what the parser said.
TEST_P(BadArgumentsTest, GiveOneClearLine) {
    CommandLine line = ParseCommandLine(GetParam().arguments);
    EXPECT_NE(line.error.find(GetParam().message), std::string::npos) << line.error;
    EXPECT_TRUE(line.error.starts_with("bellhop: ")) << line.error;
    EXPECT_TRUE(line.error.ends_with("(try --help)")) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
}

// The rows separate a missing value from a bad one. After --frames, the argument --headless is not
// taken as its value, so the error says a value is needed; -1 is taken and then refused as not a
// whole number. An empty value, as in --frames= or an empty --save, counts as missing. 99999999999
// is beyond a 32-bit int, while 99999x10 would fit one and is still refused, so a side of the size
// has an upper limit of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    ::testing::Values(BadCase{"Unknown", {"--foo"}, "unknown option --foo"},
                      BadCase{"UnknownShort", {"-x"}, "unknown option -x"},
                      BadCase{"UnknownAfterGood", {"--headless", "--framez", "3"}, "unknown option --framez"},
                      BadCase{"Positional", {"Title"}, "unexpected argument \"Title\""},
                      BadCase{"FramesMissing", {"--frames"}, "--frames needs a number of frames"},
                      BadCase{"FramesBeforeFlag", {"--frames", "--headless"}, "--frames needs"},
                      BadCase{"FramesWord", {"--frames", "ten"}, "not \"ten\""},
                      BadCase{"FramesNegative", {"--frames", "-1"}, "--frames expects a whole number"},
                      BadCase{"FramesTrailing", {"--frames", "10x"}, "not \"10x\""},
                      BadCase{"FramesHuge", {"--frames", "99999999999"}, "--frames expects"},
                      BadCase{"FramesEmptyInline", {"--frames="}, "--frames needs"},
                      BadCase{"SeedNegative", {"--seed", "-5"}, "--seed expects a whole number"},
                      BadCase{"SizeNoX", {"--size", "800"}, "--size expects WIDTHxHEIGHT"},
                      BadCase{"SizeZero", {"--size", "0x600"}, "--size expects"},
                      BadCase{"SizeHalf", {"--size", "800x"}, "--size expects"},
                      BadCase{"SizeHuge", {"--size", "99999x10"}, "--size expects"},
                      BadCase{"SceneMissing", {"--headless", "--scene"}, "--scene needs a scene name"},
                      BadCase{"ScreenshotMissing", {"--screenshot"}, "--screenshot needs a file name"},
                      BadCase{"DataMissing", {"--data"}, "--data needs a folder"},
                      BadCase{"SaveEmpty", {"--save", ""}, "--save needs a folder"},
                      BadCase{"ReplayMissing", {"--replay"}, "--replay needs a file name"},
                      BadCase{"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the three choices in order of preference: a data folder next to the executable's own
// folder, then the source folder passed in, then the relative path data.
TEST(DefaultDataFolderTest, PrefersTheFolderBesideTheBuild) {
    test::TempFolder root;
    root.WriteFile("checkout/build/bellhop", "");
    root.WriteFile("source/data/settings.json", "{}");
    // From checkout/build/bellhop the first candidate is checkout/data: out of the build folder,
    // then into its sibling.
    const auto executable = root.Root() / "checkout/build/bellhop";
    const auto source = root.Root() / "source/data";
    EXPECT_EQ(DefaultDataFolder(executable, source), source);  // nothing beside the build yet
    root.WriteFile("checkout/data/settings.json", "{}");
    // Both folders exist now, so this shows the order of preference and not just which one is
    // present.
    EXPECT_EQ(DefaultDataFolder(executable, source), root.Root() / "checkout/data");
    // Neither candidate exists here, which leaves the relative path, resolved against the working
    // directory when it is used.
    EXPECT_EQ(DefaultDataFolder(root.Root() / "elsewhere/bin/bellhop", root.Root() / "none"),
              std::filesystem::path("data"));
}

}  // namespace
}  // namespace bellhop
