#include "floor/stations/WaitPointConfig.h"

#include <nlohmann/json.hpp>

#include "content/FieldReader.h"

namespace bellhop {

void WaitPointConfig::FromJson(const nlohmann::json& json, FieldReader& reader, WaitPointConfig& out) {
    if (const nlohmann::json* point = FieldReader::Member(json, "point")) {
        if (point->is_array() && point->size() == 2 && (*point)[0].is_number() && (*point)[1].is_number()) {
            out.point = {(*point)[0].get<float>(), (*point)[1].get<float>()};
        } else {
            reader.Fail("point", "is not [x, y]");
        }
    }
    reader.Float(json, "wait", out.wait);
}

}  // namespace bellhop
