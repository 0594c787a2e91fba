// The walk made fast: it writes what the plain walk (PlainWalk.h) writes, and the engine runs it.
#pragma once

#include "engine/Walk.h"

#include <memory>

namespace veldrask::engine {

struct ModeIndex;

// A mode's tables indexed once, and the walk over them. Every run then works out, from its
// settings, which steps can act at a position and what every row writes after every pair of
// classes, so that most of a text goes through one tight loop that copies ready codes.
class FastWalk {
  public:
    explicit FastWalk(const Mode& mode);
    ~FastWalk();

    // Runs the walk over walk.text, appending to walk.out.
    void Run(Walk& walk) const;

  private:
    std::unique_ptr<const ModeIndex> index_;
};

} // namespace veldrask::engine
