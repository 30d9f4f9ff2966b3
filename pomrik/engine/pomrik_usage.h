// The controller's command line: what its --help and --version say, and the
// options it takes (one row each in the table).
#pragma once

#include "command_line.h"

const TProgramUsage& ControllerUsage();
