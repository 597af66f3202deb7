/*
 * Carries a run from start to exit. Run chooses a mode, locks the save folder, opens the store,
 * builds the world and its render device, loads a scene and then hands over to Loop. In each pass,
 * window events and replay entries go into the world's Input, the world steps, and its picture is
 * collected into one draw list, which gets any save notices on top before it is rendered or saved
 * as an image. The store has to exist before the world and outlive it, and replays have to be set
 * up before Run because it reads them while choosing the mode, store and clock.
 */
#include "platform/App.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/AudioEngine.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/DrawList.h"
#include "platform/InputReplay.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/RetryingStore.h"
#include "platform/SafeJson.h"
#include "platform/SaveFolderLock.h"
#include "platform/SoundLog.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/render/ImageHeader.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/EventSystem.h"

namespace bellhop {
namespace {

// Window takes real events, plays sound and is paced to real time. Headless and Screenshot step by
// a fixed 1/60 s with no waiting; Headless draws into a recording device, Screenshot onto an
// offscreen canvas that can be saved.
enum class Mode { Window, Headless, Screenshot };

// The result is an object in every case, so callers can use find() without a type check. A file
// that cannot be opened gives an empty object silently; text that does not parse, or parses to
// something else such as an array, gives one with a warning.
nlohmann::json ReadSettings(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / "settings.json", std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json settings = ParseJson(text.str(), (dataFolder / "settings.json").string());
    if (settings.is_discarded() || !settings.is_object()) {
        Log::Warning("Ignoring malformed settings: ", (dataFolder / "settings.json").string());
        return nlohmann::json::object();
    }
    return settings;
}

// How long the notice that progress cannot be saved stays up, in frames of 1/60 s.
constexpr int SaveNoticeFrames = 6 * 60;

// A small panel at the top of the screen, in the interface look: cream fill, brown outline, soft shadow.
// A small panel at `top` (reference pixels) with a title and one line.
void AddNotice(DrawList& list, float top, const std::string& title, const std::string& line,
               const std::string& secondLine = {}) {
    // The smaller ratio keeps the panel inside the screen at any aspect. At 1920x1080 the scale is
    // 1.5, so the panel is 930 wide and starts at x = 495; at 1024x768 it is min(0.8, 1.07) = 0.8.
    const float scale = std::min(list.screenSize.x / 1280.0f, list.screenSize.y / 720.0f);
    const float width = 620.0f * scale, height = (secondLine.empty() ? 96.0f : 124.0f) * scale;
    const Rect panel{(list.screenSize.x - width) / 2.0f, top * scale, width, height};
    auto rect = [&](Rect area, Color color, float radius) {
        DrawCommand command;
        command.kind = DrawKind::Rect;
        command.destination = area;
        command.color = color;
        command.cornerRadius = radius;
        list.commands.push_back(command);
    };
    auto text = [&](float y, float size, const char* font, const std::string& words) {
        DrawCommand command;
        command.kind = DrawKind::Text;
        // The text is inset 24 reference pixels on both sides, and its box is 1.4 times the font
        // size high.
        command.destination = {panel.x + 24.0f * scale, y, panel.width - 48.0f * scale, size * 1.4f};
        command.text = words;
        command.font = font;
        command.fontSize = size;
        command.color = Color::FromRgba8(0x3B, 0x2A, 0x1E);
        list.commands.push_back(command);
    };
    const float outline = 3.0f * scale, radius = 16.0f * scale;
    // Commands are appended from back to front: shadow, outline, fill, text. The outline is a full
    // brown panel whose rim stays visible around the smaller fill, so changing the order would
    // hide parts of it.
    rect({panel.x + 4.0f * scale, panel.y + 6.0f * scale, panel.width, panel.height},
         Color::FromRgba8(0x00, 0x00, 0x00, 0x33), radius);
    rect(panel, Color::FromRgba8(0x7A, 0x4E, 0x2D), radius);
    // The fill is 3 reference pixels smaller on each side, and its radius shrinks by the same
    // amount (16 to 13), so the outline keeps an even width around the corners.
    rect({panel.x + outline, panel.y + outline, panel.width - 2 * outline, panel.height - 2 * outline},
         Color::FromRgba8(0xFF, 0xF8, 0xEC), radius - outline);
    text(panel.y + 14.0f * scale, 26.0f * scale, "title", title);
    text(panel.y + 54.0f * scale, 19.0f * scale, "body", line);
    if (!secondLine.empty()) text(panel.y + 82.0f * scale, 19.0f * scale, "body", secondLine);
}

void AddSaveNotice(DrawList& list) {
    AddNotice(list, 24.0f, "Progress can't be saved right now",
              "The save folder can't be written. The game keeps trying.");
}

}  // namespace

// The state of one run. App holds it through a pointer, so its address stays fixed and the lambdas
// below can capture `this`.
struct App::Impl {
    Mode mode = Mode::Headless;
    std::unique_ptr<SdlWindow> sdl;                // window and screenshot runs
    std::unique_ptr<RenderDevice> headlessDevice;  // headless runs
    // Not owned: points into headlessDevice or sdl, whichever OpenDevice created.
    RenderDevice* device = nullptr;
    std::unique_ptr<SaveFolderLock> saveLock;  // held until after the store is closed
    std::unique_ptr<KeyValueStore> store;
    RetryingStore* saving = nullptr;  // the store when it is the save file
    bool saveNoticeShown = false;
    int saveNoticeFramesLeft = 0;
    std::optional<std::filesystem::path> movedAside;  // a damaged save put aside at start
    int movedNoticeFramesLeft = 0;
    std::unique_ptr<World> world;
    ScriptedInput script;
    std::vector<ReplayEntry> replayLater;  // object taps and screenshots, by frame
    // Index of the first entry in replayLater not yet passed. Only TakeDueScreenshots moves it,
    // after PushObjectTaps has seen the same entries. Both stop at the first entry with a later
    // frame, so the entries must be in frame order.
    size_t replayNext = 0;
    bool replaying = false;
    // Matters only together with `replaying`: false means a store in memory filled from the
    // replay's setup, true means the real save folder with its lock.
    bool replayOnSave = false;
    // Only its store and clock are used here; the scene, seed and size of a run are taken from the
    // options.
    ReplaySetup replaySetup;
    std::shared_ptr<FakeClock> replayClock;
    uint64_t replayFrames = 0;
    std::filesystem::path shotsFolder;
    InputRecorder recorder;
    SoundLog soundLog;
    DrawList list;
    bool paused = false;
    std::function<void(World&)> onFrameEnd;

