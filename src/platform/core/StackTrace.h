#pragma once
// The current call stack as text, one frame a line, for error reports.
#include <string>

namespace platform {

std::string CurrentStackTrace();

}  // namespace platform
