#pragma once

// The game's clock lives with the platform so the headless driver can move it too.
#include "platform/clock/local_clock.h"