    void OpenStore(const std::filesystem::path& saveFolder) {
        if (replaying && !replayOnSave) {
            // A replay must neither read nor change the player's progress.
            store = std::make_unique<MemoryStore>();
            RestoreStore(replaySetup.store, *store);
            return;
        }
        std::filesystem::path folder = saveFolder.empty() ? SqliteStore::DefaultSaveFolder() : saveFolder;
        // The folder is captured by value, so the opener does not depend on this function's locals
        // if it is called after OpenStore has returned.
        auto retrying = std::make_unique<RetryingStore>([this, folder]() -> std::unique_ptr<KeyValueStore> {
            auto opened = SqliteStore::Open(folder);
            if (opened && opened->MovedAside()) {
                movedAside = opened->MovedAside();
                // Twice the usual time, 720 frames or 12 s at 60 frames a second, as this notice
                // has a file name to read. The count falls by one per loop pass, so a lower frame
                // rate keeps it up longer.
                movedNoticeFramesLeft = SaveNoticeFrames * 2;
            }
            return opened;
        });
        if (!retrying->Opened()) {
            Log::Warning("Progress cannot be saved in ", folder.string(), " for now; the game keeps trying");
        }
        // Taken before the move, which changes the owner but not the object's address. For a
        // replay in memory it stays null, and ShowSaveNoticeIfNeeded then has no failure to
        // report.
        saving = retrying.get();
        store = std::move(retrying);
        // A replay given a save folder starts it where its recording started, unless it has a save already.
        if (replaying && store->Keys().empty()) {
            store->BeginBatch();
            RestoreStore(replaySetup.store, *store);
            store->CommitBatch();
        }
    }

