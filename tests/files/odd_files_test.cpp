// Paths that are not plain files, links, foreign encodings and out-of-range counts:
// writers and readers refuse what cannot be meant and lose nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "files/case_file.h"
#include "files/codepage.h"
#include "files/message_text.h"
#include "files/text_file.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using test::PreparedCase;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Runs the action and returns the message of a FileError it throws, or an empty string when it
// finishes. An empty result then fails the tests' message search. Other exceptions propagate.
std::string FileErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& e) {
    return e.what();
  }
  return {};
}

// ---- writing -----------------------------------------------------------------

TEST(WriteThroughLinks, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
  TempFolder dir;
  WriteAll(dir / "real.TRK", "old");
  fs::create_directory(dir / "sub");
  // sub/link.TRK points relatively to ../real.TRK and chain.TRK points to that link. The write
  // must follow both, resolving the relative one from the sub folder.
  fs::create_symlink("../real.TRK", dir / "sub" / "link.TRK");
  fs::create_symlink(dir / "sub" / "link.TRK", dir / "chain.TRK");
  // Only the final target is replaced; both links must still be links afterwards.
  WriteFileAtomically(dir / "chain.TRK", "new");
  EXPECT_TRUE(fs::is_symlink(dir / "chain.TRK"));
  EXPECT_TRUE(fs::is_symlink(dir / "sub" / "link.TRK"));
  EXPECT_EQ(ReadAll(dir / "real.TRK"), "new");
}

// A link whose target does not exist is followed too: the target is created beside it and the link
// kept.
TEST(WriteThroughLinks, ADanglingLinkCreatesItsTarget) {
  TempFolder dir;
  fs::create_symlink("made.TRK", dir / "link.TRK");
  WriteFileAtomically(dir / "link.TRK", "case");
  EXPECT_TRUE(fs::is_symlink(dir / "link.TRK"));
  EXPECT_EQ(ReadAll(dir / "made.TRK"), "case");
}

TEST(WriteThroughLinks, SavingACaseThroughALinkKeepsTheLink) {
  TempFolder dir;
  PreparedCase c;
  c.m.SetCount(ebn, 2);
  WriteAll(dir / "target.TRK", "old");
  fs::create_symlink("target.TRK", dir / "link.TRK");
  MySaveMain(c.m, dir / "link.TRK");
  EXPECT_TRUE(fs::is_symlink(dir / "link.TRK"));
  // The first two bytes are enough to show the case header reached the link's target in
  // Windows-1256.
  EXPECT_EQ(ReadAll(dir / "target.TRK").substr(0, 2), "\xE5\xD0");  // the header, in Windows-1256
}

// A path that is not a regular file, built by make inside the temporary folder, and the text its
// FileError message must contain.
struct OddPath {
  const char* name;
  std::function<fs::path(const TempFolder&)> make;
  std::string message;
};

void PrintTo(const OddPath& p, std::ostream* os) {
  *os << p.name;
}

class NotARegularFile : public ::testing::TestWithParam<OddPath> {};

// The writer must refuse before creating anything. Any entry beginning with '.' fails the test,
// whether a temporary file or a hidden file from an empty name.
TEST_P(NotARegularFile, IsRefusedWithoutTouchingIt) {
  TempFolder dir;
  const fs::path path = GetParam().make(dir);
  const std::string error = FileErrorOf([&] { WriteFileAtomically(path, "bytes"); });
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // Nothing new beside it: no temporary file and no hidden file for an empty name.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  for (const auto& name : names) EXPECT_NE(name[0], '.') << name;
}

