// A design-time helper: gives this object's children the pictures of one of four sprite lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace sg {

/// Sprites are named as in the sprite library. Change() gives the i-th child the list's i-th
/// sprite on its picture (UI image or sprite renderer) for every index of the chosen list; a
/// list longer than the children stops at the last child.
class SpriteSetter : public platform::Component {
public:
    enum class Array : std::int32_t { Array1 = 0, Array2 = 1, Array3 = 2, Array4 = 3 };

    void SetArray(Array array) { _array = array; }
    std::vector<std::string>& Sprites(Array array);

    void Change();

    std::vector<std::string> sprites1;
    std::vector<std::string> sprites2;
    std::vector<std::string> sprites3;
    std::vector<std::string> sprites4;

private:
    Array _array = Array::Array1;
};

}  // namespace sg
