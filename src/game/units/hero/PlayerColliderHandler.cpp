// The hero's body collider.
#include "units/hero/PlayerColliderHandler.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "units/hero/HeroAudio.h"

namespace sg {

// Checks each frame's pointer presses against the hero's collider and answers a hit through OnTap,
// which stays silent when the owner or its HeroAudio is absent.
void PlayerColliderHandler::OnTap() {
    platform::SceneObject* owner = GetOwner();
    if (auto* audio = owner ? owner->GetComponent<HeroAudio>() : nullptr)
        audio->PlayVoiceAudio(HeroAudio::VoiceAudioType::Replica);
}

void PlayerColliderHandler::Update() {
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    platform::Camera* camera = platform::Camera::Main(GetWorld());
    auto* collider = Object().GetComponent<platform::Collider2D>();
    if (!input || !camera || !collider) return;
    for (const auto& e : input->PointerEvents()) {
        // Only the press itself counts, so holding or dragging a pointer over the hero does not
        // repeat the voice.
        if (e.phase != platform::PointerPhase::Down) continue;
        if (collider->ContainsPoint(camera->ScreenToWorldPoint(e.position).xy())) {
            OnTap();
            // Two fingers landing on the hero in one frame still give a single OnTap.
            return;
        }
    }
}

}  // namespace sg
