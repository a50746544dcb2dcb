#pragma once
#include "platform/DateTime.h"
#include <QString>
