// Fuzzes the case file reader: any bytes are read and put into a case without a
// fault, and the case written from the result reads back completely and is written
// again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/case_file.h"
#include "files/text_file.h"

namespace {

class NoKindredReader : public zalvar::KindredCaseReader {
 public:
  void MyOpen1(const std::filesystem::path&, const std::vector<std::string>&,
               const zalvar::ShowMessageFn&) override {}
};

// Reads a main case into a fresh case as opening the file does and returns the
// bytes the case is then saved as.
std::string OpenAndWrite(const zalvar::MainCaseReading& reading) {
  zalvar::CaseModel model;
  zalvar::DialogSet dialogs(model);
  NoKindredReader kindred;
  model.AllZeroBtnClick();
  zalvar::ApplyMainCase(reading, model, dialogs, kindred, [](const std::string&) {});
  try {
    model.FindTrk();
  } catch (const std::exception&) {
  }
  return zalvar::JoinCp1256Lines(zalvar::MainCaseLines(model));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const zalvar::CaseFileContent content = zalvar::ReadCaseFileText(bytes);
  if (content.kind != zalvar::CaseFileKind::Main) return 0;
  const std::string written = OpenAndWrite(content.main);
  const zalvar::CaseFileContent again = zalvar::ReadCaseFileText(written);
  if (again.kind != zalvar::CaseFileKind::Main || again.main.stoppedAtLine != 0 ||
      !again.main.badCounts.empty())
    std::abort();
  if (OpenAndWrite(again.main) != written) std::abort();
  return 0;
}
