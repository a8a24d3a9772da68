// duvuve --balance: runs the balance simulator from the command line, with a progress bar, and writes
// DIR/balance.csv and DIR/balance.html.
#pragma once

#include <ostream>

namespace app {

struct Options;

// 0 when both files were written; 1 when a battle or a worker failed; 2 on bad options or an unwritable
// folder.
int RunBalanceCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
