// The options file: one table of line ranges says how each line is read, and one
// walk over the record says which setting each line holds, for reading and writing.
#include "files/options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <type_traits>

#include "files/codepage.h"
#include "files/language.h"
#include "files/text_file.h"

namespace zalvar {

namespace {

enum class LineKind {
  Number,     // skips blanks, tabs and empty lines before it, drops the rest of its line
  Character,  // the first character of the line
  Text,       // the whole line
};

enum class LineRule {
  AsIs,
  Madhhab,        // one byte; above 3 becomes 0
  IsOne,          // true exactly when 1
  DecimalDigits,  // one byte, at most kMaxDecimalDigits
  AtLeast10,
  AtLeast50,
  AtLeast100,
  ZeroKeeps,  // 0: the setting stays as it is
  ZeroKeepsAtLeast30,
  InputWidth,   // 0: 45; below 30 becomes 30
  InputHeight,  // 0: 20; below 20 becomes 20
  Between100And400,
  PositiveElse100,
  AbsentColour,  // 0: teal
};

struct LineRange {
  int first, last;
  LineKind kind;
  LineRule rule;
  bool unreadableIsZero;  // else an unreadable number keeps the setting as it is
};

constexpr std::array<LineRange, 22> kLayout = {{
    {1, 1, LineKind::Number, LineRule::AsIs, false},
    {2, 2, LineKind::Number, LineRule::Madhhab, false},
    {3, 3, LineKind::Text, LineRule::AsIs, false},
    {4, 5, LineKind::Number, LineRule::AsIs, false},
    {6, 9, LineKind::Number, LineRule::IsOne, false},
    {10, 10, LineKind::Character, LineRule::IsOne, false},
    {11, 11, LineKind::Number, LineRule::DecimalDigits, false},
    {12, 12, LineKind::Character, LineRule::IsOne, false},
    {13, 13, LineKind::Number, LineRule::IsOne, false},
    {14, 28, LineKind::Number, LineRule::AtLeast10, false},
    {29, 29, LineKind::Number, LineRule::AtLeast100, false},
    {30, 30, LineKind::Number, LineRule::IsOne, false},
    {31, 31, LineKind::Number, LineRule::ZeroKeeps, true},
    {32, 32, LineKind::Number, LineRule::ZeroKeepsAtLeast30, true},
    {33, 33, LineKind::Number, LineRule::InputWidth, true},
    {34, 34, LineKind::Number, LineRule::AtLeast50, false},
    {35, 45, LineKind::Number, LineRule::AtLeast10, false},
    {46, 46, LineKind::Number, LineRule::InputHeight, true},
    {47, 47, LineKind::Number, LineRule::IsOne, true},
    {48, 48, LineKind::Number, LineRule::Between100And400, true},
    {49, 56, LineKind::Number, LineRule::PositiveElse100, true},
    {57, 57, LineKind::Number, LineRule::AbsentColour, true},
}};

const LineRange& LayoutOf(int line) {
  for (const auto& r : kLayout)
    if (line >= r.first && line <= r.last) return r;
  return kLayout.front();  // not reached: the ranges cover 1..57
}

// Calls visit(line, setting) for the 57 lines in file order.
template <class Visit>
void EachLine(Options& o, Visit&& visit) {
  int line = 1;
  const auto next = [&](auto& setting) { visit(line++, setting); };
  next(o.bookTextColour);
  next(o.madhhab);
  next(o.mainFont.name);
  next(o.mainFont.size);
  next(o.mainFont.colour);
  next(o.mainFont.bold);
  next(o.mainFont.italic);
  next(o.mainFont.underline);
  next(o.mainFont.strikeOut);
  next(o.Language);
  next(o.DecimalDigits);
  next(o.LastCase);
  next(o.SaveAsk);
  for (auto& w : o.substitutionColumnWidths) next(w);
  next(o.kindredResultPanelWidth);
  next(o.booksShown);
  next(o.backgroundColour);
  next(o.kindredGridPanelWidth);
  next(o.inputWidth);
  next(o.booksHeight);
  for (auto& w : o.proximityColumnWidths) next(w);
  next(o.inputHeight);
  next(o.HeirsLayout);
  next(o.heirPanelWidth);
  for (auto& w : o.resultColumnWidths) next(w);
  next(o.AbsentColour);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A whole number in the range of the stored values; nullopt for anything else.
std::optional<int32_t> ParseNumber(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+') return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // 0 past the end of the file; nullopt when the token there is not a number.
  std::optional<int32_t> Number() {
    while (next_ < lines_.size() &&
           std::all_of(lines_[next_].begin(), lines_[next_].end(), IsBlank))
      ++next_;
    if (next_ >= lines_.size()) return 0;
    const std::string_view line = lines_[next_++];
    size_t start = 0;
    while (IsBlank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return ParseNumber(line.substr(start, end - start));
  }

  // Empty past the end of the file.
  std::string Text() { return next_ < lines_.size() ? lines_[next_++] : std::string(); }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

int32_t Apply(LineRule rule, int32_t v, int32_t current) {
  switch (rule) {
    case LineRule::AsIs:
      return v;
    case LineRule::Madhhab: {
      const int32_t b = v & 0xFF;
      return b > 3 ? 0 : b;
    }
    case LineRule::IsOne:
      return v == 1;
    case LineRule::DecimalDigits:
      return std::min(v & 0xFF, kMaxDecimalDigits);
    case LineRule::AtLeast10:
      return std::max(v, 10);
    case LineRule::AtLeast50:
      return std::max(v, 50);
    case LineRule::AtLeast100:
      return std::max(v, 100);
    case LineRule::ZeroKeeps:
      return v == 0 ? current : v;
    case LineRule::ZeroKeepsAtLeast30:
      return std::max(v == 0 ? current : v, 30);
    case LineRule::InputWidth:
      return std::max(v == 0 ? 45 : v, 30);
    case LineRule::InputHeight:
      return std::max(v == 0 ? 20 : v, 20);
    case LineRule::Between100And400:
      return std::clamp(v, 100, 400);
    case LineRule::PositiveElse100:
      return v <= 0 ? 100 : v;
    case LineRule::AbsentColour:
      return v == 0 ? kColourTeal : v;
  }
  return v;
}

// Sizes beyond what a screen can show (a width of 2147483647 overflows the window's
// geometry) would leave the window unusable at every later start; such a value takes
// its first-start value, which is also what the file gets back at exit.
void KeepUsableSizes(Options& o) {
  const Options first;
  const auto keep = [](int32_t& value, int32_t lowest, int32_t highest, int32_t fallback) {
    if (value < lowest || value > highest) value = fallback;
  };
  keep(o.mainFont.size, kMinFontSize, kMaxFontSize, first.mainFont.size);
  keep(o.inputWidth, 30, kMaxInputWidth, first.inputWidth);
  keep(o.inputHeight, 20, kMaxInputHeight, first.inputHeight);
  keep(o.booksHeight, 50, kMaxPanelSize, first.booksHeight);
  keep(o.kindredResultPanelWidth, 100, kMaxPanelSize, first.kindredResultPanelWidth);
  keep(o.kindredGridPanelWidth, 30, kMaxPanelSize, first.kindredGridPanelWidth);
  for (auto& w : o.substitutionColumnWidths)
    keep(w, 10, kMaxColumnWidth, first.substitutionColumnWidths[0]);
  for (auto& w : o.proximityColumnWidths)
    keep(w, 10, kMaxColumnWidth, first.proximityColumnWidths[0]);
  for (auto& w : o.resultColumnWidths) keep(w, 1, kMaxColumnWidth, first.resultColumnWidths[0]);
}

}  // namespace

std::string OptionsFileText(const Options& options) {
  std::vector<std::string> lines;
  lines.reserve(kOptionsLineCount);
  Options copy = options;
  EachLine(copy, [&](int, auto& setting) {
    using T = std::decay_t<decltype(setting)>;
    if constexpr (std::is_same_v<T, std::string>)
      lines.push_back(setting);
    else if constexpr (std::is_same_v<T, bool>)
      lines.push_back(setting ? "1" : "0");
    else
      lines.push_back(std::to_string(setting));
  });
  return JoinCp1256Lines(lines);
}

Options ReadOptionsText(std::string_view bytes, const Options& current,
                        std::vector<int>* keptLines) {
  LineReader reader(SplitLines(Cp1256ToUtf8(bytes)));
  Options result = current;
  EachLine(result, [&](int line, auto& setting) {
    using T = std::decay_t<decltype(setting)>;
    const LineRange& layout = LayoutOf(line);
    if constexpr (std::is_same_v<T, std::string>) {
      setting = reader.Text();
    } else {
      int32_t value = 0;
      if (layout.kind == LineKind::Character) {
        value = reader.Text().starts_with('1');
      } else if (const auto number = reader.Number()) {
        value = *number;
      } else if (!layout.unreadableIsZero) {
        if (keptLines) keptLines->push_back(line);
        return;
      }
      setting = static_cast<T>(Apply(layout.rule, value, static_cast<int32_t>(setting)));
    }
  });
  KeepUsableSizes(result);
  return result;
}

LoadOptionsResult LoadOptions(const std::filesystem::path& file, Options& options,
                              const std::function<void()>& whenMissing) {
  LoadOptionsResult result;
  try {
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
      result.fileWasMissing = true;
      if (whenMissing) whenMissing();
      SaveOptions(file, options);
      bytes = ReadFileBytes(file);
      if (!bytes) throw FileError("options file vanished after writing: " + file.string());
    }
    options = ReadOptionsText(*bytes, options, &result.keptLines);
  } catch (const FileError& e) {
    result.error = e.what();
  }
  return result;
}

void SaveOptions(const std::filesystem::path& file, const Options& options) {
  WriteFileAtomically(file, OptionsFileText(options));
}

void ApplyOptionsToModel(const Options& options, CaseModel& model, MainView& view) {
  model.SetDecimals(std::clamp(options.DecimalDigits, 0, kMaxDecimalDigits));
  view.SetHeirsLayout(options.HeirsLayout);
  model.SetLanguage(options.Language);
  Lang1(model);
}

void TakeOptionsFromModel(const CaseModel& model, const MainView& view, Options& options) {
  options.DecimalDigits = model.Decimals();
  options.Language = model.Arabic();
  options.HeirsLayout = view.HeirsLayout();
  options.madhhab = model.School();
}

}  // namespace zalvar
