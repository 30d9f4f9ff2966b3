# What the two programs are, said once: the Debian package's description, the
# AppStream files, the desktop entries' comments, the manual pages and the
# programs' --help all take their texts from here.
#
# A summary is one line without a full stop. A description is a list of
# paragraphs (no semicolons in them: they part the list); a paragraph's lines
# stay shorter than 80 characters, as a package description needs them.

set(ZARVELIN_PACKAGE_SUMMARY "configurator and controller for Zarvelin station-automation devices")

set(ZARVELIN_CONFIGURATOR_NAME "Zarvelin Device Configurator")
set(ZARVELIN_CONFIGURATOR_SUMMARY "Configure Zarvelin band decoders and stack switch controllers")
set(ZARVELIN_CONFIGURATOR_DESCRIPTION
    "The configurator (jastel) reads the configuration of a Zarvelin band decoder\n\
(Zeltrix) or stack switch controller (Quadrix) from the device on a serial\n\
port, shows and edits it, saves it to and loads it from configuration files\n\
and writes it back to the device. It also reads a device's version and\n\
upgrades its firmware."
    "Serial adapters are assigned to the ports COM1 to COM30 in its Port menu.")

set(ZARVELIN_CONTROLLER_NAME "Zarvelin Device Controller")
set(ZARVELIN_CONTROLLER_SUMMARY "Remote front panels for Zarvelin stack switch controllers")
set(ZARVELIN_CONTROLLER_DESCRIPTION
    "The controller (pomrik) is a small borderless window with one live panel per\n\
serial port. A panel shows the antennas a Zarvelin stack switch controller\n\
(Quadrix) has selected for reception and transmission, with its BOP, AUX, PTT\n\
and memories, and sends the operator's clicks and keys to the device."
    "Serial adapters are assigned to the ports COM1 to COM12 in a panel's\n\
context menu."
    "Station programs and scripts reach the controller through a local socket,\n\
also with its command-line client pomrikctl, and it runs without a display\n\
on a station computer reached over SSH as well.")

# zarvelin_join_paragraphs(<output> <separator> <paragraph>...)
# The paragraphs of a description joined into one text.
function(zarvelin_join_paragraphs output separator)
  list(JOIN ARGN "${separator}" text)
  set(${output} "${text}" PARENT_SCOPE)
endfunction()
