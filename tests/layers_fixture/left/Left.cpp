#include "Left.h"
#include "Right.h"
