#include "economy/CurrencyDataModel.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "platform/Log.h"

namespace bellhop {
namespace {

using Field = int CurrencyDataModel::*;

struct Member {
    const char* name;
    Field field;
    Currency* (*currency)();
};

// Field order is the record's order on the wire.
const std::array<Member, 9>& Members() {
    static const std::array<Member, 9> members{{
        {"coins", &CurrencyDataModel::coins, [] { return DataManager::Coin(); }},
        {"gems", &CurrencyDataModel::gems, [] { return DataManager::Gems(); }},
        {"superBoot", &CurrencyDataModel::superBoot, [] { return DataManager::SuperBoot(); }},
        {"superMachine", &CurrencyDataModel::superMachine, [] { return DataManager::SuperMachine(); }},
        {"doubleCoin", &CurrencyDataModel::doubleCoin, [] { return DataManager::DoubleCoin(); }},
        {"magicWand", &CurrencyDataModel::magicWand, [] { return DataManager::MagicWand(); }},
        {"lollipop", &CurrencyDataModel::lollipop, [] { return DataManager::Lollipop(); }},
        {"lives", &CurrencyDataModel::lives, [] { return static_cast<Currency*>(DataManager::Lives()); }},
        {"uniquelevel", &CurrencyDataModel::uniquelevel,
         [] { return static_cast<Currency*>(DataManager::GetLevelCurrency()); }},
    }};
    return members;
}

}  // namespace

CurrencyDataModel CurrencyDataModel::Capture() {
    CurrencyDataModel model;
    for (const Member& member : Members()) {
        if (Currency* currency = member.currency()) model.*member.field = currency->Value();
    }
    return model;
}

void CurrencyDataModel::SaveData() const {
    for (const Member& member : Members()) {
        if (Currency* currency = member.currency()) currency->SetValue(this->*member.field);
    }
}

nlohmann::ordered_json CurrencyDataModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const Member& member : Members()) json[member.name] = this->*member.field;
    return json;
}

std::string CurrencyDataModel::Dump() const { return ToJson().dump(); }

std::optional<CurrencyDataModel> CurrencyDataModel::Parse(std::string_view text, const CurrencyDataModel& base) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("CurrencyDataModel: currency data is not a JSON object; nothing restored");
        return std::nullopt;
    }
    CurrencyDataModel model = base;
    for (const Member& member : Members()) {
        auto it = parsed.find(member.name);
        if (it == parsed.end()) continue;
        const bool fits = it->is_number_unsigned()
                              ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    it->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Log::Warning("CurrencyDataModel: \"", member.name, "\" is not an int; nothing restored");
            return std::nullopt;
        }
        model.*member.field = it->get<int>();
    }
    return model;
}

}  // namespace bellhop
