#pragma once
// The boosters: which of the three pre-level boosters the player chose for
// the coming level (taken from stock once when play starts), and the two
// in-level boosters used from the HUD. Other parts read the choice flags;
// only the buttons here change them.
//
// Authored fields (component "BoosterManager"):
//   boosterUnlock: {"DoubleCoin": 3, ...} overall player level from which a booster is offered
//   magicWandSFX, lollipopSFX: sound event names
//   doubleCoinSFX, superBootSFX, superMachineSFX: sound events of a level-start booster switched on
//   purchaseConfigPath: the purchase popup's offers ("Boosters/BoosterPurchaseConfig")
#include <map>
#include <optional>
#include <string>

#include "content/BoosterPurchaseConfig.h"
#include "content/BoosterType.h"
#include "core/Manager.h"
#include "interfaces/LevelRun.h"

namespace bellhop {

class BoosterManager final : public Manager<BoosterManager, IBoosterManager> {
public:
    // A second tap on the same in-level booster within this much game time is ignored.
    static constexpr double InLevelTapGuardSeconds = 2.0;
    // What one purchase adds to the stock.
    static constexpr int PurchaseAmount = 3;

    // Authored.
    std::map<BoosterType, int> boosterUnlock;
    std::string magicWandSFX;
    std::string lollipopSFX;
    std::string doubleCoinSFX;
    std::string superBootSFX;
    std::string superMachineSFX;
    std::string purchaseConfigPath = BoosterPurchaseConfig::DefaultPath;
    // Read from purchaseConfigPath on creation.
    std::map<RewardType, BoosterPurchaseConfig> purchaseConfigs;

    // The choice for the coming level.
    bool IsDoubleIncomeActive() const { return isDoubleIncomeActive_; }
    bool IsSuperBootsActive() const { return isSuperBootsActive_; }
    // False for the two in-level boosters.
    bool IsBoosterActive(BoosterType type) const;

    // IBoosterManager.
    // Play start: 1 from the stock of each chosen booster (double coin, super
    // boots, super machine); a booster chosen for free costs nothing.
    void ReduceUsedBooster() override;
    bool IsSuperBootActive() const override { return isSuperBootsActive_; }
    bool IsSuperMachineActive() const override { return isSuperMachineActive_; }
    bool IsDoubleCoinActive() const override { return isDoubleIncomeActive_; }

    // At or above its authored unlock level; a booster without one is never offered.
    bool IsBoosterUnlock(BoosterType type) const;
    // How many more levels the player must reach before the booster is offered: 0 once it
    // is, -1 when no level offers it.
    int LevelsUntilUnlock(BoosterType type) const;
    // Nothing chosen (level-start screen opening, leaving a level, retry).
    void ResetAllBooster();

    // The level-start screen's three booster buttons.
    enum class ChoiceResult { Ignored, PurchaseOpened, Toggled };
    ChoiceResult OnBoosterButton(BoosterType type);
    // Toggles without looking at the stock; chosen this way it is not taken from stock.
    ChoiceResult OnFreeBoosterButton(BoosterType type);

    // False, with nothing done, when the stock is empty.
    bool UseMagicWand();
    bool UseLollipop();
    // Same effect without stock or analytics.
    void UseFreeMagicWand();
    void UseFreeLollipop();

    // The HUD's two booster buttons: only while a level is played and not
    // paused, at most once per 2 s of game time each; an empty stock opens
    // the purchase popup.
    enum class TapResult { Ignored, Used, PurchaseOpened };
    TapResult OnMagicWandButton();
    TapResult OnLollipopButton();

    // The purchase popup's buy button: PurchaseAmount more for the offer's gems.
    enum class PurchaseResult { NoOffer, NotEnoughGems, Bought };
    PurchaseResult BuyBooster(RewardType rewardType);

    static void DeclareFields(Fields<BoosterManager>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool* Flag(BoosterType type);
    void MagicWandEffect();
    void LollipopEffect();
    TapResult OnInLevelButton(BoosterType type, std::optional<double>& lastTap);
    void PlaySound(const std::string& eventName) const;
    // The sound of a booster chosen at the level start.
    const std::string& ChoiceSound(BoosterType type) const;

    bool isDoubleIncomeActive_ = false;
    bool isSuperBootsActive_ = false;
    bool isSuperMachineActive_ = false;
    std::map<BoosterType, bool> chosenForFree_;
    std::optional<double> magicWandLastTap_;
    std::optional<double> lollipopLastTap_;
};

}  // namespace bellhop
