#pragma once
// The first of the two tiers of errors: our own code using the framework
// wrongly (a missing binding, a call in the wrong state, a wiring mistake).
// Debug and sanitizer builds stop at once with the message, which says what
// to do, so that no test passes over a wiring bug; release builds log it as an
// error and the caller goes on with a safe value.
//
//   if (!callEngine) {
//       platform::Misuse("CallBase::Call on 'user/login': the call has no engine; inject it");
//       return;
//   }
//
// Bad data from outside (a reply, a file, a preference) is the other tier: it
// is logged with its context and answered with a failure code; never Misuse.
#include <string_view>

namespace platform {

#ifdef NDEBUG
inline constexpr bool kMisuseStops = false;
#else
inline constexpr bool kMisuseStops = true;
#endif

// Writes "Misuse: <what>" to the log (and to the standard error before stopping).
void Misuse(std::string_view what);

}  // namespace platform
