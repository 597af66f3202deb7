/*
 * Registers the authored values of a hold point; onReach and onLeave are not among them and are
 * left to code.
 */
#include "floor/stations/WaitPointConfig.h"

#include "platform/Fields.h"

namespace bellhop {

void WaitPointConfig::DeclareFields(Fields<WaitPointConfig>& fields) {
    fields.Value("point", &WaitPointConfig::point)
        .Describe("in the scene")
        .Value("wait", &WaitPointConfig::wait)
        .Describe("seconds held");
}

}  // namespace bellhop
