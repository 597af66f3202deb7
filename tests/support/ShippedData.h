#pragma once
// The game's own content under data/, for tests that build from what ships
// rather than from a copy written by hand.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bellhop::test {

// The shipped template or record at `resourcePath` ("Hotel-1/Stations/Soap/Soap-0"), as written.
inline nlohmann::json ShippedJson(std::string_view resourcePath) {
    std::ifstream in(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / (std::string(resourcePath) + ".json"));
    return nlohmann::json::parse(in);
}

}  // namespace bellhop::test
