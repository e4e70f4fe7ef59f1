#include "yearfile/load_year.h"