    // Said once a session, the first time something could not be saved.
    void ShowSaveNoticeIfNeeded() {
        if (saving != nullptr && !saveNoticeShown && saving->Failing()) {
            saveNoticeShown = true;
            saveNoticeFramesLeft = SaveNoticeFrames;
        }
        if (movedNoticeFramesLeft > 0 && movedAside) {
            // Said once: a player whose progress vanished must learn it was kept, and where.
            --movedNoticeFramesLeft;
            // With both notices up this one goes below: the other starts at 24 and is 96 high, so
            // it ends at 120, and 136 leaves a gap of 16. Once the other has run out, this one
            // moves up to 24. The test comes before that counter is lowered, so both agree within
            // a frame.
            AddNotice(list, saveNoticeFramesLeft > 0 ? 136.0f : 24.0f, "Your old save couldn't be read",
                      "It was kept in the save folder as " + movedAside->filename().string(),
                      "and a new game has started.");
        }
        if (saveNoticeFramesLeft <= 0) return;
        --saveNoticeFramesLeft;
        AddSaveNotice(list);
    }

    // False (logged) when another running game holds the folder: both would
    // write from their own caches and undo each other's progress. A folder
    // that cannot be locked at all is left to the store to judge.
    bool LockSaveFolder(const std::filesystem::path& saveFolder) {
        if (replaying && !replayOnSave) return true;  // a replay on its own copy never opens the save
        saveLock = std::make_unique<SaveFolderLock>(saveFolder.empty() ? SqliteStore::DefaultSaveFolder() : saveFolder);
        if (saveLock->GetStatus() == SaveFolderLock::Status::InUse) {
            Log::Error("Cannot start: ", saveLock->Problem(), "; close it first or pass another --save folder");
            return false;
        }
        if (!saveLock->Held()) Log::Warning("Save folder not locked (", saveLock->Problem(), ")");
        return true;
    }

    // The stand-ins of the outside services keep their files beside the save, never beside a replay's copy.
    // The stand-ins of the outside services keep their files beside the save, never beside a
    // replay's copy of it.
    void ConfigureServices(const AppOptions& options) {
        // A reference, so the assignment changes the world's own settings. For a replay in memory
        // the folder is left as the world set it up.
        ServiceSettings& configured = ServiceSettingsOf(*world);
        if (!replaying || replayOnSave) {
            configured.folder = options.saveFolder.empty() ? SqliteStore::DefaultSaveFolder() : options.saveFolder;
        }
    }

    void UpdateScreenSize() {
        const Vec2 size = sdl->DrawableSize();
        // An empty drawable size is ignored and the world keeps its last one, so layout and the
        // notice scale never work with zero from here.
        if (size.x > 0.0f && size.y > 0.0f) world->SetScreenSize(size);
    }

    // Needs the world to exist, since a window's real drawable size may differ from the size asked
    // for and replaces the one Run has set. A canvas and the headless device keep the size from
    // the options.
    bool OpenDevice(const AppOptions& options) {
        if (mode == Mode::Headless) {
            headlessDevice = std::make_unique<RecordingRenderDevice>(options.dataFolder);
            device = headlessDevice.get();
            return true;
        }
        sdl = std::make_unique<SdlWindow>();
        const bool opened = mode == Mode::Window
                                ? sdl->OpenWindow(options.width, options.height, options.fullscreen, options.dataFolder)
                                : sdl->OpenCanvas(options.width, options.height, options.dataFolder);
        if (!opened) return false;
        device = sdl->Device();
        if (mode == Mode::Window) UpdateScreenSize();
        return true;
    }

    void SetPaused(bool value) {
        // Repeated pause or resume events stop here, so the world hears only of changes.
        if (paused == value) return;
        paused = value;
        world->SetApplicationPaused(value);
        // Comes after the world has been told, so that whatever it stores on pausing is already in
        // the store at the checkpoint.
        if (value) store->Checkpoint();
    }

