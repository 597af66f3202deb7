#pragma once
// The notices of a finished hotel: the hotel-complete screen, whose closing
// moves on to the next hotel, and the coming-soon screen after the last one.
//
// Authored fields (components "HotelCompleteView" and "ComingSoonView", besides the view's
// own; paths below the view): okButton, background; HotelCompleteView also descriptionText.
#include <functional>
#include <string>

#include "screens/BaseView.h"

namespace bellhop {

class Text;

class Button;

class HotelNoticeView : public BaseView {
public:
    Handle<Button> background;
    Handle<Button> okButton;

    void ShowView(std::function<void()> action = {}) override;
    void OnBackgroundClick() override { OnOkButton(); }
    // Reports the finished hotel, then hides.
    virtual void OnOkButton();

    static void DeclareFields(Fields<HotelNoticeView>& fields);

protected:
    void Awake() override;

private:
    bool bound_ = false;
};

class HotelCompleteView : public HotelNoticeView {
public:
    Handle<Text> descriptionText;

    // `action` runs once the screen has gone (the next hotel loads).
    void ShowView(const std::string& description, std::function<void()> action);
    using HotelNoticeView::ShowView;

    static void DeclareFields(Fields<HotelCompleteView>& fields);

protected:
    void OnViewHideDone() override;

private:
    std::function<void()> action_;
};

class ComingSoonView : public HotelNoticeView {};

}  // namespace bellhop
