// What the shop's hero and item cards have in common.
#pragma once

#include <cstdint>

namespace sg {

class CardSettings;

class ICard {
public:
    virtual ~ICard() = default;
    /// The card's view.
    [[nodiscard]] virtual CardSettings* GetCardSettings() const = 0;
    /// The position of the card's content in the content service's current order.
    [[nodiscard]] virtual std::int32_t Index() const = 0;
    virtual void SetIndex(std::int32_t index) = 0;
    virtual void Select() = 0;
};

}  // namespace sg