    // Called in Window mode only. A quit event merely marks the world; Loop looks at the mark
    // right after the input phase and ends there.
    void PumpEvents() {
        SdlWindow::Handler handler;
        handler.onQuit = [this] { world->RequestQuit(); };
        handler.onPause = [this](bool value) { SetPaused(value); };
        handler.onResize = [this] { UpdateScreenSize(); };
        sdl->PumpEvents(world->GetInput(), handler);
    }

    void Collect() {
        list.Clear();
        list.screenSize = world->ScreenSize();
        // Starts the list afresh for each frame. Anything laid over the scene, such as the
        // notices, has to be added after this call or it would be cleared.
        CollectDrawList(*world, list);
    }

    // Draws the list as it was last collected, without stepping the world. It needs sdl, so it may
    // be called only in Screenshot mode.
    bool SaveScreenshot(const std::filesystem::path& file) {
        device->Render(list);
        sdl->Present();
        if (!sdl->SaveCanvas(file)) return false;
        Log::Info("Screenshot written to ", file.string());
        return true;
    }

    void Loop(const AppOptions& options) {
        // A count from the options wins, and 0 runs no frame at all. Without one a screenshot run
        // gets 30 frames, other runs get -1 for no limit, and a replay then replaces either with
        // its own length.
        int64_t frames =
            options.frames >= 0 ? options.frames : (mode == Mode::Screenshot ? ScreenshotFramesByDefault : -1);
        // 64 bits: a replay's frames go past what an int holds.
        if (replaying && options.frames < 0) frames = static_cast<int64_t>(replayFrames);
        // Taps only replay to the same outcome on the same steps.
        const bool fixedSteps = replaying || recorder.IsOpen();
        double previous = SdlWindow::Seconds();
        double deadline = previous;
        for (int64_t done = 0; frames < 0 || done < frames; ++done) {
            if (world->QuitRequested()) break;
            Input& input = world->GetInput();
            input.BeginFrame();
            if (mode == Mode::Window) PumpEvents();
            // One past the count the world has reached: the number shared by the taps, script,
            // recording and screenshots of this pass.
            const uint64_t frame = world->Time().frameCount + 1;
            // Object taps go first because they add to the script, whose entries for this frame
            // are pushed next. The recorder comes last so it sees the input from every source,
            // with object taps already turned into plain pointer events.
            PushObjectTaps(frame);
            script.PushDue(frame, input);
            recorder.Record(frame, input);
            // Catches a quit from this pass's window events before another step is run; the check
            // at the top catches one raised during the previous step.
            if (world->QuitRequested()) break;

            double delta = HeadlessFrameSeconds;
            if (mode == Mode::Window && !fixedSteps) {
                const double now = SdlWindow::Seconds();
                delta = now - previous;
                previous = now;
            }
            // Moves by the same delta as the step and just before it, so game time and the
            // replayed clock advance together.
            if (replayClock) replayClock->Advance(TimeSpan::FromSeconds(delta));
            world->Step(delta);
            if (onFrameEnd) onFrameEnd(*world);
            // Collected after the hook so that its changes are in the picture. The notices follow,
            // and then the screenshots, which therefore show them too.
            Collect();
            ShowSaveNoticeIfNeeded();
            TakeDueScreenshots(frame);
            if (mode == Mode::Headless) device->Render(list);
            // The rest is for a player at a window. Screenshot runs also leave here, having
            // rendered only if an image was due.
            if (mode != Mode::Window) continue;
            const EventSystem* events = EventSystem::In(*world);
            sdl->SetHandCursor(events != nullptr && events->WantsHandCursor());
            // A minimised window skips drawing, but the world still steps and the loop is still
            // paced.
            if (!sdl->Minimised()) {
                device->Render(list);
                sdl->Present();
            }
            // Fixed steps are paced at 60 a second, so steps of 1/60 s play at natural speed in a
            // window.
            SdlWindow::Pace(deadline, fixedSteps ? 60 : world->Time().targetFrameRate);
        }
    }

