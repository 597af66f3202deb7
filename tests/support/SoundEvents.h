#pragma once
// The names of the game's sound events, as the sound catalogue (data/Sound/Events.json) has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace bellhop::test {

inline std::set<std::string> SoundEventNames() {
    std::set<std::string> names;
    std::ifstream in(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / "Sound" / "Events.json");
    EXPECT_TRUE(in) << "no sound catalogue at data/Sound/Events.json";
    if (!in) return names;
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    for (const auto& [name, event] : catalogue.at("events").items()) names.insert(name);
    return names;
}

}  // namespace bellhop::test
