#include "utf8_file_conv.h"

#include <cstring>

namespace {
const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
constexpr size_t MARK_LENGTH = sizeof BYTE_ORDER_MARK - 1;
}  // namespace

size_t TUtf8FileConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const {
  // wx converts a file's whole text in one call, so a mark can only be at its start.
  // Without a length the text ends at a zero byte, which stops strncmp too.
  const bool room = srcLen == wxNO_LEN || srcLen >= MARK_LENGTH;
  if (src != nullptr && room && std::strncmp(src, BYTE_ORDER_MARK, MARK_LENGTH) == 0) {
    src += MARK_LENGTH;
    if (srcLen != wxNO_LEN) srcLen -= MARK_LENGTH;
  }
  return wxMBConvStrictUTF8::ToWChar(dst, dstLen, src, srcLen);
}
