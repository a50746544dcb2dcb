#pragma once
#include "jobs/ui/JobForm.h"
#include "tests/support/ModalHelpers.h"
