#pragma once
// Coins that fly across a screen from one element to another, one after
// another, along a short arc, and pop into their counter. The flying coins
// are built from a template once and reused. Runs on real time.
//
// Authored fields (component "CoinFlight"):
//   coinTemplate: template of one flying coin ("Screens/FlyingCoin"); an interface element
//   layer: path of the stretched element the coins fly in ("" = this object)
//   flightTime (0.45 s), arcHeight (90 canvas units), coinSize (54)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class GameObject;

class CoinFlight : public Component {
public:
    std::string coinTemplate = "Screens/FlyingCoin";
    float flightTime = 0.45f;
    float arcHeight = 90.0f;
    float coinSize = 54.0f;

    // `count` coins from `from` to `to` (canvas units), `interval` seconds apart.
    // onArrive runs as each lands; onDone once the last has landed.
    void Fly(Vec2 from, Vec2 to, int count, double interval, std::function<void()> onArrive = {},
             std::function<void()> onDone = {});
    // The same between the centres of two interface elements.
    void Fly(const GameObject& from, const GameObject& to, int count, double interval,
             std::function<void()> onArrive = {}, std::function<void()> onDone = {});
    // Every coin in the air is put away.
    void Stop();
    int InFlight() const { return inFlight_; }

    static void DeclareFields(Fields<CoinFlight>& fields);

protected:
    void OnDisable() override;

private:
    struct Group {
        int remaining = 0;
        std::function<void()> onDone;
    };
    Routine FlyOne(Vec2 from, Vec2 to, double delay, std::function<void()> onArrive, std::shared_ptr<Group> group);
    GameObject* TakeCoin();
    GameObject* Layer() const;

    Handle<GameObject> layer_;
    std::vector<Handle<GameObject>> coins_;
    int inFlight_ = 0;
};

}  // namespace bellhop
