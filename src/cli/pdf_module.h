// The interface between zalvar-calc and its PDF module (libzalvar_pdf.so). The module
// holds everything that needs Qt; zalvar-calc loads it only when a PDF is asked for,
// so the other commands start without loading Qt's libraries.
//
// The prepared report crosses as plain C data: the texts, visibility and direction of
// the template's objects by name, and the rows of the table. The module rebuilds the
// template from them and draws it.
#pragma once

#include <cstddef>

extern "C" {

// Raised whenever the structures below change, so that a module of another build is
// refused instead of misread.
#define ZALVAR_PDF_INTERFACE 1

struct ZalvarPdfText {
  const char* data;
  size_t size;
};

// One object of the template; direction and align hold zalvar::TextDirection and
// zalvar::TextAlign.
struct ZalvarPdfObject {
  ZalvarPdfText name;
  ZalvarPdfText text;
  int visible;
  int direction;
  int align;
};

struct ZalvarPdfRow {
  ZalvarPdfText fields[8];
};

struct ZalvarPdfReport {
  int interfaceVersion;  // ZALVAR_PDF_INTERFACE
  const ZalvarPdfObject* objects;
  size_t objectCount;
  const ZalvarPdfRow* rows;
  size_t rowCount;
  int columnsRightToLeft;
};

// Writes the report to `file` (UTF-8). Returns 1 on success; 0 with a message of at
// most errorSize - 1 bytes in `error` (always terminated when errorSize > 0).
typedef int (*ZalvarPdfWrite)(const ZalvarPdfReport* report, const char* file, char* error,
                              size_t errorSize);

}  // extern "C"

namespace zalvar::cli {
inline constexpr char kPdfModuleName[] = "libzalvar_pdf.so";
inline constexpr char kPdfWriteSymbol[] = "zalvar_pdf_write";
}  // namespace zalvar::cli
