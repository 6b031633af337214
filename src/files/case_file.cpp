// The main-case file layout, its reader with the rules for damaged lines, and the
// open and save steps that carry a case between the model and its file.
#include "files/case_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "files/captions.h"
#include "files/codepage.h"
#include "files/message_text.h"
#include "files/text_encoding.h"
#include "files/text_file.h"

namespace zalvar {

namespace {

// The saver writes these two lines, but the reader only checks whether the line's first character
// is '1', so any other line, including an empty one, reads as off.
constexpr std::string_view kSiblingsBoxOn = "1 AkwaOm";
constexpr std::string_view kSiblingsBoxOff = "0 AkwaOm";
// A grandmother cell reads as present only when its line is exactly "1"; a line such as " 1" reads
// as absent.
constexpr std::string_view kGrandmotherPresent = "1";
constexpr std::string_view kGrandmotherAbsent = "0";
// Shown by UnsupportedKindredReader in the model's language when a kindred file is opened.
constexpr BiText kKindredNotSupported = {"لا يمكن فتح ملفات ذوي الأرحام في هذه النسخة",
                                         "Kindred case files cannot be opened in this version"};

// Lines 3..16 in file order.
template <class Levels, class Details>
auto NumberSlots(Levels& L, Details& D) {
  // The saver (MainCaseLines) and the reader (ApplyMainCase) share this order, so slot i is always
  // file line i + 3. The template returns const pointers when it is given const objects, as when
  // saving, and writable pointers when reading.
  return std::array{&L.MaleLevel1,    &L.MaleLevel2,      &L.FemaleLevel1,    &L.FemaleLevel2,
                    &L.FemaleLevel3,  &D.NephewDepthFull, &D.NephewDepthHalf, &D.AmGenFull,
                    &D.AmGenHalf,     &D.CousinDepthFull, &D.CousinGenFull,   &D.CousinDepthHalf,
                    &D.CousinGenHalf, &D.JdLevel};
}
// A slot added or removed without changing kCaseFileNumbers fails to compile, instead of shifting
// every later line of the file.
static_assert(std::tuple_size_v<decltype(NumberSlots(std::declval<DescentLevels&>(),
                                                     std::declval<CaseDetails&>()))> ==
              kCaseFileNumbers);

// A whole line as a number: blanks before it, a sign, decimal digits and nothing
// after them; the value must fit 32 bits.
std::optional<int> WholeNumber(std::string_view text) {
  // Only spaces are skipped here, not tabs. ReadNumber trims tabs itself before it calls this.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // A lone sign or an empty line is rejected here. So is "+-5", because its '-' fails the digit
  // check below.
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Parsing into 64 bits lets a value such as 2147483648 be read before the range test. A digit
  // run too long even for 64 bits makes from_chars report an error, and the function gives
  // nullopt.
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Negating before the range test accepts "-2147483648": 2147483648 becomes INT_MIN, which fits.
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

// Reads the decoded lines as the file was read: whole lines, or numbers that skip
// blanks, tabs and line ends before them and drop the rest of their line.
class LineReader {
 public:
  // The reader holds a reference, so the vector must outlive it. line_ indexes the next unread
  // line.
  explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}

  // The line being read, counted from 1.
  int LineNumber() const { return static_cast<int>(line_) + 1; }
  // The line of the last number read.
  int NumberLineNumber() const { return static_cast<int>(numberLine_) + 1; }

  std::optional<std::string> ReadLine() {
    if (line_ >= lines_.size()) return std::nullopt;
    return lines_[line_++];
  }

  // Lines that are empty or hold only blanks and tabs are skipped. On a line such as "  7 x", the
  // first token "7" is taken and " x" is dropped. A bad token returns nullopt without advancing,
  // so LineNumber() then names that line.
  std::optional<int> ReadNumber() {
    for (;; ++line_) {
      if (line_ >= lines_.size()) return std::nullopt;
      const std::string& s = lines_[line_];
      const size_t start = s.find_first_not_of(" \t");
      if (start == std::string::npos) continue;
      const size_t end = s.find_first_of(" \t", start);
      // When nothing follows the token, end is npos, and substr takes the rest of the line.
      const auto value = WholeNumber(std::string_view(s).substr(start, end - start));
      if (!value) return std::nullopt;
      // numberLine_ is kept because line_ has already moved past the number when a caller finds it
      // out of range.
      numberLine_ = line_++;
      return value;
    }
  }

 private:
  const std::vector<std::string>& lines_;
  size_t line_ = 0;
  size_t numberLine_ = 0;
};

// Fills r in file order and stops at the first damaged line, setting stoppedAtLine. Every field
// after that line stays empty, so ApplyMainCase applies only what came before it.
void ReadMainCase(LineReader& in, MainCaseReading& r) {
  const auto stop = [&] { r.stoppedAtLine = in.LineNumber(); };

  // Unlike the other thirteen numbers, the first must be the whole line: "3 x" stops here, while
  // ReadNumber would accept it.
  const auto first = in.ReadLine();
  const auto firstValue = first ? WholeNumber(*first) : std::nullopt;
  if (!firstValue) {
    // The line has been consumed: it is the one that failed.
    r.stoppedAtLine = in.LineNumber() - (first ? 1 : 0);
    return;
  }
  r.numbers.push_back(*firstValue);
  while (r.numbers.size() < kCaseFileNumbers) {
    const auto v = in.ReadNumber();
    if (!v) return stop();
    r.numbers.push_back(*v);
  }

  // A school outside the four would index past every school table.
  const auto school = in.ReadNumber();
  if (!school) return stop();
  if (*school < Hanafi || *school > Hanbali) {
    r.stoppedAtLine = in.NumberLineNumber();
    return;
  }
  r.madhhab = *school;

  const auto siblings = in.ReadLine();
  if (!siblings) return stop();
  // The siblings line is consumed whatever it holds; only a first character of '1' turns the box
  // on.
  r.siblingsBox = !siblings->empty() && (*siblings)[0] == '1';

  // The grid is stored in r only once every cell has been read, so a file that ends among the
  // cells leaves grandmothers unset rather than partly filled.
  GrandmotherGrid grid{};
  for (auto& level : grid)
    for (auto& cell : level) {
      const auto line = in.ReadLine();
      if (!line) return stop();
      cell = *line == kGrandmotherPresent;
    }
  r.grandmothers = grid;

  const auto sexLine = in.ReadLine();
  const auto sex = sexLine ? WholeNumber(*sexLine) : std::nullopt;
  // The sex must be exactly 0 or 1 on a whole line. The line adjustment works as it does for the
  // first number.
  if (!sex || (*sex != 0 && *sex != 1)) {
    r.stoppedAtLine = in.LineNumber() - (sexLine ? 1 : 0);
    return;
  }
  r.sex = *sex;

  // A count that is not a number does not stop reading. It is recorded with its 1-based input
  // index and its text, and 0 is stored so the counts stay aligned with the inputs. Only a missing
  // line stops here.
  for (int input = 1; input <= kInputCount; ++input) {
    const auto line = in.ReadLine();
    if (!line) return stop();
    const auto count = WholeNumber(*line);
    if (!count) r.badCounts.push_back({input, *line});
    r.counts.push_back(count.value_or(0));
  }

  // Names come in name and relation pairs, and a relation missing at the end of the file becomes
  // "". The items marker followed by an empty line starts the items; each later line splits at its
  // first '=', so "a=b=c" gives key "a" and value "b=c", and lines without '=' are skipped.
  while (const auto name = in.ReadLine()) {
    const auto relation = in.ReadLine();
    if (*name == kCaseFileItemsMarker && relation && relation->empty()) {
      while (const auto line = in.ReadLine()) {
        const size_t equals = line->find('=');
        if (equals != std::string::npos)
          r.items.push_back({line->substr(0, equals), line->substr(equals + 1)});
      }
      return;
    }
    r.names.emplace_back(*name, relation.value_or(""));
  }
}

// A main case is read into a new case, so that nothing of the case on screen
// (levels, the deceased's name, the dialogs' choices) stays behind.
void StartNewCaseForReading(CaseModel& m) {
  // Resets the levels, the name and the deductions before reading, so the fields that a damaged
  // file stops before do not keep values from the previous case.
  m.SetLevels(DescentLevels{});
  m.AdelName();
  m.SetDeceasedName("");
  m.SetDeductions({});
  m.AllZeroBtnClick();
}

// Only ASCII A to Z are folded; every other byte must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// This base reader has no kindred case and always throws a FileError naming the target file.
std::string KindredCaseReader::WriteKindredCase(const std::filesystem::path& file) {
  throw FileError("no kindred case to write to " + file.string());
}

void UnsupportedKindredReader::MyOpen1(const std::filesystem::path& /*file*/,
                                       const std::vector<std::string>& /*lines*/,
                                       const ShowMessageFn& show) {
  // The file and its lines are ignored. The message appears only when a show function is given.
  if (show) show(std::string(kKindredNotSupported.In(model_.Arabic())));
}

// The extension is searched for anywhere in the path, in any letter case, not only at its end. So
// "a.trk.bak" is kept as it is, while "mycase" becomes "mycase.TRK".
std::string WithCaseExtension(std::string path) {
  const size_t n = kCaseFileExtension.size();
  for (size_t at = 0; at + n <= path.size(); ++at)
    if (EqualsIgnoringCase(std::string_view(path).substr(at, n), kCaseFileExtension)) return path;
  return path + std::string(kCaseFileExtension);
}

std::filesystem::path CaseFileToRead(const std::string& path) {
  std::error_code ec;
  // An existing file is opened as named, even without the extension. The error_code form turns a
  // failed status check into "not a file" instead of an exception.
  if (std::filesystem::is_regular_file(path, ec)) return path;
  return WithCaseExtension(path);
}

std::vector<CaseFileItem> CaseFileItems(const CaseModel& m) {
  std::vector<CaseFileItem> items;
  if (!m.DeceasedName().empty())
    items.push_back({std::string(kDeceasedNameItem), m.DeceasedName()});
  if (m.EstateTyped().Ok() && m.EstateTyped().Exact() != m.EstateTyped().Line())
    items.push_back({std::string(kExactEstateItem), m.EstateTyped().Exact()});
  if (const auto d = DeductionsInForce(m.EstateDeductions(), m.EstateTyped())) {
    items.push_back({std::string(kGrossItem), ExactText(d->gross)});
    for (const auto& step : d->steps) {
      // A step whose asked amount is zero is left out, and the reader then leaves that deduction
      // at its default.
      if (step.asked.units == 0) continue;
      static constexpr std::array<std::string_view, 4> kKeys = {kGrossItem, kFuneralItem,
                                                                kDebtsItem, kBequestItem};
      // kKeys is indexed by step.field, so its order must follow the values of that field.
      items.push_back({std::string(kKeys[static_cast<size_t>(step.field)]), ExactText(step.asked)});
    }
    if (m.EstateDeductions().bequestToHeir) items.push_back({std::string(kBequestToHeirItem), "1"});
    if (m.EstateDeductions().heirsConsent) items.push_back({std::string(kHeirsConsentItem), "1"});
  }
  return items;
}

// Keeps the last path component and cuts it at its first dot. For example, "C:\cases\ali.v2.TRK"
// gives "ali".
std::string CaseBaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.find('.')));
}

