// One engine process spoken to through the Gomocup protocol on its stdin and
// stdout: started from a command line (no shell), lines written and read with
// a deadline.
#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace match {

// Splits a command line into words: blanks separate, single or double quotes
// group, a backslash escapes the next character. No shell is involved, so
// nothing in the text is expanded or run except the program it names.
std::optional<std::vector<std::string>> SplitCommand(const std::string& command, std::string* error);

// A running brain. Not copyable: it owns the process and its pipes.
class Brain {
public:
    Brain() = default;
    ~Brain();
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    // Starts the program; keep_stderr passes its stderr through, else it is discarded.
    bool Start(const std::vector<std::string>& argv, bool keep_stderr, std::string* error);
    // Writes one line; false when the brain has gone.
    bool Send(const std::string& line);
    // The next protocol line, skipping MESSAGE and DEBUG lines (kept in
    // *skipped when given); nullopt on timeout or when the brain closed its output.
    std::optional<std::string> Receive(std::chrono::milliseconds timeout,
                                       std::vector<std::string>* skipped = nullptr);
    // True once the brain has closed its output (it quit or crashed).
    bool Closed() const { return out_ < 0; }
    // The process id while it runs, -1 before Start and after Stop.
    pid_t Pid() const { return pid_; }
    // Sends END, waits briefly for the process to leave, then kills it.
    void Stop();

private:
    std::optional<std::string> TakeLine();
    pid_t pid_ = -1;
    int in_ = -1;   // brain's stdin (we write)
    int out_ = -1;  // brain's stdout (we read)
    std::string buffer_;
};

}  // namespace match
