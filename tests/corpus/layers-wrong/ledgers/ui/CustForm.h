#pragma once
#include "ledgers/CustData.h"
