// The plain records around a hotel: rewards, gift bands, guests, upgrade
// levels, and reading them (and whole hotels) from authored files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ContentFixture.h"
#include "content/HotelDataConfig.h"
#include "content/LevelSpriteConfig.h"
#include "content/UpgradeConfig.h"
#include "economy/CurrencyTimeBase.h"
#include "platform/Fields.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

using nlohmann::json;
using test::ContentFixture;
using test::TempFolder;

using RewardTest = ContentFixture;

TEST(RewardRender, PictureFollowsTypeAndUnlimitedPeriod) {
    struct Case {
        Reward reward;
        const char* path;
    };
    // Each reward is type, count and unlimited minutes. Any minutes above 0 choose the infinite
    // picture, even beside a count, as with 2 SuperMachines for 1 minute.
    const Case cases[] = {
        {{RewardType::Gems, 5, 0}, "RewardIcons/Gems"},
        {{RewardType::Lollipop, 1, 0}, "RewardIcons/Lollipop"},
        {{RewardType::Lives, 0, 30}, "RewardIcons/Lives-Infinite"},
        {{RewardType::SuperMachine, 2, 1}, "RewardIcons/SuperMachine-Infinite"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.reward.Render(), c.path);
}

TEST_F(RewardTest, TimedRewardAddsItsCountAndThenItsUnlimitedMinutes) {
    StartDataManager();
    // The manager must hand out the test's own currency, or the checks on superBoot below would
    // look at an object the reward never touched.
    ASSERT_EQ(data->SuperBoot(), superBoot.get());
    const int before = superBoot->Value();
    RewardConfig{{Reward{RewardType::SuperBoot, 0, 30}}}.GiveReward(data);
    // The count in this reward is 0, so the value stays as it was and only the unlimited time
    // changes.
    EXPECT_EQ(superBoot->Value(), before);
    // The fixture's clock stands still, so the whole 30 minutes are left and can be compared
    // exactly. The TimeSpan arguments are days, hours, minutes and seconds.
    EXPECT_EQ(superBoot->InfiniteTime(), TimeSpan(0, 0, 30, 0));
    // The time is also written to the store, under the currency's key with "_Infinite" added, so
    // it can be read back without the currency object.
    EXPECT_EQ(PlayerPrefsHelper::GetTimeSpan("TestSuperBoot_Infinite", TimeSpan::Zero()), TimeSpan(0, 0, 30, 0));
}

TEST_F(RewardTest, EveryRewardInTheListIsPaidIntoItsOwnCurrency) {
    StartDataManager();
    // Balances are noted first and only differences are checked, so the starting amounts of the
    // shipped currencies may change without breaking this test.
    const int coins = data->Coin()->Value();
    const int gems = data->Gems()->Value();
    const int wands = data->MagicWand()->Value();
    const int lives = data->Lives()->Value();
    RewardConfig{{
                     Reward{RewardType::Coin, 200, 0},
                     Reward{RewardType::Gems, 5, 0},
                     Reward{RewardType::MagicWand, 1, 10},  // not a timed kind: the minutes do nothing
                     Reward{RewardType::Lives, 1, 15},
                     Reward{RewardType::Coin, 50, 0},
                 }}
        .GiveReward(data);
    // Coin is in the list twice, and both entries are paid: 200 + 50 = 250.
    EXPECT_EQ(data->Coin()->Value(), coins + 250);
    EXPECT_EQ(data->Gems()->Value(), gems + 5);
    EXPECT_EQ(data->MagicWand()->Value(), wands + 1);
    EXPECT_FALSE(data->MagicWand()->IsInfiniteOnGoing());
    // Lives is a timed kind, so one entry gives both the extra life and 15 unlimited minutes.
    EXPECT_EQ(data->Lives()->Value(), lives + 1);
    EXPECT_EQ(data->Lives()->InfiniteTime(), TimeSpan(0, 0, 15, 0));
}

TEST(GiftBand, ProgressIsAClampedFraction) {
    LevelProgressionRewardConfig band;
    band.startLevel = 4;
    band.endLevel = 8;
    // The fraction is (level - 4) / (8 - 4), so level 5 gives 0.25 and level 7 gives 0.75. Levels
    // 2 and 12 lie outside the band and are held at 0 and 1.
    const std::pair<int, float> cases[] = {{2, 0.0f}, {4, 0.0f}, {5, 0.25f}, {7, 0.75f}, {8, 1.0f}, {12, 1.0f}};
    for (auto [level, expected] : cases) EXPECT_FLOAT_EQ(band.GetNormalProgressValue(level), expected) << level;
    // Start and end are now equal, so the band has no length to divide by. The answer is 0 even
    // for level 9, which lies past the end, where a normal band would give 1.
    band.endLevel = 4;
    EXPECT_FLOAT_EQ(band.GetNormalProgressValue(4), 0.0f);
    EXPECT_FLOAT_EQ(band.GetNormalProgressValue(9), 0.0f);
}

TEST(Customer, StationVisitsNeedTheFlagAndAList) {
    CustomerConfig guest;
    guest.hasBeforeCheckInOrder = true;  // flag without a list
    guest.afterCheckInOrder = {3};       // list without a flag
    guest.hasBeforeCheckOutOrder = true;
    guest.beforeCheckOutOrder = {4, 5};
    // A visit takes both halves: the first guest order has a flag but an empty list, the second a
    // list but no flag, and neither counts.
    EXPECT_FALSE(guest.HasBeforeCheckInOrder());
    EXPECT_FALSE(guest.HasAfterCheckInOrder());
    EXPECT_TRUE(guest.HasBeforeCheckOutOrder());
    // Nothing has been set for this one yet, so it also shows that a new guest has no such visit
    // by default.
    EXPECT_FALSE(guest.HasAfterCheckOutOrder());
    guest.hasAfterCheckOutOrder = true;
    guest.afterCheckOutOrder = {9};
    EXPECT_TRUE(guest.HasAfterCheckOutOrder());
}

TEST(UpgradeLevel, ValuesAndPricesByPatienceStage) {
    UpgradeConfig level;
    level.upgradeTimeInSeconds = 5400;
    level.yellowCost = 4;
    level.redCost = 9;
    level.upgradeValues[ValueType::Cost] = {"Price", "coins", 25.0f};
    level.upgradeValues[ValueType::ProductionTime] = {"Brewing", "s", 2.5f};

    EXPECT_EQ(level.GetUpgradeTime(), TimeSpan(0, 1, 30, 0));
    // Stage 0 pays the full 25, stage 1 pays 25 - 4 = 21 and stage 2 pays 25 - 9 = 16. The two
    // deductions replace each other and do not add up.
    EXPECT_FLOAT_EQ(level.GetCost(ValueType::Cost, static_cast<TimerState>(0)), 25.0f);
    EXPECT_FLOAT_EQ(level.GetCost(ValueType::Cost, static_cast<TimerState>(1)), 21.0f);
    EXPECT_FLOAT_EQ(level.GetCost(ValueType::Cost, static_cast<TimerState>(2)), 16.0f);
    // No CheckInCost is set for this level, and the price is then 0, not the -9 that taking off
    // redCost would give.
    EXPECT_FLOAT_EQ(level.GetCost(ValueType::CheckInCost, static_cast<TimerState>(2)), 0.0f);

    // The text is the number, a space and the postFix. A whole number is shown without decimals,
    // so 25.0 becomes "25 coins".
    EXPECT_EQ(level.GetUpgradeValue(ValueType::ProductionTime).GetDisplayValue(), "2.5 s");
    EXPECT_EQ(level.GetUpgradeValue(ValueType::Cost).GetDisplayValue(), "25 coins");
    // Asking for a value the level does not have gives an empty record with value 0, so callers
    // need no check before they read it.
    const UpgradeValueConfig none = level.GetUpgradeValue(ValueType::Slots);
    EXPECT_TRUE(none.label.empty());
    EXPECT_TRUE(none.postFix.empty());
    EXPECT_FLOAT_EQ(none.value, 0.0f);
}

// A minimal record for the field reader, with one enum value and one map keyed by an enum. The
// room starts as RoomA, so a value that was refused can be recognised by the unchanged default.
struct EnumProbe {
    RoomType room = RoomType::RoomA;
    std::map<ValueType, int> byValue;
    static void DeclareFields(Fields<EnumProbe>& fields) {
        fields.Value("room", &EnumProbe::room).Value("byValue", &EnumProbe::byValue);
    }
};

TEST(EnumFields, NumbersAndMemberNamesAreBothRead) {
    struct Case {
        json value;
        std::optional<RoomType> expected;
    };
    // Accepted are a number, an exact member name and digits in a string. Refused are numbers
    // outside 0 to 3, a name in the wrong case, fractions and booleans. No accepted case expects
    // RoomA, so each of them differs from the default.
    const Case cases[] = {
        {2, RoomType::RoomB},    {"RoomC", RoomType::RoomC}, {"3", RoomType::RoomC},
        {0, RoomType::None},     {4, std::nullopt},          {-1, std::nullopt},
        {"roomb", std::nullopt}, {1.5, std::nullopt},        {true, std::nullopt},
    };
    for (const Case& c : cases) {
        FieldReading reading("test");
        EnumProbe probe;
        ReadRecord(json{{"room", c.value}}, probe, reading);
        // A case without an expected value must leave the probe at its default and must also make
        // the reading report a failure.
        EXPECT_EQ(probe.room, c.expected.value_or(RoomType::RoomA)) << c.value.dump();
        EXPECT_EQ(reading.Ok(), c.expected.has_value()) << c.value.dump();
    }
    EXPECT_EQ(EnumName(LevelType::RoomType), "RoomType");
    EXPECT_EQ(EnumName(ConstraintIcon::NoRoom), "NoRoom");
    // Authored files may give enums as numbers, so a member's number is part of the file format.
    // Moving Lollipop would change what a written 7 means.
    EXPECT_EQ(static_cast<int>(RewardType::Lollipop), 7);
    FieldReading keys("test");
    EnumProbe probe;
    // JSON keys are strings, so the number 6 arrives as "6" and is read as ProductionTime. The
    // unknown key is reported and left out, while its neighbours are still read.
    ReadRecord(json::parse(R"({"byValue": {"CompletionTime": 1, "6": 2, "Speed": 3}})"), probe, keys);
    EXPECT_EQ(probe.byValue,
              (std::map<ValueType, int>{{ValueType::CompletionTime, 1}, {ValueType::ProductionTime, 2}}));
    ASSERT_EQ(keys.Errors().size(), 1u);
    // Only the first 37 characters are compared. The message goes on to list the known keys, and
    // the test should not depend on that whole list.
    EXPECT_EQ(keys.Errors()[0].substr(0, 37), "byValue.Speed is not a known key (Bon");
}

TEST(LevelRecord, ReadsEveryFieldAndReportsWrongOnes) {
    const json level = json::parse(R"({
        "levelType": "RoomType", "targetValue": 4, "levelTimeInSeconds": 150, "hasTutorial": true,
        "noTrash": true, "noOrder": false, "noRoom": true, "levelDifficulty": 2,
        "customers": [
            {"specificCustomer": "Tourist", "checkinWaitInSeconds": 6, "roomStayInSeconds": 8, "hasFixOrder": true,
             "roomType": "RoomB", "order": {"customerOrderItems": [{"itemId": "Coffee", "orderInterval": 1.5}]},
             "hasAfterCheckOutOrder": true, "afterCheckOutOrder": [12]},
            {"checkinWaitInSeconds": 9, "hasFixOrder": false, "roomType": 1}
        ],
        "dynamicOrders": [{"customerOrderItems": [{"itemId": "Towel"}, {"itemId": "Burger", "orderInterval": 2}]}],
        "extraCustomerConfigs": [{"checkinWaitInSeconds": 20}]
    })");
    FieldReading reader("test");
    LevelConfig out;
    ReadRecord(level, out, reader);
    ASSERT_TRUE(reader.Ok()) << reader.Summary();
    EXPECT_EQ(out.levelType, LevelType::RoomType);
    // Written as the number 2 in the file, while levelType is written by name. Both forms may
    // stand side by side in one record.
    EXPECT_EQ(out.levelDifficulty, LevelDifficulty::Hard);
    EXPECT_TRUE(out.noTrash && out.noRoom && !out.noOrder && out.hasTutorial);
    ASSERT_EQ(out.customers.size(), 2u);
    EXPECT_EQ(out.customers[0].specificCustomer, "Tourist");
    EXPECT_EQ(out.customers[0].roomType, RoomType::RoomB);
    ASSERT_EQ(out.customers[0].order.OrderCount(), 1);
    EXPECT_EQ(out.customers[0].order.customerOrderItems[0].itemId, "Coffee");
    EXPECT_FLOAT_EQ(out.customers[0].order.customerOrderItems[0].orderInterval, 1.5f);
    EXPECT_TRUE(out.customers[0].HasAfterCheckOutOrder());
    EXPECT_EQ(out.customers[1].roomType, RoomType::RoomA);
    // The second guest has no roomStayInSeconds. A field that is left out keeps its default of 0
    // and is not an error.
    EXPECT_EQ(out.customers[1].roomStayInSeconds, 0);
    ASSERT_EQ(out.dynamicOrders.size(), 1u);
    // This is the number of items inside the one dynamic order, not the number of orders.
    EXPECT_EQ(out.dynamicOrders[0].OrderCount(), 2);
    EXPECT_EQ(out.extraCustomerConfigs.size(), 1u);

    FieldReading bad("bad");
    LevelConfig wrong;
    ReadRecord(json::parse(R"({"levelType": "Stars", "targetValue": "ten",
        "customers": [{}, {"order": {"customerOrderItems": [{"itemId": 3}]}}]})"),
               wrong, bad);
    // Reading goes on after a wrong value, so one pass names all three faults. The first guest, an
    // empty object, is not among them, as its fields may be left out.
    ASSERT_EQ(bad.Errors().size(), 3u);
    EXPECT_EQ(bad.Errors()[0], "levelType is not a known value (Coin, Smile, Like, Room, RoomType)");
    EXPECT_EQ(bad.Errors()[1], "targetValue is not a whole number");
    // The error gives the full path to the value, with zero-based indexes, so customers[1] is the
    // second guest.
    EXPECT_EQ(bad.Errors()[2], "customers[1].order.customerOrderItems[0].itemId is not a string");
}

