#include "astro/year_scan.h"
