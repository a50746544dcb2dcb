#pragma once
#include "ledgers/ui/CustForm.h"
#include "printing/NoticeRows.h"
