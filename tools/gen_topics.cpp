// Writes the books panel's generated topics into the data folder:
//   gen_topics DATA_DIR
// reads DATA_DIR/books-src/<name>.txt and the relation lists, writes DATA_DIR/RTF/<name>.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "files/rich_text.h"
#include "kindred/book_topics.h"

int main(int argc, char** argv) {
  // Exactly one argument, the data folder, is accepted; anything else exits with 2, which keeps
  // usage errors apart from the 1 used for failures.
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_topics DATA_DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path data = argv[1];
    const std::filesystem::path out = data / "RTF";
    // create_directories also succeeds when RTF already exists, so a rerun writes over the earlier
    // topics.
    std::filesystem::create_directories(out);
    for (const zalvar::BookTopic& topic : zalvar::GeneratedBookTopics(data / "books-src")) {
      const std::string rtf = zalvar::WriteRtf(topic.document);
      // Binary mode writes the RTF bytes unchanged, and trunc keeps a shorter topic from leaving
      // the tail of an older file.
      std::ofstream file(out / topic.name, std::ios::binary | std::ios::trunc);
      file.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
      // The check covers both a failed open and a failed write; it stops the run, and topics
      // written before stay on disk.
      if (!file) {
        std::fprintf(stderr, "cannot write %s\n", (out / topic.name).c_str());
        return 1;
      }
      std::printf("%s\n", (out / topic.name).c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
