/*
 * Wraps SDL for one window or one offscreen canvas, and turns SDL's events into Input pushes and
 * Handler calls. OpenWindow or OpenCanvas comes first and fills renderer_ and device_; drawing,
 * presenting and size queries then work from those, whichever of the two made them. PumpEvents
 * drains the event queue: mouse positions are multiplied by pointerScale_ and finger positions by
 * DrawableSize, so both reach Input in drawable pixels. The mouse and the touch fingers share one
 * set of pointer ids, kept apart through mouseHeld_ and fingers_. The timing functions hold no
 * state; the frame schedule lives in the caller's deadline.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/ImageHeader.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace bellhop {

SdlWindow::SdlWindow() {
    // Smooth scaling for every renderer made here, the offscreen one included.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlWindow::~SdlWindow() {
    // The device draws through renderer_, so it goes first; the renderer in turn goes before the
    // surface or window it draws to.
    device_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (window_) SDL_DestroyWindow(window_);
    // A window's run owns SDL (SDL_Quit also closes its D-Bus link); a canvas started nothing.
    if (systems_ != 0) SDL_Quit();
}

bool SdlWindow::HasDisplay() {
    // Without a display SDL falls back to drivers that show nothing; a game running there
    // would spin unseen. One asked for by name (SDL_VIDEODRIVER) is taken at its word.
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (wanted != nullptr && *wanted != '\0') return true;
    // SDL reports no driver until its video subsystem is up, so OpenWindow asks only after
    // SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

// After a failure the members set so far are left in place, and the destructor releases them.
bool SdlWindow::OpenWindow(int width, int height, bool fullscreen, const std::filesystem::path& dataFolder) {
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(systems) != 0) {
        Log::Error("Cannot start SDL: ", SDL_GetError());
        return false;
    }
    // Noted before the display check, so that a run refused there still gets its SDL_Quit from the
    // destructor.
    systems_ = systems;
    if (!HasDisplay()) {
        Log::Error(
            "No display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, or --screenshot "
            "FILE to draw a picture without one");
        return false;
    }
    // With high DPI allowed the drawable may hold more pixels than the window has units, which is
    // why pointer positions need a scale.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Bellhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Error("Cannot open a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    SetWindowIcon(dataFolder);
    // The -1 lets SDL pick the first driver that fits the flags. If no accelerated renderer can be
    // made, the software one is tried, and only the failure of both ends the opening.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error("Cannot draw in the window: ", SDL_GetError());
        return false;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_, dataFolder);
    // Has to follow the renderer's creation, since DrawableSize asks the renderer for its size.
    UpdatePointerScale();
    return true;
}

void SdlWindow::SetHandCursor(bool hand) {
    // handShown_ mirrors the cursor last set, so asking again for the same one does nothing. A
    // canvas has no window_ and leaves here too.
    if (hand == handShown_ || window_ == nullptr) return;
    // Made on first use and kept for the destructor to free. If the making fails, handShown_ stays
    // false and the next request for a hand tries again.
    if (hand && handCursor_ == nullptr) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (hand && handCursor_ == nullptr) return;  // no such cursor here: keep the arrow
    SDL_SetCursor(hand ? handCursor_ : SDL_GetDefaultCursor());
    handShown_ = hand;
}

bool SdlWindow::OpenCanvas(int width, int height, const std::filesystem::path& dataFolder) {
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas_) renderer_ = SDL_CreateSoftwareRenderer(canvas_);
    // renderer_ is still null when the surface could not be made, so this one test covers both
    // steps.
    if (!renderer_) {
        Log::Error("Cannot draw the screenshot offscreen: ", SDL_GetError());
        return false;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_, dataFolder);
    return true;
}

Vec2 SdlWindow::DrawableSize() const {
    int width = 0, height = 0;
    // Without a renderer, or when the query fails, the sizes stay 0 and the empty Vec2 below
    // stands for "unknown".
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::SetWindowIcon(const std::filesystem::path& dataFolder) {
    auto file = ResolvePictureFile(dataFolder, "art/app/bellhop.svg");
    // An unresolved picture becomes an empty path, which opens nothing. svg then stays empty, and
    // a missing, empty or unreadable picture all end in the same warning; the window opens without
    // its icon.
    std::ifstream in(file.value_or(std::filesystem::path()), std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_Surface* icon = nullptr;
    if (!svg.empty()) {
        // The stream reads svg's own memory instead of a copy, so svg must outlive it.
        SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        icon = IMG_LoadSizedSVG_RW(stream, 128, 128);
        // The sized SVG loader leaves its stream open, so it is closed here whether or not the
        // loading worked.
        SDL_RWclose(stream);
    }
    if (!icon) {
        Log::Warning("No window icon (art/app/bellhop.svg)");
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed straight after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// Works out drawable pixels per window unit for each axis. A 1280x720 window with a 2560x1440
// drawable gives a scale of 2 by 2, so a click at (100, 50) reaches Input as (200, 100). While the
// drawable size is unknown the previous scale stays.
void SdlWindow::UpdatePointerScale() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Vec2 drawable = DrawableSize();
    if (drawable.x <= 0.0f) return;
    // Layout works in drawable pixels; mouse positions come in window units.
    pointerScale_ = {windowWidth > 0 ? drawable.x / windowWidth : 1.0f,
                     windowHeight > 0 ? drawable.y / windowHeight : 1.0f};
}

void SdlWindow::ToggleFullScreen() {
    // The desktop flag consists of two bits, one of them shared with plain full screen, so the
    // masked value is compared with the whole flag rather than with zero.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int SdlWindow::FingerDown(int64_t finger) {
    // A second Down for a finger already held keeps its id, so fingers_ has one entry per finger.
    if (auto known = FingerPointer(finger)) return *known;
    // Id 0 belongs to the mouse while its button is down, so the search starts at 1 then. With the
    // mouse up and ids 0 and 2 held, a new finger gets 1. The loop ends because fingers_ is
    // finite.
    int id = mouseHeld_ ? 1 : 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    fingers_.push_back({finger, id, {}});
    return id;
}

std::optional<int> SdlWindow::FingerPointer(int64_t finger) const {
    for (const Finger& known : fingers_) {
        if (known.finger == finger) return known.pointerId;
    }
    return std::nullopt;
}

// Each Up uses the position last stored by PumpEvents. Once the list is cleared, later motion or
// lift events of these fingers find no pointer id and are dropped, so no press ends twice.
void SdlWindow::ReleaseFingers(Input& input) {
    for (const Finger& finger : fingers_) input.Push(PointerEvent{PointerPhase::Up, finger.position, finger.pointerId});
    fingers_.clear();
}

void SdlWindow::PumpEvents(Input& input, const Handler& handler) {
    // Calling an empty std::function throws, so an unset handler is skipped. The same value may be
    // reported twice in a row, as when a window loses the focus and is also minimised.
    const auto pause = [&handler](bool paused) {
        if (handler.onPause) handler.onPause(paused);
    };
    const auto pointer = [this, &input](PointerPhase phase, int x, int y) {
        input.Push(PointerEvent{phase, {x * pointerScale_.x, y * pointerScale_.y}, 0});
    };
    const auto mouseAt = [this] {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return Vec2{x * pointerScale_.x, y * pointerScale_.y};
    };
    // Only a touch screen's fingers are pointers: a trackpad's lie on the pad, not on the screen.
    const auto onScreen = [](SDL_TouchID touch) {
        if (touch == SDL_MOUSE_TOUCHID) return false;  // the mouse copied as a finger
        // Only the two indirect kinds are turned away; a device whose type SDL cannot tell still
        // counts as a screen.
        const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
        return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
    };
    const auto finger = [this, &input](PointerPhase phase, const SDL_TouchFingerEvent& touch) {
        // Only a Down may hand out an id. A Move or Up of an unknown finger, for example after
        // ReleaseFingers, gets none and is ignored.
        std::optional<int> id =
            phase == PointerPhase::Down ? FingerDown(touch.fingerId) : FingerPointer(touch.fingerId);
        if (!id) return;
        // Finger positions come as parts of the window; layout works in drawable pixels.
        const Vec2 drawable = DrawableSize();
        const Vec2 at{touch.x * drawable.x, touch.y * drawable.y};
        input.Push(PointerEvent{phase, at, *id});
        // Remembered so that ReleaseFingers can end the press where the finger last was.
        for (Finger& known : fingers_) {
            if (known.finger == touch.fingerId) known.position = at;
        }
        if (phase == PointerPhase::Up) {
            // The finger is forgotten only after its Up was pushed, which frees the id for the
            // next Down.
            std::erase_if(fingers_, [&touch](const Finger& f) { return f.finger == touch.fingerId; });
        }
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                if (handler.onQuit) handler.onQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The presses end before the pause is reported, so the Up events are
                        // already in the input when the handler runs.
                        ReleaseFingers(input);
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Refreshed before onResize and before the mouse events still queued, so
                        // both meet the new scale.
                        UpdatePointerScale();
                        if (handler.onResize) handler.onResize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                input.PushText(event.text.text);
                break;
            case SDL_KEYDOWN:
                // A held key counts once, on its first press.
                if (event.key.repeat) break;
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        input.PushKey(Key::Back);
                        break;
                    case SDLK_F11:
                        // The switch itself happens here; the key is pushed as well so that the
                        // game hears of it.
                        ToggleFullScreen();
                        input.PushKey(Key::FullScreen);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        input.PushKey(Key::Confirm);
                        break;
                    case SDLK_F3:
                        input.PushKey(Key::Debug);
                        break;
                    case SDLK_BACKSPACE:
                        input.PushKey(Key::Erase);
                        break;
                    default:
                        break;
                }
                break;
            // SDL also copies a touch screen's first finger as mouse events (SDL_TOUCH_MOUSEID); the
            // finger events below already make it pointer 0, so the copies would press twice.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                // From here until the release, FingerDown starts its search at 1.
                mouseHeld_ = true;
                pointer(PointerPhase::Down, event.button.x, event.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                mouseHeld_ = false;
                pointer(PointerPhase::Up, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are passed on with or without a button held, so hovering is reported too.
                pointer(PointerPhase::Move, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                // Two-finger scrolling on a trackpad arrives here too, in fractions of a notch.
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                float notches = event.wheel.preciseY;
                // A flipped direction means the system has reversed the values, so the sign is
                // turned back: -0.5 becomes 0.5 notches.
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                if (notches == 0.0f) break;
                input.PushZoom(
                    ZoomEvent{notches, {event.wheel.mouseX * pointerScale_.x, event.wheel.mouseY * pointerScale_.y}});
                break;
            }
            case SDL_MULTIGESTURE:
                // A trackpad's pinch (a touch screen's fingers pinch as pointers instead). dDist is the change
                // of the fingers' spread in parts of the pad; a full spread across it is some 0.5, which
                // should zoom about as far as eight notches.
                if (onScreen(event.mgesture.touchId) || event.mgesture.numFingers != 2) break;
                // A dDist of 0.01 gives 0.16 notches. The gesture's own centre lies on the pad, so
                // the zoom is centred on the mouse pointer instead.
                if (event.mgesture.dDist != 0.0f) input.PushZoom(ZoomEvent{event.mgesture.dDist * 16.0f, mouseAt()});
                break;
            case SDL_FINGERDOWN:
                if (onScreen(event.tfinger.touchId)) finger(PointerPhase::Down, event.tfinger);
                break;
            case SDL_FINGERMOTION:
                if (onScreen(event.tfinger.touchId)) finger(PointerPhase::Move, event.tfinger);
                break;
            case SDL_FINGERUP:
                if (onScreen(event.tfinger.touchId)) finger(PointerPhase::Up, event.tfinger);
                break;
            default:
                break;
        }
    }
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::SaveCanvas(const std::filesystem::path& file) {
    if (!canvas_) {
        Log::Error("Cannot write the screenshot ", file.string(), ": nothing is drawn offscreen");
        return false;
    }
    if (IMG_SavePNG(canvas_, file.c_str()) != 0) {
        Log::Error("Cannot write the screenshot ", file.string(), ": ", IMG_GetError());
        return false;
    }
    return true;
}

double SdlWindow::Seconds() {
    // The counter's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

uint64_t SdlWindow::Counter() { return SDL_GetPerformanceCounter(); }

// Moves the deadline on by one period and sleeps for what is left of it. At 60 a second the period
// is about 16.7 ms: from a deadline of 10.000 at time 10.005 it becomes 10.0167 and the sleep is
// 11 whole milliseconds.
void SdlWindow::Pace(double& deadline, int rate) {
    const double now = Seconds();
    // No rate means no limit; the deadline follows the clock so that a later limit starts from the
    // present.
    if (rate <= 0) {
        deadline = now;
        return;
    }
    const double period = 1.0 / rate;
    deadline += period;
    if (deadline > now) {
        SDL_Delay(static_cast<Uint32>((deadline - now) * 1000.0));
    } else if (now - deadline > period) {
        // Further behind than that, the missed frames are dropped; otherwise a long stall would be
        // followed by a burst of frames without any sleep.
        deadline = now;
    }
}

}  // namespace bellhop
