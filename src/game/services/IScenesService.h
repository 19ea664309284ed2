// The composition-bound scene navigator's interface.
#pragma once

#include <cstdint>
#include <optional>

#include "services/SceneType.h"

namespace sg {

/// What the launch scene's flow (and any component given it by Construct) changes scenes with.
class IScenesService {
public:
    virtual ~IScenesService() = default;
    [[nodiscard]] virtual std::optional<SceneType> CurrentSceneType() const = 0;
    virtual SceneType GetCurrentSceneType() = 0;
    virtual void ChangeScene(SceneType sceneType) = 0;
    [[nodiscard]] virtual std::int32_t GetCurrentSceneIndex() const = 0;
};

}  // namespace sg