// The order mirrors ReadCaseFileText and ReadMainCase: header, estate, the 14 numbers, school,
// siblings, grandmother cells, sex, then the counts of inputs 1..kInputCount. Name pairs and the
// items follow. The reserve assumes two lines per table row.
std::vector<std::string> MainCaseLines(const CaseModel& m) {
  std::vector<std::string> lines;
  lines.reserve(kCaseFileFixedLines + 2 * m.Table().size());
  lines.emplace_back(kCaseFileHeader);
  lines.push_back(m.EstateTyped());
  for (const int* value : NumberSlots(m.Levels(), m.Details()))
    lines.push_back(std::to_string(*value));
  lines.push_back(std::to_string(m.School()));
  lines.emplace_back(m.SiblingsTwoPlus() ? kSiblingsBoxOn : kSiblingsBoxOff);
  for (const auto& level : m.Details().grandmothers)
    for (bool cell : level) lines.emplace_back(cell ? kGrandmotherPresent : kGrandmotherAbsent);
  lines.push_back(std::to_string(m.Sex()));
  for (int i = 1; i <= kInputCount; ++i) lines.push_back(std::to_string(m.Count(i)));
  // Table rows are taken from index 1 up to the first row whose first cell is empty; columns 1 and
  // 2 become the name and relation lines.
  for (size_t row = 1; row < m.Table().size() && !m.Table()[row][0].empty(); ++row) {
    lines.push_back(m.Table()[row][1]);
    lines.push_back(m.Table()[row][2]);
  }
  const auto items = CaseFileItems(m);
  if (!items.empty()) {
    lines.emplace_back(kCaseFileItemsMarker);
    // The empty line after the marker is what the reader requires before it treats the marker as
    // the start of the items.
    lines.emplace_back();
    for (const auto& item : items) lines.push_back(item.key + "=" + item.value);
  }
  return lines;
}

