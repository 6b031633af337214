#include "cli/batch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <istream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "files/message_text.h"

namespace zalvar::cli {

namespace {
void Write(std::ostream& to, const std::string& s) {
  if (!s.empty()) to.write(s.data(), static_cast<std::streamsize>(s.size()));
}
}  // namespace

void RunBatchLine(BatchRunner& runner, const Invocation& inv, std::string_view line, long lineNo,
                  std::string& out, std::string& err) {
  // Kept from line to line of the thread, so that splitting a line allocates nothing.
  thread_local std::string wordStorage;
  thread_local std::vector<std::string_view> words;
  try {
    SplitWords(line, wordStorage, words);
    if (words.empty()) {
      AppendJsonError(out, lineNo, "empty line");
    } else {
      // The run's own options are the defaults of every line.
      const Invocation parsed = ParseArguments(words, true, inv.request);
      const Outcome o = runner.Run(parsed.request);
      for (const auto& m : o.messages) {
        err += "zalvar-calc: line ";
        err += std::to_string(lineNo);
        err += ": ";
        err += MessageText(m);
        err += '\n';
      }
      if (inv.compactJson)
        AppendCompactJson(out, runner.Model(), o);
      else
        AppendJson(out, runner.Model(), o);
    }
  } catch (const std::exception& e) {
    AppendJsonError(out, lineNo, MessageText(e.what()));
  } catch (...) {
    AppendJsonError(out, lineNo, "unexpected error");
  }
}

bool LineTouchesFiles(std::string_view line) {
  const auto names = [](std::string_view s) {
    return s.find("--open") != std::string_view::npos || s.find("--save") != std::string_view::npos;
  };
  if (line.find('"') == std::string_view::npos) return names(line);
  // "--sa""ve" is the word --save.
  std::string bare;
  std::copy_if(line.begin(), line.end(), std::back_inserter(bare),
               [](char ch) { return ch != '"'; });
  return names(bare);
}

int DefaultJobs() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

namespace {
int RunOnOneThread(const Invocation& inv, std::istream& in, std::ostream& out, std::ostream& err) {
  BatchRunner runner;
  std::string objects, messages;
  objects.reserve(1 << 16);
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    RunBatchLine(runner, inv, line, ++lineNo, objects, messages);
    if (!messages.empty()) {
      Write(err, messages);
      messages.clear();
    }
    if (objects.size() > (1 << 15)) {
      Write(out, objects);
      objects.clear();
    }
  }
  Write(out, objects);
  out.flush();
  return 0;
}

// Consecutive lines computed by one worker: the lines one after another in `text`,
// and what they write.
struct Block {
  long firstLine = 0;
  std::string text;
  std::vector<size_t> ends;  // where each line ends in text
  std::string out, err;
  std::exception_ptr failure;  // what went wrong beyond a line's own error object
  bool done = false;           // guarded by the batch's mutex

  void Reset(long first) {
    firstLine = first;
    text.clear();
    ends.clear();
    out.clear();
    err.clear();
    failure = nullptr;
    done = false;
  }
};

// The worker threads and the blocks between them and the reading thread, which hands
// blocks out in line order and writes them back in the same order.
class ParallelBatch {
 public:
  ParallelBatch(const Invocation& inv, int workers, std::ostream& out, std::ostream& err)
      : inv_(inv), out_(out), err_(err), mostInFlight_(2 * static_cast<size_t>(workers)) {
    for (int k = 0; k < workers; ++k) threads_.emplace_back([this] { Work(); });
  }
  ~ParallelBatch() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    workReady_.notify_all();
    for (auto& t : threads_) t.join();
  }
  ParallelBatch(const ParallelBatch&) = delete;
  ParallelBatch& operator=(const ParallelBatch&) = delete;

