#pragma once
// The player's overall level progress (the unique level number): the levels
// of every hotel before the furthest one played, plus the level reached in
// that one. Progress per hotel is kept as JSON under key + "_Map", the
// furthest hotel under key + "_HotelName".
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/Currency.h"

namespace bellhop {

class LevelCurrency final : public Currency {
public:
    static constexpr std::string_view MapSuffix = "_Map";
    static constexpr std::string_view HotelNameSuffix = "_HotelName";
    static constexpr std::string_view DefaultHotelName = "Hotel-1";

    // Authored: number of levels of each hotel, in world order.
    std::vector<std::pair<std::string, int>> levelSize;

    // GetLevelCount(); the integer under `key` is never read.
    int Value() const override;
    // Base Init, then the saved per-hotel progress and furthest hotel.
    void Init(Component& host) override;

    using Currency::Add;
    // Records that `hotelName` reached `level`; it becomes the furthest hotel
    // unless an earlier one (by levelSize order) is asked. Change listeners
    // hear the new Value.
    void Add(std::string_view hotelName, int level);

    int GetLevelCount() const;
    // The furthest level index a listed hotel has (its level count - 1);
    // saved progress past it reads as it.
    int HighestLevelIndex(std::string_view hotelName) const;
    // Position in levelSize from 0; a name not listed gives the number of hotels.
    int GetHotelIndex(std::string_view hotelName) const;
    bool IsValidHotelName(std::string_view hotelName) const;

    const std::map<std::string, int, std::less<>>& PlayedLevelMap() const { return playedLevelMap; }
    const std::string& LastPlayedHotelName() const { return lastPlayedHotelName; }
    std::string MapKey() const;
    std::string HotelNameKey() const;

    // "levelSize": [["Hotel-1", 12], ...] on top of the base fields.
    bool ReadFields(const nlohmann::json& fields, std::string_view source);

private:
    std::map<std::string, int, std::less<>> playedLevelMap;
    std::string lastPlayedHotelName{DefaultHotelName};
};

}  // namespace bellhop
