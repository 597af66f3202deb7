/*
 * Averages the frame rate over at least half a second of real time and writes it, rounded, to the
 * label. Start decides from the debug settings whether the label shows, and Update flips that on
 * the debug key. While it is hidden, neither frames nor time are gathered.
 */
#include "screens/FpsLabel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace bellhop {

void FpsLabel::DeclareFields(Fields<FpsLabel>& fields) { fields.Base<Component>().Path("label", &FpsLabel::label); }

bool FpsLabel::IsShown() const {
    const Text* text = label.Get();
    return text != nullptr && text->Owner()->ActiveInHierarchy();
}

void FpsLabel::Start() {
    const DataManager* data = Require<DataManager>();
    SetShown(DataManager::DebugOverride() || (data != nullptr && data->IsDebugEnable));
}

void FpsLabel::SetShown(bool shown) {
    shown_ = shown;
    if (Text* text = label.Get()) text->Owner()->SetActive(shown);
}

void FpsLabel::Update() {
    if (GetWorld().GetInput().KeyPressed(Key::Debug)) SetShown(!shown_);
    if (!shown_) return;
    // Real time: a paused game still draws its frames.
    ++frames_;
    seconds_ += GetWorld().Time().unscaledDeltaTime;
    if (seconds_ < RefreshSeconds) return;
    // Divides by the time really gathered, which can run past RefreshSeconds: 30 frames in 0.6 s
    // give 50, not 60.
    shownRate_ = frames_ / seconds_;
    frames_ = 0;
    seconds_ = 0.0;
    if (Text* text = label.Get()) text->text = std::to_string(static_cast<int>(std::lround(shownRate_))) + " FPS";
}

}  // namespace bellhop
