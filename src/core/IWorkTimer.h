#pragma once
// What a worker asks of the small work timer over its head. The timer
// component implements it; a worker without one skips the calls.
namespace bellhop {

class IWorkTimer {
public:
    virtual ~IWorkTimer() = default;
    // Fills over `seconds` of game time; hides itself at the end when autoHide.
    virtual void Show(float seconds, bool autoHide, bool showBoosterTimer) = 0;
    virtual void Hide() = 0;
};

}  // namespace bellhop
