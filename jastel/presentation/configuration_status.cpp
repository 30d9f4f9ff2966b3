/*
 * Gives the status line's text from a configuration's just-read or just-written mark; just-read
 * wins when both are set.
 */
#include "configuration_status.h"

#include "Nxx_configuration.h"

wxString ConfigurationStatusText(const TConfiguration* configuration) {
  if (configuration && configuration->IsJustRead()) return "Configuration read from the device";
  if (configuration && configuration->IsJustWritten()) return "Configuration written to the device";
  return wxString();
}
