#include "astro/year_text.h"
