// The walk made fast: it writes what the plain walk (PlainWalk.h) writes, and the engine runs it.
#pragma once

#include "engine/Walk.h"

#include <memory>

namespace veldrask::engine {

struct ModeIndex;

// A mode's tables indexed once, and the walk over them. Every run learns, as its text meets
// them, which rule the characters at a position make and what that rule writes after every
// pair of classes, so that most of a text goes through one tight loop that copies ready codes;
// a long text is cut at reset points into streams that the loop walks side by side.
class FastWalk {
  public:
    // The shortest piece of a text that is walked as a stream of its own.
    static constexpr size_t ShortestStream = size_t{1} << 16;

    explicit FastWalk(const Mode& mode, size_t shortestStream = ShortestStream);
    ~FastWalk();

    // Runs the walk over walk.text, appending to walk.out.
    void Run(Walk& walk) const;

  private:
    std::unique_ptr<const ModeIndex> index_;
    size_t shortestStream_;
};

} // namespace veldrask::engine