TEST(LevelSprites, GoalAndConstraintPictures) {
    FieldReading reader("sprites");
    LevelSpriteConfig sprites;
    ReadRecord(json::parse(R"({"sprites": {"Coin": "art/icons/coin", "2": "art/icons/goal_like"},
                               "noTrash": "art/icons/constraint_no_trash"})"),
               sprites, reader);
    ASSERT_TRUE(reader.Ok()) << reader.Summary();
    EXPECT_EQ(sprites.GetSprite(LevelType::Coin), "art/icons/coin");
    // This picture was listed under the key "2", which is the number of Like, while Coin was
    // listed by name.
    EXPECT_EQ(sprites.GetSprite(LevelType::Like), "art/icons/goal_like");
    // A goal without a picture gives no value at all, which a caller can tell apart from an empty
    // path.
    EXPECT_EQ(sprites.GetSprite(LevelType::Room), std::nullopt);
    EXPECT_EQ(sprites.GetConstraintSprite(ConstraintIcon::NoTrash), "art/icons/constraint_no_trash");

    HotelEditorData editor;
    ReadRecord(json::parse(R"({"itemSprites": {"Towel": "t", "Coffee": "c"}})"), editor, reader);
    // The items come back sorted by name, not in file order: Towel is written first but Coffee is
    // returned first.
    EXPECT_EQ(editor.GetItemsArray(), (std::vector<std::string>{"Coffee", "Towel"}));
}

