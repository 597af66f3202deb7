#pragma once
// The frame-rate readout, a debug aid: shown in debug runs, and toggled with
// F3 (the debug key) in any run; hidden otherwise. It sits with the screens
// every scene shares, so each scene has one.
//
// Authored fields (component "FpsLabel"): label (path of the Text, switched on and off).
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Text;

class FpsLabel : public Component {
public:
    static constexpr double RefreshSeconds = 0.5;

    Handle<Text> label;

    bool IsShown() const;
    double FramesPerSecond() const { return shownRate_; }

    static void DeclareFields(Fields<FpsLabel>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    void SetShown(bool shown);

    bool shown_ = false;
    int frames_ = 0;
    double seconds_ = 0.0;
    double shownRate_ = 0.0;
};

}  // namespace bellhop
