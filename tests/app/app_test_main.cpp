// The test program of the windows: one QApplication for every test, on the
// offscreen platform unless another one is asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/app_setup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt wants a private runtime folder; one per user serves every test process.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const auto runtime =
        std::filesystem::temp_directory_path() / ("zalvar-xdg-" + std::to_string(::getuid()));
    std::error_code ec;
    std::filesystem::create_directory(runtime, ec);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  zalvar::app::GuardedApplication app(argc, argv);
  zalvar::app::PrepareApplication(app);
  return RUN_ALL_TESTS();
}
