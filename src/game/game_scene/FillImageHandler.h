// Switches filled pictures on and off (the attack buttons' cooldown rings).
#pragma once

namespace sg::platform {
class UiImage;
}

namespace sg {

class FillImageHandler {
public:
    static constexpr float FILLED_IMAGE_VALUE = 1.0f;
    FillImageHandler() = delete;

    /// Full, and its object active.
    static void ResetAndEnableFillImage(platform::UiImage& image);
    /// Full, and its object inactive (so the next showing starts full).
    static void ClearAndDisableFillImage(platform::UiImage& image);
    /// Only switches the picture's object.
    static void SetActiveFillImageObject(platform::UiImage& image, bool active);
};

}  // namespace sg
