/*
 * Presses, moves and releases pointers over a button and checks which events it raises and in what
 * order. SetUp loads a scene whose button events are bound by name to methods on its parent row,
 * and those methods log each call. A test then drives input through the scene driver or straight
 * through PointerInput, and compares the log with the expected sequence.
 */
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// The pieces of a hold-to-repeat purchase button, bound in the scene.
struct BuyRow : Component {
    // Holds the calls in the order they arrive, so a test can check sequence as well as count.
    std::vector<std::string> calls;
    void OnButtonPointerDown() { calls.push_back("down"); }
    void OnButtonPointerUp() { calls.push_back("up"); }
    void OnButtonPointerExit() { calls.push_back("exit"); }
    void OnButtonClick() { calls.push_back("click"); }
};

class ButtonTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The type and method names must be registered before the scene below uses them in its
        // JSON.
        auto& registry = engine.registry();
        registry.Register<BuyRow>("BuyRow");
        registry.RegisterMethod("OnButtonPointerDown", &BuyRow::OnButtonPointerDown);
        registry.RegisterMethod("OnButtonPointerUp", &BuyRow::OnButtonPointerUp);
        registry.RegisterMethod("OnButtonPointerExit", &BuyRow::OnButtonPointerExit);
        registry.RegisterMethod("OnButtonClick", &BuyRow::OnButtonClick);
        // Each binding names the row by its full path. Elsewhere sits 500 above the 100-high
        // button, so the two never overlap and moving between them really leaves the button.
        Load(R"({"objects": [{"name": "Canvas", "children": [
          {"name": "Row", "components": [{"type": "BuyRow"}], "children": [
            {"name": "Buy", "components": [
              {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
              {"type": "Button",
               "onPointerDown": [{"target": "Canvas/Row", "method": "OnButtonPointerDown"}],
               "onPointerUp": [{"target": "Canvas/Row", "method": "OnButtonPointerUp"}],
               "onPointerExit": [{"target": "Canvas/Row", "method": "OnButtonPointerExit"}],
               "onClick": [{"target": "Canvas/Row", "method": "OnButtonClick"}]}]}]},
          {"name": "Elsewhere", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [200, 100]}, {"type": "Image"}]}]}]})");
        row = driver.Find("Canvas/Row")->GetComponent<BuyRow>();
        button = driver.Find("Canvas/Row/Buy")->GetComponent<Button>();
    }
    BuyRow* row = nullptr;
    Button* button = nullptr;
};

}  // namespace

TEST_F(ButtonTest, TapRaisesDownUpClickAndTheLeavingPointerExits) {
    EXPECT_TRUE(driver.Tap("Canvas/Row/Buy"));
    // The click follows the up it results from, and the exit comes last, when the pointer leaves
    // after the tap.
    EXPECT_EQ(row->calls, (std::vector<std::string>{"down", "up", "click", "exit"}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, SlidingOffWhilePressedExitsAndReleasingThereDoesNotClick) {
    driver.Press("Canvas/Row/Buy");
    EXPECT_TRUE(button->isPressed());
    driver.MoveTo("Canvas/Elsewhere");
    EXPECT_TRUE(button->isPressed()) << "still held";
    driver.Release("Canvas/Elsewhere");
    // The up still goes to the button that took the press, even though the pointer is over another
    // object by then. Only the click needs the release to be on the button.
    EXPECT_EQ(row->calls, (std::vector<std::string>{"down", "exit", "up"}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, SlidingBackOnBeforeReleasingStillClicks) {
    std::vector<std::string> enters;
    button->onPointerEnter.AddListener([&](const PointerEventData&) { enters.push_back("enter"); });
    driver.Press("Canvas/Row/Buy");
    driver.MoveTo("Canvas/Elsewhere");
    driver.MoveTo("Canvas/Row/Buy");
    driver.Release("Canvas/Row/Buy");
    EXPECT_EQ(row->calls, (std::vector<std::string>{"down", "exit", "up", "click", "exit"}));
    // One enter from the press and one from coming back; leaving in between didn't cancel the
    // press.
    EXPECT_EQ(enters.size(), 2u);
}

TEST_F(ButtonTest, SeveralPointersAreTrackedApart) {
    auto& input = PointerInput::Current();
    Vector2 buy = RectTransform::ScreenRectOf(*button->gameObject()).center();
    input.Down(buy, 1);
    // A point near the screen corner, off the button, under its own pointer id. Its down and up
    // must not end the hold of pointer 1.
    input.Down({10, 10}, 2);
    Step();
    EXPECT_TRUE(input.IsPointerDown(1));
    EXPECT_TRUE(input.IsPointerDown(2));
    input.Up({10, 10}, 2);
    Step();
    EXPECT_EQ(row->calls, (std::vector<std::string>{"down"})) << "the other finger changes nothing here";
    // Pointer 1 was still held, so its release completes a normal click.
    input.Up(buy, 1);
    Step();
    EXPECT_EQ(row->calls, (std::vector<std::string>{"down", "up", "click", "exit"}));
}
