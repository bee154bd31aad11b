#include "game/run/PointerEventData.h"
