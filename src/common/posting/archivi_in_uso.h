// Moved to the archive layer; this include goes once every user names archive/archivi_in_uso.h.
#pragma once

#include "archive/archivi_in_uso.h"
