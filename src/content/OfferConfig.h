#pragma once
// One offer as remote configuration defines it: which rule shows it, when,
// and what each of its purchase options pays out. Member names and order are
// the remote format's.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "content/RewardConfig.h"
#include "platform/DateTime.h"
#include "platform/EnumNames.h"

namespace bellhop {

template <typename T>
class Fields;

enum class OfferType { GameStartUpOffer = 0, FlashOffer = 1, TimerOffer = 2, OneTimePurchaseOffer = 3 };

template <>
struct EnumNames<OfferType> {
    static constexpr std::array<std::string_view, 4> names{"GameStartUpOffer", "FlashOffer", "TimerOffer",
                                                           "OneTimePurchaseOffer"};
};

struct OfferConfig {
    bool isEnable = false;
    int offerId = 0;
    std::string offerPrefabName;
    OfferType offerType = OfferType::GameStartUpOffer;
    int priority = 0;
    // Purchase item name ("BEGINNER_OFFER"...) to what it pays.
    std::map<std::string, RewardConfig> reward;
    bool hasTimeLimit = false;
    DateTime startDate;
    DateTime endDate;
    std::string hotelName;
    int startUpOfferHours = 0;
    int targetLevel = 0;
    int levelCount = 0;
    int recursionCount = 0;

    static void DeclareFields(Fields<OfferConfig>& fields);
};

}  // namespace bellhop
