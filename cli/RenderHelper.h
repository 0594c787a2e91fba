// The drawing program behind --render (veldrask-render), started beside the tool: the tool
// streams the codes into it, and it draws them into the file once they have all arrived.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace veldrask {

class RenderHelper {
  public:
    RenderHelper() = default;
    RenderHelper(const RenderHelper&) = delete;
    RenderHelper& operator=(const RenderHelper&) = delete;
    // A helper neither finished nor abandoned is abandoned.
    ~RenderHelper();

    // Starts it for `file` with the font `font` (none: `settingsFont` when it is installed,
    // else the program's own) at `points`. False after a message when it cannot be started.
    bool Start(const std::string& file, double points, const std::string& settingsFont,
               const std::optional<std::string>& font);

    // Where the codes go.
    int Input() const { return input_; }

    // The codes are all written: the helper draws. Its exit status; 1 when it did not exit.
    int Finish();
    // The codes are not whole: the helper is stopped before it can draw. Its exit status when
    // it had stopped already (after its message), else 1.
    int Abandon();

  private:
    int Wait(); // the wait status

    std::string file_;
    int input_ = -1;
    pid_t pid_ = -1;
};

} // namespace veldrask