// A small hotel on disk: one level in its own file, one inline, the catalogue in its own file.
class HotelFiles : public ContentFixture {
protected:
    void WriteHotel(const std::string& hotelFile) { folder.Write("Hotel-X/Data/Hotel-X-DataConfig", hotelFile); }
    // Writes the two files that kHotel refers to. It is separate from WriteHotel so a test can
    // have the hotel file without its parts.
    void WriteParts() {
        folder.Write("Hotel-X/Data/Levels/Opening",
                     R"({"levelType": 0, "targetValue": 40, "levelTimeInSeconds": 90,
                         "customers": [{"hasFixOrder": true, "roomType": "RoomA",
                                        "order": {"customerOrderItems": [{"itemId": "Towel"}]}}]})");
        folder.Write("Hotel-X/Data/Upgrades",
                     R"({"upgrades": {"Room": [{"lable": "Simple"}, {"lable": "Cosy", "coin": 150,
                                        "upgradeTimeInSeconds": 60, "upgradeValues": {"CheckInCost": {"value": 15}}}]},
                         "upgradeUnlockLevel": {"Room": {"level": 1, "increaseUpgrade": true}},
                         "upgradeOrder": ["Room"], "currentUpgrade": {"Room": 0},
                         "recommendationData": {"recommendationList": ["Room"]}})");
    }
    // Both ways to give a level are used: the first is a path to a file of its own, the second
    // stands inline. The shop list [1] matches the one Hard level, so this hotel has no faults.
    static constexpr const char* kHotel = R"({
        "hotelName": "Hotel-X", "mapName": "Hotel-X-Map", "upgradeConfig": "Hotel-X/Data/Upgrades",
        "levelIndex": 0, "nextHotelData": {"description": "On to\nthe next", "nextHotelId": "Hotel-Y", "sceneName": "Hotel-Y"},
        "levels": ["Hotel-X/Data/Levels/Opening", {"levelType": "Smile", "targetValue": 2, "levelTimeInSeconds": 100,
                    "levelDifficulty": "Hard"}],
        "levelProgressionRewardConfigs": [{"startLevel": 0, "endLevel": 1, "giftEndLevel": 1,
            "progressionRewards": {"1": {"rewards": [{"rewardType": "Gems", "size": 3}]}}}],
        "upgradeShopShowLevels": [1]})";

    TempFolder folder;
};

