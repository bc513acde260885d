#include "skin/skin_rgn.h"
