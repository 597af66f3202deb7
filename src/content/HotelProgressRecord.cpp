#include "content/HotelProgressRecord.h"

#include <algorithm>

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

std::string DateTimeToRecordText(DateTime value) { return value.ToRoundTripString(); }

HotelDataConfigContainer::ParseResult HotelDataConfigContainer::Parse(std::string_view text) {
    ParseResult result;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        return result;
    }
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.status = Status::Unreadable;
        result.problem = "not valid JSON";
        return result;
    }
    if (root.is_null()) return result;
    if (!root.is_object()) {
        result.status = Status::Unreadable;
        result.problem = "not a JSON object";
        return result;
    }

    FieldReader reader("saved progress");
    HotelDataConfigContainer& record = result.record;
    if (const auto* upgrade = reader.Object(root, "upgradeConfig")) {
        FieldReader::Scope scope(reader, "upgradeConfig");
        if (const auto* times = reader.Object(*upgrade, "upgradeTime")) {
            FieldReader::Scope inner(reader, "upgradeTime");
            for (const auto& [key, time] : times->items()) {
                auto parsed = time.is_string() ? DateTime::ParseRoundTrip(time.get<std::string>()) : std::nullopt;
                if (!parsed)
                    reader.Fail(key, "is not a date-time");
                else
                    record.upgradeConfig.upgradeTime[key] = *parsed;
            }
        }
        if (const auto* levels = reader.Object(*upgrade, "currentUpgrade")) {
            FieldReader::Scope inner(reader, "currentUpgrade");
            for (const auto& [key, level] : levels->items()) {
                auto number = FieldReader::ToInt(level);
                if (!number)
                    reader.Fail(key, "is not a whole number");
                else
                    record.upgradeConfig.currentUpgrade[key] = *number;
            }
        }
        reader.StringList(*upgrade, "newUpgrade", record.upgradeConfig.newUpgrade);
    }
    reader.Int(root, "levelIndex", record.levelIndex);
    reader.Bool(root, "isHotelCompleteRewardClaimed", record.isHotelCompleteRewardClaimed);
    reader.Int(root, "extraLevelIndex", record.extraLevelIndex);
    reader.IntList(root, "uniquePlayedLevel", record.uniquePlayedLevel);
    reader.IntList(root, "claimRewardId", record.claimRewardId);
    // A negative position would index outside the level list.
    if (record.levelIndex < 0) reader.Fail("levelIndex", "is negative");
    if (record.extraLevelIndex < 0) reader.Fail("extraLevelIndex", "is negative");

    if (!reader.Ok()) {
        result.status = Status::Unreadable;
        result.problem = reader.Errors().front();
        result.record = {};
        return result;
    }
    result.status = Status::Record;
    return result;
}

nlohmann::ordered_json HotelDataConfigContainer::ToJson() const {
    nlohmann::ordered_json times = nlohmann::ordered_json::object();
    for (const auto& [key, time] : upgradeConfig.upgradeTime) times[key] = DateTimeToRecordText(time);
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [key, level] : upgradeConfig.currentUpgrade) levels[key] = level;

    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["upgradeConfig"] = {
        {"upgradeTime", times}, {"currentUpgrade", levels}, {"newUpgrade", upgradeConfig.newUpgrade}};
    out["levelIndex"] = levelIndex;
    out["isHotelCompleteRewardClaimed"] = isHotelCompleteRewardClaimed;
    out["extraLevelIndex"] = extraLevelIndex;
    out["uniquePlayedLevel"] = uniquePlayedLevel;
    out["claimRewardId"] = claimRewardId;
    return out;
}

}  // namespace bellhop
