#pragma once
#include "Left.h"
#include "Right.h"
#include <vector>
#include "Generated.h"
