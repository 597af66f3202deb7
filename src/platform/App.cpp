#include "platform/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/DrawList.h"
#include "platform/InputReplay.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/render/ImageHeader.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace bellhop {
namespace {

enum class Mode { Window, Headless, Screenshot };

nlohmann::json ReadSettings(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / "settings.json", std::ios::binary);
    if (!in) return nlohmann::json::object();
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Log::Warning("Ignoring malformed settings: ", (dataFolder / "settings.json").string());
        return nlohmann::json::object();
    }
    return settings;
}

}  // namespace

struct App::Impl {
    Mode mode = Mode::Headless;
    Uint32 sdlSystems = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* canvas = nullptr;  // screenshot target
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<World> world;
    ScriptedInput script;
    std::vector<ReplayEntry> replayLater;  // object taps and screenshots, by frame
    size_t replayNext = 0;
    bool replaying = false;
    ReplaySetup replaySetup;
    std::shared_ptr<FakeClock> replayClock;
    uint64_t replayLastFrame = 0;
    std::filesystem::path shotsFolder;
    InputRecorder recorder;
    DrawList list;
    bool minimised = false;
    bool paused = false;
    Vec2 pointerScale{1.0f, 1.0f};

    bool StartSdl() {
        // Headless and screenshot runs need no SDL subsystem at all (no video driver, no display).
        const Uint32 systems = mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS : 0;
        if (systems != 0 && SDL_InitSubSystem(systems) != 0) {
            Log::Error("Cannot start SDL: ", SDL_GetError());
            return false;
        }
        sdlSystems = systems;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }

    void OpenStore(const std::filesystem::path& saveFolder) {
        if (replaying) {
            // A replay must neither read nor change the player's progress.
            store = std::make_unique<MemoryStore>();
            RestoreStore(replaySetup.store, *store);
            return;
        }
        std::filesystem::path folder = saveFolder.empty() ? SqliteStore::DefaultSaveFolder() : saveFolder;
        store = SqliteStore::Open(folder);
        if (!store) {
            Log::Warning("Progress will not be saved this session (no store in ", folder.string(), ")");
            store = std::make_unique<MemoryStore>();
        }
    }

