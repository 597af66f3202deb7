#pragma once
// Remote configuration: the offers, the feature flags and the extra guest
// kinds, each with an authored default. At start-up the defaults are handed
// to the service, the remote values are fetched (always asked afresh) and
// activated, and each of the three keys replaces its value only when its text
// parses; a bad or absent one keeps what was there. Development builds read
// the keys with "Dev_" in front, a set of their own. The values are final
// once IsInit, and stay so for the run.
//
// Authored fields (component "FirebaseRemoteConfig"): offers (OfferConfig
// records), feature (name to bool), extraCustomerList (guest kind names).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/OfferConfig.h"
#include "core/Manager.h"
#include "interfaces/Services.h"

namespace bellhop {

class RemoteConfigService;

class FirebaseRemoteConfig final : public Manager<FirebaseRemoteConfig, IRemoteConfig> {
public:
    static constexpr std::string_view OFFER = "Offer";
    static constexpr std::string_view FEATURE = "Feature";
    static constexpr std::string_view EXTRA_CUSTOMER = "ExtraCustomer";
    static constexpr std::string_view DevelopmentPrefix = "Dev_";

    FirebaseRemoteConfig();
    ~FirebaseRemoteConfig() override;

    bool isInit = false;
    std::vector<OfferConfig> offers;
    std::map<std::string, bool> feature;
    std::vector<std::string> extraCustomerList;

    // Takes the service and sets the defaults; without the service (its
    // dependencies unavailable) the authored values are final at once.
    void Init(bool serviceAvailable = true);

    bool IsInit() const override { return isInit; }
    bool IsFeatureOn(const std::string& name) const override;
    const std::vector<OfferConfig>& Offers() const override { return offers; }
    const std::vector<std::string>& ExtraCustomerList() const override { return extraCustomerList; }
    // The key as this build reads it.
    std::string GetKey(std::string_view key) const;
    RemoteConfigService* Service() const { return service_.get(); }

    static void DeclareFields(Fields<FirebaseRemoteConfig>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void OnDestroy() override;

private:
    void SetDefaultValue();
    void OnDefaultsSet(bool ok);
    void OnFetched(bool ok);
    void FillSettings();
    bool ReadOffers(const std::string& text);
    bool ReadFeature(const std::string& text);
    bool ReadExtraCustomers(const std::string& text);
    void Finish();

    std::unique_ptr<RemoteConfigService> service_;
    std::string authoredOffersJson_ = "[]";
    bool started_ = false;
};

}  // namespace bellhop
