/*
 * Finds the content folder, makes and removes temporary ones, and steps an engine until a
 * condition holds or real time runs out.
 */
#include "TestSupport.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

std::string ContentRoot() {
    if (const char* root = std::getenv("ORCHARD_CONTENT")) return root;
    return "content";
}

TempContent::TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern holds the real path only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
}

TempContent::~TempContent() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relativePath, const std::string& text) const {
    auto path = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool StepUntil(platform::Engine& engine, const std::function<bool()>& done, const std::function<void()>& wait,
               double wallSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the deadline, so a last frame that meets it still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (wait) wait();
        engine.Step(kFrame);
    }
    return true;
}

}  // namespace testsupport
