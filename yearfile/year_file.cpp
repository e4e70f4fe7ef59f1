#include "yearfile/year_file.h"
