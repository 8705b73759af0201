#pragma once
// The outcome of one operation of a rules engine: when it happened, whether
// it succeeded, and on failure the result code and its message.
#include <string>

namespace corebase {

struct OperationRecord {
    virtual ~OperationRecord() = default;

    // The engine's time in seconds when the record was made.
    int time = 0;
    bool success = false;
    // The error message; empty in success records.
    std::string message;
    // 200 for a success of the buildings engine, else the failure's code.
    int errorCode = 0;
};

}  // namespace corebase