TEST_F(HotelFiles, LoadsAHotelFromItsFiles) {
    WriteParts();
    WriteHotel(kHotel);
    Resources resources(folder.Root());
    auto hotel = HotelDataConfig::Load(resources, "Hotel-X");
    ASSERT_NE(hotel, nullptr);
    EXPECT_EQ(hotel->mapName, "Hotel-X-Map");
    ASSERT_TRUE(hotel->HasNextHotel());
    EXPECT_EQ(hotel->nextHotelData->description, "On to\nthe next");
    EXPECT_EQ(hotel->nextHotelData->nextHotelId, "Hotel-Y");
    ASSERT_EQ(hotel->levels.size(), 2u);
    // A level from its own file is named after that file. The inline one below has no file, so it
    // is named by its place counted from 1, and index 1 becomes Level-2.
    EXPECT_EQ(hotel->levels[0].name, "Opening");
    EXPECT_EQ(hotel->levels[0].targetValue, 40);
    EXPECT_EQ(hotel->levels[1].name, "Level-2");
    EXPECT_EQ(hotel->levels[1].levelType, LevelType::Smile);
    const auto& room = hotel->upgradeConfig.upgrades.at("Room");
    ASSERT_EQ(room.size(), 2u);
    // The catalogue entry does not carry this key itself. Loading fills it in from the map key
    // that the list stands under.
    EXPECT_EQ(room[1].upgradeKey, "Room");
    EXPECT_EQ(room[1].coin, 150);
    EXPECT_FLOAT_EQ(room[1].GetUpgradeValue(ValueType::CheckInCost).value, 15.0f);
    EXPECT_TRUE(hotel->upgradeConfig.upgradeUnlockLevel.at("Room").increaseUpgrade);
    // The JSON key "1" is read as the whole number 1, so the gift is looked up by number.
    EXPECT_EQ(hotel->levelProgressionRewardConfigs[0].progressionRewards.at(1).rewards[0].size, 3);
    EXPECT_TRUE(hotel->FindProblems().empty());
}

