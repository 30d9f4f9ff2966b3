// Who is at the other end of a connection to the control socket, as the
// kernel tells it (SO_PEERCRED): the client's process, its user and its
// program's name, for the action log.
#pragma once

#include "action_origin.h"

// The origin of the requests of the client connected on `fd`, without names
// yet (one system call, for every connection); a client whose credentials
// cannot be read counts as process 0 of user id 0, unnamed.
TActionOrigin PeerOrigin(int fd);
// Adds the user's and the program's names to an origin, looked up once a
// client asks for its first action: connections that only look cost no
// look-up in the user database.
void NamePeer(TActionOrigin& origin);
