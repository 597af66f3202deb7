/*
 * Declares how a guest and its orders are read from authored data, and copies order lists for
 * play. The records nest: a CustomerConfig holds a CustomerOrders under "order", which holds
 * CustomerOrder entries under "customerOrderItems". Each DeclareFields pairs authored names with
 * struct members, and its range checks report to the FieldReading instead of correcting the value.
 */
#include "content/CustomerConfig.h"

#include "platform/Fields.h"

namespace bellhop {
void CustomerOrder::DeclareFields(Fields<CustomerOrder>& fields) {
    fields.Value("itemId", &CustomerOrder::itemId)
        .Describe("the item asked for")
        .Value("orderInterval", &CustomerOrder::orderInterval)
        .Describe("seconds to wait before asking for it")
        .Check([](CustomerOrder& order, FieldReading& reading) {
            // 0 is allowed and means no wait before the item is asked for; -0.5 is reported.
            if (order.orderInterval < 0.0f) reading.Fail("orderInterval", "must not be negative");
        });
}

// The clone shares nothing with the authored list, since an order holds its string and float by
// value. Changing the clone leaves the level's own guest as written, and an empty list gives an
// empty clone.
CustomerOrders CustomerOrders::GetClone() const {
    CustomerOrders clone;
    clone.customerOrderItems.reserve(customerOrderItems.size());
    for (const CustomerOrder& order : customerOrderItems) clone.customerOrderItems.push_back(order.GetClone());
    return clone;
}

void CustomerOrders::DeclareFields(Fields<CustomerOrders>& fields) {
    fields.Value("customerOrderItems", &CustomerOrders::customerOrderItems);
}

void CustomerConfig::DeclareFields(Fields<CustomerConfig>& fields) {
    fields.Value("specificCustomer", &CustomerConfig::specificCustomer)
        .Describe("guest look; empty for the next look in turn")
        .Value("checkinWaitInSeconds", &CustomerConfig::checkinWaitInSeconds)
        .Describe("wait after the previous guest was sent")
        .Value("roomStayInSeconds", &CustomerConfig::roomStayInSeconds)
        .Describe("sleep after the last order")
        .Value("hasFixOrder", &CustomerConfig::hasFixOrder)
        .Describe("false: the order is dealt from the level's dynamic orders")
        .Value("roomType", &CustomerConfig::roomType)
        .Value("order", &CustomerConfig::order)
        .Value("hasBeforeCheckInOrder", &CustomerConfig::hasBeforeCheckInOrder)
        .Value("beforeCheckInOrder", &CustomerConfig::beforeCheckInOrder)
        .Describe("stations (node ids) visited before check-in")
        .Value("hasAfterCheckInOrder", &CustomerConfig::hasAfterCheckInOrder)
        .Value("afterCheckInOrder", &CustomerConfig::afterCheckInOrder)
        .Describe("stations (node ids) visited after check-in")
        .Value("hasBeforeCheckOutOrder", &CustomerConfig::hasBeforeCheckOutOrder)
        .Value("beforeCheckOutOrder", &CustomerConfig::beforeCheckOutOrder)
        .Describe("stations (node ids) visited before check-out")
        .Value("hasAfterCheckOutOrder", &CustomerConfig::hasAfterCheckOutOrder)
        .Value("afterCheckOutOrder", &CustomerConfig::afterCheckOutOrder)
        .Describe("stations (node ids) visited after check-out")
        .Check([](CustomerConfig& guest, FieldReading& reading) {
            // Just the two times are checked. A station flag set with an empty list passes,
            // because the matching Has...Order method then answers false.
            if (guest.checkinWaitInSeconds < 0) reading.Fail("checkinWaitInSeconds", "must not be negative");
            if (guest.roomStayInSeconds < 0) reading.Fail("roomStayInSeconds", "must not be negative");
        });
}

}  // namespace bellhop
