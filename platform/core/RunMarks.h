// The moments of a run the game marks for whoever keeps a record of it (a battle's result shown). Without
// a listener a mark does nothing.
#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace duv {

class RunMarks {
 public:
  virtual ~RunMarks() = default;
  virtual void Mark(std::string_view what) = 0;
};

inline void MarkRun(Engine& engine, std::string_view what) {
  if (RunMarks* marks = engine.Find<RunMarks>()) marks->Mark(what);
}

}  // namespace duv
