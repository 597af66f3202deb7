#pragma once
// Asks for a rating on the hotel map after the authored levels of each hotel
// (a fifth of a second after the map shows), until the player has made a
// choice in the prompt once.
//
// Authored fields (component "RateUsManager"): rateUsLevel (hotel id to level indices).
#include <map>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "platform/Routine.h"

namespace bellhop {

class RateUsManager final : public Manager<RateUsManager> {
public:
    static constexpr double ShowDelaySeconds = 0.2;

    std::map<std::string, std::vector<int>> rateUsLevel;

    // Whether the map after `levelIndex` of the current hotel asks.
    bool ShouldAsk(int levelIndex) const;

    static void DeclareFields(Fields<RateUsManager>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMapLoad(int levelIndex);

    RoutineHandle pending_;
};

}  // namespace bellhop