TEST_F(HotelFiles, MissingOrBrokenFilesAreNamedAndNothingIsLoaded) {
    // One Resources object serves all four attempts below, so its cache has to be cleared each
    // time the files change, or a Load could answer from an earlier state.
    Resources resources(folder.Root());
    {
        LogCapture cap;
        EXPECT_EQ(HotelDataConfig::Load(resources, "Hotel-X"), nullptr);
        EXPECT_TRUE(cap.Contains("Hotel-X/Data/Hotel-X-DataConfig.json"));
    }
    WriteHotel(kHotel);  // its level and catalogue files are not there
    resources.ClearCache();
    {
        LogCapture cap;
        EXPECT_EQ(HotelDataConfig::Load(resources, "Hotel-X"), nullptr);
        // Both missing files are named in the same attempt, so loading does not stop at the first
        // bad reference.
        EXPECT_TRUE(cap.Contains("refers to Hotel-X/Data/Levels/Opening.json, which is missing or malformed"));
        EXPECT_TRUE(cap.Contains("refers to Hotel-X/Data/Upgrades.json"));
    }
    // The parts are in place from here on, so each later attempt has a single fault and fails for
    // that reason alone.
    WriteParts();
    std::string wrong = kHotel;
    // The 24 is the length of the text being searched for, from the opening quote of mapName to
    // the closing quote of its value. It must change together with kHotel.
    wrong.replace(wrong.find("\"mapName\": \"Hotel-X-Map\""), 24, "\"mapName\": 7");
    WriteHotel(wrong);
    resources.ClearCache();
    {
        LogCapture cap;
        EXPECT_EQ(HotelDataConfig::Load(resources, "Hotel-X"), nullptr);
        EXPECT_TRUE(cap.Contains("Hotel-X/Data/Hotel-X-DataConfig: mapName is not a string"));
    }
    std::string renamed = kHotel;
    // Here the replaced text is 22 characters long. The result is still well-formed JSON with the
    // right types.
    renamed.replace(renamed.find("\"hotelName\": \"Hotel-X\""), 22, "\"hotelName\": \"Hotel-Z\"");
    WriteHotel(renamed);
    resources.ClearCache();
    {
        LogCapture cap;
        EXPECT_EQ(HotelDataConfig::Load(resources, "Hotel-X"), nullptr);
        // A readable file is refused as well when its hotelName differs from the name asked for,
        // which catches a hotel copied to a new folder without being renamed.
        EXPECT_TRUE(cap.Contains("hotelName is \"Hotel-Z\", not Hotel-X"));
    }
}

}  // namespace
}  // namespace bellhop
