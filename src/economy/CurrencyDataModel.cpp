/*
 * Moves a set of balances between the live currencies, a plain record of ints and JSON text.
 * Capture fills a record from the currencies and SaveData writes one back, while ToJson and Parse
 * convert between record and JSON. They all walk the same Members table, so names, fields and
 * currencies stay paired. Parse touches no currency: restored values take effect only when
 * SaveData is called on its result.
 */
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
#include "economy/PlayerPrefsHelper.h"
#include "platform/Log.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

using Field = int CurrencyDataModel::*;

// One row ties a JSON name to a record field and to the lookup of its currency. The array size
// must match the rows: too small does not compile, too large leaves null pointers that the loops
// would call.
struct Member {
    const char* name;
    Field field;
    // A plain function pointer, so the lambdas in the table cannot capture and must return exactly
    // Currency*; hence the casts on the rows for derived kinds.
    Currency* (*currency)(const DataManager&);
};

// Field order is the record's order on the wire.
const std::array<Member, 9>& Members() {
    static const std::array<Member, 9> members{{
        {"coins", &CurrencyDataModel::coins, [](const DataManager& data) { return data.Coin(); }},
        {"gems", &CurrencyDataModel::gems, [](const DataManager& data) { return data.Gems(); }},
        {"superBoot", &CurrencyDataModel::superBoot, [](const DataManager& data) { return data.SuperBoot(); }},
        {"superMachine", &CurrencyDataModel::superMachine, [](const DataManager& data) { return data.SuperMachine(); }},
        {"doubleCoin", &CurrencyDataModel::doubleCoin, [](const DataManager& data) { return data.DoubleCoin(); }},
        {"magicWand", &CurrencyDataModel::magicWand, [](const DataManager& data) { return data.MagicWand(); }},
        {"lollipop", &CurrencyDataModel::lollipop, [](const DataManager& data) { return data.Lollipop(); }},
        {"lives", &CurrencyDataModel::lives,
         [](const DataManager& data) { return static_cast<Currency*>(data.Lives()); }},
        {"uniquelevel", &CurrencyDataModel::uniquelevel,
         [](const DataManager& data) { return static_cast<Currency*>(data.GetLevelCurrency()); }},
    }};
    return members;
}

}  // namespace

CurrencyDataModel CurrencyDataModel::Capture(const DataManager& data) {
    CurrencyDataModel model;
    for (const Member& member : Members()) {
        // A currency that DataManager does not have leaves its field at the record's initial
        // value.
        if (Currency* currency = member.currency(data)) model.*member.field = currency->Value();
    }
    return model;
}

void CurrencyDataModel::SaveData(const DataManager& data) const {
    // Declared before the loop so that it stays alive across every SetValue below.
    PlayerPrefsHelper::Batch batch;
    for (const Member& member : Members()) {
        if (Currency* currency = member.currency(data)) currency->SetValue(this->*member.field);
    }
}

nlohmann::ordered_json CurrencyDataModel::ToJson() const {
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the names
    // alphabetically.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const Member& member : Members()) json[member.name] = this->*member.field;
    return json;
}

std::string CurrencyDataModel::Dump() const { return ToJson().dump(); }

std::optional<CurrencyDataModel> CurrencyDataModel::Parse(std::string_view text, const CurrencyDataModel& base) {
    const nlohmann::json parsed = ParseJson(text, "saved currency data");
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("CurrencyDataModel: currency data is not a JSON object; nothing restored");
        return std::nullopt;
    }
    // Starts from a copy of base, so absent names keep its values: with 50 coins in base, {"gems":
    // 5} gives 50 coins and 5 gems. A bad member further on discards the whole copy, never
    // returning a half-restored record.
    CurrencyDataModel model = base;
    for (const Member& member : Members()) {
        auto it = parsed.find(member.name);
        if (it == parsed.end()) continue;
        // Unsigned numbers are compared as uint64_t first, because 18446744073709551615 read as
        // int64_t would turn into -1 and pass. 3000000000 fails the upper bound, and 5.0 fails as
        // it is stored as a float.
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
