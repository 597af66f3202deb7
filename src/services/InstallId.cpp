#include "services/InstallId.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>

#include "economy/PlayerPrefsHelper.h"

namespace bellhop {
namespace {

// 128 bits from the system's entropy, not the game's seeded source: drawing
// from that would change every seeded run.
std::string NewId() {
    std::array<uint32_t, 4> parts{};
    try {
        std::random_device entropy;
        for (uint32_t& part : parts) part = entropy();
    } catch (const std::exception&) {
        // No entropy device: the clock's finest reading, spread over all 128 bits.
        uint64_t seed = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        for (uint32_t& part : parts) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t mixed = seed;
            mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
            mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
            part = static_cast<uint32_t>(mixed ^ (mixed >> 31));
        }
    }
    std::string id;
    for (uint32_t part : parts) {
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(part));
        id += text;
    }
    return id;
}

}  // namespace

std::string InstallId::Get() {
    std::string id = PlayerPrefsHelper::GetString(Key, "");
    if (!id.empty()) return id;
    id = NewId();
    PlayerPrefsHelper::SetString(Key, id);
    return id;
}

}  // namespace bellhop
