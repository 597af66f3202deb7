#pragma once
// floorfields::ReadIntVector3 lives with the other station field readers.
#include "floor/stations/StationFields.h"
