#include "floor/stations/IProcessComplete.h"
