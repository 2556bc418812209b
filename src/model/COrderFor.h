#pragma once

#include "model/COrder.h"

// The counted loop head.
class COrderFor : public COrder {
public:
    COrderFor();
    COrderFor(std::string text, int column, int row, COrder* prev, COrder* next);
    std::unique_ptr<COrder> Clone() const override;
    // The box is two lines high with a text (the counter variable), one without.
    void SetText(std::string newText) override;
    // Copies the three strings, then the base fields.
    void CopyFrom(const COrderFor& other);

    const std::string& GetCountText() const { return countText; }
    const std::string& GetIndexRef() const { return indexRef; }
    const std::string& GetCounterName() const { return counterName; }

    std::string countText = "1";  // the repeat count as expression text
    std::string indexRef;         // reference to the loop's automatic index variable
    std::string counterName;      // the learner's counter variable reference, or empty
};
