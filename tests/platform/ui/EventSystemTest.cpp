// Pointer and drag callbacks from the event system: their order, which object gets them
// (raycast order is draw order), hover for mouse and touch, masks and raycast switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectMask.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

std::vector<std::string>* g_log = nullptr;

// Logs every callback it gets as "<object>.<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData& e) override {
        Log("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnDrop(PointerEventData&) override { Log("drop"); }
    Vec2 lastDelta{};

private:
    void Log(const char* what) { g_log->push_back(Object().Name() + "." + what); }
};

// Takes only clicks, so presses on it bubble nowhere else.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        g_log->push_back(Object().Name() + ".click");
    }
};

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() { g_log = &log; }
    ~EventSystemTest() override { g_log = nullptr; }
    Recorder& MakeRecorder(const std::string& name, Vec2 position, Vec2 size,
                           SceneObject* parent = nullptr) {
        return MakePanel(name, position, size, parent).Object().AddComponent<Recorder>();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    /// The objects that got a pointer down since the last call.
    std::vector<std::string> Downs() {
        std::vector<std::string> out;
        for (const auto& e : Take())
            if (e.ends_with(".down")) out.push_back(e.substr(0, e.size() - 5));
        return out;
    }
    using Log = std::vector<std::string>;
    Log log;
};

TEST_F(EventSystemTest, ClickSequenceAndHover) {
    MakeRecorder("A", {0, 0}, {200, 200});  // screen (860, 440) to (1060, 640)
    Move({100, 100});
    EXPECT_EQ(Take(), Log{});
    Move({960, 540});
    EXPECT_EQ(Take(), Log{"A.enter"});
    Move({970, 545});  // staying inside enters nothing new
    Down({970, 545});
    Up({970, 545});
    EXPECT_EQ(Take(), (Log{"A.down", "A.up", "A.click"}));
    Move({100, 100});
    EXPECT_EQ(Take(), Log{"A.exit"});

    // A touch enters on down and leaves when lifted.
    Down({960, 540}, 5);
    Up({960, 540}, 5);
    EXPECT_EQ(Take(), (Log{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsWithDrop) {
    MakeRecorder("Card", {-300, 0}, {200, 200});  // screen x 560 to 760
    MakeRecorder("Slot", {300, 0}, {200, 200});   // screen x 1160 to 1360
    Down({660, 540});
    Move({665, 540});  // under the 10-pixel threshold: no drag yet
    EXPECT_EQ(Take(), (Log{"Card.enter", "Card.down"}));
    Move({680, 540});
    EXPECT_EQ(Take(), (Log{"Card.begin", "Card.drag"}));
    Move({1260, 520});
    const Log moved = Take();
    EXPECT_EQ(moved, (Log{"Card.exit", "Slot.enter", "Card.drag"}));
    auto* card = world.FindObject("Card")->GetComponent<Recorder>();
    EXPECT_NEAR(card->lastDelta.x, 580, 0.01f);
    EXPECT_NEAR(card->lastDelta.y, 20, 0.01f);  // y up: the pointer rose 20 pixels
    Up({1260, 520});
    // The press began on the card, so its up comes first; no click: the pointer is on the slot.
    EXPECT_EQ(Take(), (Log{"Card.up", "Slot.drop", "Card.end"}));
}

TEST_F(EventSystemTest, RaycastOrderIsDrawOrder) {
    auto& back = MakeRecorder("Back", {0, 0}, {400, 400});
    MakeRecorder("Child", {0, 0}, {100, 100}, &back.Object());
    MakeRecorder("Front", {150, 0}, {200, 200});  // later sibling, covers Back's right part

    Click({960, 540});  // Child sits over Back; Front does not reach the centre
    EXPECT_EQ(Downs(), Log{"Child"});
    Click({1100, 540});  // Back and Front overlap here: Front is drawn later
    EXPECT_EQ(Downs(), Log{"Front"});
    Click({800, 540});
    EXPECT_EQ(Downs(), Log{"Back"});

    // A graphic that is not a raycast target lets the pointer through.
    world.FindObject("Front")->GetComponent<UiImage>()->SetRaycastTarget(false);
    Click({1100, 540});
    EXPECT_EQ(Downs(), Log{"Back"});

    // A canvas with a higher sort order is on top, however old it is.
    auto& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().SetSortOrder(10);
    auto& popup = world.CreateObject("Popup", &overlay);
    popup.AddComponent<RectTransform>().SetSizeDelta({50, 50});
    popup.AddComponent<UiImage>();
    popup.AddComponent<ClickOnly>();
    canvas->SetSortOrder(5);
    Click({960, 540});
    EXPECT_EQ(Downs(), Log{});
    Click({960, 540});
    EXPECT_EQ(Take(), Log{"Popup.click"});
    EXPECT_EQ(events->RaycastObject({960, 540}), &popup);
    EXPECT_TRUE(events->IsPointerOverUi({960, 540}));
    EXPECT_FALSE(events->IsPointerOverUi({10, 10}));
}

TEST_F(EventSystemTest, MasksClipHitsAndInactiveObjectsGetNothing) {
    auto& view = MakeRect("View", {0, 0}, {200, 200});  // screen (860, 440) to (1060, 640)
    view.Object().AddComponent<RectMask>();
    auto& row = MakeRecorder("Row", {150, 0}, {200, 100}, &view.Object());  // x 1010 to 1210

    Click({1030, 540});
    EXPECT_EQ(Downs(), Log{"Row"});
    Click({1100, 540});  // on the row, but outside the mask
    EXPECT_EQ(Downs(), Log{});

    row.Object().SetActive(false);
    Click({1030, 540});
    EXPECT_EQ(Take(), Log{});
}

// Pointer events keep working when the handler destroys things or the tree changes mid-gesture.
TEST_F(EventSystemTest, ObjectDestroyedDuringAGestureIsDropped) {
    auto& r = MakeRecorder("Gone", {0, 0}, {200, 200});
    Down({960, 540});
    Move({990, 540});
    EXPECT_EQ(Take(), (Log{"Gone.enter", "Gone.down", "Gone.begin", "Gone.drag"}));
    world.Destroy(&r.Object());
    world.Step();  // gone at the end of this frame
    Move({1000, 540});
    Up({1000, 540});
    EXPECT_EQ(Take(), Log{});
    EXPECT_FALSE(events->IsPointerPressingUi(0));
}

}  // namespace
