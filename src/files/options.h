// The user's settings kept between sessions in the options file ZALVAR.CFY: the
// record with its first-start values, the file's 57-line layout and its reading
// rules, and what of it the main-case model takes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_model.h"
#include "files/main_view.h"

namespace zalvar {

// Colours are 0x00BBGGRR numbers.
inline constexpr int32_t kColourBlack = 0;
inline constexpr int32_t kColourRed = 0x0000FF;
inline constexpr int32_t kColourYellow = 0x00FFFF;
inline constexpr int32_t kColourGrey = 0x808080;
inline constexpr int32_t kColourTeal = 0x808000;

inline constexpr int kOptionsLineCount = 57;
// Decimals the amounts can show; the file keeps the value in one byte.
inline constexpr int kMaxDecimalDigits = 18;

// The sizes a window can use; a value read outside them takes its first-start value.
inline constexpr int32_t kMinFontSize = 6;
inline constexpr int32_t kMaxFontSize = 72;
inline constexpr int32_t kMaxInputWidth = 400;
inline constexpr int32_t kMaxInputHeight = 200;
inline constexpr int32_t kMaxPanelSize = 4000;
inline constexpr int32_t kMaxColumnWidth = 2000;

struct FontSetting {
  std::string name = "Arabic Transparent";
  int32_t size = 10;
  int32_t colour = kColourBlack;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

template <size_t N>
constexpr std::array<int32_t, N> Widths(int32_t w) {
  std::array<int32_t, N> a{};
  a.fill(w);
  return a;
}

// Every member starts at its first-start value.
struct Options {
  int32_t bookTextColour = kColourYellow;
  int32_t madhhab = Shafii;
  FontSetting mainFont;
  bool Language = true;  // true Arabic
  int32_t DecimalDigits = 3;
  bool LastCase = false;  // load the last case at start, save it at exit
  bool SaveAsk = true;    // ask to save at exit: on, so that no change is lost unasked
  std::array<int32_t, 15> substitutionColumnWidths = Widths<15>(64);
  int32_t kindredResultPanelWidth = 250;
  bool booksShown = true;
  int32_t backgroundColour = kColourGrey;
  int32_t kindredGridPanelWidth = 300;
  int32_t inputWidth = 45;
  int32_t booksHeight = 185;
  std::array<int32_t, 11> proximityColumnWidths = Widths<11>(64);
  int32_t inputHeight = 20;
  bool HeirsLayout = true;
  int32_t heirPanelWidth = 400;
  std::array<int32_t, 8> resultColumnWidths = Widths<8>(64);
  int32_t AbsentColour = kColourRed;

  friend bool operator==(const Options&, const Options&) = default;
};

// The file's bytes: 57 lines in Windows-1256, each ended by CR LF.
std::string OptionsFileText(const Options& options);

// Reads an options file's bytes over `current` (the settings in force) by the
// layout's rules. A line that should hold a number but does not keeps the
// setting's current value where the layout gives no fallback; such lines are
// added to `keptLines`. Sizes outside what a window can use (font, inputs, panels,
// columns) take their first-start values.
Options ReadOptionsText(std::string_view bytes, const Options& current,
                        std::vector<int>* keptLines = nullptr);

struct LoadOptionsResult {
  bool fileWasMissing = false;
  std::vector<int> keptLines;  // see ReadOptionsText
  std::string error;           // the file could not be read or written; settings kept
};

// Reads `file` into `options`. When the file is missing, `whenMissing` runs first
// (the kindred tables are rebuilt then), the current settings are written and the
// written file is read back.
LoadOptionsResult LoadOptions(const std::filesystem::path& file, Options& options,
                              const std::function<void()>& whenMissing = {});

// Writes the whole file through a temporary file; throws FileError on failure and
// then leaves the previous file as it was.
void SaveOptions(const std::filesystem::path& file, const Options& options);

// The settings the case model holds, decimals and language (with every text of the
// case brought into it), and the view the main window remembers. The school is
// applied by the school change of the model (ChangeMth) at start-up.
void ApplyOptionsToModel(const Options& options, CaseModel& model, MainView& view);
void TakeOptionsFromModel(const CaseModel& model, const MainView& view, Options& options);

}  // namespace zalvar
