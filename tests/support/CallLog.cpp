/*
 * Appends call lines to the log, moving each string into place.
 */
#include "support/CallLog.h"

namespace bellhop::test {

void CallLog::Add(std::string call) { calls.push_back(std::move(call)); }

}  // namespace bellhop::test
