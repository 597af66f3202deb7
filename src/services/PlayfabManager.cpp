/*
 * Uploads balances and hotel progress as key and text pairs, and compares data versions after a
 * login. LoginToPlayfab leads to OnLogin, which keeps the account id and asks for the cloud's
 * data; OnUserData then only logs how the versions compare. Uploads pass through Update, and their
 * answer stores the version that the next comparison reads. The account id doubles as the
 * logged-in flag.
 */
#include "services/PlayfabManager.h"

#include <utility>
#include <vector>

#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/services/CloudStore.h"
#include "platform/services/ServiceSettings.h"
#include "services/InstallId.h"

namespace bellhop {

PlayfabManager::PlayfabManager() = default;
PlayfabManager::~PlayfabManager() = default;

void PlayfabManager::Awake() {
    Manager::Awake();
    if (!IsRegistered()) return;
    cloud_ = std::make_unique<CloudStore>(GetWorld());
    // Without one in the settings every request is refused, and its error report says why.
    if (cloud_->TitleId().empty()) cloud_->SetTitleId(ServiceSettingsOf(GetWorld()).cloudTitleId);
}

// Before the first successful upload this is 0, so a cloud version of 1 or more counts as newer.
float PlayfabManager::LocalDataVersion() { return PlayerPrefsHelper::GetFloat(DataVersionKey, 0.0f); }

void PlayfabManager::LoginToPlayfab() {
    if (cloud_ == nullptr) return;
    // The login answer may outlive this manager; the handle turns a late one into a no-op.
    Handle<PlayfabManager> self(this);
    cloud_->LoginWithInstallId(InstallId::Get(), std::string(DeviceModel), true,
                               [self](const CloudLoginAnswer& answer) {
                                   if (PlayfabManager* live = self.Get()) live->OnLogin(answer);
                               });
}

void PlayfabManager::OnLogin(const CloudLoginAnswer& answer) {
    if (!answer.ok) {
        Log::Warning("Something went wrong with Playfab Login");
        Log::Error(answer.errorReport);
        return;
    }
    // Must be stored before the read below, which returns at once while the id is empty.
    playfabId_ = answer.accountId;
    Log::Info("Login Success");
    GetUserCurrencyData();
}

void PlayfabManager::GetUserCurrencyData() {
    if (cloud_ == nullptr || !IsPlayerLogin()) return;
    Handle<PlayfabManager> self(this);
    cloud_->GetUserData(playfabId_, {std::string(CurrencyDataKey)}, [self](const CloudReadAnswer& answer) {
        if (PlayfabManager* live = self.Get()) live->OnUserData(answer);
    });
}

void PlayfabManager::OnUserData(const CloudReadAnswer& answer) {
    if (!answer.ok) {
        Log::Error(answer.errorReport);
        return;
    }
    // Told, never applied: the local save wins.
    if (LocalDataVersion() < static_cast<float>(answer.dataVersion)) {
        Log::Info("Missmatch Of Version");
    } else {
        Log::Info("Data Received");
    }
}

std::string PlayfabManager::CurrencyJson() const {
    const DataManager* data = Require<DataManager>();
    return data != nullptr ? data->GetCurrencyJsonData() : std::string();
}

void PlayfabManager::SetCurrencyAndHotelData(const std::string& hotelKey, const std::string& hotelJson) {
    if (!IsPlayerLogin()) return;
    // Both entries travel in one request, so they succeed or fail under a single answer and one
    // version is stored for the pair.
    Update({{std::string(CurrencyDataKey), CurrencyJson()}, {hotelKey, hotelJson}});
}

void PlayfabManager::SetCurrencyUserData() { Update({{std::string(CurrencyDataKey), CurrencyJson()}}); }

void PlayfabManager::SetHotelData(const std::string& hotelKey, const std::string& hotelJson) {
    Update({{hotelKey, hotelJson}});
}

void PlayfabManager::Update(std::vector<std::pair<std::string, std::string>> entries) {
    if (cloud_ == nullptr) return;
    // The answer needs nothing of this manager, so it is taken even after a scene change.
    cloud_->UpdateUserData(playfabId_, entries, &PlayfabManager::OnUpdate);
}

void PlayfabManager::OnUpdate(const CloudUpdateAnswer& answer) {
    if (!answer.ok) {
        Log::Error(answer.errorReport);
        return;
    }
    Log::Info("Successfully updated user data");
    // Reached only on success: a failed upload leaves the earlier version in place, so the
    // comparison rests on the last confirmed one.
    PlayerPrefsHelper::SetFloat(DataVersionKey, static_cast<float>(answer.dataVersion));
}

}  // namespace bellhop
