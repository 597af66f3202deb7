#pragma once
// The two second chances offered when a level is about to be lost: more
// time and guests once the time or the guests ran out, or going on after a
// broken constraint. Each costs LevelManager::SecondChanceGems gems; with
// fewer the shop opens. Closing leads to the level-failed screen.
//
// Authored fields (components "CustomerOverTimesUpView" and "ConstraintFailView", besides
// the view's own; paths below the view):
//   titleText, gemsButton, priceText, closeButton, background
//   detailText: what the offer gives (filled in by the screen)
//   CustomerOverTimesUpView also: extraTimeText, extraGuestText (the offer's two parts)
//   ConstraintFailView also: icon (the broken constraint's picture)
#include <string>

#include "screens/BaseView.h"

namespace bellhop {

class Image;

class Text;

class Button;

class SecondChanceView : public BaseView {
public:
    Handle<Text> titleText;
    Handle<Button> gemsButton;
    Handle<Text> priceText;
    Handle<Button> closeButton;
    Handle<Button> background;
    Handle<Text> detailText;

    // Shows the offer under `title`.
    void ShowView(const std::string& title);
    void ShowView(std::function<void()> action = {}) override;
    void OnBackgroundClick() override { OnCloseButton(); }

    virtual void OnGemsButton() = 0;
    // Hides and shows the level-failed screen.
    void OnCloseButton();

    std::string Title() const;

    static void DeclareFields(Fields<SecondChanceView>& fields);

protected:
    void Awake() override;
    // The offer's own texts and pictures, once the title is set.
    virtual void SetOffer(const std::string& title) { (void)title; }
    // Logs the use and answers whether the gems are there; opens the shop when not.
    bool CheckGems(const char* shopReason);

private:
    void Bind();
    bool bound_ = false;
};

class CustomerOverTimesUpView : public SecondChanceView {
public:
    static constexpr const char* ShopReason = "CustomerOrTimeOver";
    // Optional labels of the offer's two parts ("+60s", "+3").
    Handle<Text> extraTimeText;
    Handle<Text> extraGuestText;
    void OnGemsButton() override;

    static void DeclareFields(Fields<CustomerOverTimesUpView>& fields);

protected:
    void SetOffer(const std::string& title) override;
};

class ConstraintFailView : public SecondChanceView {
public:
    static constexpr const char* ShopReason = "ConstraintFail";
    Handle<Image> icon;
    void OnGemsButton() override;

    static void DeclareFields(Fields<ConstraintFailView>& fields);

protected:
    void SetOffer(const std::string& title) override;
};

}  // namespace bellhop
