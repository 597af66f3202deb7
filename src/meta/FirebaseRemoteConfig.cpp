/*
 * Holds the offers, feature flags and extra guest kinds, and replaces the authored values with
 * fetched ones where those can be read. With the service available, control runs through
 * callbacks: SetDefaultValue, OnDefaultsSet, OnFetched, then FillSettings. A failure along the way
 * goes straight to Finish with the authored values untouched. Finish sets isInit, which the
 * start-up sequence polls, so each path has to reach it.
 */
#include "meta/FirebaseRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "platform/FieldReading.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/SafeJson.h"
#include "platform/World.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {

FirebaseRemoteConfig::FirebaseRemoteConfig() = default;
FirebaseRemoteConfig::~FirebaseRemoteConfig() = default;

void FirebaseRemoteConfig::DeclareFields(Fields<FirebaseRemoteConfig>& fields) {
    fields.Base<Component>()
        .Value("offers", &FirebaseRemoteConfig::offers)
        .Describe("default offers")
        .Value("feature", &FirebaseRemoteConfig::feature)
        .Describe("default feature flags (\"Christmas\": the seasonal decorations)")
        .Value("extraCustomerList", &FirebaseRemoteConfig::extraCustomerList)
        .Describe("default extra guest kinds");
}

void FirebaseRemoteConfig::OnFieldsLoaded(const nlohmann::json& fields, LoadContext&) {
    // The defaults go to the service as the text they were authored as.
    if (auto it = fields.find("offers"); it != fields.end() && it->is_array()) authoredOffersJson_ = it->dump();
}

void FirebaseRemoteConfig::OnDestroy() {
    // The service's callbacks hold a bare pointer to this object, so the service is dropped before
    // the rest is torn down.
    service_.reset();
    Manager::OnDestroy();
}

// Used both when setting defaults and when reading values back, so the two always agree. In a
// development build "Offer" becomes "Dev_Offer"; without a DataManager the plain key is used.
std::string FirebaseRemoteConfig::GetKey(std::string_view key) const {
    const DataManager* data = GetWorld().Services().Require<DataManager>("FirebaseRemoteConfig");
    const bool development = data != nullptr && data->IsDevelopmentBuild;
    return development ? std::string(DevelopmentPrefix) + std::string(key) : std::string(key);
}

bool FirebaseRemoteConfig::IsFeatureOn(const std::string& name) const {
    auto it = feature.find(name);
    // A name that is not in the map counts as off.
    return it != feature.end() && it->second;
}

void FirebaseRemoteConfig::Init(bool serviceAvailable) {
    // A second call would replace the service while its callbacks may still be pending.
    if (started_) return;
    started_ = true;
    World& world = GetWorld();
    if (!serviceAvailable) {
        // Nothing to fetch from: the authored values serve, as after a failed fetch.
        Handle<FirebaseRemoteConfig> self(this);
        // Posted to the main thread queue instead of finishing inside this call. The handle covers
        // the object being destroyed before the post runs.
        world.MainThread().Post([self] {
            if (FirebaseRemoteConfig* live = self.Get()) live->Finish();
        });
        return;
    }
    const ServiceSettings& settings = ServiceSettingsOf(world);
    std::filesystem::path file;
    if (!settings.folder.empty()) file = settings.folder / RemoteConfigService::FileName;
    service_ = std::make_unique<RemoteConfigService>(world.MainThread(), file, settings.remoteConfig);
    SetDefaultValue();
}

void FirebaseRemoteConfig::SetDefaultValue() {
    // The service takes its defaults as text, so the flags are packed into one JSON object, for
    // example {"Christmas":true}, the same shape ReadFeature expects back.
    nlohmann::json features = nlohmann::json::object();
    for (const auto& [name, on] : feature) features[name] = on;
    std::map<std::string, std::string> defaults{{GetKey(OFFER), authoredOffersJson_},
                                                {GetKey(FEATURE), features.dump()},
                                                {GetKey(EXTRA_CUSTOMER), nlohmann::json(extraCustomerList).dump()}};
    service_->SetDefaults(std::move(defaults), [this](bool ok) { OnDefaultsSet(ok); });
}

