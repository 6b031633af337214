// zalvar-calc starts without Qt: the PDF report is drawn by a module that the program
// loads only for --pdf, only from its own folders, and whose absence is a plain error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

namespace fs = std::filesystem;

// The NEEDED entries of an ELF file's dynamic section, as readelf prints them.
std::vector<std::string> NeededLibraries(const std::string& file) {
  std::vector<std::string> needed;
  std::string text;
  // Collects readelf's whole output, its errors included; if the pipe cannot be opened the text
  // stays empty and the list comes back empty.
  if (FILE* pipe = popen(("readelf -d --wide '" + file + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  // Each NEEDED line carries the library's name between square brackets, so the first '[' and the
  // last ']' bound it; a line lacking either is skipped.
  for (const std::string& line : Lines(text)) {
    if (line.find("(NEEDED)") == std::string::npos) continue;
    const size_t open = line.find('['), close = line.rfind(']');
    if (open != std::string::npos && close > open)
      needed.push_back(line.substr(open + 1, close - open - 1));
  }
  return needed;
}

// Only the module may name a library beginning with libQt, so the program itself can start where
// Qt is not installed.
TEST(PdfModule, OnlyTheModuleNeedsQt) {
  struct Binary {
    const char* file;
    bool qt;
  };
  for (const Binary& b : {Binary{ZALVAR_CALC, false}, Binary{ZALVAR_PDF_MODULE, true}}) {
    const auto needed = NeededLibraries(b.file);
    std::string all;
    for (const auto& n : needed) all += n + " ";
    // The C library is in every list: an empty one means the section was not read.
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end()) << b.file;
    const bool qt = std::any_of(needed.begin(), needed.end(),
                                [](const std::string& n) { return n.starts_with("libQt"); });
    EXPECT_EQ(qt, b.qt) << b.file << ": " << all;
  }
}

// A copy of zalvar-calc in the installed layout of a fresh prefix, without its module
// unless a test puts one there.
class PdfModuleLayout : public ::testing::Test {
 public:
  // Puts the copy at the prefix's install bin folder, so that its own folders belong to the fresh
  // prefix and not to the build tree, where the module lies.
  void SetUp() override {
    fs::create_directories(bin());
    fs::copy_file(ZALVAR_CALC, program());
  }
  fs::path bin() const { return prefix.path / ZALVAR_INSTALL_BINDIR; }
  fs::path libraryFolder() const { return prefix.path / ZALVAR_PDF_MODULE_DESTINATION; }
  std::string program() const { return (bin() / "zalvar-calc").string(); }
  // The copy with no working folder and no extra environment; the refusal cases fill these in.
  CalcPlace Place() const { return {program(), {}, {}}; }
  // Links the built module in under the name the program looks for; making the link fails when one
  // is already there, so each case removes it afterwards.
  static void PutModule(const fs::path& folder, const fs::path& module = ZALVAR_PDF_MODULE) {
    fs::create_directories(folder);
    fs::create_symlink(module, folder / "libzalvar_pdf.so");
  }

  TempDir prefix;
  TempDir work;
};

// Every output but the PDF must be identical with and without the module, and the copy must write
// nothing to stderr.
TEST_F(PdfModuleLayout, EverythingButThePdfWorksWithoutTheModule) {
  const std::vector<std::vector<std::string>> commands = {
      {"--json", "--sex", "female", "husband=1", "full-sister=2"},
      {"--csv", "--lang", "en", "son=1", "daughter=3"},
      {"--clipboard-text", "wife=1", "father=1", "mother=1"},
      {"--help"},
  };
  for (const auto& args : commands) {
    const CalcRun built = RunCalc(args);
    const CalcRun copy = RunCalc(args, "", Place());
    // The built program must succeed first, or there is nothing sound to compare the copy against.
    ASSERT_EQ(built.exitCode, 0) << args[0] << built.err;
    EXPECT_EQ(copy.exitCode, 0) << args[0] << copy.err;
    EXPECT_EQ(copy.out, built.out) << args[0];
    EXPECT_EQ(copy.err, "") << args[0];
  }
}

TEST_F(PdfModuleLayout, TheModuleIsFoundInTheProgramsOwnFolders) {
  struct Where {
    const char* name;
    std::function<fs::path(const PdfModuleLayout&)> folder;
  };
  const std::vector<Where> places = {
      {"beside the program", [](const PdfModuleLayout& l) { return l.bin(); }},
      {"in the installed library folder",
       [](const PdfModuleLayout& l) { return l.libraryFolder(); }},
  };
  for (const Where& w : places) {
    const fs::path folder = w.folder(*this);
    // The module is removed after each place, so each place is the only one holding it during its
    // run.
    PutModule(folder);
    const fs::path pdf = work.path / "case.pdf";
    const CalcRun run = RunCalc({"--pdf", pdf.string(), "--json", "husband=1"}, "", Place());
    EXPECT_EQ(run.exitCode, 0) << w.name << ": " << run.err;
    // rfind at position 0 checks that the file begins with the PDF header.
    EXPECT_EQ(ReadAll(pdf.string()).rfind("%PDF", 0), 0u) << w.name;
    // Writing the PDF must add nothing to standard output.
    EXPECT_EQ(run.out, RunCalc({"--json", "husband=1"}).out) << w.name;
    fs::remove(pdf);
    fs::remove(folder / "libzalvar_pdf.so");
  }
}

// Where the module is not the program's own, or not a module, --pdf fails with a
// message and nothing written, both for a main and for a kindred case.
TEST_F(PdfModuleLayout, AModuleThatIsMissingOrUnusableIsAPlainError) {
  // The folder of the built module; putting it on LD_LIBRARY_PATH shows the search does not use
  // the library path.
  const fs::path buildFolder = fs::path(ZALVAR_PDF_MODULE).parent_path();
  struct Refused {
    const char* name;
    std::function<void(PdfModuleLayout&, CalcPlace&)> arrange;
    const char* says;
  };
  const std::vector<Refused> cases = {
      {"no module", [](PdfModuleLayout&, CalcPlace&) {}, "is in neither"},
      {"a module in the working folder",
       [](PdfModuleLayout& l, CalcPlace& p) {
         PutModule(l.work.path);
         p.workingFolder = l.work.path.string();
       },
       "is in neither"},
      {"a module on LD_LIBRARY_PATH",
       [&](PdfModuleLayout&, CalcPlace& p) {
         p.environment.push_back("LD_LIBRARY_PATH=" + buildFolder.string());
       },
       "is in neither"},
      {"a file that is no library",
       [](PdfModuleLayout& l, CalcPlace&) {
         std::ofstream(l.bin() / "libzalvar_pdf.so") << "not a library\n";
       },
       "does not load"},
      {"a library without the entry point",
       [](PdfModuleLayout& l, CalcPlace&) {
         PutModule(l.libraryFolder(), ZALVAR_MODULE_WITHOUT_ENTRY);
       },
       "has no entry point"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh place per case, because the arrangements change its working folder or environment.
    CalcPlace place = Place();
    c.arrange(*this, place);
    const fs::path pdf = work.path / "case.pdf";
    const fs::path home = work.path / "home";
    // Each arrangement is tried for a main case and for a kindred case.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--pdf", pdf.string(), "husband=1"},
          std::vector<std::string>{"--kindred", "--home", home.string(), "--wives", "1", "97=1",
                                   "101=1", "--pdf", pdf.string()}}) {
      const CalcRun run = RunCalc(args, "", place);
      // A refusal exits with 2 and an error beginning with the PDF prefix, prints nothing to
      // stdout and leaves no file behind.
      EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.err;
      EXPECT_EQ(run.err.rfind("zalvar-calc: cannot write the PDF: ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(fs::exists(pdf));
    }
    // remove_all removes a link or a plain file alike; the whole library folder goes, but bin
    // stays because the copy lives there.
    fs::remove_all(bin() / "libzalvar_pdf.so");
    fs::remove_all(libraryFolder());
    fs::remove_all(work.path / "libzalvar_pdf.so");
  }
}

}  // namespace
}  // namespace zalvar::testing
