// The C library's text for an error number, safe from any thread.
#pragma once

#include <wx/string.h>

// "No space left on device"; "error 1234" for a number the library has no text for.
// Leaves errno as it was.
wxString SystemErrorText(int error);
