#pragma once
// What a taxi stand asks of the taxis it creates from its template. The taxi
// component implements it; the stand finds it on the created object.
#include <functional>

namespace bellhop {

class GameObject;
class TaxiWaitNode;

class ITaxi {
public:
    // Called once per waiting guest when the taxi stands at the stand: (taxi, drawing order for boarders).
    using OnTaxiReached = std::function<void(ITaxi& taxi, int renderingOrder)>;

    virtual ~ITaxi() = default;

    // The guests were already called to board.
    virtual bool IsTaxiAtNode() const = 0;
    // Fewer boarding callbacks than seats.
    virtual bool IsTaxiHasSit() const = 0;
    // Remembers the stand, adds the boarding callback and sets off.
    virtual void SetDetails(TaxiWaitNode* stand, OnTaxiReached onTaxiReachedAtNode) = 0;
    // The first free seat, or the taxi's own object when every seat is taken.
    virtual GameObject* GetSit() = 0;
    // The taxi's own object.
    virtual GameObject* TaxiObject() = 0;
};

}  // namespace bellhop