  // A cleared block for the lines from `firstLine` on. Waits for (and writes) the
  // oldest block first when enough are in flight, so that memory stays bounded.
  Block& Take(long firstLine) {
    if (inFlight_.size() >= mostInFlight_) WriteOldest();
    Block* b;
    if (spare_.empty()) {
      blocks_.push_back(std::make_unique<Block>());
      b = blocks_.back().get();
    } else {
      b = spare_.back();
      spare_.pop_back();
    }
    b->Reset(firstLine);
    return *b;
  }
  void Submit(Block& b) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(&b);
    }
    workReady_.notify_one();
    inFlight_.push_back(&b);
  }
  // Writes every block handed out, in order.
  void Drain() {
    while (!inFlight_.empty()) WriteOldest();
  }

 private:
  void WriteOldest() {
    Block* b = inFlight_.front();
    {
      std::unique_lock lock(mutex_);
      blockDone_.wait(lock, [b] { return b->done; });
    }
    inFlight_.pop_front();
    spare_.push_back(b);
    Write(err_, b->err);
    Write(out_, b->out);
    if (b->failure) std::rethrow_exception(b->failure);
  }

  void Work() {
    // Each worker has its own runner: a runner keeps the models of the line before.
    std::optional<BatchRunner> runner;
    for (;;) {
      Block* b;
      {
        std::unique_lock lock(mutex_);
        workReady_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        b = queue_.front();
        queue_.pop_front();
      }
      try {
        if (!runner) runner.emplace();
        const std::string_view text = b->text;
        size_t start = 0;
        long lineNo = b->firstLine;
        for (const size_t end : b->ends) {
          RunBatchLine(*runner, inv_, text.substr(start, end - start), lineNo++, b->out, b->err);
          start = end;
        }
      } catch (...) {
        b->failure = std::current_exception();
      }
      {
        std::lock_guard lock(mutex_);
        b->done = true;
      }
      blockDone_.notify_one();
    }
  }

  const Invocation& inv_;
  std::ostream& out_;
  std::ostream& err_;
  const size_t mostInFlight_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<Block*> spare_;
  std::deque<Block*> inFlight_;  // handed out and not yet written, in line order

  std::mutex mutex_;
  std::condition_variable workReady_, blockDone_;
  std::deque<Block*> queue_;  // waiting for a worker
  bool closing_ = false;
  std::vector<std::thread> threads_;  // last: they start once everything above exists
};

int RunOnThreads(const Invocation& inv, int jobs, std::istream& in, std::ostream& out,
                 std::ostream& err, size_t blockLines) {
  ParallelBatch batch(inv, jobs, out, err);
  // The lines that may read or write a case file run here, after every line before
  // them has been written, on a runner of this thread.
  std::optional<BatchRunner> alone;
  std::string aloneOut, aloneErr;
  Block* block = nullptr;
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (LineTouchesFiles(line)) {
      if (block) batch.Submit(*block);
      block = nullptr;
      batch.Drain();
      if (!alone) alone.emplace();
      aloneOut.clear();
      aloneErr.clear();
      RunBatchLine(*alone, inv, line, lineNo, aloneOut, aloneErr);
      Write(err, aloneErr);
      Write(out, aloneOut);
      continue;
    }
    if (!block) block = &batch.Take(lineNo);
    block->text += line;
    block->ends.push_back(block->text.size());
    if (block->ends.size() >= blockLines) {
      batch.Submit(*block);
      block = nullptr;
    }
  }
  if (block) batch.Submit(*block);
  batch.Drain();
  out.flush();
  return 0;
}
}  // namespace

int RunBatch(const Invocation& inv, int jobs, std::istream& in, std::ostream& out,
             std::ostream& err, size_t blockLines) {
  // A case file named for the whole run is written by every line: the last line's
  // case must be the one left, as on one thread, so such a run keeps to one.
  if (jobs <= 1 || !inv.request.files.save.empty()) return RunOnOneThread(inv, in, out, err);
  return RunOnThreads(inv, jobs, in, out, err, std::max<size_t>(blockLines, 1));
}

}  // namespace zalvar::cli