    // Object taps become a press on this frame and a release on the next, at
    // wherever the object is on screen now.
    void PushObjectTaps(uint64_t frame) {
        // Reads ahead without moving replayNext; TakeDueScreenshots passes these entries later in
        // the same frame, so each tap is handled once. A tap for frame 40 gives a press at 40 and
        // a release at 41. If the object cannot be found at that moment, the tap is dropped with a
        // warning and not tried again.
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
        // Passes over every due entry, object taps included, not only the screenshots; otherwise
        // the taps would be pushed again on the next frame.
        while (replayNext < replayLater.size() && replayLater[replayNext].frame <= frame) {
            if (const auto* shot = std::get_if<ReplayScreenshot>(&replayLater[replayNext].action)) {
                // A refused name is logged and skipped, and the replay goes on.
                if (std::string fault = ScreenshotNameFault(shot->file); !fault.empty()) {
                    Log::Error("Replay frame ", replayLater[replayNext].frame, ": screenshot \"", shot->file,
                               "\" refused, ", fault);
                } else if (mode == Mode::Screenshot) {
                    SaveScreenshot(shotsFolder.empty() ? std::filesystem::path(shot->file) : shotsFolder / shot->file);
                } else {
                    Log::Warning("Replay screenshot ", shot->file, " skipped: this run draws in a window");
                }
            }
            ++replayNext;
        }
    }
};

App::App(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

void App::OnFrameEnd(std::function<void(World&)> hook) { impl_->onFrameEnd = std::move(hook); }

App::~App() {
    // The order matters: the world goes first, as it uses the store, the clock and the device. The
    // save lock is not released here but with impl_ afterwards, so the folder stays locked until
    // the store has closed.
    Impl& d = *impl_;
    // The world's hooks may still write progress, so the store outlives it.
    d.world.reset();
    if (d.replayClock) Clock::ResetSource();
    // Also runs when Run failed between opening the store and handing it on, so the receiver must
    // accept nullptr without having been given a store.
    if (d.store && onStoreReady) onStoreReady(nullptr);
    d.store.reset();
    d.device = nullptr;
    d.headlessDevice.reset();
    d.sdl.reset();
}

ScriptedInput& App::Script() { return impl_->script; }

void App::SetReplay(const ReplayScript& replay) {
    Impl& d = *impl_;
    d.replaying = true;
    d.replaySetup = replay.setup;
    d.replayFrames = replay.FramesToRun();
    // Pointer events, zooms and keys are complete as they stand and go to the script at once.
    // Object taps and screenshots depend on what the world shows at their frame, so they wait in
    // replayLater.
    for (const ReplayEntry& entry : replay.entries) {
        if (const auto* event = std::get_if<PointerEvent>(&entry.action)) {
            d.script.Add(entry.frame, *event);
        } else if (const auto* zoom = std::get_if<ZoomEvent>(&entry.action)) {
            d.script.Add(entry.frame, *zoom);
        } else if (const auto* key = std::get_if<Key>(&entry.action)) {
            d.script.Add(entry.frame, *key);
        } else {
            d.replayLater.push_back(entry);
        }
    }
}
void App::ReplayOnSaveFolder() { impl_->replayOnSave = true; }

World* App::GetWorld() const { return impl_->world.get(); }
RenderDevice* App::Device() const { return impl_->device; }
KeyValueStore* App::Store() const { return impl_->store.get(); }

std::string App::FirstSceneFromSettings(const std::filesystem::path& dataFolder) {
    nlohmann::json settings = ReadSettings(dataFolder);
    auto it = settings.find("firstScene");
    // A missing, empty or non-string value falls through to the default, so the result is never
    // empty.
    if (it != settings.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    return "Title";
}

std::optional<std::pair<int, int>> App::WindowSizeFromSettings(const std::filesystem::path& dataFolder) {
    nlohmann::json settings = ReadSettings(dataFolder);
    auto it = settings.find("window");
    // Accepts exactly two whole numbers: [1280, 720] gives a size, while [1280], [1280.5, 720]
    // and, through the check below, [0, 720] give none, leaving the choice to the caller.
    if (it == settings.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
        !(*it)[1].is_number_integer()) {
        return std::nullopt;
    }
    int width = (*it)[0].get<int>(), height = (*it)[1].get<int>();
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::make_pair(width, height);
}

// Setup goes from the outside in: seed, lock, store and clock are ready before the world is built,
// so nothing in it can run without them. A failed step returns 1 and leaves the cleanup to the
// destructor. After a finished run the world stays alive for GetWorld.
int App::Run() {
    Impl& d = *impl_;
    if (d.world) {
        Log::Error("App::Run called twice");
        return 1;
    }
    const bool replayShots = std::any_of(d.replayLater.begin(), d.replayLater.end(), [](const ReplayEntry& e) {
        return std::holds_alternative<ReplayScreenshot>(e.action);
    });
    // Screenshot beats headless, and headless beats a window. One screenshot entry in a replay is
    // enough to choose the canvas, even if the options ask for headless.
    d.mode = options_.screenshot || replayShots ? Mode::Screenshot : options_.headless ? Mode::Headless : Mode::Window;
    d.shotsFolder = options_.shotsFolder;
    std::optional<uint64_t> seed = options_.seed;
    // A recording must name its seed, or its taps would not replay to the same outcome.
    if (!seed && options_.record) seed = SdlWindow::Counter();
    if (seed) Random::SeedGlobal(*seed);
    if (!d.LockSaveFolder(options_.saveFolder)) return 1;
    d.OpenStore(options_.saveFolder);
    if (d.replaying) {
        // A clock text that does not parse gives a fixed noon instead of the present time, so the
        // replay still starts from the same moment each time.
        auto start = DateTime::ParseRoundTrip(d.replaySetup.clock);
        d.replayClock =
            std::make_shared<FakeClock>(start ? *start : DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Local));
        // The clock is shared: Loop advances this same object, and whatever asks Clock for the
        // time sees it move.
        Clock::SetSource(d.replayClock);
    }
    d.world = std::make_unique<World>(options_.dataFolder);
    d.ConfigureServices(options_);
    // Only a player at a window is sent to a browser; other runs note what they would have opened.
    if (d.mode != Mode::Window) {
        SetUrlOpener([](const std::string& url) {
            Log::Info("Would open ", url);
            return true;
        });
    }
    // Set before the device opens because a canvas or headless run never updates it afterwards.
    d.world->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (!d.OpenDevice(options_)) return 1;
    d.world->SetDevice(d.device);
    // Screenshots and headless runs stay silent; a window without a sound device too (logged).
    if (d.mode == Mode::Window) d.world->Audio().SetBackend(SdlAudioBackend::Open());
    if (options_.soundLog) {
        if (!d.soundLog.Open(*options_.soundLog)) return 1;
        d.soundLog.Follow(*d.world);
    }
    if (onStoreReady) onStoreReady(d.store.get());

    const std::string scene = options_.scene.empty() ? FirstSceneFromSettings(options_.dataFolder) : options_.scene;
    if (options_.record) {
        ReplaySetup setup;
        setup.scene = scene;
        setup.seed = seed;
        setup.size = std::make_pair(options_.width, options_.height);
        setup.clock = Clock::Now().ToRoundTripString();
        // Taken after onStoreReady and before the scene loads, so it includes what that hook wrote
        // but nothing the scene changes.
        setup.store = SnapshotStore(*d.store);
        if (!d.recorder.Open(*options_.record, setup)) return 1;
    }
    if (!d.world->LoadScene(scene)) return 1;  // the world has logged it

    d.Loop(options_);
    int code = 0;
    // Saves the picture of the last frame run. A failure only changes the exit code; the recording
    // is still closed and the store still checkpointed.
    if (options_.screenshot && !d.SaveScreenshot(*options_.screenshot)) code = 1;
    d.recorder.Close(d.world->Time().frameCount);
    // A run that used up its frame budget has not asked to quit yet, so the world is told here;
    // the checkpoint follows so that it covers progress stored up to this point.
    d.world->RequestQuit();
    d.store->Checkpoint();
    return code;
}

}  // namespace bellhop
