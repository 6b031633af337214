// Case files (*.TRK): the main-case layout written and read line by line in
// Windows-1256 with CR LF, the reading rules for damaged files, and the hand-over
// of kindred cases (second line "RHM") to the kindred window's reader.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_set.h"
#include "engine/case_model.h"
#include "files/main_view.h"

namespace zalvar {

inline constexpr std::string_view kCaseFileHeader = "هذا ملف تركات لبرنامج زلفار(تالفيك)ـ";
inline constexpr std::string_view kKindredCaseMarker = "RHM";
inline constexpr std::string_view kCaseFileExtension = ".TRK";
// Lines 1..82 hold the fixed part; the name/relation pairs follow.
inline constexpr int kCaseFileFixedLines = 82;
// After the pairs a case file may carry items of its own: the marker line, an empty
// line, then one "key=value" line per item to the end of the file. A reader that
// takes everything after line 82 as name/relation pairs reads the marker as a name
// whose relation is empty, and its names list stops at such a row, so the items
// never reach it. The section is written only when it has an item, which keeps
// files without items exactly as they were.
inline constexpr std::string_view kCaseFileItemsMarker = "[ZALVAR]";
// The deceased's name.
inline constexpr std::string_view kDeceasedNameItem = "name";
// The estate exactly, when it has a decimal part: line 2 holds only its whole part,
// which is what a reader that keeps the line's digits computes with.
inline constexpr std::string_view kExactEstateItem = "estate";
// The deductions the estate was worked out from, exactly and in ASCII digits; an
// amount that is none and a flag that is off are left out. Written only while the
// estate is their net, so line 2 and its exact form stay what every reader divides.
inline constexpr std::string_view kGrossItem = "gross";
inline constexpr std::string_view kFuneralItem = "funeral";
inline constexpr std::string_view kDebtsItem = "debts";
inline constexpr std::string_view kBequestItem = "bequest";
inline constexpr std::string_view kBequestToHeirItem = "bequest-to-heir";
inline constexpr std::string_view kHeirsConsentItem = "heirs-consent";
// Lines 3..16: the descent levels, then the nephew, uncle, cousin and grandfather
// numbers, in this order.
inline constexpr int kCaseFileNumbers = 14;

// Shows a message to the user (a message box in the window, stderr on the command line).
using ShowMessageFn = std::function<void(const std::string& text)>;

// The kindred window's side of case files.
class KindredCaseReader {
 public:
  virtual ~KindredCaseReader() = default;
  // A main case is about to be read: the kindred window closes when it is open.
  virtual void CloseKindredWindow() {}
  // Reads a case file whose second line is "RHM"; `lines` are its decoded lines.
  virtual void MyOpen1(const std::filesystem::path& file, const std::vector<std::string>& lines,
                       const ShowMessageFn& show) = 0;
  // Whether the last MyOpen1 took the file's case.
  virtual bool LastReadTaken() const { return false; }

  // While the kindred window is shown the main window's file commands act on the
  // kindred case: New clears it, Save writes the kindred layout, and the question
  // about unsaved changes asks about the kindred case.
  virtual bool KindredWindowShown() const { return false; }
  virtual bool KindredModified() const { return false; }
  virtual void NewKindredCase() {}
  // MySave1: writes the kindred case and returns the caption; throws FileError.
  virtual std::string WriteKindredCase(const std::filesystem::path& file);
};

// Stands in until the kindred window reads its own files: says so and reads nothing.
class UnsupportedKindredReader final : public KindredCaseReader {
 public:
  explicit UnsupportedKindredReader(const CaseModel& model) : model_(model) {}
  void MyOpen1(const std::filesystem::path& file, const std::vector<std::string>& lines,
               const ShowMessageFn& show) override;

