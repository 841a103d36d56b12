#include "itemwindows/statistik.h"
