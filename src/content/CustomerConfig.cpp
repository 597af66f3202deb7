#include "content/CustomerConfig.h"

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

void CustomerOrder::FromJson(const json& json, FieldReader& reader, CustomerOrder& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.String(json, "itemId", out.itemId);
    reader.Float(json, "orderInterval", out.orderInterval);
    if (out.orderInterval < 0.0f) reader.Fail("orderInterval", "must not be negative");
}

CustomerOrders CustomerOrders::GetClone() const {
    CustomerOrders clone;
    clone.customerOrderItems.reserve(customerOrderItems.size());
    for (const CustomerOrder& order : customerOrderItems) clone.customerOrderItems.push_back(order.GetClone());
    return clone;
}

void CustomerOrders::FromJson(const json& json, FieldReader& reader, CustomerOrders& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    if (const auto* items = reader.Array(json, "customerOrderItems")) {
        out.customerOrderItems.clear();
        for (size_t i = 0; i < items->size(); ++i) {
            FieldReader::Scope scope(reader, "customerOrderItems[" + std::to_string(i) + "]");
            CustomerOrder::FromJson((*items)[i], reader, out.customerOrderItems.emplace_back());
        }
    }
}

void CustomerConfig::FromJson(const json& json, FieldReader& reader, CustomerConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.String(json, "specificCustomer", out.specificCustomer);
    reader.Int(json, "checkinWaitInSeconds", out.checkinWaitInSeconds);
    reader.Int(json, "roomStayInSeconds", out.roomStayInSeconds);
    reader.Bool(json, "hasFixOrder", out.hasFixOrder);
    reader.Enum(json, "roomType", out.roomType);
    if (const auto* order = reader.Object(json, "order")) {
        FieldReader::Scope scope(reader, "order");
        CustomerOrders::FromJson(*order, reader, out.order);
    }
    reader.Bool(json, "hasBeforeCheckInOrder", out.hasBeforeCheckInOrder);
    reader.IntList(json, "beforeCheckInOrder", out.beforeCheckInOrder);
    reader.Bool(json, "hasAfterCheckInOrder", out.hasAfterCheckInOrder);
    reader.IntList(json, "afterCheckInOrder", out.afterCheckInOrder);
    reader.Bool(json, "hasBeforeCheckOutOrder", out.hasBeforeCheckOutOrder);
    reader.IntList(json, "beforeCheckOutOrder", out.beforeCheckOutOrder);
    reader.Bool(json, "hasAfterCheckOutOrder", out.hasAfterCheckOutOrder);
    reader.IntList(json, "afterCheckOutOrder", out.afterCheckOutOrder);
    if (out.checkinWaitInSeconds < 0) reader.Fail("checkinWaitInSeconds", "must not be negative");
    if (out.roomStayInSeconds < 0) reader.Fail("roomStayInSeconds", "must not be negative");
}

}  // namespace bellhop
