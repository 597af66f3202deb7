#include "floor/stations/BaseNodeAnimations.h"
