/*
 * Holds the variable for the lifetime of one object, with Set giving it a value in between.
 */
#pragma once
// Unsets the signing-secret override for one test and puts back what was there.
#include <stdlib.h>

#include <string>

#include "server/protocol/RequestSigning.h"

namespace testsupport {

class SecretEnvironment {
public:
    SecretEnvironment() {
        // The text is copied because getenv's pointer may not outlast a change to the environment.
        // The flag tells an unset variable from an empty one.
        if (const char* v = getenv(server::kSigningSecretEnvironmentVariable)) saved_ = v, had_ = true;
        unsetenv(server::kSigningSecretEnvironmentVariable);
    }
    ~SecretEnvironment() {
        if (had_) setenv(server::kSigningSecretEnvironmentVariable, saved_.c_str(), 1);
        else unsetenv(server::kSigningSecretEnvironmentVariable);
    }
    // A copy would restore the variable a second time.
    SecretEnvironment(const SecretEnvironment&) = delete;
    SecretEnvironment& operator=(const SecretEnvironment&) = delete;
    void Set(const char* value) { setenv(server::kSigningSecretEnvironmentVariable, value, 1); }

private:
    std::string saved_;
    bool had_ = false;
};

}  // namespace testsupport
