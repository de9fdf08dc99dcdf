#pragma once
// What the benchmark programs that measure whole processes share: a process's memory and
// processor time read from /proc, running a child process and reading the figures it prints, and
// a virtual display (Xvfb) for the measurements that need a real window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace BenchProcesses {

// --- this process and others, from /proc ----------------------------------------------------------
// A "Name:   value kB" line of /proc/<pid>/status, in bytes (0 when missing).
inline double StatusBytes(const std::string& pid, const char* field) {
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atof(line.c_str() + n + 1) * 1024.0;
    return 0;
}
// User plus system processor seconds of a process so far.
inline double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) {
            stime = std::atof(field.c_str());
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// --- child processes ------------------------------------------------------------------------------
struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};
inline Child Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        const std::string key = s.substr(0, s.find('='));
        if (!env.count(key)) envText.push_back(s);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    c.out = pipeFds[0];
    return c;
}
inline std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}
inline void Stop(Child& c) {
    if (c.pid > 0) {
        kill(c.pid, SIGTERM);
        int status;
        waitpid(c.pid, &status, 0);
    }
    if (c.out >= 0) close(c.out);
    c = {};
}

// Runs this program again with `args` and reads the figures it prints, one "FIGURE key value" a line.
inline std::map<std::string, double> RunChild(const std::vector<std::string>& args,
                                              const std::map<std::string, std::string>& env) {
    std::vector<std::string> all{"/proc/self/exe"};
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) all[0].assign(self, static_cast<size_t>(n));
    all.insert(all.end(), args.begin(), args.end());
    Child c = Spawn(all, env);
    std::map<std::string, double> figures;
    if (c.pid <= 0) return figures;
    std::istringstream text(ReadAll(c.out));
    int status = 0;
    waitpid(c.pid, &status, 0);
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::string tag, key;
        double value;
        if (words >> tag >> key >> value && tag == "FIGURE") figures[key] = value;
    }
    return figures;
}
inline void PrintFigureLine(const std::string& key, double value) { std::printf("FIGURE %s %.9g\n", key.c_str(), value); }

// --- a display for window measurements ------------------------------------------------------------
// The display to open windows on: the session's own, else a virtual one (Xvfb) started for this run
// and stopped at exit. Empty when neither exists.
class Display {
public:
    static const std::string& Name() {
        static Display d;
        return d.m_Name;
    }
    ~Display() {
        if (m_Server.pid > 0) Stop(m_Server);
    }

private:
    Display() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            m_Name = d;
            return;
        }
        for (const char* xvfb : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
            if (access(xvfb, X_OK) != 0) continue;
            // -displayfd prints the number it chose once the server is ready.
            m_Server = Spawn({xvfb, "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
            std::string number;
            char ch;
            while (m_Server.out >= 0 && read(m_Server.out, &ch, 1) == 1 && ch != '\n') number += ch;
            if (!number.empty()) m_Name = ":" + number;
            return;
        }
    }
    std::string m_Name;
    Child m_Server;
};

}  // namespace BenchProcesses
