// The kindred case file (*.TRK whose second line is "RHM"): its two layouts (the
// Hanafi counts, or the substitution schools' tree and five table sections), written
// atomically in Windows-1256 with CR LF, and a reader that refuses a damaged file
// without touching the case.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/case_file.h"
#include "kindred/kindred_case.h"

namespace zalvar {

inline constexpr std::string_view kKindredTreeMark = "****####";

// A kindred case file that cannot be opened; the message says which line and why.
class KindredFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of the file for the case as it stands.
std::vector<std::string> KindredCaseLines(const KindredCase& kase);

// One table row as the file writes it: values joined by ",", texts quoted.
std::string TableRowText(const AkMainRow& r);
std::string TableRowText(const AkChildRow& r);
std::string TableRowText(const Ebl1Row& r);
std::string TableRowText(const Ebl2Row& r);
std::string TableRowText(const Ebl3Row& r);

// Reads decoded lines (the header and "RHM" included) into everything a load needs.
// Throws KindredFileError; `arabic` chooses the language of the message.
KindredCase::Snapshot ParseKindredCase(const std::vector<std::string>& lines, bool arabic);

// MySave1: writes the case to `file` through a temporary file. Returns the window's
// new caption (the file name without folder and extension). Throws FileError.
std::string MySave1(const KindredCase& kase, const std::filesystem::path& file);

// MyOpen1: reads `file` into the case, all or nothing. Throws KindredFileError (a
// damaged file or one that is not a kindred case) or FileError (unreadable).
// Returns the new caption.
std::string MyOpen1(KindredCase& kase, const std::filesystem::path& file);
// The same from lines already read and decoded.
std::string MyOpen1(KindredCase& kase, const std::filesystem::path& file,
                    const std::vector<std::string>& lines);

// The kindred side of the main window's open command: a file whose second line is
// "RHM" is read into the kindred case; a damaged one is refused with a message.
class KindredFileReader final : public KindredCaseReader {
 public:
  explicit KindredFileReader(KindredCase& kase) : kase_(kase) {}
  void MyOpen1(const std::filesystem::path& file, const std::vector<std::string>& lines,
               const ShowMessageFn& show) override;
  void CloseKindredWindow() override {
    if (closeWindow) closeWindow();
  }
  bool LastReadTaken() const override { return lastLoaded; }
  bool KindredWindowShown() const override { return windowShown && windowShown(); }
  // Changed since the window opened, the case was read, written or begun anew:
  // compared by what its file would hold, so the names typed count too.
  bool KindredModified() const override;
  // The inputs cleared (school, sex and estate stay), no spouse, no file.
  void NewKindredCase() override;
  std::string WriteKindredCase(const std::filesystem::path& file) override;
  // The case as it stands counts as unmodified.
  void MarkUnmodified();

  // Called before a kindred file is read (the kindred window opens) and after it was.
  std::function<void()> openWindow;
  std::function<void()> closeWindow;
  std::function<void(const std::string& caption)> loaded;
  // Whether the kindred window is shown; after a write, with the new caption; after
  // a new case.
  std::function<bool()> windowShown;
  std::function<void(const std::string& caption)> saved;
  std::function<void()> renewed;
  // The last file read: whether it was taken, and why not.
  bool lastLoaded = false;
  std::string lastError;

 private:
  KindredCase& kase_;
  std::vector<std::string> unmodified_;
};

}  // namespace zalvar
