// The kindred commands of zalvar-calc.
#include "cli/kindred_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "cli/run.h"
#include "dialogs/dialog_set.h"
#include "files/case_file.h"
#include "files/program_folder.h"
#include "files/text_file.h"
#include "kindred/kindred_db.h"
#include "kindred/kindred_file.h"
#include "reports/kindred_report.h"

namespace zalvar::cli {

namespace {
// Accepts only text that std::from_chars reads whole as a base-10 int: an optional leading minus,
// no plus sign, no spaces and nothing after the digits. "12" gives 12, while "", "12a", " 12" and
// a value beyond int's range (a result_out_of_range error) all give nullopt.
std::optional<int> WholeNumber(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Turns a failed ParseSchool into a UsageError that lists the accepted school words, so every
// caller gets a usable school or an exception.
int ParseMadhhab(const std::string& v) {
  if (const auto school = ParseSchool(v)) return *school;
  throw UsageError("unknown school '" + v + "' (use hanafi, maliki, shafii, hanbali or 0..3)");
}


// `rel` is used only to name the relation in the message. A text that is not a whole number fails
// the first test, so "-1" passes it and fails the range test. Both ends of 0..kKindredCountMax are
// allowed.
int ParseCount(const std::string& rel, const std::string& text) {
  const auto v = WholeNumber(text);
  if (!v) throw UsageError(rel + ": '" + text + "' is not a whole number");
  if (*v < 0 || *v > kKindredCountMax)
    throw UsageError(rel + ": " + text + " is outside 0.." + std::to_string(kKindredCountMax));
  return *v;
}

// The relation number of a result column: the number before the first "-".
int RelationOfLabel(const std::string& label) {
  // With no dash, find gives npos and substr keeps the whole label. "12-x" gives 12, "12" gives
  // 12, and a label that does not start with a plain number gives 0.
  const auto dash = label.find('-');
  return WholeNumber(label.substr(0, dash)).value_or(0);
}
}  // namespace

// Compares whole words only, so a word such as "--kindred=1" does not select the kindred parser.
bool IsKindredCommand(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--kindred") != args.end();
}

// Options may come in any order and a later one overwrites an earlier one; for example, "--csv
// --json" ends with Json. Words that do not start with "--" are REL=COUNT pairs, kept as text and
// checked only when the case is set up.
KindredInvocation ParseKindredArguments(const std::vector<std::string>& args) {
  KindredInvocation inv;
  // Records that --wives appeared at all, even as 0, so the check after the loop can refuse it for
  // a female case.
  bool wivesGiven = false;
  // The views point into the strings of `args`, which outlive this loop.
  const std::vector<std::string_view> words(args.begin(), args.end());
  for (size_t i = 0; i < words.size(); ++i) {
    const OptionWord word = SplitOptionWord(words[i]);
    const std::string_view a = word.name;
    const auto next = [&] { return std::string(OptionValue(word, words, i)); };
    // The word that chose this parser takes no value and sets nothing.
    if (a == "--kindred") {
    } else if (a == "--madhhab" || a == "--school") {
      inv.madhhab = ParseMadhhab(next());
    } else if (a == "--sex") {
      // The value is lowercased first, so "Male", "M" and "0" all mean male.
      const std::string v = LowerAscii(next());
      if (v == "male" || v == "m" || v == "0")
        inv.male = true;
      else if (v == "female" || v == "f" || v == "1")
        inv.male = false;
      else
        throw UsageError("unknown sex '" + v + "' (use male or female)");
    } else if (a == "--wives") {
      const std::string v = next();
      const auto n = WholeNumber(v);
      // Any text that is not a whole number, or that lies outside 0..kMaxWives, is refused with
      // the same message.
      if (!n || *n < 0 || *n > kMaxWives) throw UsageError("--wives: '" + v + "' is not 0..4");
      inv.wives = *n;
      wivesGiven = true;
    } else if (a == "--husband") {
      inv.husband = true;
    } else if (a == "--ask") {
      const std::string v = next();
      size_t start = 0;
      // The loop test is <= rather than < so that an empty value or a trailing comma yields an
      // empty last item, which WholeNumber refuses. For example, "chk1,3" gives boxes 1 and 3,
      // while "1," fails. Repeated boxes are kept as given.
      while (start <= v.size()) {
        size_t comma = v.find(',', start);
        if (comma == std::string::npos) comma = v.size();
        std::string box = LowerAscii(v.substr(start, comma - start));
        start = comma + 1;
        // rfind with position 0 tests for a prefix, so both "chk3" and "3" name box 3.
        if (box.rfind("chk", 0) == 0) box = box.substr(3);
        const auto n = WholeNumber(box);
        if (!n || *n < 0 || *n >= kQuestionCount)
          throw UsageError("--ask: '" + v + "' is not a list of chk0..chk7");
        inv.ask.push_back(*n);
      }
    } else if (a == "--estate") {
      inv.estate = next();
    } else if (a == "--decimals") {
      const std::string v = next();
      const auto n = WholeNumber(v);
      // Limits the digits to 0..18. Texts such as "-0" pass, because from_chars reads them as 0.
      if (!n || *n < 0 || *n > 18) throw UsageError("--decimals: '" + v + "' is not 0..18");
      inv.decimals = *n;
    } else if (a == "--lang") {
      inv.arabic = ParseArabic(next());
    } else if (a == "--json") {
      inv.format = OutputFormat::Json;
    } else if (a == "--csv") {
      inv.format = OutputFormat::Csv;
    } else if (a == "--clipboard-text") {
      inv.format = OutputFormat::ClipboardText;
    } else if (a == "--save") {
      inv.save = next();
      // An empty file name is refused here rather than being taken as "no save" later.
      if (inv.save.empty()) throw UsageError("--save needs a file name");
    } else if (a == "--pdf") {
      inv.pdf = next();
      if (inv.pdf.empty()) throw UsageError("--pdf needs a file name");
    } else if (a == "--home") {
      inv.home = next();
      if (inv.home->empty()) throw UsageError("--home needs a folder");
    } else if (a.starts_with("--")) {
      throw UsageError("'" + std::string(a) + "' cannot be used with --kindred");
    } else {
      // The split uses the last '=', so "a=b=3" gives relation "a=b" and count "3". A word that
      // starts with '=' has no relation and is refused. A word such as "x=" passes here, and its
      // empty count fails later in ParseCount.
      const auto eq = a.rfind('=');
      if (eq == std::string_view::npos || eq == 0)
        throw UsageError("'" + std::string(a) + "' is not REL=COUNT");
      inv.relations.emplace_back(a.substr(0, eq), a.substr(eq + 1));
    }
  }
  // These checks run after the loop, so the order of the options does not matter. Because `male`
  // starts true, --husband without --sex female always fails.
  if (inv.male && inv.husband) throw UsageError("--husband needs --sex female");
  if (!inv.male && wivesGiven) throw UsageError("--wives needs --sex male; use --husband");
  return inv;
}

// A missing file (nullopt) or a FileError gives false, which sends the path to the ordinary case
// reader. The extension is added before reading, just as RunKindredCase does when it saves.
bool IsKindredCaseFile(const std::string& path) {
  try {
    const auto bytes = ReadFileBytes(WithCaseExtension(path));
    return bytes && ReadCaseFileText(*bytes).kind == CaseFileKind::Kindred;
  } catch (const FileError&) {
    return false;
  }
}

KindredInvocation KindredFromInvocation(const Invocation& inv) {
  const CaseRequest& r = inv.request;
  // A count of -1 or less means "not given". Any count of 0 or more counts as entered and is
  // refused below.
  const bool counts = std::any_of(r.counts.begin(), r.counts.end(), [](int n) { return n >= 0; });
  // What is tested is whether each option was given at all, so even a value equal to the default
  // is refused.
  for (const char* o : {"--madhhab", "--sex", "--levels", "--siblings-two-plus"})
    if (r.files.Given(o))
      throw UsageError(std::string(o) + " does not apply to a kindred case file; use --kindred");
  if (counts || r.dialogs.Any())
    throw UsageError("heir counts and detail options do not apply to a kindred case file");
  KindredInvocation k;
  k.open = r.files.open;
  // The estate is copied only when given, so a file's own estate stays unless the command line
  // overrides it.
  if (r.files.Given("--estate")) k.estate = r.estate;
  k.decimals = r.decimals;
  k.arabic = r.arabic;
  k.format = inv.format;
  k.save = r.files.save;
  k.pdf = inv.pdfFile;
  k.home = inv.home;
  return k;
}

// In proximity cases the key is the row's No1. Otherwise it is the substitution row id, found by
// its No2 number or by either name.
int ResolveKindredRelation(const KindredCase& k, const std::string& word) {
  const auto& rel = k.Relations();
  const auto number = WholeNumber(word);
  if (k.IsProximity()) {
    // A number must name an existing proximity row. Names are tried against the Arabic names first
    // and then the English ones, and the first hit wins.
    if (number) {
      if (!rel.Rhm(*number))
        throw UsageError("there is no relation " + word + " (1.." + std::to_string(kRhmRowCount) +
                         ")");
      return *number;
    }
    for (bool arabic : {true, false})
      if (const RhmRow* r = rel.RhmByName(word, arabic)) return r->No1;
    throw UsageError("unknown relation '" + word + "'");
  }
  int id = 0;
  // Rows are scanned in grid order. A row that matches but lies outside the school filter is
  // passed over, so the first matching row inside the school wins.
  for (int candidate : rel.NzlGridOrder()) {
    const RhmNzlRow& r = *rel.Nzl(candidate);
    const bool match = number ? r.No2 == *number : (r.Qa2 == word || r.Qe2 == word);
    if (!match || !k.InSchoolFilter(candidate)) continue;
    id = candidate;
    break;
  }
  // `id` keeps its starting 0 when no row both matched and passed the school filter.
  if (id == 0) throw UsageError("unknown relation '" + word + "' in this school");
  // A matching row whose count the case derives cannot take a count from the command line.
  if (k.IsDerivedCount2(id))
    throw UsageError("relation '" + word +
                     "': its count comes from the descendants tree, the sibling branches or "
                     "the intermediary groups; enter it in a case file");
  return id;
}

// Digits and language are set before either branch, so a file that is read and counts that are
// entered are both computed with them.
void RunKindredCase(const KindredInvocation& inv, KindredCase& k) {
  k.DecimalDigits = inv.decimals;
  k.MakeArEn(inv.arabic);
  if (!inv.open.empty()) {
    // The main case reader sees the file first and hands a kindred case over.
    CaseModel main;
    // The case file goes through the main reader, which needs a case model and dialog set. The
    // reader fills `k` when the file turns out to be a kindred case; texts the reader would show
    // are gathered in `shown`.
    main.SetLanguage(inv.arabic);
    DialogSet dialogs(main);
    KindredFileReader reader(k);
    std::vector<std::string> shown;
    const auto result = OpenTerka(inv.open, main, dialogs, reader,
                                  [&](const std::string& t) { shown.push_back(t); });
    // Three failures are told apart in turn: a file that cannot be read, a file that is not a
    // kindred case, and a kindred file that the reader failed to load.
    if (result.outcome == OpenTerkaResult::Outcome::CannotRead)
      throw std::runtime_error(result.error);
    if (result.outcome != OpenTerkaResult::Outcome::Kindred)
      throw std::runtime_error(result.file.string() + ": not a kindred case file");
    if (!reader.lastLoaded) throw std::runtime_error(reader.lastError);
    // This is applied after the file has loaded, so a given --estate replaces the file's estate.
    if (inv.estate) k.SetEstate(*inv.estate);
  } else {
    try {
      // The school comes first because ResolveKindredRelation consults IsProximity and the school
      // filter; resolving relations before SetSchool would look them up under the wrong method.
      k.SetSchool(inv.madhhab);
      k.SetMale(inv.male);
      // Only one spouse setter runs: a male case takes the wife count, a female case the husband
      // flag.
      if (inv.male)
        k.SetWives(inv.wives);
      else
        k.SetHusband(inv.husband);
      if (inv.estate) k.SetEstate(*inv.estate);
      for (const auto& [word, text] : inv.relations) {
        const int key = ResolveKindredRelation(k, word);
        // The relation is resolved before its count is parsed, so an unknown relation is reported
        // even when its count is also bad.
        const int count = ParseCount(word, text);
        if (k.IsProximity())
          k.SetCount1(key, count);
        else
          k.SetCount2(key, count);
      }
      // This is checked after the counts are set, so a bad relation or count is reported before a
      // misplaced --ask.
      if (!inv.ask.empty() && k.IsProximity())
        throw UsageError("--ask belongs to the Maliki, Shafii and Hanbali schools");
      for (int box : inv.ask) k.SetQuestion(box, true);
    } catch (const KindredInputError& e) {
      throw UsageError(e.what());
    }
  }
  // Saving happens after setup on both paths, so a case file that was read can be saved again
  // under another name.
  if (!inv.save.empty()) MySave1(k, WithCaseExtension(inv.save));
}

void AppendKindredJson(std::string& out, const KindredCase& k) {
  // The JSON is built by hand: texts go through JsonString and numbers through std::to_string.
  out += "{\"kind\":\"kindred\",\"method\":";
  JsonString(out, k.IsProximity() ? "proximity" : "substitution");
  out += ",\"madhhab\":" + std::to_string(k.School());
  out += ",\"sex\":";
  JsonString(out, k.IsMale() ? "male" : "female");
  out += ",\"estate\":";
  JsonString(out, k.EstateText());
  out += ",\"class\":" + std::to_string(k.ClassNumber());
  const frec rem = k.SpouseRemainder();
  out += ",\"spouse\":{\"count\":" + std::to_string(k.WifCount()) + ",\"remainder\":";
  // The remainder is written as a "U/D" string, not a number, so the fraction stays exact.
  JsonString(out, std::to_string(rem.U) + "/" + std::to_string(rem.D));
  out += "},\"persons\":[";
  const auto& grid = k.RhmRes();
  // Column 0 of the result grid is left out of the persons list, and the text table also leaves it
  // out. The CSV writer writes every column, starting at 0.
  for (size_t c = 1; c < grid.size(); ++c) {
    const RhmColumn& col = grid[c];
    if (c > 1) out += ',';
    // The grid holds text, so a serial or count cell that is not a whole number comes out as 0
    // instead of breaking the JSON.
    out += "{\"serial\":" + std::to_string(WholeNumber(col[rhm_row::kSerial]).value_or(0));
    out += ",\"label\":";
    JsonString(out, col[rhm_row::kRelation]);
    out += ",\"relation\":" + std::to_string(RelationOfLabel(col[rhm_row::kRelation]));
    out += ",\"count\":" + std::to_string(WholeNumber(col[rhm_row::kCount]).value_or(0));
    out += ",\"fraction\":";
    JsonString(out, col[rhm_row::kFraction]);
    out += ",\"percent\":";
    JsonString(out, col[rhm_row::kPercent]);
    out += ",\"amount\":";
    JsonString(out, col[rhm_row::kAmount]);
    out += ",\"name\":";
    JsonString(out, col[rhm_row::kName]);
    out += '}';
  }
  out += "],\"base\":" + std::to_string(k.Base());
  out += ",\"excluded\":[";
  const auto excluded = k.ExcludedRelations();
  for (size_t i = 0; i < excluded.size(); ++i) out += (i ? "," : "") + std::to_string(excluded[i]);
  out += "],\"errors\":[";
  const auto errors = k.Errors();
  for (size_t i = 0; i < errors.size(); ++i) {
    if (i) out += ',';
    JsonString(out, errors[i]);
  }
  out += "],\"questions\":[";
  // In proximity cases the questions array stays empty; in the other schools it always lists every
  // box from chk0 up to kQuestionCount - 1.
  if (!k.IsProximity())
    for (int i = 0; i < kQuestionCount; ++i) {
      if (i) out += ',';
      out += "{\"box\":\"chk" + std::to_string(i) + "\",\"shown\":";
      out += k.QuestionShown(i) ? "true" : "false";
      out += ",\"checked\":";
      out += k.Question(i) ? "true" : "false";
      out += '}';
    }
  out += "],\"lines\":[";
  const auto& lines = k.Mdlon();
  for (size_t i = 0; i < lines.size(); ++i) {
    const MdlonLine& l = lines[i];
    if (i) out += ',';
    out += "{\"tanzil\":" + std::to_string(l.MNo) + ",\"heir\":";
    JsonString(out, l.NzlA);
    out += ",\"dead\":" + std::to_string(l.CountD) + ",\"living\":" + std::to_string(l.Count2);
    out += ",\"share\":";
    // As with the spouse remainder, the share is a "U/D" string built from HosaU and HosaD.
    JsonString(out, std::to_string(l.HosaU) + "/" + std::to_string(l.HosaD));
    out += '}';
  }
  out += "],\"notes\":";
  JsonString(out, KindredNotesText(k, KindredAbsentText(k)));
  out += "}\n";
}

void AppendKindredText(std::string& out, const KindredCase& k) {
  // The table has one caption row and then one row per result column from 1 on, each with the six
  // fields chosen below.
  out += k.ClassText() + "  " + k.ClassDescription() + "\n";
  const RhmColumn captions = RhmResCaptions(k.Language());
  const int columns[] = {rhm_row::kSerial,  rhm_row::kRelation, rhm_row::kFraction,
                         rhm_row::kPercent, rhm_row::kAmount,   rhm_row::kName};
  std::vector<std::vector<std::string>> rows;
  rows.emplace_back();
  for (int r : columns)
    rows.back().push_back(r == rhm_row::kName && !k.Language() ? "Name" : captions[r]);
  for (size_t c = 1; c < k.RhmRes().size(); ++c) {
    rows.emplace_back();
    for (int r : columns) rows.back().push_back(k.RhmRes()[c][r]);
  }
  std::vector<size_t> widths(std::size(columns), 0);
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) line += " | ";
      line += row[i];
      // The last cell gets no padding, and trailing spaces are then trimmed, so lines do not end
      // in blanks.
      if (i + 1 < row.size()) line.append(widths[i] - DisplayWidth(row[i]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  // The base line appears only when Base() is nonzero.
  if (k.Base() != 0)
    out += std::string(k.Language() ? "الأصل: " : "Base: ") + std::to_string(k.Base()) + "\n";
  const auto excluded = k.ExcludedRelations();
  if (!excluded.empty()) {
    out += k.Language() ? "محجوبون: " : "Excluded: ";
    for (size_t i = 0; i < excluded.size(); ++i) {
      // Excluded relations are proximity row numbers, printed as "number-name" in the case's
      // language.
      const RhmRow& r = *k.Relations().Rhm(excluded[i]);
      out += (i ? ", " : "") + std::to_string(r.No1) + "-" + (k.Language() ? r.Qa : r.Qe);
    }
    out += "\n";
  }
  for (const auto& e : k.Errors()) out += e + "\n";
}

void AppendKindredCsv(std::string& out, const KindredCase& k) {
  // The CSV turns the grid on its side: each output line is one row index across every column,
  // column 0 included, and lines end with CRLF.
  for (int r = 0; r < kRhmResRows; ++r) {
    bool first = true;
    for (const auto& col : k.RhmRes()) {
      if (!first) out += ',';
      first = false;
      AppendCsvCell(out, col[r]);
    }
    out += "\r\n";
  }
}

int RunKindredMain(const KindredInvocation& inv, const char* argv0, const KindredPdfWriter& pdf) {
  // Failures here are written to stderr as they are, without the MessageText cleanup that main
  // uses, and give exit code 2.
  const auto fail = [](const std::string& message) {
    std::fprintf(stderr, "zalvar-calc: %s\n", message.c_str());
    return 2;
  };
  try {
    std::optional<std::filesystem::path> home;
    if (inv.home) home = *inv.home;
    const auto folder = ResolveProgramFolder(ExecutablePath(argv0), home);
    KindredDb db = KindredDb::Open(folder);
    // Missing tables are rebuilt before relations are read, so FromDb finds every table it reads.
    if (!db.MissingTables().empty()) db.RecreateInputTables();
    const KindredRelations relations = KindredRelations::FromDb(db);
    KindredCase k(relations);
    RunKindredCase(inv, k);
    // The case is stored before the PDF is drawn, since the PDF writer is handed the same
    // database.
    k.StoreTo(db);
    if (!inv.pdf.empty()) {
      std::string error;
      // A missing writer counts as a failure. An empty error text is replaced by a generic one.
      if (!pdf || !pdf(k, db, inv.pdf, error))
        return fail(error.empty() ? "the PDF was not written" : error);
    }
    std::string out;
    switch (inv.format) {
      case OutputFormat::Json:
        AppendKindredJson(out, k);
        break;
      case OutputFormat::Csv:
        AppendKindredCsv(out, k);
        break;
      case OutputFormat::Text:
        AppendKindredText(out, k);
        break;
      case OutputFormat::ClipboardText:
        out = KindredClipboardText(k);
        break;
    }
    // The output is written even when the case has a calculation error; that error then turns the
    // exit code into 2.
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A result the case could not give is a failure of the command.
    if (!k.CalcError().empty()) return fail(k.CalcError());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}

}  // namespace zalvar::cli
