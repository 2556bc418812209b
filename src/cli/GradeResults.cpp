/*
 * Holds a batch's grade rows under a fixed list of case names, enforces one outcome per case, and
 * derives from the rows the headers, each row's passed count and refusal, and whether the whole
 * batch passed.
 */
#include "cli/GradeResults.h"

#include <algorithm>
#include <stdexcept>

std::size_t GradeResults::Row::PassedCount() const {
    return std::count_if(outcomes.begin(), outcomes.end(),
                         [](const GradeOutcome& outcome) { return outcome.kind == GradeOutcome::Kind::Passed; });
}

const GradeOutcome* GradeResults::Row::Refusal() const {
    // A refusal is judged by the first outcome alone, which is valid because GradeProgram fills a
    // refused program's row with the refusal in every case.
    if (outcomes.empty() || outcomes.front().kind != GradeOutcome::Kind::Refused) {
        return nullptr;
    }
    return &outcomes.front();
}

void GradeResults::AddRow(std::string program, std::vector<GradeOutcome> outcomes) {
    if (outcomes.size() != caseNames_.size()) {
        // A row of the wrong length is rejected, so every row lines up with the headers.
        throw std::logic_error("a row of grades needs one outcome per case");
    }
    rows_.push_back({std::move(program), std::move(outcomes)});
}

std::vector<std::string> GradeResults::Headers() const {
    std::vector<std::string> headers{"プログラム"};
    headers.insert(headers.end(), caseNames_.begin(), caseNames_.end());
    headers.emplace_back("合格数");
    return headers;
}

bool GradeResults::AllPassed() const {
    return std::all_of(rows_.begin(), rows_.end(),
                       [this](const Row& row) { return row.PassedCount() == caseNames_.size(); });
}
