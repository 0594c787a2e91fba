#include "cli/RenderHelper.h"

#include "settings/FileAccess.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace veldrask {

namespace {

// The helper's place relative to the tool's own: PREFIX/bin and PREFIX/libexec/veldrask, and so
// in the build tree too.
constexpr const char* HelperPath = "/../libexec/veldrask/veldrask-render";

std::string HelperProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string program(self, static_cast<std::size_t>(length));
    return program.substr(0, program.find_last_of('/')) + HelperPath;
}

void Report(const std::string& what, const std::string& reason) {
    std::fprintf(stderr, "veldrask-cli: %s: %s\n", what.c_str(), reason.c_str());
}

} // namespace

RenderHelper::~RenderHelper() {
    if (pid_ > 0)
        Abandon();
}

bool RenderHelper::Start(const std::string& file, double points, const std::string& settingsFont,
                         const std::optional<std::string>& font) {
    const std::string program = HelperProgram();
    const std::string pointsText = std::to_string(points);
    std::vector<char*> arguments = {
        const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
        const_cast<char*>(pointsText.c_str()), const_cast<char*>(settingsFont.c_str())};
    if (font)
        arguments.push_back(const_cast<char*>(font->c_str()));
    arguments.push_back(nullptr);

    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        Report(program, SystemReason(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[0], STDIN_FILENO);
    const int error =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[0]);
    if (error != 0) {
        close(pipe[1]);
        pid_ = -1;
        Report(program, SystemReason(error));
        return false;
    }
    input_ = pipe[1];
    file_ = file;
    // A helper that stops early has said why; writing on must not kill the tool.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

int RenderHelper::Finish() {
    const int status = Wait();
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    Report(file_, std::string("the drawing stopped: ") + strsignal(WTERMSIG(status)));
    return 1;
}

int RenderHelper::Abandon() {
    kill(pid_, SIGKILL);
    const int status = Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int RenderHelper::Wait() {
    close(input_);
    input_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

} // namespace veldrask
