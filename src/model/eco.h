// The whole economy catalogue, `Eco`: goods, ship classes and items.
#pragma once

#include "model/goods.h"
#include "model/items.h"
#include "model/ship_classes.h"
