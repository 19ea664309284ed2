// The best-score label.
#include "services/BestScoreHandler.h"

#include <string>

#include "platform/ui/Text.h"
#include "services/Statistics.h"

namespace sg {

// Reads the best score anew on each activation; without a live label it does nothing.
void BestScoreHandler::OnEnable() {
    if (auto* text = _bestScoreValueText.Get())
        text->SetText(std::to_string(Statistics::GetBestScore()));
}

}  // namespace sg