std::string MySaveMain(CaseModel& m, const std::filesystem::path& file) {
  // "cases/" completed to "cases/.TRK" would hide the case in a dot file.
  if (file.filename() == kCaseFileExtension)
    throw FileError("cannot write " + file.parent_path().string() +
                    "/: the name ends in a folder separator");
  // The names are written from the result table as the estate view computes it.
  // The copy keeps the case on screen as it is: same table, same notes, same
  // status line, no dialog closed. A case that cannot be computed is written with
  // the table as far as the calculation got.
  CaseModel computed = m;  // a copy, which no dialog listens to
  // A calculation failure is ignored on purpose, so the file is still written.
  try {
    computed.FindTrk();
  } catch (const std::exception&) {
  }
  WriteCp1256Lines(file, MainCaseLines(computed));
  // This runs only after the lines are written, so a write that throws leaves the case marked as
  // changed.
  m.TrkChanged(false);
  return CaseBaseName(file.string());
}

CaseFileContent ReadCaseFileText(std::string_view bytes) {
  CaseFileContent content;
  // The header text helps DetectEncoding choose how the bytes are decoded before they are split
  // into lines.
  content.lines = SplitLines(DecodeText(bytes, DetectEncoding(bytes, kCaseFileHeader)));
  LineReader in(content.lines);
  const auto header = in.ReadLine();
  // A file whose first line is not the header returns with kind left at its default, and no lines
  // are read past it.
  if (!header || *header != kCaseFileHeader) return content;
  const auto second = in.ReadLine();
  if (second && *second == kKindredCaseMarker) {
    content.kind = CaseFileKind::Kindred;
    return content;
  }
  content.kind = CaseFileKind::Main;
  if (!second) {
    // With only a header line, line_ is 1, so stoppedAtLine is 2, the missing estate line.
    content.main.stoppedAtLine = in.LineNumber();
    return content;
  }
  content.main.estate = *second;
  ReadMainCase(in, content.main);
  return content;
}