// /dev/null exists on any such system and must be refused as a device. The trailing-separator
// case, the temporary folder with '/' appended, must be refused for its separator.
INSTANTIATE_TEST_SUITE_P(
    Paths, NotARegularFile,
    ::testing::Values(OddPath{"Folder",
                              [](const TempFolder& d) {
                                fs::create_directory(d / "case.TRK");
                                return d / "case.TRK";
                              },
                              "is a folder"},
                      OddPath{"LinkToAFolder",
                              [](const TempFolder& d) {
                                fs::create_directory(d / "cases");
                                // A link to a folder is reported as a folder too, so the link is
                                // followed before the type is judged.
                                fs::create_symlink("cases", d / "case.TRK");
                                return d / "case.TRK";
                              },
                              "is a folder"},
                      OddPath{"Fifo",
                              [](const TempFolder& d) {
                                ::mkfifo((d / "pipe.TRK").c_str(), 0600);
                                return d / "pipe.TRK";
                              },
                              "is a pipe"},
                      OddPath{"Device", [](const TempFolder&) { return fs::path("/dev/null"); },
                              "is a device"},
                      OddPath{"TrailingSeparator",
                              [](const TempFolder& d) { return fs::path(d.path().string() + "/"); },
                              "ends in a folder separator"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding the case extension to a name ending in '/' must not yield the hidden file ".TRK" in that
// folder; the save fails naming the separator.
TEST(CaseFileWrite, ANameEndingInASeparatorIsNotSavedAsAHiddenFile) {
  TempFolder dir;
  PreparedCase c;
  const std::string error =
      FileErrorOf([&] { MySaveMain(c.m, WithCaseExtension(dir.path().string() + "/")); });
  EXPECT_NE(error.find("folder separator"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / ".TRK"));
}

// ASCII lowercase; the cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

TEST(TemporaryFiles, AreNeverTakenForTheFileAndALeftOverOneGoesWithTheNextSave) {
  TempFolder dir;
  const fs::path file = dir / "Case.TRK";
  // The prefix of temporary names belongs to one target. A different target gets a different
  // prefix, which the file for Other.TRK relies on.
  const std::string prefix = TemporaryPrefix(file);
  // Its name does not end in the extension in any spelling, so opening it by name
  // looks for another file and the file dialog's filter never lists it.
  EXPECT_EQ(Lower(prefix).find(".trk"), std::string::npos) << prefix;
  // Adding the case extension to a temporary name must change it, so the name is never taken as a
  // case file's own.
  EXPECT_NE(WithCaseExtension((dir / (prefix + "a1b2c3.tmp")).string()),
            (dir / (prefix + "a1b2c3.tmp")).string());

  // A leftover from a killed save, with a "-journal" companion; the next save of the same file
  // must remove both.
  const fs::path leftover = dir / (prefix + "k1ll3d.tmp");
  WriteAll(leftover, "half a case");
  WriteAll(leftover.string() + "-journal", "");
  const fs::path busy = dir / (prefix + "busy00.tmp");
  WriteAll(busy, "another save in progress");
  // An exclusive flock on this one stands for a save in progress, and the file must survive the
  // sweep.
  const int busyFd = ::open(busy.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
  // Same suffix under another target's prefix: it belongs to Other.TRK and must be left alone.
  const fs::path other = dir / (TemporaryPrefix(dir / "Other.TRK") + "k1ll3d.tmp");
  WriteAll(other, "another file's");

  WriteFileAtomically(file, "case");
  EXPECT_EQ(ReadAll(file), "case");
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_FALSE(fs::exists(leftover.string() + "-journal"));
  EXPECT_TRUE(fs::exists(busy));
  EXPECT_TRUE(fs::exists(other));
  ::close(busyFd);
}

// ---- reading -----------------------------------------------------------------

TEST(ReadOddFiles, PipesDevicesFoldersAndHugeFilesAreRefusedBeforeReading) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.TRK").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.TRK");
  // One byte over kTextFileLimit is refused as too large, while a file of exactly kTextFileLimit
  // bytes is read whole, so the limit is inclusive.
  WriteAll(dir / "huge.TRK", std::string(kTextFileLimit + 1, '1'));
  WriteAll(dir / "limit.TRK", std::string(kTextFileLimit, '1'));
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {{dir / "pipe.TRK", "is a pipe"},
               {"/dev/zero", "is a device"},
               {dir / "folder.TRK", "is a folder"},
               {dir / "huge.TRK", "too large"}};
  // /dev/zero never ends, so it must be refused by its type before any read; each case's message
  // must name the reason.
  for (const auto& c : cases) {
    const std::string error = FileErrorOf([&] { ReadFileBytes(c.path); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
  }
  EXPECT_EQ(ReadFileBytes(dir / "limit.TRK")->size(), kTextFileLimit);
}

TEST(ReadOddFiles, OpeningAFolderSaysItIsAFolder) {
  TempFolder dir;
  fs::create_directory(dir / "cases");
  PreparedCase c;
  // OpenTerka must report the folder as CannotRead with "is a folder", with or without a trailing
  // separator.
  UnsupportedKindredReader kindred(c.m);
  for (const std::string& path : {(dir / "cases").string(), (dir / "cases").string() + "/"}) {
    // No message callback is passed; this path only fills the result.
    const OpenTerkaResult r = OpenTerka(path, c.m, c.d, kindred, {});
    EXPECT_EQ(r.outcome, OpenTerkaResult::Outcome::CannotRead);
    EXPECT_NE(r.error.find("is a folder"), std::string::npos) << r.error;
  }
}

// Converts UTF-8 of at most three bytes per character into UTF-16 units. The lead byte fixes the
// length: below 0x80 one byte, below 0xE0 two, otherwise three. Each continuation adds six bits:
// C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  // Arabic, ASCII and CR LF only: every character is one UTF-16 unit.
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    unsigned cp = len == 1 ? b : len == 2 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += len;
    // Big-endian writes the high byte first, little-endian the low byte.
    const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// The same case as UTF-8 with and without a mark, UTF-16 in both byte orders, and little-endian
// without a mark must give the lines and counts of the Windows-1256 file.
TEST(ReadForeignEncodings, UtfFilesAreReadAsTheSameCase) {
  PreparedCase c;
  c.m.SetCount(zojat, 2);
  c.m.SetCount(bnt, 3);
  c.m.SetEstateText("12000");
  c.m.FindTrk();
  std::string utf8;
  for (const auto& line : MainCaseLines(c.m)) utf8 += line + "\r\n";
  // The reference: the case's lines written in Windows-1256 and read back.
  const CaseFileContent expected = ReadCaseFileText(JoinCp1256Lines(MainCaseLines(c.m)));
  ASSERT_EQ(expected.kind, CaseFileKind::Main);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {{"UTF-8", utf8},
               {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
               {"UTF-16LE with a byte-order mark", "\xFF\xFE" + Utf16(utf8, false)},
               {"UTF-16BE with a byte-order mark", "\xFE\xFF" + Utf16(utf8, true)},
               {"UTF-16LE without a mark", Utf16(utf8, false)}};
  for (const auto& f : files) {
    const CaseFileContent got = ReadCaseFileText(f.bytes);
    EXPECT_EQ(got.kind, CaseFileKind::Main) << f.name;
    EXPECT_EQ(got.lines, expected.lines) << f.name;
    EXPECT_EQ(got.main.counts, expected.main.counts) << f.name;
  }
}

TEST(ReadForeignEncodings, EveryWindows1256FileStillReadsAsWindows1256) {
  // Bytes that start like a byte-order mark cannot start a case's header, whose first
  // letter is 0xE5 in Windows-1256; any other first line stays "not a case file".
  for (const std::string& bytes :
       {std::string("\xE5\xD0"), std::string("abc\r\n"), std::string()}) {
    const CaseFileContent got = ReadCaseFileText(bytes);
    // Whatever the first bytes, the lines must be those of a plain Windows-1256 decode, for the
    // empty file too.
    EXPECT_EQ(got.lines, SplitLines(Cp1256ToUtf8(bytes)));
  }
}

// ---- counts out of range -----------------------------------------------------

TEST(CaseFileCounts, OutOfRangeCountsAreReadAsTheInputsHoldThemAndEachChangeIsReported) {
  PreparedCase c;
  std::vector<std::string> lines = MainCaseLines(c.m);
  // The count lines are the last kInputCount fixed lines, so input i sits at 0-based index
  // kCaseFileFixedLines - kInputCount + i - 1.
  const auto countLine = [&](int input) -> std::string& {
    return lines[kCaseFileFixedLines - kInputCount + input - 1];
  };
  countLine(ebn) = "1000000";
  countLine(zojat) = "99";
  countLine(ab) = "7";
  countLine(om) = "-5";
  countLine(farth) = "3";
  countLine(bnt) = "2";
  TempFolder dir;
  WriteAll(dir / "wide.TRK", JoinCp1256Lines(lines));

  PreparedCase opened;
  std::vector<std::string> shown;
  UnsupportedKindredReader kindred(opened.m);
  const OpenTerkaResult r = OpenTerka((dir / "wide.TRK").string(), opened.m, opened.d, kindred,
                                      [&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(r.outcome, OpenTerkaResult::Outcome::Complete);
  // Each out-of-range count is read as its input holds it: 1000000 sons as 200, 99 wives as 4, 7
  // fathers as 1, -5 as 0 and 3 as 0, while 2 daughters stay 2.
  EXPECT_EQ(opened.m.Count(ebn), 200);
  EXPECT_EQ(opened.m.Count(zojat), 4);
  EXPECT_EQ(opened.m.Count(ab), 1);
  EXPECT_EQ(opened.m.Count(om), 0);
  EXPECT_EQ(opened.m.Count(farth), 0);
  EXPECT_EQ(opened.m.Count(bnt), 2);
  // One warning for each changed count, in line order; the in-range 2 gives none.
  ASSERT_EQ(r.warnings.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {{"line 56", "1000000"},
                                                                     {"line 61", "99"},
                                                                     {"line 62", "7"},
                                                                     {"line 63", "-5"},
                                                                     {"line 79", "3"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    // substr(5) drops "line ", so only the number is searched for and the message may word the
    // rest freely.
    EXPECT_NE(r.warnings[i].find(expected[i].first.substr(5)), std::string::npos) << r.warnings[i];
    EXPECT_NE(r.warnings[i].find(expected[i].second), std::string::npos) << r.warnings[i];
  }
  // The window shows them in one message, not a box per line.
  ASSERT_EQ(shown.size(), 1u);
  // Five warnings joined into one message are separated by four newlines.
  EXPECT_EQ(std::count(shown[0].begin(), shown[0].end(), '\n'), 4);
}

TEST(CaseFileCounts, ALongUnreadableCountLineIsShownShortAndWithoutControlBytes) {
  PreparedCase c;
  std::vector<std::string> lines = MainCaseLines(c.m);
  // Index kCaseFileFixedLines - kInputCount is the first input's count line; 5000 letters and an
  // escape sequence make it unreadable as a count.
  lines[kCaseFileFixedLines - kInputCount] = std::string(5000, 'x') + "\x1b[2J";
  const CaseFileContent content = ReadCaseFileText(JoinCp1256Lines(lines));
  ASSERT_EQ(content.main.badCounts.size(), 1u);
  const std::string message =
      BadCountMessage(c.m, content.main.badCounts[0].input, content.main.badCounts[0].text);
  // The quoted text must be cut to keep the message under 200 bytes, and the ESC byte removed.
  EXPECT_LT(message.size(), 200u);
  EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

// ---- message text ------------------------------------------------------------

TEST(MessageText, ShortValidAndPrintable) {
  // A byte invalid in UTF-8 becomes U+FFFD, whose UTF-8 form is EF BF BD. Tab and ESC become '?'.
  // Text over 80 characters is cut to 80 plus "...", and exactly 80 is kept whole.
  EXPECT_EQ(ShortInputText("son=\xff"), "son=\xEF\xBF\xBD");
  EXPECT_EQ(ShortInputText("a\tb\x1b"), "a?b?");
  EXPECT_EQ(ShortInputText(std::string(81, 'x')), std::string(80, 'x') + "...");
  EXPECT_EQ(ShortInputText(std::string(80, 'x')), std::string(80, 'x'));
  // Eighty characters, not bytes: Arabic letters take two bytes each.
  const std::string arabic = "\xD8\xA8";
  std::string many;
  for (int i = 0; i < 100; ++i) many += arabic;
  // 100 two-byte letters: 80 characters are 160 bytes, so the cut falls on a character boundary.
  EXPECT_EQ(ShortInputText(many), many.substr(0, 160) + "...");
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_TRUE(IsValidUtf8(many));
  // MessageText shortens the quoted 100 digits to 80 plus "..." and also turns the trailing
  // newline into '?'.
  EXPECT_EQ(MessageText("--estate: '" + std::string(100, '5') + "' is bad\n"),
            "--estate: '" + std::string(80, '5') + "...' is bad?");
}

}  // namespace
}  // namespace zalvar
