// The band decoder's list-filling functions for wx list controls: include this
// where a drop-down list is filled with TConstants_Zel::FillComboBox...
#pragma once

#include <wx/ctrlsub.h>

#include "Zel_const.h"
