// The case-file type (dist/zalvar.xml) as Qt's MIME database, which follows the
// shared-mime-info rules, reads it: case files are recognised by their extension,
// and by their first line whatever the name, in every encoding the program reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QString>
#include <QStringDecoder>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/case_model.h"
#include "files/case_file.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

constexpr const char* kCaseType = "application/x-zalvar-case";

// The MIME database of the test: only the system's built-in types and ours.
TempFolder& MimeRoot() {
  static TempFolder root;
  return root;
}

std::string TypeOf(const fs::path& file) {
  return QMimeDatabase()
      .mimeTypeForFile(QString::fromStdString(file.string()))
      .name()
      .toStdString();
}

// A case as the program saves it, in Windows-1256.
std::string SavedCase(const TempFolder& dir) {
  CaseModel m;
  m.SetCount(ebn, 1);
  m.SetCount(bnt, 2);
  MySaveMain(m, dir / "saved.TRK");
  return ReadAll(dir / "saved.TRK");
}

std::string Utf8(const std::string& cp1256) {
  QStringDecoder decode("windows-1256");
  return QString(decode(QByteArray::fromStdString(cp1256))).toStdString();
}

std::string Utf16(const std::string& cp1256, bool littleEndian) {
  QStringDecoder decode("windows-1256");
  const QString text = decode(QByteArray::fromStdString(cp1256));
  std::string out = littleEndian ? "\xff\xfe" : "\xfe\xff";
  for (QChar c : text) {
    const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xff);
    out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

TEST(CaseFileType, ExtensionInEitherCase) {
  TempFolder dir;
  for (const char* name : {"a.TRK", "b.trk", "c.Trk"}) {
    WriteAll(dir / name, "");
    EXPECT_EQ(TypeOf(dir / name), kCaseType) << name;
  }
}

TEST(CaseFileType, FirstLineWithoutTheExtension) {
  TempFolder dir;
  const std::string saved = SavedCase(dir);
  ASSERT_FALSE(saved.empty());
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"windows-1256", saved},
      {"utf-8", Utf8(saved)},
      {"utf-8-bom", "\xef\xbb\xbf" + Utf8(saved)},
      {"utf-16le", Utf16(saved, true)},
      {"utf-16be", Utf16(saved, false)},
  };
  for (const auto& f : files) {
    WriteAll(dir / f.name, f.bytes);
    EXPECT_EQ(TypeOf(dir / f.name), kCaseType) << f.name;
  }
}

TEST(CaseFileType, OtherTextIsNotACase) {
  TempFolder dir;
  // The program's own message for a file that is not a case begins much the same.
  WriteAll(dir / "note", Utf8("\xe5\xd0\xc7 \xe1\xed\xd3") + "\r\nplain text\r\n");
  WriteAll(dir / "list.txt", "1\r\n2\r\n");
  EXPECT_NE(TypeOf(dir / "note"), kCaseType);
  EXPECT_NE(TypeOf(dir / "list.txt"), kCaseType);
}

}  // namespace
}  // namespace zalvar

int main(int argc, char** argv) {
  // Before Qt reads any MIME data: our type file as the only installed package.
  namespace fs = std::filesystem;
  const auto& root = zalvar::MimeRoot();
  const fs::path packages = root / "share" / "mime" / "packages";
  fs::create_directories(packages);
  fs::copy_file(fs::path(ZALVAR_DIST) / "zalvar.xml", packages / "zalvar.xml");
  setenv("XDG_DATA_DIRS", (root / "share").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
