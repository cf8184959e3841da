// Runs the built game (VELKARO_BINARY_DIR "/velkaro") in a folder of its own, for tests that check
// whole runs: scripted input in, exit status, stderr, screenshots, traces and the save file out.
//
//   GameFolder folder("title_esc");             // <build>/test-runs/title_esc, emptied first
//   folder.Write("input.txt", "5 tap ESCAPE\n");
//   GameRun run = folder.Run({"--headless", "--frames", "100", "--script", "input.txt",
//                             "--trace", "trace.jsonl"});
//   ASSERT_EQ(run.status, 0) << run.stderrText;
//   std::vector<std::string> frames = ReadLines(folder.Path("trace.jsonl"));
//   std::string save = ReadFile(folder.SavePath());
//
// The folder holds a hard link to the game (a copy where linking fails) and a data/ folder of links to
// the build's data entries, so a run sees every game file. HOME and the user's data, configuration and
// state folders of a run point into the folder too (user_folders.h): the save the game keeps in the
// user's data folder is the folder's own (SavePath, user-data/velkaro/data.dat), so runs side by side
// never share one and none touches the player's. WriteSave before Run starts from a given progress;
// OldSavePath is data/data.dat, where older versions kept it; WriteSettings gives it a settings file
// (SettingsPath, user-config/velkaro/settings.toml). The game runs with the folder as its
// working directory (and, finding itself there, uses it as its own folder), so relative paths in the
// arguments land in it. A run is in Japanese (--lang ja) unless its arguments name a language. A run
// that takes longer than its timeout (15 minutes unless given) is killed: status 128 + SIGALRM. The
// folder is left behind for inspection and emptied by the next GameFolder of that name. The records the
// game keeps of its games go to the folder's state folder (user-state/): a run makes none (--no-record
// goes first on its command line) unless RecordAutomatically was called, and AutomaticRecords names them.
//
// A run too long to keep its trace streams it instead: RunStreamingTrace adds --trace for a pipe and
// hands each frame's line to a function while the game runs.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/user_folders.h"

extern char** environ;

struct GameRun {
    int status = -1;        // exit status, 128 + signal when killed, −1 when it could not start
    std::string stderrText; // everything the game wrote to stderr
    std::string stdoutText; // and to stdout
    long peakRssKb = 0;     // the most memory the game held resident at once
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The file's lines without their line ends (a trace: one frame per line).
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Little-endian int32 values as bytes (a save file: points, then weapon and hull level pairs).
inline std::string Int32Bytes(const std::vector<std::int32_t>& values) {
    std::string bytes;
    for (std::int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return bytes;
}

inline std::vector<std::int32_t> Int32Values(const std::string& bytes) {
    std::vector<std::int32_t> values;
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        values.push_back(static_cast<std::int32_t>(bits));
    }
    return values;
}

class GameFolder {
public:
    enum Data { WITH_DATA, WITHOUT_DATA };

#ifdef VELKARO_BINARY_DIR
    explicit GameFolder(const std::string& name, Data data = WITH_DATA)
        : GameFolder(name, VELKARO_BINARY_DIR, data) {}
#endif
    // buildDir: the folder that holds the built velkaro and its data/. WITHOUT_DATA leaves data/ empty
    // (a run then shows what the game does with every file missing).
    GameFolder(const std::string& name, const std::string& buildDir, Data data = WITH_DATA) {
        namespace fs = std::filesystem;
        folder_ = fs::path(buildDir) / "test-runs" / name;
        std::error_code ec;
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_ / "data");
        LinkGame(fs::path(buildDir) / "velkaro");
        if (data == WITH_DATA) LinkData(fs::path(buildDir) / "data");
    }

    std::string Root() const {
        return folder_.string();
    }
    std::string Path(const std::string& relative) const {
        return (folder_ / relative).string();
    }
    std::string SaveFolder() const {
        return UserDataRoot(folder_.string()) + "/velkaro";
    }
    std::string SavePath() const {
        return SaveFolder() + "/data.dat";
    }
    std::string SecondWeaponPath() const {
        return SaveFolder() + "/second-weapon.dat";
    }
    std::string OldSavePath() const {
        return Path("data/data.dat");
    }
    std::string SettingsPath() const {
        return Path("user-config/velkaro/settings.toml");
    }
    // The settings file the run starts with.
    void WriteSettings(const std::string& text) const {
        std::filesystem::create_directories(folder_ / "user-config" / "velkaro");
        Write("user-config/velkaro/settings.toml", text);
    }

