// How deeply a line of JSON nests its arrays and objects, counted before it
// is parsed: both ends of the control socket refuse a line nested deeper than
// a request may be, so that a hostile peer never drives recursion deep in the
// JSON library or in what handles the parsed tree.
#pragma once

#include <string>

// The deepest nesting, counted outside strings; stops counting once past `limit`.
int JsonNestingDepth(const std::string& text, int limit);
