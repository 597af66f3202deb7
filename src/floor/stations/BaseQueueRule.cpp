#include "floor/stations/BaseQueueRule.h"
