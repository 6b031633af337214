// Parsing and applying --open, --save and the detail-dialog options.
#include "cli/case_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "cli/request.h"
#include "files/case_file.h"
#include "files/message_text.h"

namespace zalvar::cli {

namespace {

struct GivenName {
  std::string_view option;
  std::string_view main;
};
// The case options a case file also holds.
constexpr std::array<GivenName, 6> kCaseOptions = {{
    {"--madhhab", "--madhhab"},
    {"--school", "--madhhab"},
    {"--sex", "--sex"},
    {"--estate", "--estate"},
    {"--siblings-two-plus", "--siblings-two-plus"},
    {"--levels", "--levels"},
}};

// The input each female descendant row counts toward, taken in the order the rows are given: the
// first female row is bnt, the second bntebn, the third BntEbnEbn. ParseDescendants refuses more
// than kFemaleGroups female rows, so DialogRequestedInputs never indexes past the end.
constexpr std::array<int, TPranchDialog::kFemaleGroups> kFemaleInputs = {bnt, bntebn, BntEbnEbn};

// Parses the whole of `text` as a decimal int and keeps it to lo..hi. from_chars stops at the
// first non-digit, so "12x" leaves `end` short and is refused, as is an empty text or one too
// large for an int. A leading '-' parses, and the range check then refuses it. For example,
// Number("7", "--jd-level", 1, 5) throws "--jd-level: 7 is outside 1..5".
int Number(std::string_view text, std::string_view what, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw UsageError(std::string(what) + ": '" + ShortInputText(text) + "' is not a whole number");
  if (v < lo || v > hi)
    throw UsageError(std::string(what) + ": " + ShortInputText(text) + " is outside " + std::to_string(lo) +
                     ".." + std::to_string(hi));
  return v;
}

// Splits at commas; an empty list or the word "none" gives no items. Empty items are kept, so
// "1.1,,2.1" yields an empty middle item that the callers' parsing then refuses. For "a,b": the
// comma is at 1, so "a" is pushed and start becomes 2; no comma follows, and substr(2, npos) gives
// "b".
std::vector<std::string_view> Items(std::string_view list) {
  std::vector<std::string_view> items;
  if (list.empty() || list == "none") return items;
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    items.push_back(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// Each item is LEVEL.POSITION, split at its first dot. The position's upper bound follows the
// level, so level 2 allows positions 1..3 and "3.5" is refused as outside 1..4. "1.2.3" fails
// because "2.3" is not a whole number.
std::vector<std::pair<int, int>> ParseGrandmothers(std::string_view list) {
  std::vector<std::pair<int, int>> cells;
  for (auto item : Items(list)) {
    const size_t dot = item.find('.');
    if (dot == std::string_view::npos)
      throw UsageError("--grandmothers: '" + ShortInputText(item) + "' is not LEVEL.POSITION");
    const int level = Number(item.substr(0, dot), "--grandmothers level", 1, TJdatDialog::kLevels);
    const int position = Number(item.substr(dot + 1), "--grandmothers position", 1, level + 1);
    cells.emplace_back(level, position);
  }
  return cells;
}

// Each item is SIDE=ROW:COUNT, and the colon must come after the '='. For "M=2:3", side is "M",
// the row is substr(2, 1) = "2" and the count is "3". Items are checked in order, so the first bad
// or surplus one throws.
std::vector<DescendantChoice> ParseDescendants(std::string_view list) {
  std::vector<DescendantChoice> choices;
  int males = 0, females = 0;
  for (auto item : Items(list)) {
    const size_t eq = item.find('=');
    const size_t colon = item.find(':');
    const std::string_view side = item.substr(0, eq);
    if (eq == std::string_view::npos || colon == std::string_view::npos || colon < eq ||
        (side != "M" && side != "m" && side != "F" && side != "f"))
      throw UsageError("--descendants: '" + ShortInputText(item) +
                       "' is not M=ROW:COUNT or F=ROW:COUNT");
    DescendantChoice c;
    c.male = side == "M" || side == "m";
    c.row =
        Number(item.substr(eq + 1, colon - eq - 1), "--descendants row", 1, TPranchDialog::kRows);
    c.count = Number(item.substr(colon + 1), "--descendants count", 1, TPranchDialog::kMaxCount);
    // Counts this side's rows before the duplicate check. A second male row is therefore refused
    // as too many, and a repeated female row is refused as named twice.
    if (c.male ? ++males > 1 : ++females > TPranchDialog::kFemaleGroups)
      throw UsageError("--descendants takes one male row and up to three female rows");
    for (const auto& other : choices)
      if (other.male == c.male && other.row == c.row)
        throw UsageError("--descendants names row " + std::to_string(c.row) + " twice");
    choices.push_back(c);
  }
  return choices;
}

// Maps an uncle row to the input it counts toward by its place in a generation of kPositions rows.
// Place 1 is amshg, place 2 amab, odd places from 3 are ebnamshg and even ones ebnamab. Row
// kPositions+1 wraps back to place 1.
int UncleInput(int row) {
  const int position = (row - 1) % TAmDialog::kPositions + 1;
  if (position <= 2) return position == 1 ? amshg : amab;
  return position % 2 == 1 ? ebnamshg : ebnamab;
}

// A count of -1 means not given (--open fills the counts with -1); any count of 0 or more, 0
// included, counts as given.
bool AnyCount(const CaseRequest& r, std::initializer_list<int> inputs) {
  return std::any_of(inputs.begin(), inputs.end(), [&](int i) { return r.counts[i] >= 0; });
}

}  // namespace

bool CaseFileOptions::Given(std::string_view option) const {
  return std::find(given.begin(), given.end(), option) != given.end();
}

// Returns false for an option that is not this unit's, leaving it to the caller; next() supplies
// the option's value. --open clears the counts, the dialog options, the deductions and the given
// list, so everything before it on the line is dropped and only later words change the opened
// case.
bool ParseCaseOption(std::string_view a, const std::function<std::string()>& next,
                     CaseRequest& r) {
  auto& d = r.dialogs;
  if (a == "--open") {
    r.files.open = next();
    if (r.files.open.empty()) throw UsageError("--open needs a file name");
    r.counts.fill(-1);
    d = DialogOptions{};
    r.deductions = {};
    r.deductionOptionGiven = false;
    r.files.given.clear();
  } else if (a == "--save") {
    r.files.save = next();
    if (r.files.save.empty()) throw UsageError("--save needs a file name");
  } else if (a == "--descendants") {
    d.descendants = ParseDescendants(next());
    d.descendantsGiven = true;
  } else if (a == "--jd-level") {
    d.jdLevel = Number(next(), a, 1, TJdDialog::kRows);
  } else if (a == "--grandmothers") {
    d.grandmothers = ParseGrandmothers(next());
    d.grandmothersGiven = true;
  } else if (a == "--nephew-row") {
    d.nephewRow = Number(next(), a, 1, TEbnAkhDialog::kRows);
  } else if (a == "--nephew-count") {
    d.nephewCount = Number(next(), a, 1, TEbnAkhDialog::kMaxCount);
  } else if (a == "--uncle-row") {
    d.uncleRow = Number(next(), a, 1, TAmDialog::kRows);
  } else if (a == "--uncle-count") {
    d.uncleCount = Number(next(), a, 1, TAmDialog::kMaxCount);
  } else {
    return false;
  }
  return true;
}

// Records each option once, under its main name, so that --school followed by --madhhab leaves a
// single "--madhhab". The stored views point into kCaseOptions' literals, which outlive any
// request.
void NoteGivenOption(std::string_view a, CaseRequest& r) {
  for (const auto& o : kCaseOptions)
    if (a == o.option && !r.files.Given(o.main)) {
      // Room for every one at the first: a line that gives several grows the list once.
      if (r.files.given.empty()) r.files.given.reserve(kCaseOptions.size());
      r.files.given.emplace_back(o.main);
    }
}

// A count without its row is refused first; then each dialog option is refused when counts of the
// inputs it sets were given too. `refuse` always throws, so the first conflict found ends the
// check.
void CheckCaseOptions(const CaseRequest& r) {
  const auto& d = r.dialogs;
  if (d.nephewCount != 0 && d.nephewRow == 0) throw UsageError("--nephew-count needs --nephew-row");
  if (d.uncleCount != 0 && d.uncleRow == 0) throw UsageError("--uncle-count needs --uncle-row");
  const auto refuse = [](const char* option, const char* inputs) {
    throw UsageError(std::string(option) + " sets " + inputs + "; do not give their counts too");
  };
  // --levels conflicts with --descendants as well, because the descendants dialog also sets those
  // inputs' levels.
  if (d.descendantsGiven &&
      (AnyCount(r, {ebn, bnt, bntebn, BntEbnEbn}) || r.files.Given("--levels")))
    refuse("--descendants", "ebn, bnt, bntebn, BntEbnEbn and their levels");
  if (d.jdLevel != 0 && AnyCount(r, {jd})) refuse("--jd-level", "jd");
  if (d.grandmothersGiven && AnyCount(r, {jda})) refuse("--grandmothers", "jda");
  if (d.nephewRow != 0 && AnyCount(r, {ebnshg, ebnakhab}))
    refuse("--nephew-row", "ebnshg and ebnakhab");
  if (d.uncleRow != 0 && AnyCount(r, {amshg, amab, ebnamshg, ebnamab}))
    refuse("--uncle-row", "amshg, amab, ebnamshg and ebnamab");
}

std::string CaseOptionsHelp() {
  return "\nCase files (Windows-1256 text, .TRK is added when the name does not contain it):\n"
         "  --open FILE.TRK                          start from a saved case; the case options\n"
         "                                           and NAME=COUNT words after it change that\n"
         "                                           case, those before it are dropped\n"
         "  --save FILE.TRK                          write the computed case as a case file\n"
         "\nDetail dialogs (each option is that dialog's whole choice; rows that the\n"
         "dialog's rules withdraw are dropped, as the dialog drops them):\n"
         "  --descendants M=ROW:COUNT,F=ROW:COUNT,... the nearest male line (one M) and up to\n"
         "                                           three female lines; ROW 1..6 is the level\n"
         "                                           (1 son/daughter, 2 son's son/daughter, ...)\n"
         "  --jd-level N                             the grandfather, N = 1..5 generations up\n"
         "  --grandmothers L.P,...                   the living grandmothers by level 1..5 and\n"
         "                                           position 1..L+1 (1: the mother's line,\n"
         "                                           K: K-1 male links on the father's side)\n"
         "  --nephew-row R [--nephew-count N]        nephew row 1..10 (odd: full brother's\n"
         "                                           line, even: paternal), N persons (1)\n"
         "  --uncle-row R [--uncle-count N]          uncle row 1..32 (8 rows per generation:\n"
         "                                           full uncle, paternal uncle, their sons,\n"
         "                                           sons' sons, ...), N persons (1)\n";
}

// A line needs the dialogs when it gives any dialog option, opens or saves a file, or counts at
// least one grandfather.
bool NeedsDialogs(const CaseRequest& r) {
  // A grandfather given by his count is chosen in his dialog, as the window's box does.
  return r.dialogs.Any() || !r.files.open.empty() || !r.files.save.empty() || r.counts[jd] >= 1;
}

void PrepareDialogs(CaseModel& m, DialogSet& dialogs) {
  dialogs.Prepare();
  m.AllZeroBtnClick();
  m.TrkChanged(false);
}

namespace {
// `refreshed`: the case has just been refreshed.
void SyncDialogs(DialogSet& dialogs, bool refreshed) {
  const DialogSet::HeldRefreshes held(dialogs, refreshed);
  dialogs.ApplyDescendants();
  dialogs.SyncUnclesAndNephews();
}
}  // namespace

void SyncDialogsWithCounts(DialogSet& dialogs) {
  SyncDialogs(dialogs, true);
}

// Messages that OpenTerka shows are collected in `shown`. The outcomes that cannot give a case
// throw; WrongHeader and Kindred carry the first shown text, or nothing when none was shown.
// Stopped keeps the partial case and adds a message naming the line where reading stopped.
void OpenRequestedCase(const CaseRequest& r, CaseModel& m, DialogSet& dialogs,
                       std::vector<std::string>& messages) {
  std::vector<std::string> shown;
  UnsupportedKindredReader kindred(m);
  const OpenTerkaResult result = OpenTerka(r.files.open, m, dialogs, kindred,
                                           [&](const std::string& text) { shown.push_back(text); });
  const std::string file = result.file.string();
  using Outcome = OpenTerkaResult::Outcome;
  switch (result.outcome) {
    case Outcome::NoPath:
    case Outcome::CannotRead:
      throw std::runtime_error(result.error.empty() ? "--open needs a file name" : result.error);
    case Outcome::WrongHeader:
    case Outcome::Kindred:
      throw std::runtime_error(file + ": " + (shown.empty() ? std::string() : shown.front()));
    case Outcome::Stopped:
    case Outcome::Complete:
      break;
  }
  for (const auto& text : result.warnings) messages.push_back(file + ": " + text);
  if (result.outcome == Outcome::Stopped)
    messages.push_back(file + ": reading stopped at line " + std::to_string(result.stoppedAtLine) +
                       "; the case holds what was read before it");

  // Only the options noted after --open override the file's values. The estate text is set again
  // before the deductions whenever deductions are given, whether or not --estate was.
  const auto& given = r.files;
  if (given.Given("--madhhab")) m.ChangeMth(r.madhhab);
  if (given.Given("--sex")) m.SetSex(r.sex);
  if (given.Given("--estate")) m.SetEstateText(r.estate);
  if (r.deductions.Given()) {
    m.SetEstateText(r.estate);
    m.SetDeductions(r.deductions);
  }
  if (given.Given("--levels")) m.SetLevels(r.levels);
  // The dialogs are synced only when some count or --levels changed the opened case; otherwise
  // they stay as the file left them.
  bool counts = false;
  for (int i = 1; i <= kInputCount; ++i)
    if (r.counts[i] >= 0) {
      m.SetCount(i, r.counts[i]);
      counts = true;
    }
  if (given.Given("--siblings-two-plus")) m.SetSiblingsBox(true);
  // The levels are set without a refresh. No scope of the dialogs has seen this case.
  if (counts || given.Given("--levels")) SyncDialogs(dialogs, false);
}

// Drives each dialog as a user would: click its input, clear the current choice, tick the
// requested rows, then OK. Male descendant rows are ticked before female ones.
void ApplyDialogOptions(const CaseRequest& r, DialogSet& dialogs) {
  const auto& d = r.dialogs;
  // The case stands as SyncDialogsWithCounts left it, when that ran just before.
  const DialogSet::HeldRefreshes held(dialogs, false);
  if (d.descendantsGiven) {
    auto& dialog = dialogs.descendants;
    dialogs.InputClick(ebn);
    dialog.ClearAll();
    for (const auto& c : d.descendants)
      if (c.male) {
        dialog.MaleClick(c.row, true);
        dialog.SetMaleCount(c.count);
      }
    for (const auto& c : d.descendants)
      if (!c.male) {
        dialog.FemaleClick(c.row, true);
        dialog.SetFemaleCount(c.row, c.count);
      }
    dialog.OKBtnClick();
  }
  if (d.jdLevel != 0) {
    auto& dialog = dialogs.grandfathers;
    dialogs.jdChkMouseUp();
    // Unticks the row already chosen before ticking the requested one, so that only the requested
    // level stays ticked.
    if (const int chosen = dialog.Chosen()) dialog.k1Click(chosen, false);
    dialog.k1Click(d.jdLevel, true);
    dialog.OKBtnClick();
  }
  if (d.grandmothersGiven) {
    auto& dialog = dialogs.grandmothers;
    dialogs.InputClick(jda);
    // Unticks every ticked row first, so that the option is the dialog's whole choice; "none"
    // leaves the dialog with no row ticked.
    for (int row = 1; row <= TJdatDialog::kRows; ++row)
      if (dialog.rows[row - 1].ticked)
        dialog.Click(TJdatDialog::LevelOf(row), TJdatDialog::PositionOf(row), false);
    for (const auto& [level, position] : d.grandmothers) dialog.Click(level, position, true);
    dialog.OkBtnClick();
  }
  if (d.nephewRow != 0) {
    auto& dialog = dialogs.nephews;
    dialogs.InputClick(ebnshg);
    if (const int chosen = dialog.Chosen()) dialog.Click(chosen, false);
    dialog.Click(d.nephewRow, true);
    // A nephew count of 0 means no count was given, and max turns it into one person.
    dialog.numChange(std::max(d.nephewCount, 1));
    dialog.OKBtnClick();
  }
  if (d.uncleRow != 0) {
    auto& dialog = dialogs.uncles;
    dialogs.InputClick(amshg);
    if (const int chosen = dialog.Chosen()) dialog.k1Click(chosen, false);
    dialog.k1Click(d.uncleRow, true);
    dialog.numChange(std::max(d.uncleCount, 1));
    dialog.OKBtnClick();
  }
}

// Female choices take kFemaleInputs in order of appearance, whatever their row: for
// F=1:2,M=1:1,F=3:1 the inputs are bnt, ebn and bntebn. An empty grandmother list adds nothing. An
// odd nephew row is ebnshg and an even one ebnakhab.
SmallSet DialogRequestedInputs(const CaseRequest& r) {
  const auto& d = r.dialogs;
  SmallSet inputs;
  if (d.descendantsGiven) {
    size_t females = 0;
    for (const auto& c : d.descendants)
      if (c.male)
        inputs.Add(ebn);
      else
        inputs.Add(kFemaleInputs[females++]);
  }
  if (d.jdLevel != 0) inputs.Add(jd);
  if (d.grandmothersGiven && !d.grandmothers.empty()) inputs.Add(jda);
  if (d.nephewRow != 0) inputs.Add(d.nephewRow % 2 == 1 ? ebnshg : ebnakhab);
  if (d.uncleRow != 0) inputs.Add(UncleInput(d.uncleRow));
  return inputs;
}

// The file name goes through WithCaseExtension before the case is written.
void SaveRequestedCase(const CaseRequest& r, CaseModel& m) {
  MySaveMain(m, WithCaseExtension(r.files.save));
}

}  // namespace zalvar::cli
