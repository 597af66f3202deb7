/*
 * Lists the members of a level record under the JSON names they are read by, with no calculation
 * or rule of its own.
 */
#include "content/LevelConfig.h"

#include "platform/Fields.h"

namespace bellhop {

void LevelConfig::DeclareFields(Fields<LevelConfig>& fields) {
    // The order in this chain matters: a Describe text belongs to the Value just before it. "the
    // goal" describes levelType, for instance, so a new Value must not be put between those two.
    fields.Value("name", &LevelConfig::name)
        .Describe("shown by the authoring checks; the level file's name when left out")
        .Value("levelType", &LevelConfig::levelType)
        .Describe("the goal")
        .Value("targetValue", &LevelConfig::targetValue)
        .Value("levelTimeInSeconds", &LevelConfig::levelTimeInSeconds)
        .Describe("must be above 0")
        .Value("hasTutorial", &LevelConfig::hasTutorial)
        .Describe("authoring mark only")
        .Value("noTrash", &LevelConfig::noTrash)
        .Value("noOrder", &LevelConfig::noOrder)
        .Value("noRoom", &LevelConfig::noRoom)
        .Value("levelDifficulty", &LevelConfig::levelDifficulty)
        .Value("customers", &LevelConfig::customers)
        .Describe("in sending order")
        .Value("dynamicOrders", &LevelConfig::dynamicOrders)
        .Describe("dealt to guests without a fixed order")
        .Value("extraCustomerConfigs", &LevelConfig::extraCustomerConfigs);
}

}  // namespace bellhop
