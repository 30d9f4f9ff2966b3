// The text conversion for reading settings and configuration files: UTF-8,
// with the byte-order mark that some Windows editors put at the start of a
// file skipped (read as text it would become part of the first key's name, and
// that key would be lost). Writing gives plain UTF-8 without a mark.
#pragma once

#include <wx/strconv.h>

class TUtf8FileConv : public wxMBConvStrictUTF8 {
 public:
  size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                 size_t srcLen = wxNO_LEN) const override;
  wxMBConv* Clone() const override { return new TUtf8FileConv(); }
  // Not plain UTF-8 any more: wx must not take its UTF-8 shortcuts around ToWChar.
  bool IsUTF8() const override { return false; }
};
