// The money rules of the invoice road are those of every slip road:
// core/SlipMoney.h (line amounts, header totals, the tax-rate field).
#pragma once

#include "core/SlipMoney.h"