std::string BadCountMessage(const CaseModel& m, int input, const std::string& text) {
  return "error in :" + m.Input(input).label + " - " + ShortInputText(text) + " - " +
         std::to_string(input);
}

std::optional<std::string> CountChangeMessage(const CaseModel& m, int input, int value) {
  // farth is always read as 0 because it is worked out. Other inputs are clamped to 0..upperLimit;
  // for example, 7 with a limit of 4 reads as 4. When the value already fits, there is no message.
  const int read = input == farth ? 0 : std::clamp(value, 0, m.Input(input).upperLimit);
  if (read == value) return std::nullopt;
  // The counts are the last fixed lines of the file, so this gives the file line of the count for
  // this input.
  const std::string line = std::to_string(kCaseFileFixedLines - kInputCount + input);
  const std::string name = m.Input(input).label + " (" + std::string(kInputs[input].name) + ")";
  if (input == farth)
    return m.Arabic() ? "السطر " + line + ": " + name + " " + std::to_string(value) +
                            " لا يُدخل بل يُحسب؛ قُرئ 0"
                      : "line " + line + ": " + name + " " + std::to_string(value) +
                            " is worked out, not entered; read as 0";
  return m.Arabic()
             ? "السطر " + line + ": " + name + " " + std::to_string(value) + " خارج الحدود 0.." +
                   std::to_string(m.Input(input).upperLimit) + "؛ قُرئ " + std::to_string(read)
             : "line " + line + ": " + name + " " + std::to_string(value) + " is outside 0.." +
                   std::to_string(m.Input(input).upperLimit) + "; read as " + std::to_string(read);
}

