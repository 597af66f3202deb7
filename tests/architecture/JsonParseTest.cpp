// Every JSON text is parsed through platform/SafeJson, which refuses nesting the recursive
// parser cannot take; a direct nlohmann parse elsewhere would reopen that stack overflow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(JsonParseTest, OnlyTheSafeParserCallsNlohmannParse) {
    const std::regex direct(R"((json|ordered_json)\s*::\s*(parse|sax_parse)\s*\()");
    std::vector<std::string> offenders;
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BELLHOP_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            if (entry.path().filename() == "SafeJson.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            if (std::regex_search(text.str(), direct)) offenders.push_back(entry.path().string());
        }
    }
    EXPECT_TRUE(offenders.empty()) << "parse through platform/SafeJson.h instead: " << offenders.front();
}

}  // namespace
