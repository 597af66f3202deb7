/*
 * Listens for map loads while enabled and, when the finished level is on the current hotel's list
 * and no choice was made before, opens the rating prompt after a short delay.
 */
#include "meta/RateUsManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "interfaces/LevelRun.h"
#include "meta/RateUsView.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "screens/GlobalUIManager.h"

namespace bellhop {

void RateUsManager::DeclareFields(Fields<RateUsManager>& fields) {
    fields.Base<Component>()
        .Value("rateUsLevel", &RateUsManager::rateUsLevel)
        .Describe("hotel id to the level indices after which the map asks for a rating");
}

void RateUsManager::OnEnable() {
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(Action<int>::Of(this, &RateUsManager::OnMapLoad));
}

void RateUsManager::OnDisable() {
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(Action<int>::Of(this, &RateUsManager::OnMapLoad));
}

// A hotel missing from the map never asks. With {"a": [3, 7]}, hotel "a" asks after index 3 or 7
// but not after 4.
bool RateUsManager::ShouldAsk(int levelIndex) const {
    if (RateUsView::IsReviewGiven()) return false;
    const IGameFlow* flow = Require<IGameFlow>();
    if (flow == nullptr) return false;
    auto it = rateUsLevel.find(flow->HotelName());
    return it != rateUsLevel.end() && std::find(it->second.begin(), it->second.end(), levelIndex) != it->second.end();
}

void RateUsManager::OnMapLoad(int levelIndex) {
    if (!ShouldAsk(levelIndex)) return;
    // A second qualifying load within the delay restarts the wait, so only one prompt opens. The
    // view is looked up when the delay ends, and a missing one is skipped.
    StopRoutine(pending_);
    pending_ = After(ShowDelaySeconds, RoutineClock::Real, [this] {
        pending_ = {};
        const GlobalUIManager* global = Require<GlobalUIManager>();
        if (RateUsView* view = global != nullptr ? global->GetView<RateUsView>() : nullptr) view->ShowView();
    });
}

}  // namespace bellhop
