#pragma once
// One guest of a level and what it asks for. Plain authored records that the
// level run reads; a guest's orders are cloned before play changes them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace bellhop {

template <typename T>
class Fields;

struct CustomerOrder {
    std::string itemId;          // the item asked for
    float orderInterval = 0.0f;  // seconds to wait before asking for it

    CustomerOrder GetClone() const { return *this; }

    static void DeclareFields(Fields<CustomerOrder>& fields);
};

struct CustomerOrders {
    std::vector<CustomerOrder> customerOrderItems;

    int OrderCount() const { return static_cast<int>(customerOrderItems.size()); }
    // A new list of new orders with the same items and intervals.
    CustomerOrders GetClone() const;

    static void DeclareFields(Fields<CustomerOrders>& fields);
};

struct CustomerConfig {
    std::string specificCustomer;  // guest look; empty for the next look in turn
    int checkinWaitInSeconds = 0;  // wait after the previous guest was sent
    int roomStayInSeconds = 0;     // sleep after the last order
    bool hasFixOrder = false;      // false: `order` is dealt from the level's dynamic orders
    RoomType roomType = RoomType::None;
    CustomerOrders order;
    // Stations (node ids) visited around check-in and check-out.
    bool hasBeforeCheckInOrder = false;
    std::vector<int> beforeCheckInOrder;
    bool hasAfterCheckInOrder = false;
    std::vector<int> afterCheckInOrder;
    bool hasBeforeCheckOutOrder = false;
    std::vector<int> beforeCheckOutOrder;
    bool hasAfterCheckOutOrder = false;
    std::vector<int> afterCheckOutOrder;

    // Each needs its flag set and a non-empty list.
    bool HasBeforeCheckInOrder() const { return hasBeforeCheckInOrder && !beforeCheckInOrder.empty(); }
    bool HasAfterCheckInOrder() const { return hasAfterCheckInOrder && !afterCheckInOrder.empty(); }
    bool HasBeforeCheckOutOrder() const { return hasBeforeCheckOutOrder && !beforeCheckOutOrder.empty(); }
    bool HasAfterCheckOutOrder() const { return hasAfterCheckOutOrder && !afterCheckOutOrder.empty(); }

    static void DeclareFields(Fields<CustomerConfig>& fields);
};

}  // namespace bellhop
