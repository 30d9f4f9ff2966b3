// The configurator's command line: what its --help and --version say. It
// takes no options of its own.
#pragma once

#include "command_line.h"

const TProgramUsage& ConfiguratorUsage();
