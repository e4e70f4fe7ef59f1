#include "astro/moment.h"
