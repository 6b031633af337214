/*
 * Lays out a school comparison for the command line, either as a text table or as one JSON object.
 * AppendCompareText pads the grid's cells into aligned columns and adds the notes after it.
 * AppendCompareJson writes four arrays in a fixed order: each school's full result, the heirs
 * whose shares differ, the input changes, and the school errors.
 */
#include "cli/compare_command.h"

#include <algorithm>

#include "cli/run.h"

namespace zalvar::cli {

void AppendCompareText(std::string& out, const SchoolComparison& c, bool arabic) {
  const auto grid = ComparisonGrid(c, arabic);
  // The column count comes from the first row of the grid.
  std::vector<size_t> widths(grid.front().size(), 0);
  // Each column's width is the largest DisplayWidth among its cells. For example, cells of width 3
  // and 7 give a column of 7, so the shorter cell gets 4 spaces.
  for (const auto& row : grid)
    for (size_t col = 0; col < row.size(); ++col)
      widths[col] = std::max(widths[col], DisplayWidth(row[col]));
  for (const auto& row : grid) {
    std::string line;
    for (size_t col = 0; col < row.size(); ++col) {
      if (col) line += " | ";
      line += row[col];
      const size_t w = DisplayWidth(row[col]);
      if (w < widths[col]) line.append(widths[col] - w, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  const auto notes = ComparisonNotes(c, arabic);
  // The blank line separating the table from the notes is written only when there are notes.
  if (!notes.empty()) out += "\n";
  for (const auto& note : notes) out += note + "\n";
}

void AppendCompareJson(std::string& out, const SchoolComparison& c, const CaseRequest& r) {
  out += "{\"schools\":[";
  for (size_t s = 0; s < c.schools.size(); ++s) {
    if (s) out += ',';
    const CaseModel& m = c.schools[s].model;
    Outcome o;
    // Only the withdrawn inputs, taken from the request and this school's model, are filled in.
    o.withdrawn = WithdrawnInputs(r, m);
    std::string one;
    AppendJson(one, m, o);
    while (!one.empty() && one.back() == '\n') one.pop_back();
    out += one;
  }
  out += "],\"differences\":[";
  bool first = true;
  for (const auto& h : c.heirs) {
    // Only heirs whose shares differ between the schools are listed.
    if (!h.differs) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"kind\":" + std::to_string(h.kind) + ",\"name\":";
    JsonString(out, h.name);
    out += ",\"fractions\":[";
    for (size_t s = 0; s < h.shares.size(); ++s) {
      if (s) out += ',';
      // A share that is not present is written as null, so the array keeps one entry per share.
      if (h.shares[s].present)
        JsonString(out, h.shares[s].fraction);
      else
        out += "null";
    }
    out += "]}";
  }
  out += "],\"changes\":[";
  first = true;
  for (const auto& school : c.schools)
    for (const auto& change : school.changes) {
      if (!first) out += ',';
      first = false;
      out += "{\"madhhab\":" + std::to_string(school.madhhab) + ",\"input\":";
      JsonString(out, kInputs[change.input].name);
      out += ",\"entered\":" + std::to_string(change.before) +
             ",\"kept\":" + std::to_string(change.after) + ",\"dropped\":[";
      for (size_t i = 0; i < change.dropped.size(); ++i) {
        if (i) out += ',';
        JsonString(out, change.dropped[i]);
      }
      out += "]}";
    }
  out += "],\"errors\":[";
  first = true;
  for (const auto& school : c.schools) {
    // Schools with no error are left out of the array.
    if (school.error.empty()) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"madhhab\":" + std::to_string(school.madhhab) + ",\"error\":";
    JsonString(out, school.error);
    out += '}';
  }
  out += "]}\n";
}

}  // namespace zalvar::cli
