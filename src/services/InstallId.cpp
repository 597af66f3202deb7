#include "services/InstallId.h"

#include <cstdio>
#include <random>

#include "economy/PlayerPrefsHelper.h"

namespace bellhop {
namespace {

// 128 bits from the system's entropy, not the game's seeded source: drawing
// from that would change every seeded run.
std::string NewId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
        id += part;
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
