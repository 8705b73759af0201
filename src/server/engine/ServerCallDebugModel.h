#pragma once
// An in-memory record of server calls for debugging tools. Nothing in the
// game adds entries; a debug tool may.
#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct ServerCallDebugEntry {
    std::string url, route, call;
    float time = 0;
    int32_t response_code = 0;
    int32_t errorCode = -99;
    int32_t resultCode = -99;

    const std::string& response() const { return _response; }
    // Stores the text; when it is a JSON object, its "result" and "errorCode"
    // (read as integers from their text) become the codes. A text that cannot
    // be read that way is logged and leaves the codes as they were.
    void SetResponse(std::string text);

private:
    std::string _response;
};

class ServerCallDebugModel {
public:
    std::vector<ServerCallDebugEntry> calls;
    void Clear() { calls.clear(); }
    // Made on first use, kept for the run.
    static ServerCallDebugModel& instance();
};

}  // namespace server