// readLines applies r in file order and returns at the first part that is missing, so a damaged
// file still loads what came before it. complete becomes true only when every part was reached.
// The steps after it always run, and all messages are shown together.
bool ApplyMainCase(const MainCaseReading& r, CaseModel& m, DialogSet& d, KindredCaseReader& kindred,
                   const ShowMessageFn& show, std::vector<std::string>* warnings, MainView* view) {
  bool complete = false;
  std::vector<std::string> said;
  // The lines in file order; whatever was read before a damaged line stays.
  const auto readLines = [&] {
    if (!r.estate) return;
    kindred.CloseKindredWindow();
    m.SetEstateText(*r.estate);

    // Starting from the current values means the slots beyond a short numbers list keep what
    // StartNewCaseForReading left.
    DescentLevels levels = m.Levels();
    CaseDetails details = m.Details();
    const auto slots = NumberSlots(levels, details);
    for (size_t i = 0; i < r.numbers.size(); ++i) *slots[i] = r.numbers[i];
    m.SetLevels(levels);
    m.SetDetails(details);
    // The grandfather is restored only when all 14 numbers were read.
    if (r.numbers.size() < kCaseFileNumbers) return;
    d.RestoreGrandfather();

    if (!r.madhhab) return;
    m.ChangeMth(*r.madhhab);

    if (!r.siblingsBox || !r.grandmothers) return;
    // The jda count is the number of present cells; for example, two cells read as "1" store 2.
    int present = 0;
    for (const auto& level : *r.grandmothers)
      for (bool cell : level) present += cell ? 1 : 0;
    m.StoreCount(jda, present);
    d.RestoreGrandmothers(*r.grandmothers);

    if (!r.sex) return;
    m.SetSex(*r.sex);

    // Index 0 is unused so that counts[i] is input i. Counts that were never read stay 0.
    std::array<int, kInputCount + 1> counts{};
    for (size_t i = 0; i < r.counts.size(); ++i) counts[i + 1] = r.counts[i];
    for (const auto& bad : r.badCounts) said.push_back(BadCountMessage(m, bad.input, bad.text));
    for (int i = 1; i <= static_cast<int>(r.counts.size()); ++i)
      if (auto change = CountChangeMessage(m, i, counts[i])) {
        said.push_back(std::move(*change));
        // Only farth is changed here. Other out-of-range values are reported and passed on as they
        // were read.
        if (i == farth) counts[i] = 0;
      }
    m.LoadCase(counts, m.SiblingsTwoPlus());
    if (r.counts.size() < static_cast<size_t>(kInputCount)) return;

    m.TrkChanged(false);
    d.ApplyDescendants();

    m.SetStoredNames(r.names);
    m.FillNamesMemo();
    Deductions deductions;
    for (const auto& item : r.items) {
      if (item.key == kGrossItem) deductions.gross = item.value;
      if (item.key == kFuneralItem) deductions.funeral = item.value;
      if (item.key == kDebtsItem) deductions.debts = item.value;
      if (item.key == kBequestItem) deductions.bequest = item.value;
      if (item.key == kBequestToHeirItem) deductions.bequestToHeir = item.value == "1";
      if (item.key == kHeirsConsentItem) deductions.heirsConsent = item.value == "1";
      if (item.key == kDeceasedNameItem) m.SetDeceasedName(item.value);
      // Only the exact form of the estate on line 2; anything else keeps that line.
      if (item.key == kExactEstateItem && ReadEstate(item.value).Ok()) {
        EstateEntry exact;
        exact = item.value;
        if (exact.Line() == *r.estate) m.SetEstateText(item.value);
      }
    }
    // Deductions whose net is not the estate read belong to no estate of this case.
    if (DeductionsInForce(deductions, m.EstateTyped())) m.SetDeductions(deductions);
    m.TrkChanged(false);
    complete = true;
  };
  // An exception in any step is recorded as the last error, and the file keeps what was applied
  // before it.
  try {
    readLines();
  } catch (const std::exception& e) {
    m.SetLastError(e.what());
  }

  // Set even for a damaged file; the box is off when reading stopped before its line.
  m.SetSiblingsBox(r.siblingsBox.value_or(false));
  for (int i = ebn; i <= bntebn; ++i)
    if (m.Count(i) > 0) {
      d.ApplyDescendants();
      break;
    }
  d.SyncUnclesAndNephews();
  d.ApplyDescendants();
  if (view)
    view->EnterRememberedView();
  else
    m.AllShow();
  // An error from this showing is recorded as the last error and is not passed to the caller.
  try {
    m.AllShow();
  } catch (const std::exception& e) {
    m.SetLastError(e.what());
  }
  // A completely read case ends marked unchanged, whatever the showing steps above did.
  if (complete) m.TrkChanged(false);
  // One message for the whole file rather than a box per line.
  if (show && !said.empty()) {
    std::string text;
    for (const auto& line : said) text += (text.empty() ? "" : "\n") + line;
    show(text);
  }
  if (warnings) *warnings = std::move(said);
  return complete;
}