    void RecordAutomatically() { automaticRecord_ = true; }
    // The automatic records in the folder's state folder, oldest first by name.
    std::vector<std::string> AutomaticRecords() const {
        std::vector<std::string> paths;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Path("user-state/velkaro/replays"), ec))
            paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The progress the next run starts from, in the user's data folder.
    void WriteSave(const std::string& bytes) const {
        std::filesystem::create_directories(SaveFolder());
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
    }

    GameRun Run(const std::vector<std::string>& args, unsigned timeoutSeconds = 900) const {
        return Start(args, -1, timeoutSeconds, [](pid_t) {});
    }

    // onFrame(line, game) gets every line of the trace, without its newline, as the game writes it;
    // `game` is the running game's process (for a look at its /proc entry).
    using FrameLineFunction = std::function<void(const std::string& line, pid_t game)>;
    GameRun RunStreamingTrace(std::vector<std::string> args, const FrameLineFunction& onFrame,
                              unsigned timeoutSeconds = 900) const {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return GameRun{};
        args.insert(args.end(), {"--trace", "/dev/fd/" + std::to_string(TRACE_FD)});
        return Start(args, pipeFds[1], timeoutSeconds, [&](pid_t game) {
            close(pipeFds[1]);
            std::string pending;
            char buffer[1 << 16];
            for (;;) {
                ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                pending.append(buffer, static_cast<size_t>(got));
                size_t begin = 0;
                for (size_t end; (end = pending.find('\n', begin)) != std::string::npos; begin = end + 1)
                    onFrame(pending.substr(begin, end - begin), game);
                pending.erase(0, begin);
            }
            close(pipeFds[0]);
        });
    }

private:
    void LinkGame(const std::filesystem::path& game) const {
        std::error_code ec;
        std::filesystem::create_hard_link(game, folder_ / "velkaro", ec);
        if (ec) std::filesystem::copy_file(game, folder_ / "velkaro", ec);
    }

    // Everything but a save an older version left there: each run has its own.
    void LinkData(const std::filesystem::path& data) const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data, ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("data.dat", 0) == 0) continue;
            std::filesystem::create_symlink(entry.path(), folder_ / "data" / name, ec);
        }
    }

    // The test's environment with the user's folders (HOME and the XDG ones) pointing into the folder.
    std::vector<std::string> EnvironmentWithUserData() const {
        return EnvironmentWith(IsolatedUserFolders(folder_.string()));
    }

    static constexpr int TRACE_FD = 3;

    // Every run is in the game's own language unless the test asks for one (--lang, or the language
    // setting given with --set), so that the locale of the machine running the tests never changes a
    // text, a picture or a trace.
    static std::vector<std::string> PinnedLanguage(const std::vector<std::string>& args) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--lang") return {};
            if (args[i] == "--set" && i + 1 < args.size() && args[i + 1].rfind("language=", 0) == 0) return {};
        }
        return {"--lang", "ja"};
    }

    // Starts the game (traceFd, when not −1, becomes its TRACE_FD), lets `whileRunning` work while it
    // runs, then waits for it.
    template <typename WhileRunning>
    GameRun Start(const std::vector<std::string>& args, int traceFd, unsigned timeoutSeconds,
                  WhileRunning whileRunning) const {
        GameRun run;
        // Everything the child needs is made before fork: between fork and exec it only makes system calls.
        std::string out = Path("stdout.txt"), err = Path("stderr.txt"), program = Path("velkaro");
        std::string folder = folder_.string();
        std::vector<char*> argv{program.data()};
        std::vector<std::string> pinned = PinnedLanguage(args);
        for (std::string& a : pinned) argv.push_back(a.data());
        static const std::string NO_RECORD = "--no-record";
        if (!automaticRecord_) argv.push_back(const_cast<char*>(NO_RECORD.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment = EnvironmentWithUserData();
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t child = fork();
        if (child < 0) return run;
        if (child == 0)
            Exec(folder.c_str(), argv.data(), envp.data(), out.c_str(), err.c_str(), traceFd, timeoutSeconds);
        whileRunning(child);
        int status = 0;
        struct rusage usage {};
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakRssKb = usage.ru_maxrss;
        run.stdoutText = ReadFile(out);
        run.stderrText = ReadFile(err);
        return run;
    }

    [[noreturn]] static void Exec(const char* folder, char* const* argv, char* const* envp, const char* out,
                                  const char* err, int traceFd, unsigned timeoutSeconds) {
        // The trace's place first, before the files below could take it.
        if (traceFd >= 0 && traceFd != TRACE_FD) {
            dup2(traceFd, TRACE_FD);
            close(traceFd);
        }
        int outFd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(folder) != 0 || outFd < 0 || errFd < 0) _exit(127);
        dup2(outFd, 1);
        dup2(errFd, 2);
        alarm(timeoutSeconds);
        execve(argv[0], argv, envp);
        _exit(127);
    }

    std::filesystem::path folder_;
    bool automaticRecord_ = false;
};
