// Runs the zalvar-calc binary with arguments and standard input, and reads the few
// fields of its JSON output that the tests compare.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zalvar::testing {

// A fresh folder below the system's temporary folder, removed with its contents.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zalvar-calc-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct CalcRun {
  int exitCode = -1;
  std::string out, err;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where and how the program runs, when not the built zalvar-calc from the test's own
// folder and environment.
struct CalcPlace {
  std::string program = ZALVAR_CALC;
  std::string workingFolder;             // empty: the test's
  std::vector<std::string> environment;  // NAME=VALUE entries added to the test's
};

inline CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                       const CalcPlace& place = {}) {
  std::string dirTemplate = ::testing::TempDir() + "zalvar-calc-XXXXXX";
  std::vector<char> dirBuf(dirTemplate.begin(), dirTemplate.end());
  dirBuf.push_back('\0');
  const char* dir = mkdtemp(dirBuf.data());
  CalcRun run;
  if (!dir) {
    ADD_FAILURE() << "cannot create a temporary folder";
    return run;
  }
  const std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out",
                    err = std::string(dir) + "/err";
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!place.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, place.workingFolder.c_str());
  std::vector<std::string> all{place.program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env(place.environment);
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& own : place.environment) replaced = replaced || own.starts_with(name);
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  const int rc =
      posix_spawn(&pid, place.program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
  } else {
    ADD_FAILURE() << "cannot start " << place.program;
  }
  for (const auto& f : {in, out, err}) unlink(f.c_str());
  rmdir(dir);
  return run;
}

// The text of field `field` of the heir object of kind `kind` in the "heirs" array;
// empty when the kind is not listed. String values lose their quotes.
inline std::string HeirField(const std::string& json, int kind, const std::string& field) {
  const size_t start = json.find("\"heirs\":[");
  if (start == std::string::npos) return {};
  const size_t end = json.find(']', start);
  const std::string heirs = json.substr(start, end - start);
  const std::string key = "{\"kind\":" + std::to_string(kind) + ",";
  const size_t obj = heirs.find(key);
  if (obj == std::string::npos) return {};
  const size_t objEnd = heirs.find('}', obj);
  const std::string body = heirs.substr(obj, objEnd - obj);
  const std::string fieldKey = "\"" + field + "\":";
  size_t p = body.find(fieldKey);
  if (p == std::string::npos) return {};
  p += fieldKey.size();
  if (body[p] == '"') return body.substr(p + 1, body.find('"', p + 1) - p - 1);
  return body.substr(p, body.find_first_of(",}", p) - p);
}

// The value of a top-level number field such as "base" or "special_case".
inline std::string NumberField(const std::string& json, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  size_t p = json.find(key);
  if (p == std::string::npos) return {};
  p += key.size();
  return json.substr(p, json.find_first_of(",}", p) - p);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace zalvar::testing
