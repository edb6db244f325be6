/*
 * Splits an engine's command line into words and runs the program as a child process, with one
 * pipe to its stdin and one from its stdout. Start sets the process id and both descriptors, and a
 * descriptor of -1 marks a closed end for the methods that use it. Receive collects raw bytes in a
 * buffer from which TakeLine cuts whole lines, so one read may serve several calls and one line
 * may take several reads. Stop ends and reaps the process; it also runs from the destructor and
 * after a failed start, so it must cope with no process at all.
 */
#include "tools/match/Brain.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace match {

std::optional<std::vector<std::string>> SplitCommand(const std::string& command, std::string* error) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that a quoted empty string still counts: a '' b gives
    // three words, the middle one empty.
    bool in_word = false;
    char quote = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        char c = command[i];
        if (c == '\\' && i + 1 < command.size() && quote != '\'') {
            word += command[++i];
            in_word = true;
        } else if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            in_word = true;
        } else if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quote) {
        *error = "unclosed quote in command: " + command;
        return std::nullopt;
    }
    if (in_word) words.push_back(word);
    if (words.empty()) {
        *error = "empty engine command";
        return std::nullopt;
    }
    return words;
}

Brain::~Brain() {
    Stop();
}

// The caller must pass at least one word, since the first names the program; SplitCommand never
// returns an empty list. *error is written only on failure.
bool Brain::Start(const std::vector<std::string>& argv, bool keep_stderr, std::string* error) {
    // A brain that dies must not take the manager with it: writes to its closed
    // pipe then fail with EPIPE instead of raising SIGPIPE.
    static const bool sigpipe_ignored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)sigpipe_ignored;
    int to_brain[2];
    int from_brain[2];
    // Close-on-exec, so brains started at the same time by other games never
    // inherit each other's pipes.
    if (pipe2(to_brain, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(from_brain, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        close(to_brain[0]);
        close(to_brain[1]);
        return false;
    }
    // The copies made by dup2 do not carry close-on-exec, so descriptors 0 and 1 survive into the
    // program while the original pipe ends close there.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_brain[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_brain[1], 1);
    if (!keep_stderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // These pointers lead into the strings of argv, and the list must end with a null pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The error comes back as the return value, not in errno, hence strerror(rc) below. A name
    // without a slash is looked up in PATH.
    int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The manager must drop the brain's ends: while it held the write end of the output pipe, read
    // would never report the end after the brain exits.
    close(to_brain[0]);
    close(from_brain[1]);
    in_ = to_brain[1];
    out_ = from_brain[0];
    if (rc != 0) {
        *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        // With -1 here, Stop skips the wait and the kill and just closes the two pipes.
        pid_ = -1;
        Stop();
        return false;
    }
    return true;
}

bool Brain::Send(const std::string& line) {
    if (in_ < 0) return false;
    std::string text = line + "\n";
    size_t done = 0;
    // A write may take only part of the text, so the loop goes on from where it stopped. True
    // means that the pipe took the line, not that the brain has read it.
    while (done < text.size()) {
        ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> Brain::TakeLine() {
    size_t end = buffer_.find('\n');
    // An unfinished line stays in the buffer until a later read brings its newline.
    if (end == std::string::npos) return std::nullopt;
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> Brain::Receive(std::chrono::milliseconds timeout,
                                          std::vector<std::string>* skipped) {
    // The deadline is fixed once, so skipped log lines, partial lines and interrupted waits do not
    // extend it. Lines already buffered are handed out even with a timeout of 0.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        while (auto line = TakeLine()) {
            // Brains may talk to the manager's log; those lines are not answers.
            if (line->rfind("MESSAGE", 0) == 0 || line->rfind("DEBUG", 0) == 0 || line->empty()) {
                if (skipped && !line->empty()) skipped->push_back(*line);
                continue;
            }
            return line;
        }
        if (out_ < 0) return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd pfd{out_, POLLIN, 0};
        int ready = poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(out_);
            out_ = -1;
            continue;  // hand out what is buffered, then report the end
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

void Brain::Stop() {
    if (pid_ > 0) {
        Send("END");
        // Closing its stdin gives the brain an end of input as well, a second cue to leave if it
        // ignores END.
        if (in_ >= 0) close(in_);
        in_ = -1;
        int status = 0;
        bool gone = false;
        // Up to 50 checks 10 ms apart give it about half a second.
        for (int i = 0; i < 50 && !gone; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                gone = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!gone) {
            kill(pid_, SIGKILL);
            // Waiting after the kill reaps the process, which would otherwise stay as a zombie.
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    in_ = out_ = -1;
}

}  // namespace match
