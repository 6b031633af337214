// The result report's template: its bands and named objects with their geometry and
// fonts, and the holder through which a window fills the texts and the rows before
// a print, a preview or an export. The layout itself is drawn by the render library.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kindred/kindred_db.h"

namespace zalvar {

enum class ReportBand { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

struct BandDefinition {
  ReportBand band;
  std::string_view name;
  double heightCm;
  bool grows;  // taller when a growing object needs it
};
extern const std::array<BandDefinition, 6> kReportBands;
const BandDefinition& Band(ReportBand band);

enum class ObjectKind { Memo, SysMemo, Picture };
enum class TextDirection { Auto, LeftToRight, RightToLeft };
enum class TextAlign { Left, Center, Right };  // on the page, whatever the direction

struct ObjectDefinition {
  std::string_view name;
  ObjectKind kind;
  ReportBand band;
  double leftCm, topCm, widthCm, heightCm;
  double fontPx;  // at 96 pixels to the inch
  bool bold;
  bool inverse;  // white text on black
  TextDirection direction;
  TextAlign align;
  bool wraps;             // word-wrapped and growing with its text
  int column;             // 0..7 for the objects above and in the table's columns, else -1
  std::string_view text;  // the text the template starts with
};
extern const std::array<ObjectDefinition, 22> kReportObjects;

// Names of the objects the preparation and the layout address.
namespace report_object {
inline constexpr std::string_view kBasmala = "Memo10";
inline constexpr std::string_view kEmblem = "Picture1";
inline constexpr std::string_view kPageCounter = "SysMemo1";
inline constexpr std::string_view kTitle = "Ln1";
inline constexpr std::string_view kNotes = "NotHaveLb";
inline constexpr std::string_view kContinued = "Memo9";
// Memo1..Memo8 above the columns, frxDBDataset1F0..F7 in them.
std::string_view HeaderMemo(int column);
std::string_view FieldMemo(int column);
}  // namespace report_object

// The page: A4 with 10 mm margins all round.
inline constexpr double kPageWidthMm = 210;
inline constexpr double kPageHeightMm = 297;
inline constexpr double kPageMarginMm = 10;
inline constexpr double kPrintableWidthMm = kPageWidthMm - 2 * kPageMarginMm;
inline constexpr double kPrintableHeightMm = kPageHeightMm - 2 * kPageMarginMm;

struct ReportObject {
  const ObjectDefinition* definition = nullptr;
  std::string text;
  bool visible = true;
  TextDirection direction = TextDirection::Auto;
  TextAlign align = TextAlign::Left;
};

// The report holder: one template whose object texts keep the values of the last
// preparation, and the rows (the records of RepResult) that the detail band repeats.
class ReportTemplate {
 public:
  ReportTemplate();

  // Each throws std::invalid_argument when the template has no object of that name
  // and kind; a wrong name is a programming error, not a user's.
  void SetReportMemo(std::string_view name, std::string text);
  void SetReportSysMemo(std::string_view name, std::string text);
  void SetReportMemoVisible(std::string_view name, bool visible);
  // Right-to-left reading and right alignment, or left-to-right and left alignment.
  void SetReportMemoRTL(std::string_view name, bool rightToLeft);

  const ReportObject& Object(std::string_view name) const;
  const std::vector<ReportObject>& Objects() const { return objects_; }

  // The records the detail band lays out, fields F0..F7.
  std::vector<RepResultRow> rows;
  // Whether the table's columns run from the right edge (field F0 at the right).
  bool columnsRightToLeft = true;

 private:
  ReportObject& Find(std::string_view name, bool anyTextKind, ObjectKind kind);
  std::vector<ReportObject> objects_;
};

}  // namespace zalvar
