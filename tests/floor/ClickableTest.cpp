/*
 * Checks a button that opens an information popup and the table that turns station names into ids.
 * The popup test builds its canvas from a JSON template, clicks the button and reads what reached
 * the fake popup, then repeats this with a record and a callback set from code. The mapping test
 * needs no scene and reads its record straight from JSON.
 */
#include <nlohmann/json.hpp>

#include "FloorFixture.h"
#include "floor/stations/Clickable.h"
#include "floor/stations/NodeIDMapping.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/FakeScreens.h"

namespace bellhop::test {
namespace {

using ClickableTest = FloorFixture;

TEST_F(ClickableTest, OpensThePopupWithItsRecordWhereTheTriggerIs) {
    FakeInfoPopup popup;
    // The popup is registered with the world before the click, since that is where the request has
    // to find it.
    popup.Register(*world);
    data.Write("Hud/Lives", nlohmann::json{{"name", "Canvas"},
                                           {"components", nlohmann::json::array({{{"type", "Canvas"}}})},
                                           {"children",
                                            {{{"name", "Lives"},
                                              {"components",
                                               {{{"type", "RectTransform"}, {"anchoredPosition", {100, -50}}},
                                                {{"type", "Button"}},
                                                {{"type", "Clickable"},
                                                 {"infoData",
                                                  {{"id", "Lives"},
                                                   {"textString", "Full in 10:00"},
                                                   {"infopopOutPosition", "BOTTOM_RIGHT"},
                                                   {"positionAdjustment", {0, -20}},
                                                   {"sizeDelta", {300, 80}}}}}}}}}}}
                                .dump());
    GameObject* canvas = world->Instantiate("Hud/Lives");
    GameObject* lives = canvas->Find("Lives");
    world->Step(kFrame);  // Start hooks the button up

    lives->GetComponent<Button>()->Click();
    ASSERT_EQ(popup.shown.size(), 1u);
    const InfoData& info = popup.shown[0];
    EXPECT_EQ(info.id, "Lives");
    EXPECT_EQ(info.textString, "Full in 10:00");
    EXPECT_EQ(info.infoPopupOutPosition, InfoPopupOutPosition::BOTTOM_RIGHT);
    EXPECT_EQ(info.positionAdjustment, Vec2(0, -20));
    EXPECT_EQ(info.sizeDelta, Vec2(300, 80));
    // The position is not in the template; it is the centre of the trigger's rectangle on the
    // canvas.
    EXPECT_EQ(info.itemPosition, lives->GetComponent<RectTransform>()->CanvasRect().Center());
    // A click through the button passes no callback for hiding.
    EXPECT_FALSE(popup.lastOnHide);

    auto* clickable = lives->GetComponent<Clickable>();
    bool hidden = false;
    // Replaces the authored record, so the next popup shows "Boost" and not "Lives".
    clickable->SetInfoData("Boost", "Run faster", InfoPopupOutPosition::TOP_MIDDLE, {}, {200, 60});
    // Opens the popup without the button. The callback is handed on to the popup and runs when
    // that hides, which the test plays by calling lastOnHide itself.
    clickable->OnClicked([&hidden] { hidden = true; });
    ASSERT_EQ(popup.shown.size(), 2u);
    EXPECT_EQ(popup.shown[1].id, "Boost");
    ASSERT_TRUE(popup.lastOnHide);
    popup.lastOnHide();
    EXPECT_TRUE(hidden);
    // Changes the text of the popup already open; the fake logs it as an update, not as another
    // popup.
    clickable->UpdateInfo("Run much faster");
    EXPECT_EQ(popup.log.Matching("UpdateInfo"), std::vector<std::string>{"UpdateInfo:Run much faster"});
}

TEST(NodeIDMappingTest, MapsStationNamesToIds) {
    FieldReading reader("mapping");
    NodeIDMapping mapping;
    ReadRecord(nlohmann::json::parse(R"({"nodeMapping": {"Reception": 5, "Room 1": 11},
                                         "orderIds": ["Coffee", "Soap"]})"),
               mapping, reader);
    // A field of the wrong shape would be reported to the reader, so this is checked before the
    // values.
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(mapping.GetNodeID("Room 1"), 11);
    // An unknown name gives 0 and no error, so a station with id 0 could not be told from a
    // missing one.
    EXPECT_EQ(mapping.GetNodeID("Kitchen"), 0);
    EXPECT_EQ(mapping.GetNodeNames(), (std::vector<std::string>{"Reception", "Room 1"}));
    EXPECT_EQ(mapping.orderIds, (std::vector<std::string>{"Coffee", "Soap"}));
}

}  // namespace
}  // namespace bellhop::test
