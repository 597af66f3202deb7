/*
 * Converts patience durations between JSON and IntVector3. Read takes the array or the object form
 * and writes its output only once the whole value has been accepted, so a rejected value leaves
 * the caller's durations unchanged. Show writes the array form.
 */
#include "core/IntVector3.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"

namespace bellhop {

bool FieldValue<IntVector3>::Read(const nlohmann::json& value, IntVector3& out) {
    IntVector3 read;
    if (value.is_array()) {
        if (value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number()) return false;
        read.green = value[0].get<float>();
        read.yellow = value[1].get<float>();
        read.red = value[2].get<float>();
    } else if (value.is_object()) {
        for (auto [name, slot] :
             {std::pair{"green", &read.green}, std::pair{"yellow", &read.yellow}, std::pair{"red", &read.red}}) {
            auto part = value.find(name);
            // A left-out stage keeps the 0 of the fresh value, not the caller's earlier one: an
            // object with only green 5 reads as 5, 0, 0.
            if (part == value.end()) continue;
            if (!part->is_number()) return false;
            *slot = part->get<float>();
        }
    } else {
        return false;
    }
    out = read;
    return true;
}

std::string FieldValue<IntVector3>::Show(const IntVector3& value) {
    return "[" + FieldValue<float>::Show(value.green) + ", " + FieldValue<float>::Show(value.yellow) + ", " +
           FieldValue<float>::Show(value.red) + "]";
}

}  // namespace bellhop