 private:
  const CaseModel& model_;
};

// ".TRK" appended unless the path already contains it somewhere, in any letter case.
std::string WithCaseExtension(std::string path);

// The file an open reads: a path that names an existing file as it is, else the
// path with its extension completed.
std::filesystem::path CaseFileToRead(const std::string& path);

struct CaseFileItem {
  std::string key, value;
  friend bool operator==(const CaseFileItem&, const CaseFileItem&) = default;
};

// The items the file of this case carries after its pairs, in writing order.
std::vector<CaseFileItem> CaseFileItems(const CaseModel& model);

// The window caption for a case file: the folders removed (either separator), then
// everything from the first "." on.
std::string CaseBaseName(std::string_view path);

// The lines of the main-case layout for the model as it stands, the name/relation
// pairs taken from the result table as last computed.
std::vector<std::string> MainCaseLines(const CaseModel& model);

// Writes the main case to `file` (MySaveMain): the result table is recomputed
// first, on a copy, so that the window keeps its table and its notes; the bytes go
// to a temporary file that is renamed over `file`, then the case counts as saved.
// Throws FileError when the file cannot be written; the previous file and the
// modified flag then stay. Returns the file's base name, the new window caption.
std::string MySaveMain(CaseModel& model, const std::filesystem::path& file);

// A main case as far as its file could be read. Reading stops silently at an
// unreadable level, degree, school or sex line and at an early end of the file;
// `stoppedAtLine` then names the line (counted from 1, after the lines an empty
// line among 4..17 shifted).
struct MainCaseReading {
  std::optional<std::string> estate;            // line 2
  std::vector<int> numbers;                     // lines 3..16 read so far
  std::optional<int> madhhab;                   // line 17
  std::optional<bool> siblingsBox;              // line 18: its first character is "1"
  std::optional<GrandmotherGrid> grandmothers;  // lines 19..54
  std::optional<int> sex;                       // line 55
  std::vector<int> counts;                      // lines 56..82 read so far, input 1 first
  struct BadCount {
    int input;
    std::string text;
  };
  std::vector<BadCount> badCounts;                         // count lines that are not whole numbers
  std::vector<std::pair<std::string, std::string>> names;  // name, relation
  std::vector<CaseFileItem> items;                         // after the pairs
  int stoppedAtLine = 0;                                   // 0: read to the end
};

enum class CaseFileKind { WrongHeader, Kindred, Main };

struct CaseFileContent {
  CaseFileKind kind = CaseFileKind::WrongHeader;
  std::vector<std::string> lines;  // decoded
  MainCaseReading main;            // for CaseFileKind::Main
};

// Decodes and reads a case file's bytes without touching any case.
CaseFileContent ReadCaseFileText(std::string_view bytes);

// The message for a count line that is not a whole number.
std::string BadCountMessage(const CaseModel& model, int input, const std::string& text);

// The message for a count read from a file that the input cannot hold as it stands:
// outside 0..its limit (read as the nearest limit), or a return count (farth, which
// is worked out and read as 0). Nothing when the count is read unchanged.
std::optional<std::string> CountChangeMessage(const CaseModel& model, int input, int value);

// Puts a main case read from a file into the model through the dialogs, as the
// open command does after the reset: the lines as far as they were read, then the
// siblings box, the dialogs brought into line and the window's remembered view
// entered again (without a window, the case refreshed as it stands).
// Returns true when every line was read; the case then counts as unmodified.
// Count lines that were unreadable or changed to fit are shown together in one
// message and listed in `warnings`.
bool ApplyMainCase(const MainCaseReading& reading, CaseModel& model, DialogSet& dialogs,
                   KindredCaseReader& kindred, const ShowMessageFn& show,
                   std::vector<std::string>* warnings = nullptr, MainView* view = nullptr);

struct OpenTerkaResult {
  enum class Outcome { NoPath, CannotRead, WrongHeader, Kindred, Stopped, Complete };
  Outcome outcome = Outcome::NoPath;
  std::filesystem::path file;  // the path read, ".TRK" added where needed
  std::string error;           // CannotRead: why
  int stoppedAtLine = 0;       // Stopped: where
  std::vector<std::string> warnings;  // count lines read as 0 or changed to fit
};

// Reads a case file into the model (OpenTerka). The whole file is read and checked
// before the case is touched: a file that cannot be read, a wrong header and a
// kindred case leave the current case as it was. A main case replaces it: the case
// starts again from a new one (levels and the deceased's name included) and takes
// what the file holds. A wrong header and unreadable count lines are shown through
// `show`; a file that cannot be read is only reported in the result.
OpenTerkaResult OpenTerka(const std::string& path, CaseModel& model, DialogSet& dialogs,
                          KindredCaseReader& kindred, const ShowMessageFn& show,
                          MainView* view = nullptr);

}  // namespace zalvar
