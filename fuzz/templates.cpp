// One template or scene text built into a world with the game's components registered, as
// a scene load builds it: objects, components and their fields, references, template
// instances from the shipped data, then the creation hooks.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/GameComponents.h"
#include "platform/SafeJson.h"
#include "platform/Template.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bellhop::fuzz::QuietLog();
    bellhop::RegisterAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bellhop;
    const nlohmann::json root = ParseJson(fuzz::Text(data, size), "fuzz");
    if (root.is_discarded()) return 0;
    World world(BELLHOP_SOURCE_DATA_DIR);
    const auto objects = root.is_object() ? root.find("objects") : root.end();
    const bool scene = objects != root.end();
    for (GameObject* built : BuildObjects(world, scene ? *objects : root, nullptr, "fuzz", scene ? "/objects" : "")) {
        world.RunCreationHooks(built);
    }
    return 0;
}
