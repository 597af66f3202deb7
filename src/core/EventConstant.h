#pragma once
// Names of analytics events and their parameters.

namespace bellhop {

// Filled in together with analytics; nothing reports events yet.
struct EventConstant {};

}  // namespace bellhop
