#pragma once
// Everything the program needs of SDL besides drawing: the subsystems, the
// window (or the offscreen canvas screenshots are drawn on), its renderer and
// draw device, the event pump and the frame pacing. The app loop stays free
// of SDL calls, so a headless run starts nothing here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Cursor;
struct SDL_Surface;
struct SDL_Window;

namespace bellhop {

class Input;
class RenderDevice;

class SdlWindow {
public:
    // What the event pump reports besides input.
    struct Handler {
        std::function<void()> onQuit;
        std::function<void(bool)> onPause;  // true: the game went to the background
        std::function<void()> onResize;
    };

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A window of the given size with the game's icon; false (logged) when it cannot open.
    bool OpenWindow(int width, int height, bool fullscreen, const std::filesystem::path& dataFolder);
    // An offscreen surface for screenshots: needs no video driver and no display.
    bool OpenCanvas(int width, int height, const std::filesystem::path& dataFolder);

    RenderDevice* Device() const { return device_.get(); }
    // The window's drawable size in pixels (layout works in these); zero when unknown.
    Vec2 DrawableSize() const;
    bool Minimised() const { return minimised_; }

    // Turns pending window events into input and handler calls.
    void PumpEvents(Input& input, const Handler& handler);
    void Present();
    // The mouse pointer: a hand over what a tap would act on, the arrow elsewhere.
    void SetHandCursor(bool hand);
    // Writes the canvas as PNG; false (logged) without a canvas or when the write fails.
    bool SaveCanvas(const std::filesystem::path& file);

    // Real time for the loop: seconds on a steady counter, and a sleep until
    // `deadline` at `rate` frames a second (a late frame resets the schedule).
    static double Seconds();
    static uint64_t Counter();
    static void Pace(double& deadline, int rate);

private:
    // False when SDL found no real display (its offscreen or dummy fallback).
    static bool HasDisplay();
    void SetWindowIcon(const std::filesystem::path& dataFolder);
    void UpdatePointerScale();
    void ToggleFullScreen();
    // The pointer id of a finger of a touch screen: the first finger down is 0 (as the mouse is), the
    // others the lowest id free; absent for a finger that never went down here.
    int FingerDown(int64_t finger);
    std::optional<int> FingerPointer(int64_t finger) const;
    // A window that loses the focus hears no more of its fingers: their presses end where they were.
    void ReleaseFingers(Input& input);

    uint32_t systems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    Vec2 pointerScale_{1.0f, 1.0f};
    bool minimised_ = false;
    bool mouseHeld_ = false;  // the left button is down: pointer 0 is taken
    struct Finger {
        int64_t finger = 0;
        int pointerId = 0;
        Vec2 position;
    };
    std::vector<Finger> fingers_;  // a touch screen's fingers while down
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
};

}  // namespace bellhop
