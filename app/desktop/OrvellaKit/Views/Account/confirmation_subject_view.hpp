// The block of a confirmation that names what the change affects: for an action, its target, its
// title and its kind and owner; for a contact, its name, group and lifecycle; for the account, its
// label. The name line is the headline; the lines that explain it are secondary. A name too long
// for the dialog wraps, its longest words ending in "…". Assistive technology reads the block,
// whole, as one element.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"

namespace orvella::kit::account {

struct SubjectLine {
    enum class Look { Plain, Headline, Secondary };
    std::string text;
    Look look = Look::Plain;
    friend bool operator==(const SubjectLine&, const SubjectLine&) = default;
};

// The lines the subject draws, top to bottom.
std::vector<SubjectLine> subject_lines(
    const view::components::confirmation::ConfirmationSubjectViewModel& subject);

class ConfirmationSubjectView final : public QWidget {
  public:
    explicit ConfirmationSubjectView(QWidget* parent = nullptr);
    void apply(const view::components::confirmation::ConfirmationSubjectViewModel& subject);

  private:
    // Enough for the longest subject, an action's.
    std::array<LongWordsLabel*, 3> lines_;
};

}  // namespace orvella::kit::account
