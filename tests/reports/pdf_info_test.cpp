// Information entries added to a PDF by an incremental update.
#include "reports/pdf_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zalvar::testing {
namespace {

// A small PDF in the shape QPdfWriter writes: one xref section, a trailer naming
// /Info. Offsets are computed so the table is right.
std::string MinimalPdf(const std::string& infoBody) {
  std::string pdf = "%PDF-1.4\n";
  const size_t info = pdf.size();
  pdf += "1 0 obj\n<<\n" + infoBody + "\n>>\nendobj\n";
  const size_t root = pdf.size();
  pdf += "2 0 obj\n<< /Type /Catalog >>\nendobj\n";
  // The xref offset is taken before the table is written, since startxref must name where the
  // table starts.
  const size_t xref = pdf.size();
  char entry[64];
  pdf += "xref\n0 3\n0000000000 65535 f \n";
  // Each xref entry is exactly 20 bytes: a ten-digit offset, a blank, a five-digit generation, a
  // blank, n, a blank and a newline.
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", info);
  pdf += entry;
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", root);
  pdf += entry;
  pdf += "trailer\n<<\n/Size 3\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  return pdf;
}

TEST(PdfInfo, AppendsAnUpdateThatPointsBackAtTheOldTable) {
  const std::string original = MinimalPdf("/Title (t)");
  std::string pdf = original;
  ASSERT_TRUE(SetPdfInfoEntry(pdf, "Subject", "Zalvar"));
  // An incremental update only appends, so the original bytes must be an unchanged prefix of the
  // result.
  ASSERT_EQ(pdf.compare(0, original.size(), original), 0) << "the written bytes changed";
  const std::string update = pdf.substr(original.size());
  const size_t object = original.size();
  // The Info object is written again under the same number 1 0, keeping the old entry and adding
  // the new one after it.
  EXPECT_EQ(update.rfind("1 0 obj\n<<\n/Title (t)\n/Subject (Zalvar)\n>>\nendobj\n", 0), 0u)
      << update;
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object);
  // The new xref section covers one object, number 1, at the rewritten object's offset, which is
  // the old file's length.
  EXPECT_NE(update.find(std::string("xref\n1 1\n") + entry), std::string::npos) << update;
  const size_t oldXref = original.find("xref");
  // /Prev links the new trailer to the old xref, through which readers still find object 2.
  EXPECT_NE(update.find("/Prev " + std::to_string(oldXref) + "\n"), std::string::npos);
  EXPECT_NE(update.find("/Root 2 0 R\n/Info 1 0 R\n"), std::string::npos);
  const size_t newXref = original.size() + update.find("xref");
  // startxref is an absolute offset, so the update's own position is added to the original length.
  EXPECT_NE(update.find("startxref\n" + std::to_string(newXref) + "\n%%EOF\n"), std::string::npos);
}

TEST(PdfInfo, LeavesWhatItCannotExtendAlone) {
  // Three inputs that cannot be extended: not a PDF, an Info that already has a Subject, and a
  // file cut off after 60 bytes before its table; the failing call must leave every byte as it
  // was.
  for (std::string pdf : {std::string("not a pdf"), MinimalPdf("/Subject (old)"),
                          MinimalPdf("/Title (t)").substr(0, 60)}) {
    const std::string before = pdf;
    EXPECT_FALSE(SetPdfInfoEntry(pdf, "Subject", "Zalvar"));
    EXPECT_EQ(pdf, before);
  }
}

TEST(PdfInfo, TextStrings) {
  EXPECT_EQ(PdfTextString("Zalvar"), "(Zalvar)");
  // In a literal string, parentheses and backslashes are escaped with a backslash.
  EXPECT_EQ(PdfTextString("a(b)\\"), "(a\\(b\\)\\\\)");
  // Text that is not ASCII becomes UTF-16BE hex behind the FEFF byte order mark; the four-byte
  // UTF-8 character on the next line becomes a surrogate pair.
  EXPECT_EQ(PdfTextString("زلفار"), "<FEFF06320644064106270631>");
  EXPECT_EQ(PdfTextString("\xF0\x9F\x98\x80"), "<FEFFD83DDE00>");
}

}  // namespace
}  // namespace zalvar::testing
