#pragma once
// Mirrors the balances and the hotel being played to the cloud store, under
// an account made for this install. It uploads after every won level once
// logged in, and after login compares the cloud's data version with the one
// the last upload reported; it never writes cloud data back into the game:
// the local save stays the one source of truth.
//
// Nothing in the game logs in yet; until something does, every guarded
// request is skipped.
#include <memory>
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "interfaces/Meta.h"

namespace bellhop {

class CloudStore;
struct CloudLoginAnswer;
struct CloudReadAnswer;
struct CloudUpdateAnswer;

class PlayfabManager final : public Manager<PlayfabManager, ICloudSave> {
public:
    static constexpr std::string_view CurrencyDataKey = "Currency_Data";
    static constexpr std::string_view DataVersionKey = "data_Version";
    static constexpr std::string_view DeviceModel = "Desktop";

    PlayfabManager();
    ~PlayfabManager() override;

    // The account id from the login; empty before.
    const std::string& PlayfabId() const { return playfabId_; }
    bool IsPlayerLogin() const { return !playfabId_.empty(); }
    // The cloud's data version as the last successful upload reported it.
    static float LocalDataVersion();

    void LoginToPlayfab() override;
    void GetUserCurrencyData();
    // Only when logged in: the balances and the hotel's saved progress in one update.
    void SetCurrencyAndHotelData(const std::string& hotelKey, const std::string& hotelJson) override;
    // Single-entry updates; they do not check the login (the store refuses them without one).
    void SetCurrencyUserData();
    void SetHotelData(const std::string& hotelKey, const std::string& hotelJson);

    // Absent on a rejected duplicate.
    CloudStore* Cloud() const { return cloud_.get(); }

protected:
    void Awake() override;

private:
    std::string CurrencyJson() const;
    void Update(std::vector<std::pair<std::string, std::string>> entries);
    void OnLogin(const CloudLoginAnswer& answer);
    void OnUserData(const CloudReadAnswer& answer);
    static void OnUpdate(const CloudUpdateAnswer& answer);

    std::unique_ptr<CloudStore> cloud_;
    std::string playfabId_;
};

}  // namespace bellhop
