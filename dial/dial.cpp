#include "dial/dial.h"
