/*
 * Turns the saved progress text of one hotel into a HotelDataConfigContainer, and turns that back
 * into JSON. Parse sorts its input into three outcomes: blank text gives NoRecord, a failed step
 * gives Unreadable with a problem text, and the rest gives Record. The DeclareFields functions
 * list the members that are read, while ToJson writes the same keys by hand, so a new member has
 * to be added in both places.
 */
#include "content/HotelProgressRecord.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/SafeJson.h"

namespace bellhop {
using nlohmann::json;

std::string DateTimeToRecordText(DateTime value) { return value.ToRoundTripString(); }

HotelDataConfigContainer::ParseResult HotelDataConfigContainer::Parse(std::string_view text) {
    ParseResult result;
    // std::all_of is true for an empty range, so empty text leaves here together with
    // whitespace-only text, both with the default status NoRecord.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        return result;
    }
    const json root = ParseJson(text, "saved hotel progress");
    // A discarded value also fails is_object(), so this test has to come first for broken JSON to
    // get its own problem text.
    if (root.is_discarded()) {
        result.status = Status::Unreadable;
        result.problem = "not valid JSON";
        return result;
    }
    if (!root.is_object()) {
        result.status = Status::Unreadable;
        result.problem = "not a JSON object";
        return result;
    }

    FieldReading reading("saved progress");
    reading.SetReportUnknown(false);  // the record also carries the hotel's name and map
    ReadRecord(root, result.record, reading);
    if (!reading.Ok()) {
        result.status = Status::Unreadable;
        result.problem = reading.Errors().front();
        // ReadRecord fills result.record in place, so members read before the failure may already
        // be set. Resetting it keeps callers from using half a record.
        result.record = {};
        return result;
    }
    result.status = Status::Record;
    return result;
}

void HotelUpgradeDataConfigContainer::DeclareFields(Fields<HotelUpgradeDataConfigContainer>& fields) {
    fields.Value("upgradeTime", &HotelUpgradeDataConfigContainer::upgradeTime)
        .Value("currentUpgrade", &HotelUpgradeDataConfigContainer::currentUpgrade)
        .Value("newUpgrade", &HotelUpgradeDataConfigContainer::newUpgrade);
}

void HotelDataConfigContainer::DeclareFields(Fields<HotelDataConfigContainer>& fields) {
    fields.Value("upgradeConfig", &HotelDataConfigContainer::upgradeConfig)
        .Value("levelIndex", &HotelDataConfigContainer::levelIndex)
        .Value("isHotelCompleteRewardClaimed", &HotelDataConfigContainer::isHotelCompleteRewardClaimed)
        .Value("extraLevelIndex", &HotelDataConfigContainer::extraLevelIndex)
        .Value("uniquePlayedLevel", &HotelDataConfigContainer::uniquePlayedLevel)
        .Value("claimRewardId", &HotelDataConfigContainer::claimRewardId)
        .Check([](HotelDataConfigContainer& record, FieldReading& reading) {
            // A negative position would index outside the level list.
            if (record.levelIndex < 0) reading.Fail("levelIndex", "is negative");
            if (record.extraLevelIndex < 0) reading.Fail("extraLevelIndex", "is negative");
        });
}

nlohmann::ordered_json HotelDataConfigContainer::ToJson() const {
    // Starting from object() makes an empty map come out as {}; a default-constructed value would
    // be written as null.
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
