// wxFileConfig asserts when a line of the file it parses has an empty key
// ("=1"), which a damaged or hand-edited file may hold; in the programs wx
// would answer that with a debugging pop-up. While an object of this class
// lives, that one assertion is let pass (wx keeps the line as a nameless entry
// that nothing reads, and writes it back unchanged); every other assertion
// still reaches the handler that was set before. Any thread may hold one.
#pragma once

class TFileConfigParse {
 public:
  TFileConfigParse();
  ~TFileConfigParse();
  TFileConfigParse(const TFileConfigParse&) = delete;
  TFileConfigParse& operator=(const TFileConfigParse&) = delete;
};
