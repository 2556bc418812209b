#pragma once
// The outcomes of a batch: one row per program, one outcome per test case, in the order
// the programs were given and the cases were read.

#include <string>
#include <vector>

#include "cli/GradeOutcome.h"

class GradeResults {
public:
    struct Row {
        std::string program;                // as it was named on the command line
        std::vector<GradeOutcome> outcomes;  // one per case

        std::size_t PassedCount() const;
        // The reason the whole program was refused, or null when it ran.
        const GradeOutcome* Refusal() const;
    };

    explicit GradeResults(std::vector<std::string> caseNames) : caseNames_(std::move(caseNames)) {}

    // outcomes holds one outcome per case.
    void AddRow(std::string program, std::vector<GradeOutcome> outcomes);

    const std::vector<std::string>& CaseNames() const { return caseNames_; }
    // The table's headers: "プログラム", the case names, "合格数".
    std::vector<std::string> Headers() const;
    const std::vector<Row>& Rows() const { return rows_; }
    bool AllPassed() const;

private:
    std::vector<std::string> caseNames_;
    std::vector<Row> rows_;
};
