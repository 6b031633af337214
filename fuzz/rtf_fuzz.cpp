// Fuzzes the rich-text reader: any bytes are read without a fault, and the document
// read is written as RTF that reads back to the same document and writes again
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zalvar::RichDocument document = zalvar::ReadRichOrPlainText(bytes);
  const std::string written = zalvar::WriteRtf(document);
  const zalvar::RichDocument again = zalvar::ReadRtf(written);
  if (!(again == document)) std::abort();
  if (zalvar::WriteRtf(again) != written) std::abort();
  return 0;
}
