#pragma once
// One level: its goal, time limit, constraints and guests.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"

namespace bellhop {

template <typename T>
class Fields;

struct LevelConfig {
    // Shown by the authoring checks: the level file's name, or "name" when inline.
    std::string name;
    LevelType levelType = LevelType::Coin;
    int targetValue = 0;
    int levelTimeInSeconds = 0;  // must be above 0
    bool hasTutorial = false;    // authoring mark only
    bool noTrash = false;
    bool noOrder = false;
    bool noRoom = false;
    LevelDifficulty levelDifficulty = LevelDifficulty::Easy;
    std::vector<CustomerConfig> customers;      // in sending order
    std::vector<CustomerOrders> dynamicOrders;  // dealt to guests without a fixed order
    std::vector<CustomerConfig> extraCustomerConfigs;

    static void DeclareFields(Fields<LevelConfig>& fields);
};

}  // namespace bellhop
