#pragma once
// The start of every test that moves the mouse over a window: Xvfb with the
// X server's test extension on it. The test is skipped where Xvfb or the
// extension is missing, and fails where Xvfb does not start. `Base` is the
// suite's own fixture, set up first.
#include <gtest/gtest.h>

#include <memory>

#include "XClick.h"
#include "XvfbServer.h"

namespace sdltest {

template <typename Base = ::testing::Test>
class XvfbMouseTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        xvfb_ = std::make_unique<XvfbServer>();
        ASSERT_TRUE(xvfb_->Start()) << "Xvfb did not start";
        mouse_ = std::make_unique<XClick>(xvfb_->display());
        if (!mouse_->ok()) GTEST_SKIP() << "the X server's test extension is missing";
    }
    XClick& mouse() { return *mouse_; }

private:
    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<XClick> mouse_;
};

}  // namespace sdltest
