// The template's bands and objects, and the holder's operations on them.
#include "reports/report_template.h"

#include <stdexcept>

#include "files/captions.h"
#include "reports/report_texts.h"

namespace zalvar {

// The six bands in page order, each with its template name, height in centimetres and whether it
// grows for a growing object. Band searches this array, so any ReportBand value without an entry
// here makes Band throw.
const std::array<BandDefinition, 6> kReportBands = {{
    {ReportBand::Title, "ReportTitle1", 0.5, false},
    {ReportBand::PageHeader, "PageHeader1", 2.5, true},
    {ReportBand::ColumnHeader, "Header1", 0.6, false},
    {ReportBand::Detail, "MasterData1", 0.6, false},
    {ReportBand::Summary, "ReportSummary1", 2.0, true},
    {ReportBand::PageFooter, "PageFooter1", 0.5, false},
}};

// A linear search over the six entries in which the first match wins; a band value missing from
// the table ends in std::invalid_argument.
const BandDefinition& Band(ReportBand band) {
  for (const auto& b : kReportBands)
    if (b.band == band) return b;
  throw std::invalid_argument("no such report band");
}

namespace {
using K = ObjectKind;
using B = ReportBand;
using D = TextDirection;
using A = TextAlign;
// Font sizes in pixels: 13 for the basmala, page counter, headers, cells, notes and continuation
// mark, and 16 for the title alone.
constexpr double kDataPx = 13;
constexpr double kTitlePx = 16;
}  // namespace

// Columns run in field order from the left edge; the layout mirrors them when the
// report reads from the right.
const std::array<ObjectDefinition, 22> kReportObjects = {{
    {report_object::kBasmala, K::Memo, B::Title, 8.5, 0, 3.2, 0.5, kDataPx, false, false, D::Auto,
     A::Center, false, -1, report_text::kBasmala},
    {report_object::kEmblem, K::Picture, B::PageHeader, 16.5, 0, 2.5, 2.2, 0, false, false, D::Auto,
     A::Center, false, -1, ""},
    {report_object::kPageCounter, K::SysMemo, B::PageHeader, 0, 2.0, 4.9, 0.5, kDataPx, false,
     false, D::LeftToRight, A::Left, false, -1, lang::kReportPageCounter.arabic},
    {report_object::kTitle, K::Memo, B::PageHeader, 1.4, 0, 14.6, 1.9, kTitlePx, true, false,
     D::RightToLeft, A::Right, true, -1, ""},
    {"Memo1", K::Memo, B::ColumnHeader, 0, 0, 1.2, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 0, ""},
    {"Memo2", K::Memo, B::ColumnHeader, 1.22, 0, 3.3, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 1, ""},
    {"Memo3", K::Memo, B::ColumnHeader, 4.67, 0, 4.3, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 2, ""},
    {"Memo4", K::Memo, B::ColumnHeader, 9.13, 0, 0.6, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 3, ""},
    {"Memo5", K::Memo, B::ColumnHeader, 10.03, 0, 2.7, 0.6, kDataPx, true, false, D::Auto,
     A::Center, false, 4, ""},
    {"Memo6", K::Memo, B::ColumnHeader, 12.9, 0, 1.8, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 5, ""},
    {"Memo7", K::Memo, B::ColumnHeader, 14.9, 0, 1.5, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 6, ""},
    {"Memo8", K::Memo, B::ColumnHeader, 16.7, 0, 2.1, 0.6, kDataPx, true, false, D::Auto, A::Center,
     false, 7, ""},
    {"frxDBDataset1F0", K::Memo, B::Detail, 0, 0, 1.2, 0.6, kDataPx, false, false, D::Auto,
     A::Center, false, 0, ""},
    {"frxDBDataset1F1", K::Memo, B::Detail, 1.22, 0, 3.3, 0.6, kDataPx, false, false, D::Auto,
     A::Left, false, 1, ""},
    {"frxDBDataset1F2", K::Memo, B::Detail, 4.67, 0, 4.3, 0.6, kDataPx, false, false,
     D::RightToLeft, A::Right, false, 2, ""},
    {"frxDBDataset1F3", K::Memo, B::Detail, 9.13, 0, 0.6, 0.6, kDataPx, false, false, D::Auto,
     A::Center, false, 3, ""},
    {"frxDBDataset1F4", K::Memo, B::Detail, 10.03, 0, 2.7, 0.6, kDataPx, false, false, D::Auto,
     A::Center, false, 4, ""},
    {"frxDBDataset1F5", K::Memo, B::Detail, 12.9, 0, 1.8, 0.6, kDataPx, true, true, D::Auto,
     A::Center, false, 5, ""},
    {"frxDBDataset1F6", K::Memo, B::Detail, 14.9, 0, 1.5, 0.6, kDataPx, false, false, D::Auto,
     A::Center, false, 6, ""},
    {"frxDBDataset1F7", K::Memo, B::Detail, 16.7, 0, 2.1, 0.6, kDataPx, false, false, D::Auto,
     A::Center, false, 7, ""},
    {report_object::kNotes, K::Memo, B::Summary, 0, 0, 19.0, 2.0, kDataPx, false, false,
     D::RightToLeft, A::Right, true, -1, ""},
    {report_object::kContinued, K::Memo, B::PageFooter, 1.0, 0, 1.7, 0.5, kDataPx, false, false,
     D::LeftToRight, A::Center, false, -1, lang::kReportContinued.arabic},
}};

namespace report_object {
// Header memos sit at indices 4..11 of kReportObjects and field memos at 12..19, in column order,
// so HeaderMemo(2) is "Memo3" and FieldMemo(2) is "frxDBDataset1F2". Inserting an entry before
// them shifts both offsets. The at() check covers only the array's 22 entries, so callers keep
// column within 0..7.
std::string_view HeaderMemo(int column) {
  return kReportObjects.at(4 + column).name;
}
std::string_view FieldMemo(int column) {
  return kReportObjects.at(12 + column).name;
}
}  // namespace report_object

// Each object starts from its definition's text, direction and alignment, and is visible. The
// definition pointer refers into the static kReportObjects table, so it stays valid for the
// holder's whole life.
ReportTemplate::ReportTemplate() {
  objects_.reserve(kReportObjects.size());
  for (const auto& d : kReportObjects)
    objects_.push_back({&d, std::string(d.text), true, d.direction, d.align});
  // A print that only resets the title (the kindred window's) before any full
  // preparation still has its column headers.
  for (int c = 0; c < 8; ++c)
    SetReportMemo(report_object::HeaderMemo(c), std::string(lang::kResultHeaders[c].arabic));
}

// Only the first object with the name is considered. With anyTextKind a Memo or SysMemo matches
// and only a Picture is refused; otherwise the kind must equal `kind` exactly. A name match of the
// wrong kind breaks out to the throw rather than searching on. For example, SetReportMemo on
// kPageCounter throws because SysMemo1 is a SysMemo.
ReportObject& ReportTemplate::Find(std::string_view name, bool anyTextKind, ObjectKind kind) {
  for (auto& o : objects_) {
    if (o.definition->name != name) continue;
    const ObjectKind k = o.definition->kind;
    if (anyTextKind ? k != ObjectKind::Picture : k == kind) return o;
    break;
  }
  throw std::invalid_argument("the report has no such object: " + std::string(name));
}

// Unlike Find, this matches an object of any kind, the picture included.
const ReportObject& ReportTemplate::Object(std::string_view name) const {
  for (const auto& o : objects_)
    if (o.definition->name == name) return o;
  throw std::invalid_argument("the report has no such object: " + std::string(name));
}

// The two text setters demand the exact kind, while the visibility and direction setters accept
// either text kind.
void ReportTemplate::SetReportMemo(std::string_view name, std::string text) {
  Find(name, false, ObjectKind::Memo).text = std::move(text);
}

void ReportTemplate::SetReportSysMemo(std::string_view name, std::string text) {
  Find(name, false, ObjectKind::SysMemo).text = std::move(text);
}

void ReportTemplate::SetReportMemoVisible(std::string_view name, bool visible) {
  Find(name, true, ObjectKind::Memo).visible = visible;
}

// Direction and alignment change together. Once set, the Auto direction and Center alignment a
// definition may carry cannot be restored through this call.
void ReportTemplate::SetReportMemoRTL(std::string_view name, bool rightToLeft) {
  ReportObject& o = Find(name, true, ObjectKind::Memo);
  o.direction = rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  o.align = rightToLeft ? TextAlign::Right : TextAlign::Left;
}

}  // namespace zalvar
