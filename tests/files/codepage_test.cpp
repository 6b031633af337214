/*
 * Tests the Windows-1256 conversions and the file helpers built on them. Cp1256ToUtf8 and
 * Utf8ToCp1256 must round-trip every byte and agree with glibc iconv. Anything the code page
 * cannot hold becomes '?'. SplitLines and the read and write helpers are checked against CR LF,
 * lone CR and LF endings, missing files, folders and permission bits. WriteFileAtomically must
 * leave either the old target or the new one, with no temporary file beside it.
 */
#include "files/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Gives a 256-byte string holding each byte value once, 0 to 255 in order, so a round trip covers
// the whole code page, NUL included.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Decoding and then encoding must return the same 256 bytes, so every byte decodes to a character
// the encoder maps back to that byte.
TEST(Codepage, EveryByteSurvivesDecodeAndEncode) {
  const std::string bytes = AllBytes();
  const std::string text = Cp1256ToUtf8(bytes);
  EXPECT_EQ(Utf8ToCp1256(text), bytes);
}

// Compares the decoder byte by byte with glibc's WINDOWS-1256 table and is skipped where iconv
// lacks that charset. Byte 0 is left to the round-trip test because the loop starts at 1.
TEST(Codepage, DecodingAgreesWithGlibcIconv) {
  iconv_t cd = iconv_open("UTF-8", "WINDOWS-1256");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no WINDOWS-1256";
  for (int b = 1; b < 256; ++b) {
    char in[1] = {static_cast<char>(b)};
    // Eight bytes hold any single character's UTF-8 form, and sizeof out minus outLeft is the
    // count iconv actually wrote.
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // iconv returns (size_t)-1 when it cannot convert the byte; the assertion then stops the test
    // instead of comparing an empty output.
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1))
        << "byte " << b;
    EXPECT_EQ(Cp1256ToUtf8(std::string(1, static_cast<char>(b))),
              std::string(out, sizeof out - outLeft))
        << "byte " << b;
  }
  iconv_close(cd);
}

// Known text must encode to fixed bytes. The second case checks that a vowel mark following a
// letter gets its own byte and is not dropped.
TEST(Codepage, ArabicTextEncodesToItsBytes) {
  // "بيت المال" and the kasra of "المعتِق"
  EXPECT_EQ(Utf8ToCp1256("بيت المال"), "\xC8\xED\xCA \xC7\xE1\xE3\xC7\xE1");
  EXPECT_EQ(Utf8ToCp1256("تِ"), "\xCA\xF6");
}

// One input the code page cannot represent and its expected '?'-substituted output. name serves
// only as the test name and in failure output.
struct UnencodableCase {
  const char* name;
  std::string utf8;
  std::string expected;
};

// Lets googletest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const UnencodableCase& c, std::ostream* os) {
  *os << c.name;
}

class Unencodable : public testing::TestWithParam<UnencodableCase> {};

TEST_P(Unencodable, BecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1256(GetParam().utf8), GetParam().expected);
}

// A CJK letter, an emoji, a presentation form or a Cyrillic letter gives one '?' whatever its
// UTF-8 length. Malformed UTF-8 gives one '?' per offending byte: two for the overlong pair, three
// for the surrogate. A following ASCII byte such as '(' or 'z' survives.
INSTANTIATE_TEST_SUITE_P(Codepage, Unencodable,
                         testing::Values(UnencodableCase{"Cjk", "a中b", "a?b"},
                                         UnencodableCase{"Emoji", "x😀", "x?"},
                                         UnencodableCase{"ArabicPresentationForm", "\uFEFB", "?"},
                                         UnencodableCase{"Cyrillic", "Ж", "?"},
                                         UnencodableCase{"BadContinuation", "\xC3(", "?("},
                                         UnencodableCase{"Overlong", "\xC0\x80", "??"},
                                         UnencodableCase{"Surrogate", "\xED\xA0\x80", "???"},
                                         UnencodableCase{"TruncatedAtEnd", "ab\xD8", "ab?"},
                                         UnencodableCase{"LoneContinuation", "\x80z", "?z"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text and the lines SplitLines must give; CR LF, a lone LF and a lone CR each end one line.
struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, Lines) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// A final ending adds no empty last line, but empty lines between endings are kept. LF then CR
// counts as two endings, so "a\n\rb" yields an empty middle line, and blanks are never trimmed.
INSTANTIATE_TEST_SUITE_P(
    TextFile, Split,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"NoFinalEnding", "a\r\nb", {"a", "b"}},
                    SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"LoneCr", "a\rb", {"a", "b"}},
                    SplitCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
                    SplitCase{"LfCrIsTwoEndings", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"BlanksKept", " a \r\n", {" a "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line, the last included, is written in Windows-1256 and ended by CR LF. Reading back yields
// the same UTF-8 lines, the empty line and the double blank kept.
TEST(TextFile, WritesWindows1256WithCrLfAndReadsItBack) {
  TempFolder dir;
  const auto file = dir / "case.TRK";
  WriteCp1256Lines(file, {"ابن  1", "", "5000"});
  EXPECT_EQ(ReadAll(file), "\xC7\xC8\xE4  1\r\n\r\n5000\r\n");
  EXPECT_EQ(ReadCp1256Lines(file), (std::vector<std::string>{"ابن  1", "", "5000"}));
}

// Each CR or LF byte inside a value is written as one blank, so "a\r\nb" becomes "a  b" and the
// file keeps one line per value.
TEST(TextFile, LineBreakInsideAValueCannotAddLines) {
  EXPECT_EQ(JoinCp1256Lines({"a\r\nb", "c\n"}), "a  b\r\nc \r\n");
}

// A missing file is not an error: the reader returns an empty optional.
TEST(TextFile, MissingFileReadsAsNothing) {
  TempFolder dir;
  EXPECT_FALSE(ReadCp1256Lines(dir / "absent").has_value());
}

// A path that exists but is a folder throws FileError rather than reading as absent.
TEST(TextFile, FolderInPlaceOfFileIsAReadError) {
  TempFolder dir;
  EXPECT_THROW(ReadFileBytes(dir.path()), FileError);
}

// Replacing an existing file must keep its mode: it is set to 0640 first, and after the write its
// low nine permission bits must still read 0640.
TEST(TextFile, ReplacingKeepsTheFilesPermissions) {
  TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  WriteAll(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  WriteFileAtomically(file, "new");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadAll(file), "new");
}

// The rename onto a non-empty folder cannot succeed. The write must throw, leave the folder's
// contents alone and remove its temporary file.
TEST(TextFile, FailedWriteKeepsThePreviousTargetAndLeavesNoTemporaryFile) {
  TempFolder dir;
  // A non-empty folder in place of the file: the final rename must fail.
  const auto target = dir / "LastCaseFile.TRK";
  std::filesystem::create_directory(target);
  WriteAll(target / "inside", "kept");
  EXPECT_THROW(WriteFileAtomically(target, "new contents"), FileError);
  EXPECT_EQ(ReadAll(target / "inside"), "kept");
  int entries = 0;
  // The target folder alone gives 1; a leftover temporary file would make it 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Writing into a folder that does not exist throws and does not create that folder on the way.
TEST(TextFile, WriteIntoMissingFolderFails) {
  TempFolder dir;
  EXPECT_THROW(WriteFileAtomically(dir / "no" / "file", "x"), FileError);
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

}  // namespace
}  // namespace zalvar
