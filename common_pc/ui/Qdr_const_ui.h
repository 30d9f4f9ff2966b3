// The stack switch's list-filling functions for wx list controls: include this
// where a drop-down list is filled with TConstants_Qdr::FillComboBox...
#pragma once

#include <wx/ctrlsub.h>

#include "Qdr_const.h"
