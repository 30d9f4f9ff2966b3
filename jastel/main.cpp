#include "app.h"

wxIMPLEMENT_APP(TApp);