    void SetWindowIcon(const std::filesystem::path& dataFolder) {
        auto file = ResolvePictureFile(dataFolder, "art/app/bellhop.svg");
        std::ifstream in(file.value_or(std::filesystem::path()), std::ios::binary);
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SDL_Surface* icon = nullptr;
        if (!svg.empty()) {
            SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            icon = IMG_LoadSizedSVG_RW(stream, 128, 128);
            SDL_RWclose(stream);
        }
        if (!icon) {
            Log::Warning("No window icon (art/app/bellhop.svg)");
            return;
        }
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    void UpdateScreenSize() {
        int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (outputWidth <= 0 || outputHeight <= 0) return;
        // Layout works in drawable pixels; mouse positions come in window units.
        pointerScale = {windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f,
                        windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f};
        world->SetScreenSize({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    }

    bool OpenWindow(const AppOptions& options) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow("Bellhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
        if (!window) {
            Log::Error("Cannot open a window: ", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window, 480, 270);
        SetWindowIcon(options.dataFolder);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            Log::Error("Cannot draw in the window: ", SDL_GetError());
            return false;
        }
        device = std::make_unique<SdlRenderDevice>(renderer, options.dataFolder);
        UpdateScreenSize();
        return true;
    }

    bool OpenCanvas(const AppOptions& options) {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas) renderer = SDL_CreateSoftwareRenderer(canvas);
        if (!renderer) {
            Log::Error("Cannot draw the screenshot offscreen: ", SDL_GetError());
            return false;
        }
        device = std::make_unique<SdlRenderDevice>(renderer, options.dataFolder);
        world->SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
        return true;
    }

    void SetPaused(bool value) {
        if (paused == value) return;
        paused = value;
        world->SetApplicationPaused(value);
        if (value) store->Checkpoint();
    }

    void ToggleFullScreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void PointerAt(PointerPhase phase, int x, int y) {
        world->GetInput().Push(PointerEvent{phase, {x * pointerScale.x, y * pointerScale.y}, 0});
    }

    void PumpEvents() {
        Input& input = world->GetInput();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    world->RequestQuit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    SetPaused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            SetPaused(true);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            minimised = true;
                            SetPaused(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            SetPaused(false);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                            minimised = false;
                            SetPaused(false);
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            UpdateScreenSize();
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_KEYDOWN:
                    if (event.key.repeat) break;
                    switch (event.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_AC_BACK:
                            input.PushKey(Key::Back);
                            break;
                        case SDLK_F11:
                            ToggleFullScreen();
                            input.PushKey(Key::FullScreen);
                            break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                            input.PushKey(Key::Confirm);
                            break;
                        default:
                            break;
                    }
                    break;
                // Touch arrives as the primary pointer through SDL's mouse emulation.
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        PointerAt(PointerPhase::Down, event.button.x, event.button.y);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT) {
                        PointerAt(PointerPhase::Up, event.button.x, event.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    PointerAt(PointerPhase::Move, event.motion.x, event.motion.y);
                    break;
                default:
                    break;
            }
        }
    }

    void Collect() {
        list.Clear();
        list.screenSize = world->ScreenSize();
        CollectDrawList(*world, list);
    }

    bool SaveScreenshot(const std::filesystem::path& file) {
        device->Render(list);
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(canvas, file.c_str()) != 0) {
            Log::Error("Cannot write the screenshot ", file.string(), ": ", IMG_GetError());
            return false;
        }
        Log::Info("Screenshot written to ", file.string());
        return true;
    }

    void Loop(const AppOptions& options) {
        int frames = options.frames >= 0 ? options.frames : (mode == Mode::Screenshot ? ScreenshotFramesByDefault : -1);
        // A replay runs one frame past its last entry, so a final tap's effects show.
        if (replaying && options.frames < 0) frames = static_cast<int>(replayLastFrame) + 1;
        // Taps only replay to the same outcome on the same steps.
        const bool fixedSteps = replaying || recorder.IsOpen();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 previous = SDL_GetPerformanceCounter();
        double deadline = static_cast<double>(previous) / ticksPerSecond;
        for (int done = 0; frames < 0 || done < frames; ++done) {
            if (world->QuitRequested()) break;
            Input& input = world->GetInput();
            input.BeginFrame();
            if (mode == Mode::Window) PumpEvents();
            const uint64_t frame = world->Time().frameCount + 1;
            PushObjectTaps(frame);
            script.PushDue(frame, input);
            recorder.Record(frame, input);
            if (world->QuitRequested()) break;

            double delta = HeadlessFrameSeconds;
            if (mode == Mode::Window && !fixedSteps) {
                Uint64 now = SDL_GetPerformanceCounter();
                delta = static_cast<double>(now - previous) / ticksPerSecond;
                previous = now;
            }
            if (replayClock) replayClock->Advance(TimeSpan::FromSeconds(delta));
            world->Step(delta);
            Collect();
            TakeDueScreenshots(frame);
            if (mode == Mode::Headless) device->Render(list);
            if (mode != Mode::Window) continue;
            if (!minimised) {
                device->Render(list);
                SDL_RenderPresent(renderer);
            }
            Pace(deadline, ticksPerSecond, fixedSteps ? 60 : world->Time().targetFrameRate);
        }
    }

    // Object taps become a press on this frame and a release on the next, at
    // wherever the object is on screen now.
    void PushObjectTaps(uint64_t frame) {
        for (size_t i = replayNext; i < replayLater.size() && replayLater[i].frame <= frame; ++i) {
            const auto* tap = std::get_if<ReplayObjectTap>(&replayLater[i].action);
            if (!tap) continue;
            auto point = ScreenPointOfObject(*world, tap->path);
            if (!point) {
                Log::Warning("Replay frame ", replayLater[i].frame, ": no object ", tap->path, " to tap");
                continue;
            }
            script.Add(frame, PointerEvent{PointerPhase::Down, *point, 0});
            script.Add(frame + 1, PointerEvent{PointerPhase::Up, *point, 0});
        }
    }

    void TakeDueScreenshots(uint64_t frame) {
        while (replayNext < replayLater.size() && replayLater[replayNext].frame <= frame) {
            if (const auto* shot = std::get_if<ReplayScreenshot>(&replayLater[replayNext].action)) {
                if (canvas) {
                    SaveScreenshot(shotsFolder.empty() ? std::filesystem::path(shot->file) : shotsFolder / shot->file);
                } else {
                    Log::Warning("Replay screenshot ", shot->file, " skipped: this run draws in a window");
                }
            }
            ++replayNext;
        }
    }

    // Sleeps the rest of the frame at the target rate; a late frame resets the schedule.
    void Pace(double& deadline, double ticksPerSecond, int rate) {
        double now = static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
        if (rate <= 0) {
            deadline = now;
            return;
        }
        const double period = 1.0 / rate;
        deadline += period;
        if (deadline > now) {
            SDL_Delay(static_cast<Uint32>((deadline - now) * 1000.0));
        } else if (now - deadline > period) {
            deadline = now;
        }
    }
};

App::App(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

App::~App() {
    Impl& d = *impl_;
    // The world's hooks may still write progress, so the store outlives it.
    d.world.reset();
    if (d.replayClock) Clock::ResetSource();
    if (d.store && onStoreReady) onStoreReady(nullptr);
    d.store.reset();
    d.device.reset();
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.canvas) SDL_FreeSurface(d.canvas);
    if (d.window) SDL_DestroyWindow(d.window);
    // A window's run owns SDL (SDL_Quit also closes its D-Bus link); headless runs started nothing.
    if (d.sdlSystems != 0) SDL_Quit();
}

ScriptedInput& App::Script() { return impl_->script; }

void App::SetReplay(const ReplayScript& replay) {
    Impl& d = *impl_;
    d.replaying = true;
    d.replaySetup = replay.setup;
    d.replayLastFrame = replay.LastFrame();
    for (const ReplayEntry& entry : replay.entries) {
        if (const auto* event = std::get_if<PointerEvent>(&entry.action)) {
            d.script.Add(entry.frame, *event);
        } else if (const auto* key = std::get_if<Key>(&entry.action)) {
            d.script.Add(entry.frame, *key);
        } else {
            d.replayLater.push_back(entry);
        }
    }
}
World* App::GetWorld() const { return impl_->world.get(); }
RenderDevice* App::Device() const { return impl_->device.get(); }
KeyValueStore* App::Store() const { return impl_->store.get(); }

std::string App::FirstSceneFromSettings(const std::filesystem::path& dataFolder) {
    nlohmann::json settings = ReadSettings(dataFolder);
    auto it = settings.find("firstScene");
    if (it != settings.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    return "Title";
}

std::optional<std::pair<int, int>> App::WindowSizeFromSettings(const std::filesystem::path& dataFolder) {
    nlohmann::json settings = ReadSettings(dataFolder);
    auto it = settings.find("window");
    if (it == settings.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
        !(*it)[1].is_number_integer()) {
        return std::nullopt;
    }
    int width = (*it)[0].get<int>(), height = (*it)[1].get<int>();
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::make_pair(width, height);
}

int App::Run() {
    Impl& d = *impl_;
    if (d.world) {
        Log::Error("App::Run called twice");
        return 1;
    }
    const bool replayShots = std::any_of(d.replayLater.begin(), d.replayLater.end(), [](const ReplayEntry& e) {
        return std::holds_alternative<ReplayScreenshot>(e.action);
    });
    d.mode = options_.screenshot || replayShots ? Mode::Screenshot : options_.headless ? Mode::Headless : Mode::Window;
    d.shotsFolder = options_.shotsFolder;
    if (!d.StartSdl()) return 1;
    std::optional<uint64_t> seed = options_.seed;
    // A recording must name its seed, or its taps would not replay to the same outcome.
    if (!seed && options_.record) seed = static_cast<uint64_t>(SDL_GetPerformanceCounter());
    if (seed) Random::SeedGlobal(*seed);
    d.OpenStore(options_.saveFolder);
    if (d.replaying) {
        auto start = DateTime::ParseRoundTrip(d.replaySetup.clock);
        d.replayClock =
            std::make_shared<FakeClock>(start ? *start : DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Local));
        Clock::SetSource(d.replayClock);
    }
    d.world = std::make_unique<World>(options_.dataFolder);
    d.world->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    bool opened = true;
    switch (d.mode) {
        case Mode::Window:
            opened = d.OpenWindow(options_);
            break;
        case Mode::Screenshot:
            opened = d.OpenCanvas(options_);
            break;
        case Mode::Headless:
            d.device = std::make_unique<RecordingRenderDevice>(options_.dataFolder);
            break;
    }
    if (!opened) return 1;
    d.world->SetDevice(d.device.get());
    if (onStoreReady) onStoreReady(d.store.get());

    const std::string scene = options_.scene.empty() ? FirstSceneFromSettings(options_.dataFolder) : options_.scene;
    if (options_.record) {
        ReplaySetup setup;
        setup.scene = scene;
        setup.seed = seed;
        setup.size = std::make_pair(options_.width, options_.height);
        setup.clock = Clock::Now().ToRoundTripString();
        setup.store = SnapshotStore(*d.store);
        if (!d.recorder.Open(*options_.record, setup)) return 1;
    }
    if (!d.world->LoadScene(scene)) return 1;  // the world has logged it

    d.Loop(options_);
    int code = 0;
    if (options_.screenshot && !d.SaveScreenshot(*options_.screenshot)) code = 1;
    d.recorder.Close();
    d.world->RequestQuit();
    d.store->Checkpoint();
    return code;
}

}  // namespace bellhop
