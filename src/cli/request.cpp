/*
 * Turns the program's argument words and the words of each batch line into an Invocation.
 * SplitWords breaks a line into views, and ParseArguments walks those words. NAME=COUNT words go
 * through ResolveHeirName and its open-addressed spelling table. Option words go through
 * SplitOptionWord and OptionValue to the parser for each option. One GivenOnce record, kept for
 * the whole walk, refuses a second heir count, a repeated value option or a clashing output
 * format; --open resets it. HelpText builds its heir list from the same input and alias tables the
 * parser reads.
 */
#include "cli/request.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "cli/deduction_options.h"
#include "files/message_text.h"

namespace zalvar::cli {

namespace {
// One English spelling and the input number it resolves to; the table below may give several
// spellings for one input.
struct Alias {
  const char* alias;
  HeirInput input;
};

// English names a user would guess; plural forms are accepted as well.
constexpr Alias kAliases[] = {
    {"son", ebn},
    {"daughter", bnt},
    {"sons-son", ebnebn},
    {"grandson", ebnebn},
    {"sons-daughter", bntebn},
    {"granddaughter", bntebn},
    {"husband", zoj},
    {"wife", zojat},
    {"wives", zojat},
    {"father", ab},
    {"mother", om},
    {"grandfather", jd},
    {"grandmother", jda},
    {"full-brother", shg},
    {"brother", shg},
    {"full-sister", shga},
    {"sister", shga},
    {"paternal-brother", akhab},
    {"half-brother", akhab},
    {"paternal-sister", akhtab},
    {"half-sister", akhtab},
    {"maternal-sibling", akhwaom},
    {"maternal-brother", akhwaom},
    {"maternal-sister", akhwaom},
    {"full-nephew", ebnshg},
    {"nephew", ebnshg},
    {"paternal-nephew", ebnakhab},
    {"full-uncle", amshg},
    {"uncle", amshg},
    {"paternal-uncle", amab},
    {"full-cousin", ebnamshg},
    {"cousin", ebnamshg},
    {"paternal-cousin", ebnamab},
    {"emancipator", motek},
    {"treasury", BytAlmal},
    {"return", farth},
    {"kindred", rahm},
    {"distant-kindred", rahm},
    {"muslims", moslem},
    {"welfare", moslem},
    {"great-granddaughter", BntEbnEbn},
    {"sons-sons-daughter", BntEbnEbn},
};

// Parses a whole number in lo..hi or throws a UsageError that names `what`. A lone in-range digit
// is answered at once; anything else goes through std::from_chars and must be used up to its last
// byte. For example, "7" with hi 6 misses the fast path, parses to 7 and is then refused as
// outside 1..6.
int ParseInt(std::string_view text, std::string_view what, int lo, int hi) {
  // Most counts are one digit.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9' && text[0] - '0' >= lo && text[0] - '0' <= hi)
    return text[0] - '0';
  int v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars refuses a leading '+', reads a leading '-' (then caught by the range check), and
  // reports overflow as an error, which lands in the "not a whole number" message.
  auto [p, ec] = std::from_chars(b, e, v);
  if (text.empty() || ec != std::errc() || p != e)
    throw UsageError(std::string(what) + ": '" + ShortInputText(text) + "' is not a whole number");
  if (v < lo || v > hi)
    throw UsageError(std::string(what) + ": " + ShortInputText(text) + " is outside " +
                     std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

// The levels as the descendants dialog leaves them: the nearest male line 1..6, and
// three female lines each deeper than the one before (a single chosen female row r
// gives r, r + 1, r + 2, so the second and third may reach 7 and 8).
DescentLevels ParseLevels(const std::string& v) {
  // Cuts the text at every comma, keeping empty pieces. "1,,2,3,4" therefore gives an empty second
  // item, which ParseInt refuses, and a trailing comma makes a sixth item.
  std::vector<std::string> items;
  for (size_t start = 0;;) {
    const size_t comma = v.find(',', start);
    // With no comma left, the length passed is npos, so the piece runs to the end of the text.
    items.push_back(v.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (items.size() != 5) throw UsageError("--levels needs five numbers M1,M2,F1,F2,F3");
  static const char* kNames[] = {"M1", "M2", "F1", "F2", "F3"};
  // Upper bounds for M1,M2,F1,F2,F3 in that order; F2 and F3 may go one and two deeper than the
  // other lines.
  static const int kHighest[] = {6, 6, 6, 7, 8};
  int xs[5];
  for (int k = 0; k < 5; ++k)
    xs[k] = ParseInt(items[k], std::string("--levels ") + kNames[k], 1, kHighest[k]);
  // Only the female lines are ordered: F2 must exceed F1 and F3 must exceed F2. For example,
  // "1,2,3,3,4" fails on F2 (3 is not below 3), while "1,2,1,2,3" passes.
  for (int k = 3; k < 5; ++k)
    if (xs[k] <= xs[k - 1])
      throw UsageError(std::string("--levels ") + kNames[k] + ": " + std::to_string(xs[k]) +
                       " must be deeper than " + kNames[k - 1] + " (" + std::to_string(xs[k - 1]) +
                       "); each female line lies below the one before");
  return {xs[0], xs[1], xs[2], xs[3], xs[4]};
}

// What one argument list has already given, so that a second value is refused instead
// of silently replacing the first.
struct GivenOnce {
  // Indexed by input number. Slot 0 is never filled, because an unknown name is refused before
  // Input is called.
  std::array<std::string_view, kInputCount + 1> inputs;  // the word that gave each count
  // Value options, by main name; the names are the option table's own texts, each
  // at most once, so the table's size is room enough.
  std::array<std::string_view, 23> options;
  // How many entries of `options` are in use; the entries beyond it are ignored.
  size_t optionCount = 0;
  std::string format;                               // --json, --csv or --clipboard-text

  // Records the word that gave a count for `input`. A second word for the same input throws,
  // quoting both words.
  void Input(int input, std::string_view word) {
    if (!inputs[input].empty())
      throw UsageError("'" + ShortInputText(word) + "' gives " + std::string(kInputs[input].name) +
                       " a second time (after '" + ShortInputText(inputs[input]) + "')");
    inputs[input] = word;
  }
  // Records a value option under its main name, so "--school" and "--madhhab" count as the same
  // option, and a repeat in either spelling is refused.
  void Option(std::string_view option) {
    const std::string_view main = option == "--school" ? "--madhhab" : option;
    if (std::find(options.begin(), options.begin() + optionCount, main) != options.begin() + optionCount)
      throw UsageError(std::string(option) + " is given twice");
    options[optionCount++] = main;
  }
  // Repeating the same format flag is allowed. A different one throws: --json then --csv fails,
  // --csv twice does not.
  void Format(std::string_view option) {
    if (!format.empty() && format != option)
      throw UsageError(format + " and " + std::string(option) + " cannot be used together");
    format = option;
  }
  // --open starts a new case: the words after it may change what the words before
  // it set (which are dropped).
  void Open() {
    // Forgets every heir count seen so far, so the case after --open may give them again.
    inputs.fill({});
    // Keeps only the run-wide options and --open itself. Because --open stays recorded, a second
    // --open in the same list is refused as given twice.
    const auto kept = std::remove_if(options.begin(), options.begin() + optionCount, [](std::string_view o) {
      return o != "--open" && o != "--save" && o != "--pdf" && o != "--home" && o != "--jobs" &&
             o != "--lang" && o != "--decimals";
    });
    optionCount = static_cast<size_t>(kept - options.begin());
  }
};

// The options that take a value and may appear once per list; flags such as --csv or
// --siblings-two-plus are not tracked here.
constexpr std::string_view kValueOptions[] = {
    "--madhhab",      "--school",      "--sex",        "--estate",       "--decimals",
    "--levels",       "--lang",        "--pdf",        "--home",         "--open",
    "--save",         "--descendants", "--jd-level",   "--grandmothers", "--nephew-row",
    "--nephew-count", "--uncle-row",   "--uncle-count",  "--gross",        "--funeral",
    "--debts",        "--bequest",      "--jobs"};
// Ties the size of GivenOnce::options to this table, so adding an option without growing the array
// fails to compile.
static_assert(std::size(kValueOptions) == std::tuple_size_v<decltype(GivenOnce::options)>);

// Whether `text` is `lower` (lower-case ASCII) with its letters in either case: the
// word is compared where it stands instead of lower-cased into a copy.
bool EqualsAnyCase(std::string_view text, std::string_view lower) {
  // `lower` must already be lower-case ASCII, since only `text` is lowered. For example, "HanBali"
  // against "hanbali" is true.
  if (text.size() != lower.size()) return false;
  for (size_t k = 0; k < text.size(); ++k)
    if (LowerChar(text[k]) != lower[k]) return false;
  return true;
}

// Turns a failed ParseSchool into the UsageError of --madhhab.
int ParseMadhhab(std::string_view v) {
  if (const auto school = ParseSchool(v)) return *school;
  throw UsageError("unknown school '" + ShortInputText(v) +
                   "' (use hanafi, maliki, shafii, hanbali or 0..3)");
}
}  // namespace

namespace {
// The longest spelling accepted, with room to spare; a longer word is no heir name.
constexpr size_t kLongestHeirName = 32;

// Every accepted spelling, lower-cased: control names, aliases and their plurals.
// Every word of a batch line is looked up here, so the table is an open-addressed
// one and the word is lower-cased, hashed and compared eight bytes at a time.
struct HeirNameTable {
  static constexpr size_t kSlots = 256;  // a power of two, at least twice the spellings
  // A spelling of at most kLongestHeirName bytes as eight-byte words, zeros after
  // its end.
  using Words = std::array<uint64_t, kLongestHeirName / 8>;
  struct Slot {
    Words spelling{};
    size_t size = 0;  // 0: free
    int input = 0;
  };
  std::array<Slot, kSlots> slots{};

  // Copies at most kLongestHeirName bytes; each caller checks the length first, because a longer
  // view would overrun the array.
  static Words Padded(std::string_view s) {
    Words w{};
    std::memcpy(w.data(), s.data(), s.size());
    return w;
  }
  // A..Z to a..z in each byte of w; every other byte, UTF-8 included, stays.
  static uint64_t LowerWord(uint64_t w) {
    constexpr uint64_t kEach = 0x0101010101010101u;
    // Adding 0x80-'A' to the low seven bits sets a byte's top bit from 'A' upward, and adding
    // 0x80-'Z'-1 sets it from '[' upward. No sum passes 0xFF, so no byte carries into its
    // neighbour. Bytes with their own top bit set are masked out by ~w. For 'A' (0x41), the first
    // sum is 0x80 and the second is 0x66, so 0x20 is OR-ed in, giving 'a'.
    const uint64_t heptets = w & (0x7F * kEach);
    const uint64_t atLeastA = heptets + (0x80 - 'A') * kEach;
    const uint64_t aboveZ = heptets + (0x80 - 'Z' - 1) * kEach;
    return w | ((atLeastA & ~aboveZ & ~w & (0x80 * kEach)) >> 2);
  }
  // Mixes the length and each eight-byte word that holds part of the spelling. Trailing zero words
  // are skipped, so a stored spelling and its lowered lookup hash alike.
  static uint64_t Hash(const Words& w, size_t n) {
    uint64_t h = n * 0x9E3779B97F4A7C15u;
    for (size_t k = 0; k * 8 < n; ++k) h = (h ^ w[k]) * 0xFF51AFD7ED558CCDu;
    return h ^ (h >> 29);
  }
  // The input of a lower-cased spelling of n bytes; 0 when it is none. Both sides
  // are zero after their ends, so whole words compare.
  int Find(const Words& lower, size_t n) const {
    // Linear probing from the hashed slot. A lookup ends at the first free slot, which always
    // exists because the constructor keeps the table at most half full.
    for (size_t at = Hash(lower, n) & (kSlots - 1);; at = (at + 1) & (kSlots - 1)) {
      const Slot& slot = slots[at];
      if (slot.size == 0) return 0;
      if (slot.size == n && slot.spelling == lower) return slot.input;
    }
  }

  // Fills the table once: the lower-cased control names first, then every alias and the alias with
  // "s" appended.
  HeirNameTable() {
    std::vector<std::pair<std::string, int>> all;
    for (int i = 1; i <= kInputCount; ++i) all.emplace_back(LowerAscii(std::string(kInputs[i].name)), i);
    for (const auto& a : kAliases) {
      all.emplace_back(a.alias, a.input);
      all.emplace_back(std::string(a.alias) + "s", a.input);
    }
    all.emplace_back("wives", zojat);
    // Counts every entry, duplicates included, against half the slots, so probing always meets a
    // free slot.
    if (all.size() * 2 > kSlots) throw std::logic_error("heir spelling table too small");
    for (const auto& [s, input] : all) {
      if (s.size() > kLongestHeirName || s.empty())
        throw std::logic_error("heir spelling too long or empty: " + s);
      const Words words = Padded(s);
      // The control names come first and no spelling may stand for two inputs, so
      // the lower-cased lookup finds a control name's own input however it is written.
      const int known = Find(words, s.size());
      if (known != 0 && known != input) throw std::logic_error("heir spelling ambiguous: " + s);
      // A spelling already stored for the same input, such as "wives" added twice, is skipped
      // rather than stored again.
      if (known != 0) continue;
      // Insertion probes the same way Find does, so every stored spelling is reachable from its
      // hash.
      size_t at = Hash(words, s.size()) & (kSlots - 1);
      while (slots[at].size != 0) at = (at + 1) & (kSlots - 1);
      slots[at] = {words, s.size(), input};
    }
  }
  HeirNameTable(const HeirNameTable&) = delete;
  HeirNameTable& operator=(const HeirNameTable&) = delete;
};

// A function-local static: built on the first call only, and the language runs the constructor
// once even when batch threads reach it together.
const HeirNameTable& HeirNames() {
  static const HeirNameTable table;
  return table;
}
}  // namespace

int ResolveHeirName(std::string_view name) {
  // Longer names cannot be stored and would overrun Padded, so they resolve to 0 at once.
  if (name.size() > kLongestHeirName) return 0;
  HeirNameTable::Words lower = HeirNameTable::Padded(name);
  // Lowers only the words the name occupies; the zero padding after it stays zero, matching the
  // stored form.
  for (size_t k = 0; k * 8 < name.size(); ++k) lower[k] = HeirNameTable::LowerWord(lower[k]);
  return HeirNames().Find(lower, name.size());
}

std::optional<int> ParseSchool(std::string_view word) {
  // Returns the index into this list. A single digit '0'..'3' selects the same index, so "2" and
  // "SHAFII" give the same school.
  static constexpr std::string_view kNames[] = {"hanafi", "maliki", "shafii", "hanbali"};
  for (int i = 0; i < 4; ++i)
    if (EqualsAnyCase(word, kNames[i]) || (word.size() == 1 && word[0] == '0' + i)) return i;
  // Two extra spellings that map to Shafii directly.
  if (EqualsAnyCase(word, "shafi'i") || EqualsAnyCase(word, "shafi")) return Shafii;
  return std::nullopt;
}

bool ParseArabic(const std::string& language) {
  // Compares the lowered text, so "AR" and "English" are accepted; the error message quotes the
  // lowered text.
  const std::string v = LowerAscii(language);
  if (v == "ar" || v == "arabic") return true;
  if (v == "en" || v == "english") return false;
  throw UsageError("unknown language '" + ShortInputText(v) + "' (use ar or en)");
}

// Splits only words that start with "--", at their first '='. "--json=compact" gives "--json" and
// "compact"; "--pdf=" gives an empty value with hasValue set; "son=2" and "-h" stay whole.
OptionWord SplitOptionWord(std::string_view word) {
  if (word.starts_with("--"))
    if (const size_t eq = word.find('='); eq != std::string_view::npos)
      return {word.substr(0, eq), word.substr(eq + 1), true};
  return {word, {}, false};
}

// An attached value is returned even when empty. Otherwise the next word is taken and i advances,
// so the caller's loop skips it: with ["--sex","female"] and i 0, this returns "female" and leaves
// i at 1.
std::string_view OptionValue(const OptionWord& word, std::span<const std::string_view> args,
                             size_t& i) {
  if (word.hasValue) return word.value;
  if (i + 1 >= args.size()) throw UsageError(std::string(word.name) + " needs a value");
  return args[++i];
}

// Starts from a default CaseRequest, with every count at -1.
Invocation ParseArguments(const std::vector<std::string>& args, bool caseOnly) {
  return ParseArguments(args, caseOnly, CaseRequest{});
}

Invocation ParseArguments(const std::vector<std::string>& args, bool caseOnly,
                          const CaseRequest& defaults) {
  // Views of `args`. They live only during this call: every value kept in the Invocation is copied
  // into a string or a number.
  const std::vector<std::string_view> words(args.begin(), args.end());
  return ParseArguments(std::span<const std::string_view>(words), caseOnly, defaults);
}

Invocation ParseArguments(std::span<const std::string_view> args, bool caseOnly,
                          const CaseRequest& defaults) {
  // A batch line starts from the run's request, so its options override only what the line itself
  // gives.
  Invocation inv;
  inv.request = defaults;
  auto& r = inv.request;
  GivenOnce given;
  // Handles a NAME=COUNT word. It splits at the first '=', resolves the name, records the word
  // once, then checks the count against the input's upperLimit, the same bound HelpText prints.
  auto heirWord = [&](std::string_view a) {
    const auto eq = a.find('=');
    if (eq == std::string_view::npos)
      throw UsageError("'" + ShortInputText(a) + "' is not NAME=COUNT");
    const std::string_view name = a.substr(0, eq);
    const int input = ResolveHeirName(name);
    if (!input)
      throw UsageError("unknown heir '" + ShortInputText(name) + "' (see --help for the names)");
    given.Input(input, a);
    r.counts[input] = ParseInt(a.substr(eq + 1), name, 0, kInputs[input].upperLimit);
    // The return to the fixed-share heirs is worked out by the calculation; a count
    // entered for it would hand out a share that no heir receives.
    if (input == farth && r.counts[input] != 0)
      throw UsageError(std::string(name) +
                       ": the return (farth) is worked out, not entered; only 0 is accepted");
  };
  // Heir words never start with '-', so they take the short path. Option words go through
  // recording, the chain of parsers, and NoteGivenOption.
  for (size_t i = 0; i < args.size(); ++i) {
    // Most words of a batch line are NAME=COUNT: they skip the options.
    if (args[i].empty() || args[i][0] != '-') {
      heirWord(args[i]);
      continue;
    }
    const OptionWord word = SplitOptionWord(args[i]);
    const std::string_view name = word.name;
    // Runs before the option is recorded, so --open itself stays tracked across the reset and
    // cannot repeat.
    if (name == "--open") given.Open();
    // A repeated value option is refused here, before its value is read.
    if (const auto* known = std::find(std::begin(kValueOptions), std::end(kValueOptions), name);
        known != std::end(kValueOptions))
      given.Option(*known);
    // Reads the value only when called, so ParseCaseOption and ParseDeductionOption consume a word
    // only for their own options.
    const auto next = [&] { return std::string(OptionValue(word, args, i)); };
    // Refuses run-wide options inside a batch line, where caseOnly is true.
    auto global = [&] {
      if (caseOnly) throw UsageError(std::string(name) + " cannot be used on a batch line");
    };
    if (name == "--help" || name == "-h") {
      global();
      inv.help = true;
    } else if (name == "--version") {
      global();
      inv.version = true;
    } else if (name == "--json") {
      global();
      given.Format(name);
      inv.format = OutputFormat::Json;
      // Only the attached form takes a value: "--json compact" stays a heir word.
      if (word.hasValue) {
        if (word.value == "compact")
          inv.compactJson = true;
        else if (word.value != "full")
          throw UsageError("--json=" + ShortInputText(word.value) + ": use --json=compact or --json=full");
      }
    } else if (name == "--csv") {
      global();
      given.Format(name);
      inv.format = OutputFormat::Csv;
    } else if (name == "--batch") {
      global();
      inv.batch = true;
    } else if (name == "--jobs") {
      global();
      inv.jobs = ParseInt(next(), "--jobs", 1, 64);
    } else if (name == "--clipboard-text") {
      global();
      given.Format(name);
      inv.format = OutputFormat::ClipboardText;
    } else if (name == "--pdf") {
      global();
      inv.pdfFile = next();
      if (inv.pdfFile.empty()) throw UsageError("--pdf needs a file name");
    } else if (name == "--home") {
      global();
      inv.home = next();
      if (inv.home->empty()) throw UsageError("--home needs a folder");
    } else if (name == "--compare") {
      global();
      inv.compare = true;
    } else if (name == "--maintain-data") {
      global();
      inv.maintainData = true;
    } else if (name == "--madhhab" || name == "--school") {
      // Hands the view straight to ParseMadhhab, without making a string.
      r.madhhab = ParseMadhhab(OptionValue(word, args, i));
    } else if (name == "--sex") {
      // Accepts the word, its first letter or a digit, in any case: "F" and "1" both mean female.
      const std::string v = LowerAscii(next());
      if (v == "male" || v == "m" || v == "0")
        r.sex = 0;
      else if (v == "female" || v == "f" || v == "1")
        r.sex = 1;
      else
        throw UsageError("unknown sex '" + ShortInputText(v) + "' (use male or female)");
    } else if (name == "--estate") {
      // Keeps the estate as written; ReadEstate only checks that it can be read.
      r.estate = next();
      if (const EstateReading e = ReadEstate(r.estate); !e.Ok())
        throw UsageError("--estate: " + EstateProblemText(e, r.estate, false));
    } else if (name == "--decimals") {
      r.decimals = ParseInt(next(), "--decimals", 0, 18);
    } else if (name == "--siblings-two-plus") {
      r.siblingsTwoPlus = true;
    } else if (name == "--levels") {
      r.levels = ParseLevels(next());
    } else if (name == "--lang") {
      r.arabic = ParseArabic(next());
    } else if (ParseCaseOption(name, next, r)) {
    } else if (ParseDeductionOption(name, next, r)) {
    } else if (name.starts_with("-") && name.find('=') == std::string_view::npos) {
      // An option word without '=' that no parser claimed. A word such as "-x=1" keeps its '=' in
      // its name, so it falls through to heirWord and fails there as an unknown heir.
      throw UsageError("unknown option '" + ShortInputText(name) + "'");
    } else {
      heirWord(args[i]);
    }
    NoteGivenOption(name, r);
  }
  // The checks across options run only after the whole list is read, because their options may
  // come in any order.
  CheckCaseOptions(r);
  CheckDeductionOptions(r);
  // Refuses pairs of run-wide options that cannot go together.
  if (!inv.pdfFile.empty() && inv.batch) throw UsageError("--pdf cannot be used with --batch");
  if (inv.jobs != 0 && !inv.batch) throw UsageError("--jobs needs --batch");
  // A batch prints JSON lines, so only --json is accepted as its format.
  if (inv.batch && !given.format.empty() && given.format != "--json")
    throw UsageError("--batch writes JSON lines; " + given.format + " cannot be used with it");
  // The message names the first conflict in this order: --batch, then --pdf, then the format.
  if (inv.compare && (inv.batch || !inv.pdfFile.empty() ||
                      (!given.format.empty() && given.format != "--json")))
    throw UsageError("--compare prints text or --json; it cannot be used with " +
                     (inv.batch ? std::string("--batch")
                                : !inv.pdfFile.empty() ? std::string("--pdf") : given.format));
  if (inv.maintainData) {
    // Any count of 0 or more counts as a case: "son=0" alone also refuses --maintain-data.
    const bool caseGiven = std::any_of(r.counts.begin(), r.counts.end(), [](int n) { return n >= 0; });
    if (inv.batch || !inv.pdfFile.empty() || caseGiven)
      throw UsageError("--maintain-data takes no case, --batch or --pdf");
  }
  return inv;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::string storage;
  std::vector<std::string_view> views;
  // The views may point into `storage`, so the strings are made here, while `storage` still
  // exists.
  SplitWords(line, storage, views);
  return {views.begin(), views.end()};
}

void SplitWords(std::string_view line, std::string& storage, std::vector<std::string_view>& words) {
  // Old words are dropped first, so on a quote error the vector holds only this line's partial
  // words.
  words.clear();
  // Most bytes are above the blank and settle it with one comparison.
  const auto blank = [](char ch) {
    // Bytes above the blank return after the first comparison.
    return static_cast<unsigned char>(ch) <= ' ' && (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n');
  };
  if (line.find('"') == std::string_view::npos) {
    // Nearly every line has no quotes: its words are pieces of the line itself.
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
      while (p != end && blank(*p)) ++p;
      if (p == end) return;
      const char* const start = p;
      while (p != end && !blank(*p)) ++p;
      words.emplace_back(start, static_cast<size_t>(p - start));
    }
  }
  // The words are the line's own bytes without the quotes: each is copied to the
  // front of its place in `storage`, which never runs ahead of the line.
  storage.assign(line);
  char* const text = storage.data();
  // w is the write position in `storage`; start is where the current word began there.
  size_t w = 0, start = 0;
  bool inWord = false, quoted = false;
  // A quote toggles quoting and opens a word without being copied. For example, x="a b" y gives
  // the words x=a b and y, and "" alone gives an empty word.
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      if (!inWord) start = w;
      inWord = true;
    } else if (!quoted && blank(ch)) {
      if (inWord) words.emplace_back(text + start, w - start);
      inWord = false;
    } else {
      if (!inWord) start = w;
      text[w++] = ch;
      inWord = true;
    }
  }
  // Checked after the scan: an open quote at the end of the line makes the whole line a
  // UsageError.
  if (quoted) throw UsageError("unbalanced double quote");
  if (inWord) words.emplace_back(text + start, w - start);
}

// The option texts and examples are fixed; the heir table is built from kInputs and kAliases, so
// it lists exactly the names ResolveHeirName accepts.
std::string HelpText() {
  std::string h =
      "Usage: zalvar-calc [options] NAME=COUNT ...\n"
      "\n"
      "Computes one inheritance case: who is excluded, each heir's share, the\n"
      "corrected base, and each person's fraction, percentage and amount.\n"
      "\n"
      "Options:\n"
      "  --madhhab hanafi|maliki|shafii|hanbali   school of law, or 0..3 (default hanafi)\n"
      "  --sex male|female                        sex of the deceased (default male)\n"
      "  --estate TEXT                            the estate as written: digits 0-9, ٠-٩ or ۰-۹,\n"
      "                                           thousands separators , ٬ or blanks, a decimal\n"
      "                                           part after . or ٫ (default 5000)\n"
      "  --decimals N                             decimals of the amounts, 0..18 (default 3)\n"
      "  --siblings-two-plus                      the deceased had two or more siblings\n"
      "                                           (ticks \"عدد الأخوة 2 فأكثر\"; implied when\n"
      "                                           two or more siblings are given)\n"
      "  --levels M1,M2,F1,F2,F3                  descent levels of the descendant groups\n"
      "                                           (default 1,2,1,2,3; each female level\n"
      "                                           deeper than the one before)\n"
      "  --lang ar|en                             language of the texts (default ar)\n"
      "  --json                                   one JSON object\n"
      "  --json=compact                           the heirs, notes and withdrawn inputs only,\n"
      "                                           without the result table, the absent\n"
      "                                           relatives and the counts (also with --batch)\n"
      "  --csv                                    the result table as CSV\n"
      "  --batch                                  one case per line on standard input, in the\n"
      "                                           same words as the command line; one JSON\n"
      "                                           object per line on standard output\n"
      "  --jobs N                                 with --batch: the threads the lines are\n"
      "                                           computed on, 1..64 (default: the cores, at\n"
      "                                           most 16); the output is the same whatever N\n"
      "  --clipboard-text                         the result table as the window copies it to\n"
      "                                           the clipboard (tab-separated, CR LF)\n"
      "  --compare                                the case in the four schools side by side:\n"
      "                                           each heir's share per school, the special\n"
      "                                           case of each, the differences marked (*);\n"
      "                                           with --json one result per school and the\n"
      "                                           differences\n"
      "  --pdf FILE                               also write the printed report as a PDF file\n"
      "  --home DIR                               the program folder (where the kindred database\n"
      "                                           lives); accepted with every command\n"
      "  --maintain-data                          create or rebuild the kindred database below\n"
      "                                           the program folder, then stop\n"
      "  --help, --version\n"
      "\n"
      "Heir names (control name, then English aliases; a trailing s is accepted):\n";
  for (int i = 1; i <= kInputCount; ++i) {
    std::string line = "  " + std::string(kInputs[i].name);
    // Pads or cuts each row to 13 characters before the aliases, which keeps the alias column
    // aligned.
    line.resize(13, ' ');
    std::string aliases;
    for (const auto& a : kAliases)
      if (a.input == i) aliases += (aliases.empty() ? "" : ", ") + std::string(a.alias);
    line += aliases.empty() ? "-" : aliases;
    // Matches heirWord, which accepts only 0 for farth; every other row shows the upperLimit that
    // heirWord enforces.
    line += i == farth ? std::string("  (0 only: worked out by the calculation)\n")
                       : "  (0.." + std::to_string(kInputs[i].upperLimit) + ")\n";
    h += line;
  }
  h += CaseOptionsHelp();
  h += DeductionOptionsHelp();
  h +=
      "\nDistant kindred (dhawu al-arham):\n"
      "  --open CASE.TRK                          a kindred case file is computed as well\n"
      "  --kindred [--madhhab M] [--sex S] [--wives N | --husband] [--estate E] REL=COUNT ...\n"
      "                                           REL: a relation number (No1 in the Hanafi\n"
      "                                           school, No2 in the others) or its Arabic or\n"
      "                                           English name; counts 0..200. Relations the\n"
      "                                           descendants tree, the sibling branches or the\n"
      "                                           intermediary groups count need a case file.\n"
      "                                           Output as for a case: text, --json, --csv,\n"
      "                                           --clipboard-text; --save FILE.TRK, --pdf FILE\n"
      "  --ask chk1,chk5                          with --kindred: ticks question boxes of the\n"
      "                                           substitution run (chk0..chk7)\n";
  h +=
      "\nExamples:\n"
      "  zalvar-calc wife=1 daughter=2 mother=1 father=1\n"
      "  zalvar-calc --madhhab shafii --sex female husband=1 mother=1 grandfather=1 sister=1\n"
      "  printf 'son=1 daughter=2\\nfather=1 mother=1\\n' | zalvar-calc --batch\n"
      "  zalvar-calc --pdf case.pdf --sex female husband=1 full-sister=2\n"
      "\nExit codes: 0 computed, 2 bad input, a case too large to compute exactly, or a\n"
      "file or database that cannot be written.\n";
  return h;
}

}  // namespace zalvar::cli