OpenTerkaResult OpenTerka(const std::string& path, CaseModel& m, DialogSet& d,
                          KindredCaseReader& kindred, const ShowMessageFn& show, MainView* view) {
  OpenTerkaResult result;
  // An empty path returns the default result and leaves the case untouched.
  if (path.empty()) return result;
  result.file = CaseFileToRead(path);

  std::optional<std::string> bytes;
  try {
    // A missing file comes back as nullopt. It is turned into the same FileError path as any read
    // failure, with the standard "no such file" text.
    bytes = ReadFileBytes(result.file);
    if (!bytes)
      throw FileError("cannot open " + result.file.string() + ": " + std::strerror(ENOENT));
  } catch (const FileError& e) {
    result.outcome = OpenTerkaResult::Outcome::CannotRead;
    result.error = e.what();
    // "cases/" or "cases" named as a case: say what it is rather than that
    // "cases.TRK" is missing.
    std::error_code ec;
    // This applies only when the extension was added and the path itself is a folder. For example,
    // "cases" becomes "cases.TRK", which is not found, and "cases" is reported as a folder.
    if (result.file.string() != path && std::filesystem::is_directory(path, ec))
      result.error = path + " is a folder, not a case file";
    return result;
  }

  const CaseFileContent content = ReadCaseFileText(*bytes);
  switch (content.kind) {
    case CaseFileKind::WrongHeader:
      if (show) show(std::string(lang::kWrongCaseFile.In(m.Arabic())));
      result.outcome = OpenTerkaResult::Outcome::WrongHeader;
      return result;
    case CaseFileKind::Kindred:
      kindred.MyOpen1(result.file, content.lines, show);
      result.outcome = OpenTerkaResult::Outcome::Kindred;
      return result;
    case CaseFileKind::Main:
      break;
  }
  // The case on screen is cleared only once the file is known to be a main case, so a wrong or
  // kindred file leaves it as it was.
  StartNewCaseForReading(m);
  const bool complete = ApplyMainCase(content.main, m, d, kindred, show, &result.warnings, view);
  result.outcome =
      complete ? OpenTerkaResult::Outcome::Complete : OpenTerkaResult::Outcome::Stopped;
  // Copied for every main case; it stays at its default when reading reached the end.
  result.stoppedAtLine = content.main.stoppedAtLine;
  return result;
}

}  // namespace zalvar