void FirebaseRemoteConfig::OnDefaultsSet(bool ok) {
    if (!ok) {
        Finish();
        return;
    }
    service_->Fetch(0.0, [this](bool fetched) { OnFetched(fetched); });
}

void FirebaseRemoteConfig::OnFetched(bool ok) {
    if (!ok) {
        Log::Info("Remote config fetch failed; the authored values stay");
        Finish();
        return;
    }
    // The activation result is not looked at: the values are read either way. FillSettings must
    // come before Finish, because whoever waits on isInit reads the values right after.
    service_->Activate([this](bool) {
        FillSettings();
        Finish();
    });
}

void FirebaseRemoteConfig::FillSettings() {
    const std::vector<std::string> keys = service_->Keys();
    auto known = [&keys](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    struct Entry {
        std::string_view key;
        // Each key is paired with the member function that parses its text, so a new setting needs
        // a reader and an entry in the list below.
        bool (FirebaseRemoteConfig::*read)(const std::string&);
    };
    for (const Entry& entry :
         {Entry{OFFER, &FirebaseRemoteConfig::ReadOffers}, Entry{FEATURE, &FirebaseRemoteConfig::ReadFeature},
          Entry{EXTRA_CUSTOMER, &FirebaseRemoteConfig::ReadExtraCustomers}}) {
        const std::string key = GetKey(entry.key);
        // Keys the service does not list are skipped quietly; only text that is present but
        // unreadable earns the warning.
        if (!known(key)) continue;
        const std::optional<std::string> text = service_->GetString(key);
        if (!text) continue;
        if (!(this->*entry.read)(*text)) Log::Warning("Remote config ", key, " could not be read; keeping its value");
    }
}

bool FirebaseRemoteConfig::ReadOffers(const std::string& text) {
    const nlohmann::json parsed = ParseJson(text, "remote Offer");
    if (!parsed.is_array()) return false;
    // Records are read into a separate list that replaces offers only at the end, so a bad record
    // halfway through cannot leave a mix of old and new. The other two readers work the same way.
    std::vector<OfferConfig> read(parsed.size());
    FieldReading reading("remote Offer");
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (!parsed[i].is_object()) return false;
        // Puts the element's index into reported problems: the third offer appears as "[2]".
        FieldReading::Scope scope(reading, "[" + std::to_string(i) + "]");
        ReadRecord(parsed[i], read[i], reading);
    }
    // Field errors are gathered over all the records and judged once here, so a single summary
    // covers them, and any error rejects the whole list.
    if (!reading.Ok()) {
        Log::Warning(reading.Summary());
        return false;
    }
    offers = std::move(read);
    return true;
}

bool FirebaseRemoteConfig::ReadFeature(const std::string& text) {
    const nlohmann::json parsed = ParseJson(text, "remote Feature");
    if (!parsed.is_object()) return false;
    std::map<std::string, bool> read;
    for (const auto& [name, value] : parsed.items()) {
        // One value that is not a boolean rejects the whole set, so a number such as 1 is not
        // taken as true.
        if (!value.is_boolean()) return false;
        read[name] = value.get<bool>();
    }
    // The whole map is replaced, not merged: an authored flag missing from the remote text is gone
    // afterwards and so reads as off.
    feature = std::move(read);
    return true;
}

bool FirebaseRemoteConfig::ReadExtraCustomers(const std::string& text) {
    const nlohmann::json parsed = ParseJson(text, "remote ExtraCustomer");
    if (!parsed.is_array()) return false;
    std::vector<std::string> read;
    for (const auto& name : parsed) {
        if (!name.is_string()) return false;
        read.push_back(name.get<std::string>());
    }
    extraCustomerList = std::move(read);
    return true;
}

// Reached from four places: no service, defaults refused, fetch failed, and values activated. It
// marks the end of loading, not its success.
void FirebaseRemoteConfig::Finish() { isInit = true; }

}  // namespace bellhop
