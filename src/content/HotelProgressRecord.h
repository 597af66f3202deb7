#pragma once
// The saved progress of one hotel, as stored under the hotel's id. Only these
// members are read back; everything else in the text is ignored, and a
// missing member reads as empty, 0 or false.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace bellhop {

template <typename T>
class Fields;

struct HotelUpgradeDataConfigContainer {
    std::map<std::string, DateTime> upgradeTime;
    std::map<std::string, int> currentUpgrade;
    std::vector<std::string> newUpgrade;

    static void DeclareFields(Fields<HotelUpgradeDataConfigContainer>& fields);
};

struct HotelDataConfigContainer {
    HotelUpgradeDataConfigContainer upgradeConfig;
    int levelIndex = 0;
    bool isHotelCompleteRewardClaimed = false;
    int extraLevelIndex = 0;
    std::vector<int> uniquePlayedLevel;
    std::vector<int> claimRewardId;

    enum class Status { NoRecord, Record, Unreadable };
    struct ParseResult;
    // Empty text is no record. Text that is not JSON, is not an object (a
    // JSON null included: the game never writes one), or has a member of the
    // wrong type is unreadable as a whole.
    static ParseResult Parse(std::string_view text);

    // The members read back, in record order; date-times as round-trip text.
    nlohmann::ordered_json ToJson() const;

    static void DeclareFields(Fields<HotelDataConfigContainer>& fields);
};

struct HotelDataConfigContainer::ParseResult {
    Status status = Status::NoRecord;
    HotelDataConfigContainer record;
    std::string problem;  // why it is unreadable
};

// A date-time as kept inside saved JSON records.
std::string DateTimeToRecordText(DateTime value);

}  // namespace bellhop
