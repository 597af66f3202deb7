#include "content/LevelConfig.h"

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

namespace {

void ReadCustomers(const json& json, FieldReader& reader, const char* name, std::vector<CustomerConfig>& out) {
    const auto* list = reader.Array(json, name);
    if (list == nullptr) return;
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader::Scope scope(reader, std::string(name) + "[" + std::to_string(i) + "]");
        CustomerConfig::FromJson((*list)[i], reader, out.emplace_back());
    }
}

}  // namespace

void LevelConfig::FromJson(const json& json, FieldReader& reader, LevelConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.String(json, "name", out.name);
    reader.Enum(json, "levelType", out.levelType);
    reader.Int(json, "targetValue", out.targetValue);
    reader.Int(json, "levelTimeInSeconds", out.levelTimeInSeconds);
    reader.Bool(json, "hasTutorial", out.hasTutorial);
    reader.Bool(json, "noTrash", out.noTrash);
    reader.Bool(json, "noOrder", out.noOrder);
    reader.Bool(json, "noRoom", out.noRoom);
    reader.Enum(json, "levelDifficulty", out.levelDifficulty);
    ReadCustomers(json, reader, "customers", out.customers);
    if (const auto* pool = reader.Array(json, "dynamicOrders")) {
        out.dynamicOrders.clear();
        for (size_t i = 0; i < pool->size(); ++i) {
            FieldReader::Scope scope(reader, "dynamicOrders[" + std::to_string(i) + "]");
            CustomerOrders::FromJson((*pool)[i], reader, out.dynamicOrders.emplace_back());
        }
    }
    ReadCustomers(json, reader, "extraCustomerConfigs", out.extraCustomerConfigs);
}

}  // namespace bellhop
