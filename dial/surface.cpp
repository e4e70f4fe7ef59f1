#include "dial/surface.h"
