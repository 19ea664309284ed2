// Marks content assets whose player progress is kept in the save records.
#pragma once

namespace sg {

/// Empty on purpose: heroes derive from it so saved content can be told from plain content.
class SavingData {
public:
    virtual ~SavingData() = default;

protected:
    SavingData() = default;
    SavingData(const SavingData&) = default;
    SavingData& operator=(const SavingData&) = default;
};

}  // namespace sg
