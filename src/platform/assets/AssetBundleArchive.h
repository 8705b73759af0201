#pragma once
// A bundle folder as one document, for serving a bundle over HTTP and
// unpacking it on the device:
//
//   {"files": [{"path": "manifest.json", "data": "<Base64 of the bytes>"}, ...]}
//
// Paths are relative, "/"-separated and in sorted order; unpacking refuses an
// absolute path, a ".." step, a backslash or an empty step, so a document
// cannot write outside its folder.
#include <optional>
#include <string>

namespace platform {

class AssetBundleArchive {
public:
    // The folder's files; none (with `error` set) when it is no readable folder.
    static std::optional<std::string> Pack(const std::string& folder, std::string* error = nullptr);
    // Replaces the folder's content with the document's files; false with
    // `error` set when the document is malformed or names an unsafe path
    // (nothing is written then).
    static bool Unpack(const std::string& document, const std::string& folder, std::string* error = nullptr);
};

}  // namespace platform
