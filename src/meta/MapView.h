#pragma once
// The hotel map's screen: the next level's button (its number and, by its
// looks, its difficulty), the hotel's name, lives with the refill or the
// unlimited countdown, coins and gems, the running upgrade and offer timers,
// and the ways to the other screens. Buttons of screens the game does not
// have yet stay hidden until their service exists.
//
// Authored fields (component "MapView", besides the view's own; paths below the view):
//   levelButtonText, livesCountText, liveTimerText, coinCountText, gemsCountText, hotelNameText,
//   difficultyText: labels; infiniteLivesImage: shown during an unlimited-lives period
//   giftProgressionBar, dropdown (the debug level selector, a Stepper)
//   upgradeTimerItem (template of one upgrade timer), upgradeTimerItemParent
//   playButton, difficultySprites (pictures by difficulty: first for Easy and Medium, third for Hard)
//   hardLevelGlow, normalLevelGlow, normalLevelParticle, hardLevelParticle
//   offerTimerParent, achievementNotification, wordMapNotification (badges)
//   upgradeButton, settingsButton, addGemsButton, worldMapButton, achievementButton, backButton
//   animationObjectConfigs ({"Coin": {"targetPoint": path, "endSize": [w, h]}...}), defaultPlacementConfig
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentTypes.h"
#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TimeSpan.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class CurrencyTimeBase;
class Currency;
class GameObject;
class GiftProgressionBar;
class Image;
class LevelCurrency;
class RectTransform;
class Stepper;
class Template;
class Text;
class UpgradeTimerItem;
class WorldData;

class MapView : public BaseView, public IMapScreen {
public:
    static constexpr std::string_view FullText = "Full";
    static constexpr std::string_view ShopReason = "Shop";
    static constexpr std::string_view LevelPrefix = "Level ";
    static constexpr std::string_view AllDoneText = "All done!";
    // More lives than this count as full, whatever the cap.
    static constexpr int FullLives = 4;
    static constexpr float UpgradeItemSpacing = 8.0f;

    // Where a reward's fly-in ends on this screen.
    struct AnimationObjectConfig {
        Handle<RectTransform> targetPoint;
        Vec2 endSize{80.0f, 80.0f};

        static void DeclareFields(Fields<AnimationObjectConfig>& fields);
    };

    Handle<Text> levelButtonText;
    Handle<Text> livesCountText;
    Handle<Text> liveTimerText;
    Handle<GameObject> infiniteLivesImage;
    Handle<Text> coinCountText;
    Handle<Text> gemsCountText;
    Handle<GameObject> giftProgressionBar;
    Handle<Stepper> dropdown;
    std::shared_ptr<const Template> upgradeTimerItem;
    Handle<GameObject> upgradeTimerItemParent;
    Handle<Button> playButton;
    std::vector<std::string> difficultySprites;
    Handle<GameObject> hardLevelGlow;
    Handle<GameObject> normalLevelGlow;
    Handle<GameObject> normalLevelParticle;
    Handle<GameObject> hardLevelParticle;
    Handle<GameObject> offerTimerParent;
    Handle<GameObject> achievementNotification;
    Handle<GameObject> wordMapNotification;
    std::map<RewardType, AnimationObjectConfig> animationObjectConfigs;
    AnimationObjectConfig defaultPlacementConfig;
    // Ours beside the above: the hotel's name, the difficulty's word and the entry buttons.
    Handle<Text> hotelNameText;
    Handle<Text> difficultyText;
    Handle<Button> upgradeButton;
    Handle<Button> settingsButton;
    Handle<Button> addGemsButton;
    Handle<Button> worldMapButton;
    Handle<Button> achievementButton;
    Handle<Button> backButton;

    void Init() override;
    void ShowView(std::function<void()> action = {}) override;
    // The back key leaves through the map's Back, but only from the map itself.
    void OnBackKey() override;

    // IMapScreen.
    void ShowMapView() override { ShowView(); }
    void HideMapView() override { HideView(); }
    bool IsMapShown() const override { return IsActive(); }
    void AddUpgradeItem(const UpgradeConfig& config) override;
    void RemoveUpgradeItem(const std::string& upgradeKey) override;
    void RegisterOnLiveTimerTick(std::function<void(TimeSpan)> callback) override;
    void DeregisterOnLiveTimerTick() override;

    void SetDetail();
    // True when a level may start now; otherwise the out-of-lives popup opens.
    bool CanPlay();
    void OnPlayButton();
    void RemoveUpgradeItem(const UpgradeConfig& config);
    void UpdateOfferTimer();
    void RemoveOfferTimerItem(const std::string& offerId);
    const AnimationObjectConfig& GetAnimationObjectConfig(RewardType type) const;
    // Rebuilds the gift bar from the hotel's progress.
    void SetGiftBoxProgression();
    // Fills the level selector with "1" to `size`.
    void AddLevel(int size);
    void OnLevelSelected(int index);

    // The lives label's rules.
    void OnTimerStartOrStop(bool isTimerStart);
    void SetTimer(TimeSpan tick);
    void SetInfiniteLivesTimer(TimeSpan remaining);
    void SetInfiniteLiveIcon();

    TimeSpan LiveTimeSpan() const { return liveTimeSpan_; }
    const std::vector<Handle<UpgradeTimerItem>>& UpgradeTimerItems() const { return upgradeTimerItems_; }

    static void DeclareFields(Fields<MapView>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind();
    void Listen(bool on);
    void HandlePlayButton();
    void ShowLaterScreenButtons();
    GiftProgressionBar* GiftBar() const;
    void StackUpgradeItems();
    void OnLivesChange(int value);
    void OnCoinChange(int value);
    void OnGemChange(int value);
    void OnAchievementDataChange();
    void OnWorldDataChange();
    bool IsInfiniteOn() const;
    void OnUpgradeButton();
    void OnSettingsButton();
    void OnAddGemsButton();
    void OnWorldMapButton();
    void OnAchievementButton();

    ServiceRegistration registration_;
    std::vector<Handle<UpgradeTimerItem>> upgradeTimerItems_;
    std::map<std::string, Handle<GameObject>> offerTimerItems_;
    std::function<void(TimeSpan)> onLiveTimerTick_;
    TimeSpan liveTimeSpan_;
    // What Listen(true) subscribed to: the assets outlive the scene.
    CurrencyTimeBase* lives_ = nullptr;
    Currency* coins_ = nullptr;
    Currency* gems_ = nullptr;
    WorldData* worldData_ = nullptr;
    IAchievementManager* achievements_ = nullptr;
    bool listening_ = false;
    bool bound_ = false;
    bool levelButtonAside_ = false;  // stepped aside for a hotel notice
    RoutineHandle glowPulse_;
};

}  // namespace bellhop
