// Fuzzes the options file reader: any bytes read without a fault, and the settings
// read come back unchanged after being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zalvar::Options first = zalvar::ReadOptionsText(bytes, zalvar::Options{});
  const std::string written = zalvar::OptionsFileText(first);
  const zalvar::Options second = zalvar::ReadOptionsText(written, first);
  if (!(second == first) || zalvar::OptionsFileText(second) != written) std::abort();
  return 0;
}
