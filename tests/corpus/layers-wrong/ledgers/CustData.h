#pragma once
#include "ledgers/ui/CustForm.h"
