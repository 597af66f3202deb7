/*
 * Declares the keys under which the members of an offer record are read; it holds no logic for
 * choosing or timing offers.
 */
#include "content/OfferConfig.h"

#include "platform/Fields.h"

namespace bellhop {

void OfferConfig::DeclareFields(Fields<OfferConfig>& fields) {
    // The quoted names are the keys of the remote format, so renaming a C++ member must leave its
    // string unchanged. A Describe text belongs to the Value before it: "lower first" explains
    // priority.
    fields.Value("isEnable", &OfferConfig::isEnable)
        .Value("offerId", &OfferConfig::offerId)
        .Value("offerPrefabName", &OfferConfig::offerPrefabName)
        .Describe("screen template under Offers/")
        .Value("offerType", &OfferConfig::offerType)
        .Value("priority", &OfferConfig::priority)
        .Describe("lower first")
        .Value("reward", &OfferConfig::reward)
        .Describe("purchase item name to its rewards")
        .Value("hasTimeLimit", &OfferConfig::hasTimeLimit)
        .Value("startDate", &OfferConfig::startDate)
        .Value("endDate", &OfferConfig::endDate)
        .Value("hotelName", &OfferConfig::hotelName)
        .Value("startUpOfferHours", &OfferConfig::startUpOfferHours)
        .Value("targetLevel", &OfferConfig::targetLevel)
        .Value("levelCount", &OfferConfig::levelCount)
        .Value("recursionCount", &OfferConfig::recursionCount);
}

}  // namespace bellhop
