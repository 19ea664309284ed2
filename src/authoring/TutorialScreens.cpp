// The dialogue window's layout and the tutorial steps' texts.
#include "authoring/TutorialScreens.h"

#include "authoring/UiParts.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/ShapeLayout.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"

namespace sg::authoring {

using namespace parts;

namespace {

// Builds the tutorial's dialogue window and the steps that speak through it. BuildDialogueWindow
// creates a canvas with a backdrop, pointer pictures and a panel, records a second placement for
// upright screens, gives the parts to a DialogueWindow and leaves the window inactive.
// AddEducationStep then creates one object per step, whose EducationHandler receives that window,
// the names of its texts and the control to point at, so the window has to be built first.
constexpr Color kBackdrop{0.04f, 0.03f, 0.06f, 0.6f};
constexpr Color kInk{0.22f, 0.13f, 0.1f, 1};
constexpr Color kTitle{0.55f, 0.24f, 0.08f, 1};
constexpr Color kButtonInk{1, 0.98f, 0.92f, 1};
constexpr Vec2 kPanelSize{1120, 560};
constexpr Vec2 kPortraitPanelSize{1000, 860};

// Anchored to the parent's bottom left corner, so a position set later counts from there. The
// picture starts inactive, and the rect is returned because that is what the window's pointer
// takes.
platform::RectTransform& Corner(SceneObject& parent, const char* name, Vec2 size,
                                const char* sprite) {
    auto& object = Box(parent, name, {0, 0}, size);
    Picture(object, sprite).SetPreserveAspect(true);
    object.SetActive(false);
    return *object.GetComponent<platform::RectTransform>();
}

}  // namespace

DialogueWindow& BuildDialogueWindow(SceneObject& sceneRoot,
                                    platform::LocalizationPackage* /*localization*/) {
    auto& canvasObject = sceneRoot.GetWorld().CreateObject("DialogueCanvas", &sceneRoot);
    auto& canvas = canvasObject.AddComponent<platform::Canvas>();
    canvas.SetSortOrder(kDialogueSortOrder);
    canvas.SetTurnsWithScreen(true);
    canvasObject.AddComponent<platform::RectTransform>();

    auto& window = Fill(canvasObject, "DialogueWindow");
    window.AddComponent<platform::ModalScope>();
    // No sprite, just a flat colour that takes taps, so the scene behind cannot be pressed while
    // the window is open.
    Picture(window, "", kBackdrop, true);

    // The pointer is drawn under the panel, so the panel's button is never covered.
    auto& ring = Corner(window, "PointerRing", {240, 240}, "ui/tutorial_ring");
    auto& wideRing = Corner(window, "PointerRingWide", {800, 200}, "ui/tutorial_ring_wide");
    // The rings take the control's size (plus a margin) whatever its shape.
    ring.Object().GetComponent<platform::UiImage>()->SetPreserveAspect(false);
    wideRing.Object().GetComponent<platform::UiImage>()->SetPreserveAspect(false);
    auto& arrowDown = Corner(window, "PointerArrowDown", {120, 146}, "ui/tutorial_arrow_down");
    auto& arrowUp = Corner(window, "PointerArrowUp", {120, 146}, "ui/tutorial_arrow_up");

    auto& panel = Box(window, "Panel", {0.5f, 0.5f}, kPanelSize);
    Picture(panel, "ui/dialogue_panel", Color::White(), true);
    // The mentor covers 35 to 265 of the panel's 1120 units. Title and description are centred at
    // 560 + 110 = 670 and 780 wide, so they begin at 280, 15 units to its right.
    auto& mentor = Box(panel, "Mentor", {0, 0.5f}, {230, 266}, {150, 10});
    Picture(mentor, "ui/tutorial_mentor").SetPreserveAspect(true);
    auto& title = Box(panel, "Title", {0.5f, 1}, {780, 84}, {110, -92});
    auto& titleText = Words(title, 52, kTitle, platform::TextAnchor::MiddleLeft, true);
    auto& description = Box(panel, "Description", {0.5f, 0.5f}, {780, 250}, {110, 10});
    auto& descriptionText = Words(description, 34, kInk, platform::TextAnchor::UpperLeft);
    descriptionText.SetLineSpacing(1.1f);

    auto& buttonObject = Box(panel, "Button", {0.5f, 0}, {420, 104}, {110, 84});
    Picture(buttonObject, "hud/button_wide", Color::White(), true);
    auto& button = buttonObject.AddComponent<platform::Button>();
    // Enter and Escape (A and B) close the step as its button does.
    window.GetComponent<platform::ModalScope>()->SetBackButton(&button);
    auto& label = Fill(buttonObject, "Label");
    auto& labelText = Words(label, 40, kButtonInk, platform::TextAnchor::MiddleCenter, true);

    // A phone held upright: a taller panel as wide as the screen, the mentor beside the title
    // and the words under both, so the text keeps its size.
    using Place = platform::ShapeLayout::Placement;
    auto& layout = canvasObject.AddComponent<platform::ShapeLayout>();
    // Place::Of takes the rect as it stands for the wide placement, so each part must have its
    // final wide position before it is passed here.
    auto place = [&layout](SceneObject& object, Place portrait) {
        auto& rect = *object.GetComponent<platform::RectTransform>();
        layout.AddInside(rect, Place::Of(rect), portrait);
    };
    const Vec2 top{0.5f, 1}, topLeft{0, 1}, middle{0.5f, 0.5f}, bottom{0.5f, 0};
    place(panel, Place::At(middle, middle, {0, 0}, kPortraitPanelSize));
    // In the 860 high upright panel the mentor's lower edge is at 860 - 150 - 110 = 600, and the
    // description's upper edge at 430 - 60 + 200 = 570, so the words stay 30 clear of the picture.
    place(mentor, Place::At(topLeft, middle, {150, -150}, {190, 220}));
    place(title, Place::At(top, middle, {100, -110}, {700, 96}));
    place(description, Place::At(middle, middle, {0, -60}, {880, 400}));
    place(buttonObject, Place::At(bottom, middle, {0, 96}, {480, 116}));

    auto& dialogue = window.AddComponent<DialogueWindow>();
    dialogue.SetParts(&titleText, &descriptionText, &labelText, &button);
    dialogue.SetPointer(panel.GetComponent<platform::RectTransform>(), &ring, &arrowDown, &arrowUp,
                        &wideRing);
    // Closed last, when all parts are built and connected.
    window.SetActive(false);
    return dialogue;
}

EducationHandler& AddEducationStep(SceneObject& parent, EducationType type, DialogueWindow& window,
                                   platform::IPreferenceStore* preferences,
                                   platform::LocalizationPackage* localization,
                                   SceneObject* pointAt, const std::string& buttonTranslationName,
                                   bool startInactive) {
    auto& object = parent.GetWorld().CreateObject(
        std::string("Education") + std::string(ToString(type)), &parent);
    // Done before the handler is added, so a step that waits for another never has its handler on
    // an active object.
    if (startInactive) object.SetActive(false);
    auto& step = object.AddComponent<EducationHandler>();
    step.Construct(preferences, localization);
    // Copied into a string so that the suffixes can be appended; the step's key with .TITLE and
    // .TEXT gives its two translation names.
    const std::string name(EducationKey(type));
    step.SetEducation(type, &window, name + ".TITLE", name + ".TEXT", buttonTranslationName);
    // Null is allowed and means the step explains no particular control.
    step.SetPointTarget(pointAt);
    return step;
}

}  // namespace sg::authoring
