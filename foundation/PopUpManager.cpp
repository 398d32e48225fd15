#include "foundation/PopUpManager.h"
