// Pictures compiled into a program: each SVG file of resources/ becomes one
// row, found by its file name without extension.
#pragma once

#include <cstddef>

struct TEmbeddedPicture {
  const char* name;  // null ends the table
  const char* svg;   // the file's bytes, followed by a terminating zero
  size_t size;       // without the terminating zero
};

extern const TEmbeddedPicture EMBEDDED_PICTURES[];
