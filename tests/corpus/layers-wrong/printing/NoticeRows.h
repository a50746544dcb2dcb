#pragma once
#include "payments/dtShiharai.h"
#include "core/VTFunc.h"
